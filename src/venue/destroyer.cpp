#include "venue/destroyer.h"

#include "platform/authoring.h"
#include "venue/stickman.h"

namespace soiree {

// A guest with several colliders enters once with each; it is removed at the first.
void Destroyer::OnTriggerEnter(Collider& other) {
    Stickman* stickman = other.gameObject().GetComponent<Stickman>();
    if (stickman != nullptr && !stickman->gameObject().IsDestroyed())
        stickman->DestroyVoid();
}

SOIREE_AUTHORED(Destroyer, Field("DestroyObject", &Destroyer::DestroyObject))

}  // namespace soiree
