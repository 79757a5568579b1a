/*
 * Gathers a frame's geometry in two independent passes, one over the scene's active components and
 * one over a ready-made primitive list. Both only append, so the batch keeps whatever it held
 * before. The scene pass goes through particles, then meshes with their shadows, then rings, and
 * only the particles share a budget.
 */
#include "backends/gl/scene_painter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/gl/blob_shadows.h"
#include "backends/gl/glow_rings.h"
#include "backends/gl/particle_painter.h"

namespace soiree::gl {

namespace {

void PaintMesh(const MeshRenderer& renderer, DrawBatch& batch) {
    const Transform& transform = renderer.transform();
    Matrix4 model = transform.localToWorldMatrix();
    // Translating after the world matrix puts the offset in local space, so the object's rotation
    // and scale apply to it too.
    model = glm::translate(model, renderer.offset);
    if (renderer.shape == MeshShape::Capsule) {
        batch.AppendCapsule(renderer.size, model, renderer.color);
    } else {
        // A plane ignores size.y: a zero there would make the matrix singular.
        const Vector3 size = renderer.shape == MeshShape::Plane
                                 ? Vector3(renderer.size.x, 1.0f, renderer.size.z)
                                 : renderer.size;
        batch.AppendSurface(renderer.shape, glm::scale(model, size), renderer.color, renderer.surface);
    }
    // The shadow gets the matrix with the offset but without the size, which was scaled into a
    // copy.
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

void PaintScene(const Scene& scene, DrawBatch& batch, const Vector3& cameraRight, const Vector3& cameraUp) {
    int budget = kMaximumParticlesPerFrame;
    // Each effect is offered what earlier ones left: after one that returns 200, 1848 of 2048
    // remain. The return value never exceeds the offer, so the budget stops at zero. Particles
    // skipped as unborn still count.
    for (const ParticleEffect* effect : scene.Active<ParticleEffect>())
        budget -= PaintParticles(*effect, batch, cameraRight, cameraUp, budget);
    for (const MeshRenderer* renderer : scene.Active<MeshRenderer>()) PaintMesh(*renderer, batch);
    PaintGlowRings(scene, batch);
}

}  // namespace soiree::gl
