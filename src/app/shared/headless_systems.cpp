#include "app/shared/headless_systems.h"

#include "backends/box2d/box2d_physics_world.h"
#include "backends/recast/recast_navigation_world.h"
#include "platform/cameras.h"
#include "platform/tween.h"
#include "platform/ui_event_system.h"
#include "platform/ui_screen.h"

namespace soiree {

void InstallHeadlessSystems(Scene& scene, const GameContent& content) {
    scene.AdoptSystem(CreateBox2dPhysicsWorld());
    scene.AdoptSystem(CreateRecastNavigationWorld(content.navigation));
    scene.AddSystem<TweenSystem>();
    // The brain poses the camera before the screen lays out canvases that may follow it.
    CameraBrain::Of(scene);
    Screen::Of(scene);
    EventSystem::Of(scene);
}

}  // namespace soiree
