#pragma once
// Paints the glow rings of the zones a player steps into: each active GlowRing whose zone collider
// is active and enabled becomes a ring just above the floor around that collider's footprint (a
// rounded rectangle for a box, a circle for a circle or upright capsule), breathing gently with the
// scene's clock so it catches the eye without flashing.
//
// Ownership: reads the scene, writes only the caller's batch. Main thread only.
#include "backends/gl/draw_batch.h"
#include "platform/glow_ring.h"
#include "platform/scene.h"

namespace soiree::gl {

// One breath of the rings in seconds, and how far their brightness and size swing over it.
inline constexpr float kGlowRingPeriod = 1.6f;
inline constexpr float kGlowRingBrightnessSwing = 0.3f;
inline constexpr float kGlowRingSizeSwing = 0.04f;

// Appends the ring of `ring` as it looks at `seconds` on the scene's clock (nothing when its zone
// is missing, inactive or disabled).
void PaintGlowRing(const GlowRing& ring, double seconds, DrawBatch& batch);

// Appends the rings of every active GlowRing of `scene`.
void PaintGlowRings(const Scene& scene, DrawBatch& batch);

}  // namespace soiree::gl
