/*
 * Looks for a Stickman on the entering collider's own object and calls its DestroyVoid; other
 * colliders are ignored.
 */
#include "presentation/destroyer.h"

#include "platform/authoring.h"
#include "venue/stickman.h"

namespace soiree {

void Destroyer::OnTriggerEnter(Collider& other) {
    if (Stickman* stickman = other.gameObject().GetComponent<Stickman>()) stickman->DestroyVoid();
}

SOIREE_AUTHORED(Destroyer, Field("DestroyObject", &Destroyer::DestroyObject))

}  // namespace soiree
