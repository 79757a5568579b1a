#include "backends/gl/scene_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/gl/blob_shadows.h"
#include "backends/gl/glow_rings.h"

namespace soiree::gl {

namespace {

// Sparks drawn per burst at most, whatever an effect asks for.
constexpr int kMaximumParticlesPerBurst = 256;
// Downward pull on sparks in metres per second squared.
constexpr float kParticleGravity = 6.0f;

void PaintMesh(const MeshRenderer& renderer, DrawBatch& batch) {
    const Transform& transform = renderer.transform();
    Matrix4 model = transform.localToWorldMatrix();
    model = glm::translate(model, renderer.offset);
    if (renderer.shape == MeshShape::Capsule) {
        batch.AppendCapsule(renderer.size, model, renderer.color);
    } else {
        const Vector3 size = renderer.shape == MeshShape::Plane
                                 ? Vector3(renderer.size.x, 1.0f, renderer.size.z)
                                 : renderer.size;
        batch.AppendShape(renderer.shape, glm::scale(model, size), renderer.color);
    }
    AppendMeshShadow(renderer, model, batch);
}

}  // namespace

void PaintPrimitives(const PrimitiveList& primitives, DrawBatch& batch) {
    for (const Primitive& primitive : primitives) {
        if (const auto* shape = std::get_if<ShapePrimitive>(&primitive)) {
            batch.AppendShape(shape->shape, shape->model, shape->color);
        } else if (const auto* rod = std::get_if<RodPrimitive>(&primitive)) {
            batch.AppendRod(rod->from, rod->to, rod->radius, rod->color, rod->capFrom, rod->capTo);
        } else if (const auto* sphere = std::get_if<SpherePrimitive>(&primitive)) {
            batch.AppendSphere(sphere->centre, sphere->radius, sphere->color);
        } else if (const auto* shadow = std::get_if<ShadowPrimitive>(&primitive)) {
            batch.AppendBlobShadow(shadow->centre, shadow->radius, ShadowOpacity(shadow->casterLift),
                                   shadow->floorY);
        }
    }
}

void PaintParticles(const ParticleEffect& effect, float elapsed, DrawBatch& batch, const Vector3& cameraRight,
                    const Vector3& cameraUp) {
    const float duration = std::max(0.05f, effect.duration);
    const float t = effect.loop ? std::fmod(elapsed, duration) : std::min(elapsed, duration);
    const float progress = t / duration;
    const Vector3 origin = effect.transform().position();
    const int count = std::clamp(effect.particleCount, 0, kMaximumParticlesPerBurst);
    // Every play throws the same fan of sparks, spread by the golden angle and varied per index.
    for (int i = 0; i < count; ++i) {
        const float index = static_cast<float>(i);
        const float angle = index * 2.39996f + static_cast<float>(effect.playCount()) * 0.7f;
        const float spread = 0.6f + 0.4f * std::sin(index * 12.9898f);
        const float rise = 2.2f + 1.2f * std::cos(index * 4.1414f);
        const Vector3 velocity{std::cos(angle) * 2.0f * spread, rise, std::sin(angle) * 2.0f * spread};
        const Vector3 position = origin + velocity * t + Vector3(0.0f, -kParticleGravity * 0.5f * t * t, 0.0f);
        const float size = 0.2f * (1.0f - 0.6f * progress);
        const Color tint = (i % 3 == 0) ? Color{1.0f, 1.0f, 1.0f, effect.color.a} : effect.color;
        batch.AppendGlow(position, size, tint.WithAlpha(tint.a * (1.0f - progress)), cameraRight, cameraUp);
    }
}

void PaintScene(const Scene& scene, DrawBatch& batch, const Vector3& cameraRight, const Vector3& cameraUp) {
    for (const ParticleEffect* effect : scene.Active<ParticleEffect>()) {
        if (effect->isPlaying())
            PaintParticles(*effect, effect->elapsed(), batch, cameraRight, cameraUp);
    }
    for (const MeshRenderer* renderer : scene.Active<MeshRenderer>()) PaintMesh(*renderer, batch);
    PaintGlowRings(scene, batch);
}

}  // namespace soiree::gl
