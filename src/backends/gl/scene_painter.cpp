#include "backends/gl/scene_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace soiree::gl {

namespace {

// Shadows fade out as their caster rises above the floor and vanish at this height in metres.
constexpr float kShadowFadeHeight = 3.0f;
constexpr float kShadowOpacity = 0.38f;
// Sparks drawn per burst at most, whatever an effect asks for.
constexpr int kMaximumParticlesPerBurst = 256;
// Downward pull on sparks in metres per second squared.
constexpr float kParticleGravity = 6.0f;

Color Darker(const Color& color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }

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
    if (!renderer.castsShadow || renderer.shape == MeshShape::Plane) return;
    const Vector3 centre = Vector3(model * Vector4(0.0f, 0.0f, 0.0f, 1.0f));
    const Vector3 scale = transform.lossyScale();
    const float radius = 0.6f * std::max(std::abs(renderer.size.x * scale.x), std::abs(renderer.size.z * scale.z));
    const float bottom = centre.y - 0.5f * std::abs(renderer.size.y * scale.y);
    if (bottom < -0.05f) return;
    const float fade = 1.0f - std::clamp(bottom / kShadowFadeHeight, 0.0f, 1.0f);
    if (fade > 0.0f) batch.AppendBlobShadow(centre, radius + 0.1f, kShadowOpacity * fade);
}

void PaintAccessory(const StickFigure& figure, const Matrix4& model, const Vector3& head, float headRadius,
                    DrawBatch& batch) {
    const Color& color = figure.accessoryColor;
    const Matrix4 atHead = glm::translate(model, head);
    switch (figure.accessory) {
        case Accessory::None:
            return;
        case Accessory::Cap: {
            Matrix4 crown = glm::translate(atHead, Vector3(0.0f, headRadius * 0.55f, 0.0f));
            batch.AppendShape(MeshShape::Sphere, glm::scale(crown, Vector3(headRadius * 2.1f, headRadius * 1.1f,
                                                                           headRadius * 2.1f)),
                              color);
            Matrix4 brim = glm::translate(atHead, Vector3(0.0f, headRadius * 0.45f, headRadius * 1.0f));
            batch.AppendShape(MeshShape::Box, glm::scale(brim, Vector3(headRadius * 1.5f, headRadius * 0.12f,
                                                                       headRadius * 1.1f)),
                              Darker(color, 0.85f));
            return;
        }
        case Accessory::Hat: {
            Matrix4 brim = glm::translate(atHead, Vector3(0.0f, headRadius * 0.7f, 0.0f));
            batch.AppendShape(MeshShape::Cylinder,
                              glm::scale(brim, Vector3(headRadius * 3.0f, headRadius * 0.12f, headRadius * 3.0f)),
                              Darker(color, 0.8f));
            Matrix4 top = glm::translate(atHead, Vector3(0.0f, headRadius * 1.35f, 0.0f));
            batch.AppendShape(MeshShape::Cylinder,
                              glm::scale(top, Vector3(headRadius * 1.8f, headRadius * 1.3f, headRadius * 1.8f)), color);
            return;
        }
        case Accessory::Bow: {
            for (float side : {-1.0f, 1.0f}) {
                const Vector3 at = Vector3(model * Vector4(head + Vector3(side * headRadius * 0.45f, headRadius * 0.9f,
                                                                          -headRadius * 0.2f),
                                                           1.0f));
                batch.AppendSphere(at, headRadius * 0.42f, color);
            }
            return;
        }
        case Accessory::Headphones: {
            for (float side : {-1.0f, 1.0f}) {
                Matrix4 cup = glm::translate(atHead, Vector3(side * headRadius * 1.0f, 0.0f, 0.0f));
                cup = glm::rotate(cup, 0.5f * math::kPi, Vector3(0.0f, 0.0f, 1.0f));
                batch.AppendShape(MeshShape::Cylinder,
                                  glm::scale(cup, Vector3(headRadius * 0.9f, headRadius * 0.35f, headRadius * 0.9f)),
                                  color);
            }
            Matrix4 band = glm::translate(atHead, Vector3(0.0f, headRadius * 1.05f, 0.0f));
            batch.AppendShape(MeshShape::Box,
                              glm::scale(band, Vector3(headRadius * 2.1f, headRadius * 0.18f, headRadius * 0.35f)),
                              Darker(color, 0.7f));
            return;
        }
        case Accessory::Crown: {
            Matrix4 ring = glm::translate(atHead, Vector3(0.0f, headRadius * 0.95f, 0.0f));
            batch.AppendShape(MeshShape::Cylinder,
                              glm::scale(ring, Vector3(headRadius * 1.5f, headRadius * 0.5f, headRadius * 1.5f)), color);
            return;
        }
    }
}

}  // namespace

void PaintStickFigure(const StickFigure& figure, const Matrix4& model, DrawBatch& batch) {
    const float h = std::max(0.1f, figure.height);
    const StickPose pose = PoseStickFigure(figure.state, h);
    auto world = [&model](const Vector3& local) { return Vector3(model * Vector4(local, 1.0f)); };
    const float scale = glm::length(Vector3(model[0]));
    const float limb = 0.042f * h * scale;
    const Color& body = figure.bodyColor;
    batch.AppendRod(world(pose.pelvis), world(pose.chest), 0.085f * h * scale, body);
    const Color limbs = Darker(body, 0.82f);
    batch.AppendRod(world(pose.shoulderLeft), world(pose.elbowLeft), limb, body);
    batch.AppendRod(world(pose.elbowLeft), world(pose.handLeft), limb, body);
    batch.AppendRod(world(pose.shoulderRight), world(pose.elbowRight), limb, body);
    batch.AppendRod(world(pose.elbowRight), world(pose.handRight), limb, body);
    batch.AppendRod(world(pose.hipLeft), world(pose.kneeLeft), limb * 1.15f, limbs);
    batch.AppendRod(world(pose.kneeLeft), world(pose.footLeft), limb * 1.15f, limbs);
    batch.AppendRod(world(pose.hipRight), world(pose.kneeRight), limb * 1.15f, limbs);
    batch.AppendRod(world(pose.kneeRight), world(pose.footRight), limb * 1.15f, limbs);
    batch.AppendSphere(world(pose.handLeft), limb * 1.35f, figure.headColor);
    batch.AppendSphere(world(pose.handRight), limb * 1.35f, figure.headColor);

    const float headRadius = 0.12f * h;
    batch.AppendSphere(world(pose.head), headRadius * scale, figure.headColor);
    // Two dark eyes on the face's front make the facing readable from far away.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 eye = pose.head + Vector3(side * headRadius * 0.38f, headRadius * 0.15f, headRadius * 0.88f);
        batch.AppendSphere(world(eye), headRadius * 0.16f * scale, Color::FromHex(0x2B2233FF));
    }
    PaintAccessory(figure, model, pose.head, headRadius, batch);

    const Vector3 ground = world(Vector3(0.0f));
    const Vector3 feet = world((pose.footLeft + pose.footRight) * 0.5f);
    const float lift = std::max(0.0f, std::min(pose.footLeft.y, pose.footRight.y));
    const float fade = 1.0f - std::clamp(lift * scale / kShadowFadeHeight, 0.0f, 1.0f);
    batch.AppendBlobShadow(feet, 0.26f * h * scale, kShadowOpacity * fade, ground.y);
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
    for (const StickFigure* figure : scene.Active<StickFigure>()) {
        PaintStickFigure(*figure, figure->transform().localToWorldMatrix(), batch);
    }
}

}  // namespace soiree::gl
