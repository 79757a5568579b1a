#pragma once
// Turns one frame's look into a DrawBatch: every active MeshRenderer as its primitive with a soft
// blob shadow under it, the glow rings of zones, particle bursts, and the primitives game code
// built for the frame. No GL calls, so it runs and is tested headless.
//
// Ownership: reads the scene, writes only the caller's batch. Main thread only; not during a
// scene step.
#include "backends/gl/draw_batch.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace soiree::gl {

// Paints every active MeshRenderer, GlowRing and playing ParticleEffect of `scene` into `batch`
// (which is not cleared). Particles face the camera, whose world right and up axes are given; all
// bursts together draw at most kMaximumParticlesPerFrame particles.
void PaintScene(const Scene& scene, DrawBatch& batch, const Vector3& cameraRight, const Vector3& cameraUp);

// Paints `primitives` in list order into `batch` (which is not cleared).
void PaintPrimitives(const PrimitiveList& primitives, DrawBatch& batch);

}  // namespace soiree::gl
