/*
 * Registers a component without authored fields or behaviour of its own.
 */
#include "staff/wait_point.h"

#include "platform/authoring.h"

namespace soiree {

SOIREE_AUTHORED(WaitPoint)

}  // namespace soiree
