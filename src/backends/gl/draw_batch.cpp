/*
 * Builds a small set of unit meshes once and turns shapes, capsules, rods, shadows, rings and
 * glows into instances of them, each an own model matrix and packed colour. An instance goes into
 * the list that fits its mesh, shading and opacity, and KindOf tells a drawer what such a list
 * needs. Lit solids pass through AppendUnit, which may swap a round mesh for a coarser one; flat
 * blended quads go through AppendFlatQuad, and surfaced boxes and planes are stored by
 * AppendSurface itself. The choice of mesh reads `_eye` and `_focalPixels`, so these must hold the
 * current camera before round shapes are appended. AppendUnit also counts on UnitShape and the
 * InstanceList ranges having the same order.
 */
#include "backends/gl/draw_batch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace soiree::gl {

namespace {

// Facets of the round meshes around their axis and, for spheres, from pole to pole. The full ones
// read as smooth up close; the small ones serve limbs, joints and eyes a few pixels wide, where a
// facet is under a pixel. Slices are even so that the meshes are symmetric under x -> -x.
struct Tessellation {
    int slices;
    int stacks;
};
constexpr Tessellation kFullRound{14, 8};
constexpr Tessellation kSmallRound{8, 5};
constexpr Tessellation kTinyRound{6, 3};
static_assert(kFullRound.slices % 2 == 0 && kSmallRound.slices % 2 == 0 && kTinyRound.slices % 2 == 0);

// Clamps before scaling, because a value outside 0 to 1 would wrap around in the cast to a byte:
// 1.2 would become 306 and then 50. Rounds to the nearest step, so 0.38 is 96.9 and is stored as
// 97.
void PackColor(const Color& color, uint8_t out[4]) {
    auto channel = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    out[0] = channel(color.r);
    out[1] = channel(color.g);
    out[2] = channel(color.b);
    out[3] = channel(color.a);
}

float LengthSquared(const Vector3& v) {
    return glm::dot(v, v);
}

// The empty braces zero the remaining fields, so u and v stay 0 unless the caller sets them, as
// BuildQuad does.
Vertex MakeVertex(const Vector3& position, const Vector3& normal) {
    Vertex v{};
    v.position = position;
    v.normal = normal;
    return v;
}

// `axisU` and `axisV` are half-edges, so the quad is twice as long each way. Its corners run
// counter-clockwise seen from the side that cross(axisU, axisV) points to, and `normal` must point
// to that side too: nothing here checks it, and a swapped pair of axes would turn the face inside
// out for culling.
void AddQuad(Mesh& mesh, const Vector3& centre, const Vector3& normal, const Vector3& axisU,
             const Vector3& axisV) {
    // Taken before the corners are pushed, so that the indices point at this quad and not at those
    // already in the mesh.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(MakeVertex(centre - axisU - axisV, normal));
    mesh.vertices.push_back(MakeVertex(centre + axisU - axisV, normal));
    mesh.vertices.push_back(MakeVertex(centre + axisU + axisV, normal));
    mesh.vertices.push_back(MakeVertex(centre - axisU + axisV, normal));
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh BuildBox() {
    Mesh mesh;
    const Vector3 x{0.5f, 0.0f, 0.0f}, y{0.0f, 0.5f, 0.0f}, z{0.0f, 0.0f, 0.5f};
    AddQuad(mesh, x, {1, 0, 0}, y, z);
    AddQuad(mesh, -x, {-1, 0, 0}, z, y);
    AddQuad(mesh, y, {0, 1, 0}, z, x);
    AddQuad(mesh, -y, {0, -1, 0}, x, z);
    AddQuad(mesh, z, {0, 0, 1}, x, y);
    AddQuad(mesh, -z, {0, 0, -1}, y, x);
    return mesh;
}

Mesh BuildPlane() {
    Mesh mesh;
    AddQuad(mesh, Vector3(0.0f), {0, 1, 0}, {0.0f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.0f});
    return mesh;
}

// A cylinder about y, one unit high and one across. The last column of vertices repeats the first
// at a full turn, hence the `<=` in the loops; with 14 slices the side has 15 columns, or 30
// vertices.
Mesh BuildCylinder(int slices) {
    Mesh mesh;
    const auto sliceCount = static_cast<uint32_t>(slices);
    for (int i = 0; i <= slices; ++i) {
        const float angle = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(slices);
        const Vector3 normal{std::cos(angle), 0.0f, std::sin(angle)};
        mesh.vertices.push_back(MakeVertex(normal * 0.5f + Vector3(0.0f, -0.5f, 0.0f), normal));
        mesh.vertices.push_back(MakeVertex(normal * 0.5f + Vector3(0.0f, 0.5f, 0.0f), normal));
    }
    for (uint32_t i = 0; i < sliceCount; ++i) {
        // Columns are stored as bottom then top, so a and b are column i and c and d are column i
        // + 1. Both triangles wind counter-clockwise seen from outside.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh.indices.insert(mesh.indices.end(), {a, b, c, c, b, d});
    }
    // The caps get vertices of their own, because the rim needs a normal along y here and a radial
    // one on the side; shared vertices would blur the edge in the lighting.
    for (float side : {-1.0f, 1.0f}) {
        const auto centre = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back(MakeVertex({0.0f, 0.5f * side, 0.0f}, {0.0f, side, 0.0f}));
        for (int i = 0; i <= slices; ++i) {
            const float angle = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(slices);
            mesh.vertices.push_back(MakeVertex({0.5f * std::cos(angle), 0.5f * side, 0.5f * std::sin(angle)},
                                               {0.0f, side, 0.0f}));
        }
        // The rim runs towards +z from +x, which is clockwise seen from above.
        for (uint32_t i = 0; i < sliceCount; ++i) {
            if (side > 0.0f) {
                mesh.indices.insert(mesh.indices.end(), {centre, centre + 2 + i, centre + 1 + i});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
            }
        }
    }
    return mesh;
}

// Rings run from the +y pole down to the -y pole, each with its first vertex repeated at the end,
// on a sphere one unit across. 8 stacks and 14 slices give 9 rings of 15 vertices, 135 in all.
Mesh BuildSphere(Tessellation tessellation) {
    Mesh mesh;
    const int slices = tessellation.slices, stacks = tessellation.stacks;
    for (int stack = 0; stack <= stacks; ++stack) {
        const float polar = math::kPi * static_cast<float>(stack) / static_cast<float>(stacks);
        for (int slice = 0; slice <= slices; ++slice) {
            const float azimuth = 2.0f * math::kPi * static_cast<float>(slice) / static_cast<float>(slices);
            const Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back(MakeVertex(normal * 0.5f, normal));
        }
    }
    // Each band between two rings is a strip of quads; at the poles a ring shrinks to a point, so
    // only the quad's triangle with area is kept there.
    const auto row = static_cast<uint32_t>(slices) + 1;
    const auto lastStack = static_cast<uint32_t>(stacks) - 1;
    for (uint32_t stack = 0; stack <= lastStack; ++stack) {
        for (uint32_t slice = 0; slice + 1 < row; ++slice) {
            // b lies straight below a, one ring further on. With 6 slices a row is 7 long, so
            // stack 1, slice 2 has a = 9 and b = 16.
            const uint32_t a = stack * row + slice, b = a + row;
            if (stack != 0)
                mesh.indices.insert(mesh.indices.end(), {a, a + 1, b});
            if (stack != lastStack)
                mesh.indices.insert(mesh.indices.end(), {a + 1, b + 1, b});
        }
    }
    return mesh;
}

// Unlike the other unit meshes this one spans -1 to 1, so the axes of an instance are half-axes. u
// and v repeat the corner's position and are 0 at the centre.
Mesh BuildQuad() {
    Mesh mesh;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners) {
        Vertex v = MakeVertex({corner[0], corner[1], 0.0f}, {0.0f, 0.0f, 1.0f});
        v.u = corner[0];
        v.v = corner[1];
        mesh.vertices.push_back(v);
    }
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// Opaque and translucent lit shapes sit in lists at the same distance apart.
constexpr size_t kTranslucentOffset =
    static_cast<size_t>(InstanceList::TranslucentBox) - static_cast<size_t>(InstanceList::OpaqueBox);

}  // namespace

// The first call builds all the meshes, whichever shape it asks for, and later calls return the
// same objects. The references stay valid until the program's statics are destroyed.
const Mesh& UnitMesh(UnitShape shape) {
    static const Mesh box = BuildBox();
    static const Mesh cylinder = BuildCylinder(kFullRound.slices);
    static const Mesh sphere = BuildSphere(kFullRound);
    static const Mesh smallCylinder = BuildCylinder(kSmallRound.slices);
    static const Mesh smallSphere = BuildSphere(kSmallRound);
    static const Mesh tinyCylinder = BuildCylinder(kTinyRound.slices);
    static const Mesh tinySphere = BuildSphere(kTinyRound);
    static const Mesh plane = BuildPlane();
    static const Mesh quad = BuildQuad();
    switch (shape) {
        case UnitShape::Box:
            return box;
        case UnitShape::Cylinder:
            return cylinder;
        case UnitShape::Sphere:
            return sphere;
        case UnitShape::SmallCylinder:
            return smallCylinder;
        case UnitShape::SmallSphere:
            return smallSphere;
        case UnitShape::TinyCylinder:
            return tinyCylinder;
        case UnitShape::TinySphere:
            return tinySphere;
        case UnitShape::Plane:
            return plane;
        case UnitShape::Quad:
            return quad;
    }
    return box;
}

// The unit meshes wind counter-clockwise seen from outside. A usual OpenGL camera keeps that on
// screen: its view has determinant 1 and its projection, which reverses z, a negative one. A
// positive result means that the picture is mirrored once more, which swaps the winding, so the
// side to cull must be swapped as well.
bool OutsidesShowClockwise(const Matrix4& viewProjection) {
    return glm::determinant(viewProjection) > 0.0f;
}

// The first flag is true for the lists of translucent shapes, shadows, rings and glows. The second
// is true for closed opaque shapes, whose back faces can be culled; planes and quads have no
// inside, so they are left visible from both sides.
InstanceListKind KindOf(InstanceList list) {
    switch (list) {
        case InstanceList::OpaqueBox:
            return {UnitShape::Box, Shading::Lit, false, true};
        case InstanceList::OpaqueCylinder:
            return {UnitShape::Cylinder, Shading::Lit, false, true};
        case InstanceList::OpaqueSphere:
            return {UnitShape::Sphere, Shading::Lit, false, true};
        case InstanceList::OpaqueSmallCylinder:
            return {UnitShape::SmallCylinder, Shading::VertexLit, false, true};
        case InstanceList::OpaqueSmallSphere:
            return {UnitShape::SmallSphere, Shading::VertexLit, false, true};
        case InstanceList::OpaqueTinyCylinder:
            return {UnitShape::TinyCylinder, Shading::VertexLit, false, true};
        case InstanceList::OpaqueTinySphere:
            return {UnitShape::TinySphere, Shading::VertexLit, false, true};
        case InstanceList::OpaquePlane:
            return {UnitShape::Plane, Shading::Lit, false, false};
        case InstanceList::SurfaceBox:
            return {UnitShape::Box, Shading::Surface, false, true};
        case InstanceList::SurfacePlane:
            return {UnitShape::Plane, Shading::Surface, false, false};
        case InstanceList::Shadow:
            return {UnitShape::Quad, Shading::Blob, true, false};
        case InstanceList::RoundRing:
            return {UnitShape::Quad, Shading::RoundRing, true, false};
        case InstanceList::SquareRing:
            return {UnitShape::Quad, Shading::SquareRing, true, false};
        // Translucent shapes show their far side through the near one, so nothing is culled.
        case InstanceList::TranslucentBox:
            return {UnitShape::Box, Shading::Lit, true, false};
        case InstanceList::TranslucentCylinder:
            return {UnitShape::Cylinder, Shading::Lit, true, false};
        case InstanceList::TranslucentSphere:
            return {UnitShape::Sphere, Shading::Lit, true, false};
        case InstanceList::TranslucentSmallCylinder:
            return {UnitShape::SmallCylinder, Shading::VertexLit, true, false};
        case InstanceList::TranslucentSmallSphere:
            return {UnitShape::SmallSphere, Shading::VertexLit, true, false};
        case InstanceList::TranslucentTinyCylinder:
            return {UnitShape::TinyCylinder, Shading::VertexLit, true, false};
        case InstanceList::TranslucentTinySphere:
            return {UnitShape::TinySphere, Shading::VertexLit, true, false};
        case InstanceList::TranslucentPlane:
            return {UnitShape::Plane, Shading::Lit, true, false};
        case InstanceList::Glow:
            return {UnitShape::Quad, Shading::Glow, true, false};
    }
    return {UnitShape::Box, Shading::Lit, false, true};
}

// Counts instances and not appended shapes: a capsule adds three, a rod with both caps three as
// well.
size_t DrawBatch::InstanceCount() const {
    size_t count = 0;
    for (const auto& list : _lists) count += list.size();
    return count;
}

// Expects a full-detail cylinder or sphere, since anything but a sphere is taken for a cylinder
// once it is small. A focal length of 0 or less turns the choice off and keeps full detail.
UnitShape DrawBatch::DetailOf(UnitShape shape, const Matrix4& model) const {
    if (_focalPixels <= 0.0f)
        return shape;
    // A cylinder's facets run around its axis (y); a sphere's show along every axis.
    float width2 = std::max(LengthSquared(Vector3(model[0])), LengthSquared(Vector3(model[2])));
    if (shape == UnitShape::Sphere)
        width2 = std::max(width2, LengthSquared(Vector3(model[1])));
    // Width times focal length over distance, all squared to save the roots: 0.1 wide at distance
    // 10 with 1000 focal pixels gives 0.01 * 1000000 / 100 = 100, which is 10 pixels. The columns'
    // lengths are full diameters because the meshes are one unit across. A shape centred on the
    // eye divides by zero, and infinity or NaN fails both tests below, so it keeps full detail.
    const float pixels2 = width2 * _focalPixels * _focalPixels / LengthSquared(Vector3(model[3]) - _eye);
    const bool sphere = shape == UnitShape::Sphere;
    if (pixels2 < kTinyRoundPixels * kTinyRoundPixels)
        return sphere ? UnitShape::TinySphere : UnitShape::TinyCylinder;
    if (pixels2 < kSmallRoundPixels * kSmallRoundPixels) {
        return sphere ? UnitShape::SmallSphere : UnitShape::SmallCylinder;
    }
    return shape;
}

void DrawBatch::AppendUnit(UnitShape shape, const Matrix4& model, const Color& color) {
    if (shape == UnitShape::Cylinder || shape == UnitShape::Sphere)
        shape = DetailOf(shape, model);
    // Adding the shape's value works only while the opaque lists follow OpaqueBox in the order of
    // UnitShape, and the translucent ones follow TranslucentBox likewise. A new shape must be put
    // at the same place in all three. Quad has no lit list and must not be passed in.
    const size_t opaque = static_cast<size_t>(InstanceList::OpaqueBox) + static_cast<size_t>(shape);
    // An alpha within 0.001 of 1 counts as opaque, so rounding in a colour does not move a solid
    // shape to the blended lists. The reference is good only until the next append to the same
    // list.
    Instance& instance = _lists[color.a < 0.999f ? opaque + kTranslucentOffset : opaque].emplace_back();
    instance.model = model;
    // A mirroring placement would turn the mesh inside out for back-face culling; the unit meshes
    // are symmetric under x -> -x, so flipping x back draws the same surface, wound outwards.
    if (glm::determinant(glm::mat3(model)) < 0.0f)
        instance.model[0] = -instance.model[0];
    PackColor(color, instance.color);
}

// `model` must already carry the shape's size, since the unit meshes are one unit across.
void DrawBatch::AppendShape(MeshShape shape, const Matrix4& model, const Color& color) {
    switch (shape) {
        case MeshShape::Box:
            return AppendUnit(UnitShape::Box, model, color);
        case MeshShape::Cylinder:
            return AppendUnit(UnitShape::Cylinder, model, color);
        case MeshShape::Sphere:
            return AppendUnit(UnitShape::Sphere, model, color);
        case MeshShape::Plane:
            return AppendUnit(UnitShape::Plane, model, color);
        case MeshShape::Capsule:
            return AppendCapsule(Vector3(1.0f), model, color);
    }
}

// Only opaque boxes and planes can show a surface; a plain, round or translucent shape is drawn by
// AppendShape without one.
void DrawBatch::AppendSurface(MeshShape shape, const Matrix4& model, const Color& color, Surface surface) {
    const bool flat = shape == MeshShape::Box || shape == MeshShape::Plane;
    if (surface == Surface::Plain || !flat || color.a < 0.999f)
        return AppendShape(shape, model, color);
    const InstanceList list = shape == MeshShape::Box ? InstanceList::SurfaceBox : InstanceList::SurfacePlane;
    Instance& instance = _lists[static_cast<size_t>(list)].emplace_back();
    instance.model = model;
    // The same flip as in AppendUnit, needed here because this path skips it and the SurfaceBox
    // list is culled.
    if (glm::determinant(glm::mat3(model)) < 0.0f)
        instance.model[0] = -instance.model[0];
    PackColor(color, instance.color);
    // The shape is known to be opaque here, so its alpha byte is free to carry the surface
    // instead. This must follow PackColor, which would overwrite it, and the values of Surface
    // must fit in a byte.
    instance.color[3] = static_cast<uint8_t>(surface);
}

// Takes the size apart from `model`, because stretching a finished capsule would squash its caps.
// `size.y` is the whole height, caps included: a size of (0.4, 1, 0.4) gives radius 0.2, a body
// 0.6 high and caps centred at -0.3 and 0.3, whose ends reach -0.5 and 0.5.
void DrawBatch::AppendCapsule(const Vector3& size, const Matrix4& model, const Color& color) {
    const float radius = 0.5f * std::min(size.x, size.z);
    // A capsule no taller than it is wide would get a negative body, which would mirror the
    // cylinder and swap the caps; at 0 both caps share one centre.
    const float body = std::max(0.0f, size.y - 2.0f * radius);
    AppendUnit(UnitShape::Cylinder, glm::scale(model, Vector3(size.x, body, size.z)), color);
    for (float side : {-1.0f, 1.0f}) {
        // Moved before it is scaled, so that the offset is not multiplied by the cap's own size.
        Matrix4 cap = glm::translate(model, Vector3(0.0f, side * body * 0.5f, 0.0f));
        cap = glm::scale(cap, Vector3(size.x, 2.0f * radius, size.z));
        AppendUnit(UnitShape::Sphere, cap, color);
    }
}

void DrawBatch::AppendRod(const Vector3& a, const Vector3& b, float radius, const Color& color, bool capA,
                          bool capB) {
    const Vector3 along = b - a;
    const float length = glm::length(along);
    // The caps come before the length test, so a rod whose ends coincide still shows as a ball.
    if (capA)
        AppendSphere(a, radius, color);
    if (capB)
        AppendSphere(b, radius, color);
    // Too short to have a direction: the division below would give huge or NaN axes.
    if (length < 1e-5f)
        return;
    const Vector3 axisY = along / length;
    // The helper must not run nearly along the rod, or the cross product shrinks to nothing and
    // cannot be normalized. An upright rod, with axisY.y = 1, therefore takes x; with this limit
    // the product is never shorter than about 0.43.
    const Vector3 helper = std::abs(axisY.y) < 0.9f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 axisX = glm::normalize(glm::cross(helper, axisY));
    // Of unit length already, as both factors are unit and perpendicular. This order gives a
    // right-handed frame, so AppendUnit has no mirroring to undo.
    const Vector3 axisZ = glm::cross(axisX, axisY);
    Matrix4 model(1.0f);
    model[0] = Vector4(axisX * (2.0f * radius), 0.0f);
    // The full vector and not axisY: the unit cylinder is one high, so this stretches it to reach
    // from a to b about their midpoint.
    model[1] = Vector4(along, 0.0f);
    model[2] = Vector4(axisZ * (2.0f * radius), 0.0f);
    model[3] = Vector4((a + b) * 0.5f, 1.0f);
    AppendUnit(UnitShape::Cylinder, model, color);
}

void DrawBatch::AppendSphere(const Vector3& centre, float radius, const Color& color) {
    const float diameter = 2.0f * radius;
    // Fills the whole diagonal, the last element included, so the next line must replace the
    // fourth column to set w back to 1.
    Matrix4 model(diameter);
    model[3] = Vector4(centre, 1.0f);
    AppendUnit(UnitShape::Sphere, model, color);
}

// A round shadow is the ellipse whose half-axes are equally long along x and z.
void DrawBatch::AppendBlobShadow(const Vector3& centre, float radius, float opacity, float floorY) {
    AppendBlobShadow(centre, {radius, 0.0f, 0.0f}, {0.0f, 0.0f, radius}, opacity, floorY);
}

// The height of `centre` is ignored and `floorY` used instead, so a caster's own centre can be
// passed in while it is in the air.
void DrawBatch::AppendBlobShadow(const Vector3& centre, const Vector3& halfAxisU, const Vector3& halfAxisV,
                                 float opacity, float floorY) {
    // Slightly above the floor so the blob never fights the floor's depth.
    constexpr float kLift = 0.012f;
    AppendFlatQuad(InstanceList::Shadow, {centre.x, floorY + kLift, centre.z}, halfAxisU, halfAxisV,
                   Color{0.08f, 0.05f, 0.12f, std::clamp(opacity, 0.0f, 1.0f)});
}

void DrawBatch::AppendGlowRing(const Vector3& centre, const Vector3& halfAxisU, const Vector3& halfAxisV,
                               bool square, const Color& color) {
    // Above the shadows, so a shadow reaching into a zone never hides its ring.
    constexpr float kLift = 0.02f;
    // Here the height of `centre` counts, unlike for a shadow, so it should lie on the floor. At
    // floor height 0 the ring is at 0.02 and shadows at 0.012.
    AppendFlatQuad(square ? InstanceList::SquareRing : InstanceList::RoundRing,
                   centre + Vector3(0.0f, kLift, 0.0f), halfAxisU, halfAxisV, color);
}

// Built on the camera's axes, so the quad faces the viewer. `cameraRight` and `cameraUp` must be
// unit vectors for `radius` to be a length in the world.
void DrawBatch::AppendGlow(const Vector3& centre, float radius, const Color& color,
                           const Vector3& cameraRight, const Vector3& cameraUp) {
    AppendFlatQuad(InstanceList::Glow, centre, cameraRight * radius, cameraUp * radius, color);
}

// Stores the axes as given, with no choice of detail, no test of alpha and no mirroring fix; its
// lists are not culled, so either side of the quad may face the camera.
void DrawBatch::AppendFlatQuad(InstanceList list, const Vector3& centre, const Vector3& axisU,
                               const Vector3& axisV, const Color& color) {
    Instance& instance = _lists[static_cast<size_t>(list)].emplace_back();
    instance.model[0] = Vector4(axisU, 0.0f);
    instance.model[1] = Vector4(axisV, 0.0f);
    // The quad's vertices have z = 0, so this column moves none of them. It turns the mesh's
    // normal to the quad's own and keeps the matrix invertible, but it is as long as the product
    // of the two axes' lengths, not of unit length.
    instance.model[2] = Vector4(glm::cross(axisU, axisV), 0.0f);
    instance.model[3] = Vector4(centre, 1.0f);
    PackColor(color, instance.color);
}

}  // namespace soiree::gl
