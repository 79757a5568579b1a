/*
 * Activates the assigned object on every physics step while the main scene is loaded, so hiding it
 * elsewhere lasts only until the next step.
 */
#include "frame/awake_on_load.h"

#include "platform/authoring.h"
#include "platform/scene_loading.h"

namespace soiree {

void AwakeOnLoad::FixedUpdate() {
    if (obj && IsSceneLoaded(scene(), SceneName))
        obj->SetActive(true);
}

SOIREE_AUTHORED(AwakeOnLoad, Field("obj", &AwakeOnLoad::obj))

}  // namespace soiree
