/*
 * Wires the component to its object's mesh, if there is one, and to the bus, which Construct must
 * have set before Awake dereferences it.
 */
#include "lantern.h"

#include "frame/signals.h"
#include "platform/authoring.h"

namespace soiree {

void Lantern::Awake() {
    if (MeshRenderer* look = gameObject().GetComponent<MeshRenderer>())
        look->color = glow;
    _signalBus->Subscribe<EarnMoneySignal>(*this, &Lantern::OnEarnMoney);
}

SOIREE_AUTHORED(Lantern, Field("glow", &Lantern::glow), Field("hangsOver", &Lantern::hangsOver),
                Shown("earningsHeard", &Lantern::earningsHeard))

}  // namespace soiree
