#include "frame/tutorial_object.h"

#include "platform/authoring.h"

namespace soiree {

SOIREE_AUTHORED(TutorialObject)

}  // namespace soiree
