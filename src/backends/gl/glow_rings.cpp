#include "backends/gl/glow_rings.h"

#include <algorithm>
#include <cmath>

namespace soiree::gl {

namespace {

// The ring's quad reaches this far past the footprint, so that its bright band, which peaks a
// little inside the quad's edge, lies on the zone's edge.
constexpr float kReach = 1.1f;

Vector3 Flat(const Vector4& axis) {
    return {axis.x, 0.0f, axis.z};
}

// `axis` scaled to `length`, or nothing when it has no horizontal direction.
Vector3 WithLength(const Vector3& axis, float length) {
    const float current = glm::length(axis);
    return current > 1e-6f ? axis * (length / current) : Vector3(0.0f);
}

}  // namespace

void PaintGlowRing(const GlowRing& ring, double seconds, DrawBatch& batch) {
    const Collider* zone = ring.Zone();
    if (zone == nullptr || !zone->isActiveAndEnabled())
        return;
    const Matrix4 world = zone->transform().localToWorldMatrix();
    const Vector3 centre = Vector3(world * Vector4(zone->center, 1.0f));
    Vector3 halfU = Flat(world[0]), halfV = Flat(world[2]);
    const Vector3 scale = zone->transform().lossyScale();
    const float roundScale = std::max(std::abs(scale.x), std::abs(scale.z));
    bool square = true;
    if (zone->shape == ColliderShape::Box) {
        halfU *= 0.5f * zone->size.x;
        halfV *= 0.5f * zone->size.z;
    } else if (zone->shape == ColliderShape::Circle ||
               (zone->shape == ColliderShape::Capsule && zone->direction == CapsuleDirection::Y)) {
        square = false;
        halfU = WithLength(halfU, zone->radius * roundScale);
        halfV = WithLength(halfV, zone->radius * roundScale);
    } else {
        // A capsule lying along x or z covers its length by its width.
        const bool alongX = zone->direction == CapsuleDirection::X;
        const float halfLength = 0.5f * std::max(zone->height, 2.0f * zone->radius);
        halfU = WithLength(halfU, (alongX ? halfLength : zone->radius) * roundScale);
        halfV = WithLength(halfV, (alongX ? zone->radius : halfLength) * roundScale);
    }
    const double phase = 2.0 * math::kPi * seconds / kGlowRingPeriod;
    const float breath = 0.5f + 0.5f * static_cast<float>(std::sin(phase));
    const float size = kReach * (1.0f + kGlowRingSizeSwing * breath);
    const float brightness = 1.0f - kGlowRingBrightnessSwing * (1.0f - breath);
    batch.AppendGlowRing(centre, halfU * size, halfV * size, square,
                         ring.color.WithAlpha(ring.color.a * brightness));
}

void PaintGlowRings(const Scene& scene, DrawBatch& batch) {
    const double seconds = scene.time().unscaledTime;
    for (const GlowRing* ring : scene.Active<GlowRing>()) PaintGlowRing(*ring, seconds, batch);
}

}  // namespace soiree::gl
