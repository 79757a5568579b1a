#pragma once
// One frame's 3D view as instances of a few unit meshes. The meshes (box, cylinder, sphere, plane
// and a flat quad) are built once and live on the GPU; a frame only lists, per mesh and pass, each
// instance's model matrix and colour, so the renderer uploads one small buffer and draws each list
// with one instanced call. Capsules and rods are a cylinder with two sphere caps. Building a batch
// needs no GL context, which keeps the scene painting testable headless.
//
// Ownership: the batch owns its instance lists; Clear() keeps their capacity for the next frame.
// Main thread only.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/render.h"

namespace soiree::gl {

// How the fragment shader treats a list's instances.
enum class Shading : uint8_t {
    Lit = 0,   // diffuse and hemisphere light
    Blob = 1,  // soft round shadow: alpha falls off with the distance from the quad's centre
    Glow = 2,  // unlit, for particles
};

// The unit meshes every instance is drawn from.
enum class UnitShape : uint8_t { Box, Cylinder, Sphere, Plane, Quad };
inline constexpr int kUnitShapeCount = 5;

struct Vertex {
    Vector3 position;
    Vector3 normal;
    float u, v;  // the quad's corner from -1 to 1, for the shadow's and spark's fall-off
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

// The unit geometry of each shape, built once: box edges 1, cylinder and sphere diameter 1, plane
// 1 x 1 lying at y = 0, quad from -1 to 1 in its x and y.
const Mesh& UnitMesh(UnitShape shape);

// One placed copy of a unit mesh. The layout is what the GL instance buffer reads.
struct Instance {
    Matrix4 model{1.0f};
    uint8_t color[4] = {0, 0, 0, 0};
};

// The instance lists, drawn in this order: lit opaque ones, then with blending and without depth
// writes the floor shadows, lit translucent shapes and sparks.
enum class InstanceList : uint8_t {
    OpaqueBox,
    OpaqueCylinder,
    OpaqueSphere,
    OpaquePlane,
    Shadow,
    TranslucentBox,
    TranslucentCylinder,
    TranslucentSphere,
    TranslucentPlane,
    Glow,
};
inline constexpr int kInstanceListCount = 10;

// What the renderer needs to draw a list.
struct InstanceListKind {
    UnitShape shape;
    Shading shading;
    bool blended;
};
InstanceListKind KindOf(InstanceList list);

class DrawBatch {
public:
    // Lit primitive of unit size (box edges 1, cylinder and sphere diameter 1, plane 1 x 1)
    // transformed by `model`. Capsules go through AppendCapsule.
    void AppendShape(MeshShape shape, const Matrix4& model, const Color& color);
    // A capsule of `size` (diameters x, z; full height y) transformed by `model`.
    void AppendCapsule(const Vector3& size, const Matrix4& model, const Color& color);
    // A rod of `radius` from `a` to `b` with rounded ends: the limbs of stick figures.
    void AppendRod(const Vector3& a, const Vector3& b, float radius, const Color& color);
    void AppendSphere(const Vector3& centre, float radius, const Color& color);
    // A soft shadow lying on the floor plane y = `floorY` under `centre`.
    void AppendBlobShadow(const Vector3& centre, float radius, float opacity, float floorY = 0.0f);
    // A camera-facing square of half-size `radius` drawn unlit (particles).
    void AppendGlow(const Vector3& centre, float radius, const Color& color, const Vector3& cameraRight,
                    const Vector3& cameraUp);

    void Clear() {
        for (auto& list : _lists) list.clear();
    }
    const std::vector<Instance>& instances(InstanceList list) const { return _lists[static_cast<size_t>(list)]; }
    size_t InstanceCount() const;

private:
    void AppendUnit(UnitShape shape, const Matrix4& model, const Color& color);
    // A square of half-size `radius` spanned by the unit axes `axisU` and `axisV`.
    void AppendFlatQuad(InstanceList list, const Vector3& centre, const Vector3& axisU, const Vector3& axisV,
                        float radius, const Color& color);

    std::array<std::vector<Instance>, kInstanceListCount> _lists;
};

}  // namespace soiree::gl
