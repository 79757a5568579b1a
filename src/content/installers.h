#pragma once
// The three binding modules that assemble the game in the dependency container.
//
// They are the composition root: they name services of every game folder, so they sit in the content
// layer above the game library rather than in frame/, which every game folder includes.
#include "frame/game_settings.h"
#include "frame/player_settings.h"
#include "frame/prefabs_container.h"
#include "frame/upgrade_configs.h"
#include "platform/container.h"
#include "platform/signal_bus.h"

namespace soiree {

class CameraController;
class ResourceManager;
class TutorialManager;

// Project-wide, installed once per application run before the scene's module.
class ProjectInstaller {
public:
    // Binds GameSetup, created at once; its Initialize runs when the project container starts.
    static void InstallBindings(Container& container);
};

// Project-wide: the authored configuration assets, each under its own type.
class ProjectConfigsInstaller {
public:
    GameSettings* gameSettings = nullptr;
    PlayerSettings* playerSettings = nullptr;
    UpgradeConfigs* upgradeConfigs = nullptr;
    PrefabsContainer* prefabsContainer = nullptr;

    void InstallBindings(Container& container) const;
};

// The main scene's module: the signal bus, the wallet, the scene's singleton holders and the
// declaration of every signal type.
class GameSceneInstaller {
public:
    Ref<ResourceManager> resourceManager;
    Ref<CameraController> cameraController;
    Ref<TutorialManager> tutorialManager;

    void InstallBindings(Container& container) const;
    // Declares every signal type of the game on `signalBus` (also for scenes that tests build).
    static void BinsSignals(SignalBus& signalBus);
};

}  // namespace soiree
