/*
 * Registers the ring's zone and colour as authored fields under those names.
 */
#include "platform/glow_ring.h"

#include "platform/authoring.h"

namespace soiree {

SOIREE_AUTHORED(GlowRing, Field("zone", &GlowRing::zone), Field("color", &GlowRing::color))

}  // namespace soiree
