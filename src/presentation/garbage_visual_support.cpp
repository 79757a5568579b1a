/*
 * Places one clone of the prefab through the injected container; Construct must run before Start,
 * which otherwise logs an error and places nothing.
 */
#include "presentation/garbage_visual_support.h"

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void GarbageVisualSupport::Start() {
    if (_container == nullptr) {
        Log::Error(gameObject().Path() + ": GarbageVisualSupport was not injected");
        return;
    }
    _container->Instantiate(scene(), TrashPrefab, transform().position(), math::Euler({0.0f, 180.0f, 0.0f}));
}

SOIREE_AUTHORED(GarbageVisualSupport, Field("TrashPrefab", &GarbageVisualSupport::TrashPrefab))

}  // namespace soiree
