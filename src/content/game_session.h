#pragma once
// One run of the game: the project container with the configuration assets, the main scene
// with its container, and the order in which they start, step and stop. Both front ends (the
// window and the headless runner) drive the game through this class.
//
// Each session has its own GameRuntime, made first at boot and ended last, so a new session
// (a restart, the next test) starts on fresh random numbers, records, log memory and tween pools.
// The caller chooses the store, the seed and the haptic device, and keeps the store and device
// alive for the session's whole life.
#include <functional>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "frame/game_manager.h"
#include "frame/prefabs_container.h"
#include "platform/application.h"
#include "platform/container.h"
#include "platform/game_runtime.h"
#include "platform/progress_saver.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class GameSession {
public:
    // Adds the engine systems (physics, navigation, ...) that the front end chose to a new scene.
    using SystemsInstaller = std::function<void(Scene&, const GameContent&)>;

    // Makes the session's runtime from `runtime` (which must name a store) and binds it and its
    // parts in the project container, then builds and loads the main scene and its navigation
    // mesh. Returns nullptr and sets `error` when there is no store or the scene cannot be loaded
    // (a duplicate object path, a missing binding, a mesh that cannot be built). Not inside a
    // frame of another session.
    static std::unique_ptr<GameSession> Boot(const GameContent& content, const GameRuntimeDef& runtime,
                                             const SystemsInstaller& installSystems, std::string& error);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs one frame, then lets the saver keep the progress on disk every few seconds.
    void RunFrame(float unscaledDeltaTime);
    // Pausing (the window loses focus) saves the store once every component heard it.
    void Pause(bool paused);
    // The user closes the game: every component hears it, then the store is saved. Idempotent.
    // Whether the save worked: saver().failing() and saver().lastError().
    void Quit();

    Scene& scene() { return *_scene; }
    Container& container() { return *_sceneContainer; }
    SignalBus& signalBus() { return _sceneContainer->Resolve<SignalBus>(); }
    GameManager& gameManager() { return _sceneContainer->Resolve<GameManager>(); }
    const ApplicationSettings& application() const { return _application; }
    GameRuntime& runtime() { return _runtime; }
    // Also bound in the project container, for code that wants its change kept at once.
    ProgressSaver& saver() { return _saver; }

private:
    GameSession(const GameContent& content, const GameRuntimeDef& runtime);

    // First member: made before anything of the game and ended after all of it.
    GameRuntime _runtime;
    ProgressSaver _saver;
    ConfigAssets _configs;
    PrefabsContainer _prefabs;
    ApplicationSettings _application;
    Container _project;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Container> _sceneContainer;
    bool _quit = false;
};

}  // namespace soiree
