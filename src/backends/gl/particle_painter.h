#pragma once
// Draws a playing ParticleEffect in its style. Nothing is kept per particle: every particle's path
// is a closed-form function of the effect's pattern seed, the particle's index and the time since
// the play, so a frame costs a few hashes and a few transcendental calls per particle, and the
// same play looks the same at every run (screenshots repeat). Every particle faces the camera:
// soft sparks, puffs and stars are glow quads; confetti, hearts, coins and notes are flat lit
// shapes turned to the eye, so they read as paper, gold and bills.
//
// Ownership: reads the effect, writes only the caller's batch. Main thread only.
#include "backends/gl/draw_batch.h"
#include "platform/audio.h"

namespace soiree::gl {

// Particles drawn per frame at most over all bursts: the pool every playing effect shares. A
// crowded frame draws the bursts it reaches first in full and leaves the rest out.
inline constexpr int kMaximumParticlesPerFrame = 2048;
// The house's floor: coins settle on it and confetti stops there.
inline constexpr float kParticleFloorY = 0.0f;

// Paints `effect` as it looks now, at most `budget` particles, and returns how many it drew:
// nothing unless it plays, or is a stopped trail of dust still settling. The camera's world right
// and up axes are given.
int PaintParticles(const ParticleEffect& effect, DrawBatch& batch, const Vector3& cameraRight,
                   const Vector3& cameraUp, int budget = kMaximumParticlesPerEffect);

}  // namespace soiree::gl
