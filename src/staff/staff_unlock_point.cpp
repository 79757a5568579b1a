/*
 * Registers the unlock point of four staff kinds, each with the hire button's object as its one
 * authored field; their behaviour comes from the shared template.
 */
#include "staff/staff_unlock_point.h"

#include "platform/authoring.h"

namespace soiree {

SOIREE_AUTHORED(OfficerUnlockPoint, Field("_officerButton", &OfficerUnlockPoint::_officerButton))
SOIREE_AUTHORED(OfficerType2UnlockPoint, Field("_officerButton", &OfficerType2UnlockPoint::_officerButton))
SOIREE_AUTHORED(OfficerType3UnlockPoint, Field("_officerButton", &OfficerType3UnlockPoint::_officerButton))
SOIREE_AUTHORED(OfficerType4UnlockPoint, Field("_officerButton", &OfficerType4UnlockPoint::_officerButton))

}  // namespace soiree
