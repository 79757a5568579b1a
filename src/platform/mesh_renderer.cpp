#include "platform/authoring.h"
#include "platform/render.h"

namespace soiree {

constexpr authored::ChoiceName<MeshShape> kMeshShapeNames[] = {{"box", MeshShape::Box},
                                                               {"cylinder", MeshShape::Cylinder},
                                                               {"sphere", MeshShape::Sphere},
                                                               {"capsule", MeshShape::Capsule},
                                                               {"plane", MeshShape::Plane}};

SOIREE_AUTHORED(MeshRenderer, Choice("shape", &MeshRenderer::shape, kMeshShapeNames),
                Field("size", &MeshRenderer::size, NotNegative), Field("offset", &MeshRenderer::offset),
                Field("color", &MeshRenderer::color), Field("castsShadow", &MeshRenderer::castsShadow))

}  // namespace soiree
