/*
 * Registers the holder's template list for authoring under the name "resources".
 */
#include "frame/resource_manager.h"

#include "platform/authoring.h"

namespace soiree {

SOIREE_AUTHORED(ResourceManager, Field("resources", &ResourceManager::resources))

}  // namespace soiree
