#pragma once
// One frame's 3D geometry gathered on the CPU in world space, so the renderer draws the whole view
// in two calls (opaque, then translucent) instead of one per object. Building a batch needs no GL
// context, which keeps the scene painting testable headless.
//
// Ownership: the batch owns its vertex and index arrays; Clear() keeps their capacity for the next
// frame. Main thread only.
#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/render.h"

namespace soiree::gl {

// How the fragment shader treats a vertex.
enum class Shading : uint8_t {
    Lit = 0,     // diffuse and hemisphere light
    Blob = 1,    // soft round shadow: alpha falls off with the distance from the quad's centre
    Glow = 2,    // unlit, for particles
};

struct Vertex {
    Vector3 position;
    Vector3 normal;
    uint8_t color[4];
    float u, v;
    float shading;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
};

class DrawBatch {
public:
    // Lit primitive of unit size (box edges 1, cylinder and sphere diameter 1, plane 1 x 1)
    // transformed by `model`. Capsules are a cylinder with two spheres; see AppendCapsule.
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
        _opaque.Clear();
        _translucent.Clear();
    }
    const Mesh& opaque() const { return _opaque; }
    const Mesh& translucent() const { return _translucent; }

private:
    void AppendUnit(const Mesh& unit, const Matrix4& model, const Color& color);
    // A translucent square of half-size `radius` spanned by the unit axes `axisU` and `axisV`, its
    // corners' texture coordinates running from -1 to 1 for the fragment shader's fall-off.
    void AppendFlatQuad(const Vector3& centre, const Vector3& axisU, const Vector3& axisV, float radius,
                        const Color& color, Shading shading);

    Mesh _opaque;
    Mesh _translucent;
};

// The unit geometry of each primitive, built once.
const Mesh& UnitMesh(MeshShape shape);

}  // namespace soiree::gl
