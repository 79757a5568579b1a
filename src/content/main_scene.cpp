#include "content/main_scene.h"

#include "content/avatar_builder.h"
#include "content/camera_rig_builder.h"
#include "content/house_builder.h"
#include "content/screen_builder.h"
#include "frame/camera_controller.h"
#include "frame/resource_manager.h"

namespace soiree {

void BuildMainScene(Scene& scene, GameSceneInstaller& installer, const GameContent& content) {
    GameObject& resources = scene.CreateObject("Resources");
    installer.resourceManager = resources.AddComponent<ResourceManager>();

    BuildHouse(scene, content.level);
    GameObject& avatar = BuildAvatar(scene, content);
    installer.cameraController = BuildCameraRig(scene, content.level, avatar.transform());
    BuildScreen(scene);
}

}  // namespace soiree
