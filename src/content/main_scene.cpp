#include "content/main_scene.h"

#include "frame/camera_controller.h"
#include "frame/resource_manager.h"

namespace soiree {

void BuildMainScene(Scene& scene, GameSceneInstaller& installer) {
    GameObject& resources = scene.CreateObject("Resources");
    installer.resourceManager = resources.AddComponent<ResourceManager>();

    GameObject& cameras = scene.CreateObject("Cameras");
    installer.cameraController = cameras.AddComponent<CameraController>();
}

}  // namespace soiree
