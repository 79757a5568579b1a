/*
 * Sets up one running game, drives it and takes it down. Boot binds services and settings into the
 * project container, builds the main scene, and loads it with a scene container created from the
 * first; a step that reports an error makes it return null with `error` set. RunFrame then
 * advances the scene and the saver, and Pause and Quit save progress outside that rhythm.
 */
#include "content/game_session.h"

#include "content/installers.h"
#include "content/main_scene.h"
#include "frame/game_manager.h"
#include "platform/container_ticker.h"
#include "platform/log.h"
#include "platform/navigation.h"

namespace soiree {

GameSession::GameSession(const GameContent& content, const GameRuntimeDef& runtime)
    : _runtime(runtime), _saver(*runtime.store), _configs(content.configs), _prefabs(content.prefabs) {}

std::unique_ptr<GameSession> GameSession::Boot(const GameContent& content, const GameRuntimeDef& runtime,
                                               const SystemsInstaller& installSystems, std::string& error) {
    // Checked before construction, since the constructor dereferences the store.
    if (runtime.store == nullptr) {
        error = "no store was given to keep the game's progress";
        return nullptr;
    }
    // Owned from here on, so an early return destroys the half-built session; the destructor
    // allows for a scene container that was not yet made.
    std::unique_ptr<GameSession> session(new GameSession(content, runtime));
    GameSession& s = *session;

    s._project.BindInstance(s._runtime);
    s._project.BindInstance(*runtime.store);
    s._project.BindInstance(s._saver);
    s._project.BindInstance(s._runtime.random());
    s._project.BindInstance(s._runtime.haptics());
    s._project.BindInstance(s._runtime.analytics());
    s._project.BindInstance(s._runtime.log());
    s._project.BindInstance(s._application);
    ProjectInstaller::InstallBindings(s._project);
    ProjectConfigsInstaller configsInstaller{&s._configs.gameSettings, &s._configs.playerSettings,
                                             &s._configs.upgradeConfigs, &s._prefabs};
    configsInstaller.InstallBindings(s._project);
    s._project.Initialize();

    s._scene = std::make_unique<Scene>(kMainSceneName);
    // The function may be empty. It runs before BuildMainScene, so what it adds to the scene is
    // there when the objects are built.
    if (installSystems)
        installSystems(*s._scene, content);
    GameSceneInstaller sceneInstaller;
    error = BuildMainScene(*s._scene, sceneInstaller, content);
    if (!error.empty())
        return nullptr;

    s._sceneContainer = std::make_unique<Container>(&s._project);
    s._scene->AddSystem<ContainerTicker>(*s._sceneContainer);
    s._sceneContainer->BindInstance(*s._scene);
    sceneInstaller.InstallBindings(*s._sceneContainer);
    // Loading is given the scene container, so its bindings must be complete by now.
    error = s._scene->Load(s._sceneContainer.get());
    if (!error.empty()) {
        error = content.sceneFile + ": " + error;
        return nullptr;
    }
    // The mesh is built after the scene has loaded and before the container's Initialize, so what
    // starts there finds it ready. A scene without a NavigationWorld skips this step.
    if (NavigationWorld* navigation = s._scene->GetSystem<NavigationWorld>()) {
        error = navigation->Build(*s._scene);
        if (!error.empty()) {
            error = content.navigationFile + ": " + error;
            return nullptr;
        }
    }
    s._sceneContainer->Initialize();
    return session;
}

GameSession::~GameSession() {
    // The wallet lets go of the bus first; the scene's components go next while the bus and the
    // services they were given still exist; the container and its services last.
    if (_sceneContainer)
        _sceneContainer->Dispose();
    _scene.reset();
    _sceneContainer.reset();
}

void GameSession::RunFrame(float unscaledDeltaTime) {
    _scene->RunFrame(unscaledDeltaTime);
    _saver.Tick(unscaledDeltaTime);
}

// The scene is told first, so progress it changes in response can still be saved. Resuming saves
// nothing.
void GameSession::Pause(bool paused) {
    _scene->NotifyPause(paused);
    if (paused)
        _saver.SaveNow();
}

void GameSession::Quit() {
    if (_quit)
        return;
    // Set before the scene is notified, so a Quit called again from within that notification
    // returns at once.
    _quit = true;
    _scene->NotifyQuit();
    if (!_saver.SaveNow())
        Log::Error("The game could not save its progress while quitting: " + _saver.lastError());
}

}  // namespace soiree
