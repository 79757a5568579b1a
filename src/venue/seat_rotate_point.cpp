/*
 * Registers the marker component, which has no fields or behaviour.
 */
#include "venue/seat_rotate_point.h"

#include "platform/authoring.h"

namespace soiree {

SOIREE_AUTHORED(SeatRotatePoint)

}  // namespace soiree
