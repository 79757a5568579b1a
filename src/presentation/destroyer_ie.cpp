/*
 * Launches a timed routine in Start that waits out the lifetime and then destroys its own object.
 */
#include "presentation/destroyer_ie.h"

#include "platform/authoring.h"

namespace soiree {

void DestroyerIE::Start() {
    StartStepped("DestroyLater", DestroyLater());
}

SteppedRoutine DestroyerIE::DestroyLater() {
    co_await WaitForSeconds(kLifetimeSeconds);
    scene().Destroy(gameObject());
}

SOIREE_AUTHORED(DestroyerIE)

}  // namespace soiree
