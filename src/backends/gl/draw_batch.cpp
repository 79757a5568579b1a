#include "backends/gl/draw_batch.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace soiree::gl {

namespace {

// Tessellation of the round primitives: enough to read as smooth from the high camera while
// keeping a full house of characters within a few hundred thousand vertices.
constexpr int kRoundSlices = 14;
constexpr int kSphereStacks = 8;

void PackColor(const Color& color, uint8_t out[4]) {
    auto channel = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    out[0] = channel(color.r);
    out[1] = channel(color.g);
    out[2] = channel(color.b);
    out[3] = channel(color.a);
}

Vertex MakeVertex(const Vector3& position, const Vector3& normal) {
    Vertex v{};
    v.position = position;
    v.normal = normal;
    return v;
}

void AddQuad(Mesh& mesh, const Vector3& centre, const Vector3& normal, const Vector3& axisU, const Vector3& axisV) {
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

Mesh BuildCylinder() {
    Mesh mesh;
    for (int i = 0; i <= kRoundSlices; ++i) {
        const float angle = 2.0f * math::kPi * static_cast<float>(i) / kRoundSlices;
        const Vector3 normal{std::cos(angle), 0.0f, std::sin(angle)};
        mesh.vertices.push_back(MakeVertex(normal * 0.5f + Vector3(0.0f, -0.5f, 0.0f), normal));
        mesh.vertices.push_back(MakeVertex(normal * 0.5f + Vector3(0.0f, 0.5f, 0.0f), normal));
    }
    for (uint32_t i = 0; i < kRoundSlices; ++i) {
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh.indices.insert(mesh.indices.end(), {a, b, c, c, b, d});
    }
    for (float side : {-1.0f, 1.0f}) {
        const auto centre = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back(MakeVertex({0.0f, 0.5f * side, 0.0f}, {0.0f, side, 0.0f}));
        for (int i = 0; i <= kRoundSlices; ++i) {
            const float angle = 2.0f * math::kPi * static_cast<float>(i) / kRoundSlices;
            mesh.vertices.push_back(
                MakeVertex({0.5f * std::cos(angle), 0.5f * side, 0.5f * std::sin(angle)}, {0.0f, side, 0.0f}));
        }
        for (uint32_t i = 0; i < kRoundSlices; ++i) {
            mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
        }
    }
    return mesh;
}

Mesh BuildSphere() {
    Mesh mesh;
    for (int stack = 0; stack <= kSphereStacks; ++stack) {
        const float polar = math::kPi * static_cast<float>(stack) / kSphereStacks;
        for (int slice = 0; slice <= kRoundSlices; ++slice) {
            const float azimuth = 2.0f * math::kPi * static_cast<float>(slice) / kRoundSlices;
            const Vector3 normal{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                 std::sin(polar) * std::sin(azimuth)};
            mesh.vertices.push_back(MakeVertex(normal * 0.5f, normal));
        }
    }
    const uint32_t row = kRoundSlices + 1;
    for (uint32_t stack = 0; stack < kSphereStacks; ++stack) {
        for (uint32_t slice = 0; slice < kRoundSlices; ++slice) {
            const uint32_t a = stack * row + slice, b = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    return mesh;
}

}  // namespace

const Mesh& UnitMesh(MeshShape shape) {
    static const Mesh box = BuildBox();
    static const Mesh cylinder = BuildCylinder();
    static const Mesh sphere = BuildSphere();
    static const Mesh plane = BuildPlane();
    switch (shape) {
        case MeshShape::Box:
            return box;
        case MeshShape::Cylinder:
        case MeshShape::Capsule:
            return cylinder;
        case MeshShape::Sphere:
            return sphere;
        case MeshShape::Plane:
            return plane;
    }
    return box;
}

void DrawBatch::AppendUnit(const Mesh& unit, const Matrix4& model, const Color& color) {
    Mesh& target = color.a < 0.999f ? _translucent : _opaque;
    const auto base = static_cast<uint32_t>(target.vertices.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    uint8_t packed[4];
    PackColor(color, packed);
    for (const Vertex& source : unit.vertices) {
        Vertex v = source;
        v.position = Vector3(model * Vector4(source.position, 1.0f));
        const Vector3 normal = normalMatrix * source.normal;
        const float length = glm::length(normal);
        v.normal = length > 1e-8f ? normal / length : Vector3(0.0f, 1.0f, 0.0f);
        std::copy(packed, packed + 4, v.color);
        v.shading = static_cast<float>(Shading::Lit);
        target.vertices.push_back(v);
    }
    for (uint32_t index : unit.indices) target.indices.push_back(base + index);
}

void DrawBatch::AppendShape(MeshShape shape, const Matrix4& model, const Color& color) {
    if (shape == MeshShape::Capsule) {
        AppendCapsule(Vector3(1.0f), model, color);
        return;
    }
    AppendUnit(UnitMesh(shape), model, color);
}

void DrawBatch::AppendCapsule(const Vector3& size, const Matrix4& model, const Color& color) {
    const float radius = 0.5f * std::min(size.x, size.z);
    const float body = std::max(0.0f, size.y - 2.0f * radius);
    const Matrix4 cylinder = glm::scale(model, Vector3(size.x, body, size.z));
    AppendUnit(UnitMesh(MeshShape::Cylinder), cylinder, color);
    for (float side : {-1.0f, 1.0f}) {
        Matrix4 cap = glm::translate(model, Vector3(0.0f, side * body * 0.5f, 0.0f));
        cap = glm::scale(cap, Vector3(size.x, 2.0f * radius, size.z));
        AppendUnit(UnitMesh(MeshShape::Sphere), cap, color);
    }
}

void DrawBatch::AppendRod(const Vector3& a, const Vector3& b, float radius, const Color& color) {
    const Vector3 along = b - a;
    const float length = glm::length(along);
    AppendSphere(a, radius, color);
    AppendSphere(b, radius, color);
    if (length < 1e-5f) return;
    const Vector3 axisY = along / length;
    const Vector3 helper = std::abs(axisY.y) < 0.9f ? Vector3(0.0f, 1.0f, 0.0f) : Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 axisX = glm::normalize(glm::cross(helper, axisY));
    const Vector3 axisZ = glm::cross(axisX, axisY);
    Matrix4 model(1.0f);
    model[0] = Vector4(axisX * (2.0f * radius), 0.0f);
    model[1] = Vector4(axisY * length, 0.0f);
    model[2] = Vector4(axisZ * (2.0f * radius), 0.0f);
    model[3] = Vector4((a + b) * 0.5f, 1.0f);
    AppendUnit(UnitMesh(MeshShape::Cylinder), model, color);
}

void DrawBatch::AppendSphere(const Vector3& centre, float radius, const Color& color) {
    Matrix4 model = glm::translate(Matrix4(1.0f), centre);
    model = glm::scale(model, Vector3(2.0f * radius));
    AppendUnit(UnitMesh(MeshShape::Sphere), model, color);
}

void DrawBatch::AppendBlobShadow(const Vector3& centre, float radius, float opacity, float floorY) {
    // Slightly above the floor so the blob never fights the floor's depth.
    constexpr float kLift = 0.012f;
    AppendFlatQuad({centre.x, floorY + kLift, centre.z}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, radius,
                   Color{0.08f, 0.05f, 0.12f, std::clamp(opacity, 0.0f, 1.0f)}, Shading::Blob);
}

void DrawBatch::AppendGlow(const Vector3& centre, float radius, const Color& color, const Vector3& cameraRight,
                           const Vector3& cameraUp) {
    AppendFlatQuad(centre, cameraRight, cameraUp, radius, color, Shading::Glow);
}

void DrawBatch::AppendFlatQuad(const Vector3& centre, const Vector3& axisU, const Vector3& axisV, float radius,
                               const Color& color, Shading shading) {
    const auto base = static_cast<uint32_t>(_translucent.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    uint8_t packed[4];
    PackColor(color, packed);
    for (const auto& corner : corners) {
        const Vector3 position = centre + (axisU * corner[0] + axisV * corner[1]) * radius;
        Vertex v = MakeVertex(position, {0.0f, 1.0f, 0.0f});
        std::copy(packed, packed + 4, v.color);
        v.u = corner[0];
        v.v = corner[1];
        v.shading = static_cast<float>(shading);
        _translucent.vertices.push_back(v);
    }
    _translucent.indices.insert(_translucent.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace soiree::gl
