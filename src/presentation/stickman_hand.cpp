/*
 * Registers the hand marker for authoring; it has no fields.
 */
#include "presentation/stickman_hand.h"

#include "platform/authoring.h"

namespace soiree {

SOIREE_AUTHORED(StickmanHand)

}  // namespace soiree
