#pragma once
// Turns the scene's look components into one frame's DrawBatch: every active MeshRenderer as its
// primitive, every StickFigure as a posed stick figure with its accessory, soft blob shadows under
// both, and particle bursts. No GL calls, so it runs and is tested headless.
//
// Ownership: reads the scene, writes only the caller's batch. Main thread only; not during a
// scene step.
#include "backends/gl/draw_batch.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace soiree::gl {

// Paints every active MeshRenderer, StickFigure and playing ParticleEffect of `scene` into `batch`
// (which is not cleared). Particles face the camera, whose world right and up axes are given.
void PaintScene(const Scene& scene, DrawBatch& batch, const Vector3& cameraRight, const Vector3& cameraUp);

// Paints one burst of `effect` as it looks `elapsed` seconds into its play.
void PaintParticles(const ParticleEffect& effect, float elapsed, DrawBatch& batch, const Vector3& cameraRight,
                    const Vector3& cameraUp);

// Paints one stick figure with its placement `model` (feet at the origin, facing +z).
void PaintStickFigure(const StickFigure& figure, const Matrix4& model, DrawBatch& batch);

}  // namespace soiree::gl
