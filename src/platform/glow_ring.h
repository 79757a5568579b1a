#pragma once
// A soft ring of light that breathes around a volume the player steps into (a bar's zone, a
// construction site, the dump, the money pile), so a new player sees where to go. The ring follows
// its zone's footprint, a box's rectangle or a circle's disc, and shows while the ring's own object
// and the zone's collider are both active: a zone that switches off takes its ring with it, and a
// ring kept on a building's look shows only once the building stands.
//
// Ownership: a component of its game object; `zone` is a reference, not owned. Main thread only.
#include "platform/color.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace soiree {

class GlowRing : public Component {
public:
    Ref<Collider> zone;  // unset: the collider on the ring's own object
    Color color = Color::FromHex(0xFFFBEBC8u);

    // The collider whose footprint the ring follows, or nullptr when there is none.
    const Collider* Zone() const { return zone ? zone.Get() : gameObject().GetComponent<Collider>(); }
};

}  // namespace soiree
