#include "backends/gl/blob_shadows.h"

#include <algorithm>
#include <cmath>

namespace soiree::gl {

namespace {

// Shadows fade out as their caster rises above the floor and vanish at this height in metres.
constexpr float kShadowFadeHeight = 3.0f;
constexpr float kShadowOpacity = 0.38f;
// The blob's half-axes against the footprint's: its edge is soft from some way in, so it reaches
// past the footprint, plus a margin that keeps thin things' shadows visible.
constexpr float kSpread = 1.2f;
constexpr float kMargin = 0.1f;

}  // namespace

float ShadowOpacity(float casterLift) {
    return kShadowOpacity * (1.0f - std::clamp(casterLift / kShadowFadeHeight, 0.0f, 1.0f));
}

void AppendMeshShadow(const MeshRenderer& renderer, const Matrix4& placed, DrawBatch& batch) {
    if (!renderer.castsShadow || renderer.shape == MeshShape::Plane)
        return;
    // The shape's half-extents along its three axes, in the world: they bound the shape however it
    // is turned, a box exactly and round shapes closely enough for a soft blob.
    Vector3 halfAxes[3];
    float height = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        halfAxes[axis] = Vector3(placed[axis]) * (0.5f * renderer.size[axis]);
        height += std::abs(halfAxes[axis].y);
        halfAxes[axis].y = 0.0f;
    }
    const Vector3 centre = Vector3(placed[3]);
    const float bottom = centre.y - height;
    if (bottom < -0.05f)
        return;
    const float opacity = ShadowOpacity(bottom);
    if (opacity <= 0.0f)
        return;
    // The ellipse runs along the footprint's longest horizontal axis; each half-axis is the
    // footprint's reach along its direction.
    const Vector3* longest = std::max_element(halfAxes, halfAxes + 3, [](const Vector3& a, const Vector3& b) {
        return glm::dot(a, a) < glm::dot(b, b);
    });
    const float longestLength = glm::length(*longest);
    if (longestLength < 1e-4f)
        return;
    const Vector3 u = *longest / longestLength;
    const Vector3 v{-u.z, 0.0f, u.x};
    float reachU = 0.0f, reachV = 0.0f;
    for (const Vector3& halfAxis : halfAxes) {
        reachU += std::abs(glm::dot(halfAxis, u));
        reachV += std::abs(glm::dot(halfAxis, v));
    }
    batch.AppendBlobShadow(centre, u * (kSpread * reachU + kMargin), v * (kSpread * reachV + kMargin),
                           opacity, 0.0f);
}

}  // namespace soiree::gl
