#pragma once
// One frame's 3D view as instances of a few unit meshes. The meshes (box, cylinder, sphere, plane
// and a flat quad) are built once and live on the GPU; a frame only lists, per mesh and pass, each
// instance's model matrix and colour, so the renderer uploads one small buffer and draws each list
// with one instanced call. Capsules and rods are a cylinder with two sphere caps. Round shapes
// that cover only a few pixels use coarser copies of the cylinder and sphere once the batch knows
// the eye (SetDetailView): a crowd of stick figures is mostly such small spheres, and a software
// rasteriser pays for every triangle. Building a batch needs no GL context, which keeps the scene
// painting testable headless.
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
    Lit = 0,         // diffuse and hemisphere light
    Blob = 1,        // soft round shadow: alpha falls off with the distance from the quad's centre
    Glow = 2,        // unlit, for particles
    VertexLit = 3,   // the lit look worked out per vertex: for shapes a few pixels across
    RoundRing = 4,   // unlit band of light along the quad's inscribed ellipse, fading inwards
    SquareRing = 5,  // the same along a rounded rectangle that fills the quad
    Surface = 6,     // lit, with the procedural detail of the Surface its colour's alpha byte names
};

// The unit meshes every instance is drawn from. The small and tiny cylinders and spheres are the
// same shapes in fewer facets, for instances some pixels or a few pixels across.
enum class UnitShape : uint8_t {
    Box,
    Cylinder,
    Sphere,
    SmallCylinder,
    SmallSphere,
    TinyCylinder,
    TinySphere,
    Plane,
    Quad,
};
inline constexpr int kUnitShapeCount = 9;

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
// 1 x 1 lying at y = 0, quad from -1 to 1 in its x and y. The box, cylinders and spheres are closed
// and wind their triangles counter-clockwise seen from outside, so their back faces can be culled;
// all shapes are symmetric under x -> -x.
const Mesh& UnitMesh(UnitShape shape);

// Whether those outsides show clockwise on screen under `viewProjection`, as under a mirroring
// projection such as the scene camera's left-handed one; GL's usual right-handed one keeps them
// counter-clockwise.
bool OutsidesShowClockwise(const Matrix4& viewProjection);

// One placed copy of a unit mesh. The layout is what the GL instance buffer reads.
struct Instance {
    Matrix4 model{1.0f};
    uint8_t color[4] = {0, 0, 0, 0};
};

// The instance lists, drawn in this order: lit opaque ones (the detailed surfaces last, their
// colour's alpha byte naming the Surface, since opaque shapes need no alpha), then with blending
// and without depth writes the floor shadows, the glow rings of zones, lit translucent shapes and sparks.
enum class InstanceList : uint8_t {
    OpaqueBox,
    OpaqueCylinder,
    OpaqueSphere,
    OpaqueSmallCylinder,
    OpaqueSmallSphere,
    OpaqueTinyCylinder,
    OpaqueTinySphere,
    OpaquePlane,
    SurfaceBox,
    SurfacePlane,
    Shadow,
    RoundRing,
    SquareRing,
    TranslucentBox,
    TranslucentCylinder,
    TranslucentSphere,
    TranslucentSmallCylinder,
    TranslucentSmallSphere,
    TranslucentTinyCylinder,
    TranslucentTinySphere,
    TranslucentPlane,
    Glow,
};
inline constexpr int kInstanceListCount = 22;

// Round instances narrower on screen than this many pixels take the small meshes, and narrower
// than the tiny bound the tiny ones.
inline constexpr float kSmallRoundPixels = 24.0f;
inline constexpr float kTinyRoundPixels = 8.0f;

// What the renderer needs to draw a list.
struct InstanceListKind {
    UnitShape shape;
    Shading shading;
    bool blended;
    bool cullBackFaces;  // opaque closed meshes: their back faces are never seen
};
InstanceListKind KindOf(InstanceList list);

class DrawBatch {
public:
    // Lets round shapes that will cover fewer than kSmallRoundPixels (kTinyRoundPixels) take the
    // small (tiny) meshes, as seen from `eye` with `focalPixels` pixels per unit of distance at one unit away
    // (the projection's y scale times half the drawable's height). Without a view every shape takes its full
    // mesh.
    void SetDetailView(const Vector3& eye, float focalPixels) {
        _eye = eye;
        _focalPixels = focalPixels;
    }

    // Lit primitive of unit size (box edges 1, cylinder and sphere diameter 1, plane 1 x 1)
    // transformed by `model`. Capsules go through AppendCapsule.
    void AppendShape(MeshShape shape, const Matrix4& model, const Color& color);
    // An opaque box or plane with the detail of `surface`; a plain surface, a translucent colour or
    // another shape is drawn as AppendShape draws it.
    void AppendSurface(MeshShape shape, const Matrix4& model, const Color& color, Surface surface);
    // A capsule of `size` (diameters x, z; full height y) transformed by `model`.
    void AppendCapsule(const Vector3& size, const Matrix4& model, const Color& color);
    // A rod of `radius` from `a` to `b` with rounded ends, those that `capA` and `capB` ask for: the
    // limbs of stick figures.
    void AppendRod(const Vector3& a, const Vector3& b, float radius, const Color& color, bool capA = true,
                   bool capB = true);
    void AppendSphere(const Vector3& centre, float radius, const Color& color);
    // A soft round shadow lying on the floor plane y = `floorY` under `centre`.
    void AppendBlobShadow(const Vector3& centre, float radius, float opacity, float floorY = 0.0f);
    // A soft elliptic shadow on the floor plane y = `floorY` under `centre`, its half-axes the
    // horizontal, perpendicular `halfAxisU` and `halfAxisV`.
    void AppendBlobShadow(const Vector3& centre, const Vector3& halfAxisU, const Vector3& halfAxisV,
                          float opacity, float floorY);
    // A glow ring lying just above the floor point `centre`, spanned by the horizontal,
    // perpendicular half-axes `halfAxisU` and `halfAxisV`: an ellipse, or with `square` a rounded
    // rectangle.
    void AppendGlowRing(const Vector3& centre, const Vector3& halfAxisU, const Vector3& halfAxisV,
                        bool square, const Color& color);
    // A camera-facing square of half-size `radius` drawn unlit (particles).
    void AppendGlow(const Vector3& centre, float radius, const Color& color, const Vector3& cameraRight,
                    const Vector3& cameraUp);

    void Clear() {
        for (auto& list : _lists) list.clear();
    }
    const std::vector<Instance>& instances(InstanceList list) const {
        return _lists[static_cast<size_t>(list)];
    }
    size_t InstanceCount() const;

private:
    void AppendUnit(UnitShape shape, const Matrix4& model, const Color& color);
    // The mesh of a round `shape` in as many facets as the instance placed by `model` shows.
    UnitShape DetailOf(UnitShape shape, const Matrix4& model) const;
    // A quad from centre - axisU - axisV to centre + axisU + axisV.
    void AppendFlatQuad(InstanceList list, const Vector3& centre, const Vector3& axisU, const Vector3& axisV,
                        const Color& color);

    std::array<std::vector<Instance>, kInstanceListCount> _lists;
    Vector3 _eye{0.0f};
    float _focalPixels = 0.0f;
};

}  // namespace soiree::gl
