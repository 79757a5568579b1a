#include "content/main_scene.h"

#include "content/avatar_builder.h"
#include "content/camera_rig_builder.h"
#include "content/house_builder.h"
#include "content/screen_builder.h"
#include "frame/camera_controller.h"
#include "frame/resource_manager.h"
#include "platform/audio.h"

namespace soiree {
namespace {

// The party music plays under the effects.
constexpr float kMusicVolume = 0.35f;

}  // namespace

void BuildMainScene(Scene& scene, GameSceneInstaller& installer, const GameContent& content) {
    GameObject& resources = scene.CreateObject("Resources");
    installer.resourceManager = resources.AddComponent<ResourceManager>();

    BuildHouse(scene, content.level);
    GameObject& avatar = BuildAvatar(scene, content);
    installer.cameraController = BuildCameraRig(scene, content.level, avatar.transform());
    BuildScreen(scene);

    GameObject& music = scene.CreateObject("Music");
    AudioSource& loop = music.AddComponent<AudioSource>();
    loop.clip = "music";
    loop.loop = true;
    loop.playOnAwake = true;
    loop.SetVolume(kMusicVolume);
}

}  // namespace soiree
