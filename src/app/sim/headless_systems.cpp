/*
 * Adds the tween system to the given scene.
 */
#include "app/sim/headless_systems.h"

#include "platform/tween.h"

namespace soiree {

void InstallHeadlessSystems(Scene& scene) { scene.AddSystem<TweenSystem>(); }

}  // namespace soiree
