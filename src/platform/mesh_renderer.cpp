/*
 * Connects the mesh renderer's members to the names used in authored data. The two tables pair
 * each text name with its enum value, and the registration below refers to them for `shape` and
 * `surface`; the other members are registered as plain fields.
 */
#include "platform/authoring.h"
#include "platform/render.h"

namespace soiree {

// These strings are the authored spelling: renaming one breaks data that uses it, while a new
// shape needs its own row to be selectable by name.
constexpr authored::ChoiceName<MeshShape> kMeshShapeNames[] = {{"box", MeshShape::Box},
                                                               {"cylinder", MeshShape::Cylinder},
                                                               {"sphere", MeshShape::Sphere},
                                                               {"capsule", MeshShape::Capsule},
                                                               {"plane", MeshShape::Plane}};

constexpr authored::ChoiceName<Surface> kSurfaceNames[] = {
    {"plain", Surface::Plain},    {"planks", Surface::Planks},   {"tiles", Surface::Tiles},
    {"paving", Surface::Paving},  {"asphalt", Surface::Asphalt}, {"grass", Surface::Grass},
    {"plaster", Surface::Plaster}};

SOIREE_AUTHORED(MeshRenderer, Choice("shape", &MeshRenderer::shape, kMeshShapeNames),
                Field("size", &MeshRenderer::size, NotNegative), Field("offset", &MeshRenderer::offset),
                Field("color", &MeshRenderer::color), Field("castsShadow", &MeshRenderer::castsShadow),
                Choice("surface", &MeshRenderer::surface, kSurfaceNames))

}  // namespace soiree
