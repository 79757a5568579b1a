#pragma once
// One run of the game: the project container with the configuration assets, the main scene
// with its container, and the order in which they start, step and stop. Both front ends (the
// window and the headless runner) drive the game through this class.
//
// The store the game uses is the installed PlayerStore(); the caller keeps it installed for the
// session's whole life.
#include <functional>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "frame/game_manager.h"
#include "frame/prefabs_container.h"
#include "platform/application.h"
#include "platform/container.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

class GameSession {
public:
    // Adds the engine systems (physics, navigation, ...) that the front end chose to a new scene.
    using SystemsInstaller = std::function<void(Scene&, const GameContent&)>;

    // Builds and loads the main scene and its navigation mesh. Returns nullptr and sets `error`
    // when the scene cannot be loaded (a duplicate object path, a missing binding, a mesh that
    // cannot be built).
    static std::unique_ptr<GameSession> Boot(const GameContent& content, const SystemsInstaller& installSystems,
                                             std::string& error);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void RunFrame(float unscaledDeltaTime);
    void Pause(bool paused);
    // The user closes the game: every component hears it, then the store is saved. Idempotent.
    void Quit();

    Scene& scene() { return *_scene; }
    Container& container() { return *_sceneContainer; }
    SignalBus& signalBus() { return _sceneContainer->Resolve<SignalBus>(); }
    GameManager& gameManager() { return _sceneContainer->Resolve<GameManager>(); }
    const ApplicationSettings& application() const { return _application; }

private:
    explicit GameSession(const GameContent& content);

    ConfigAssets _configs;
    PrefabsContainer _prefabs;
    ApplicationSettings _application;
    Container _project;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Container> _sceneContainer;
    bool _quit = false;
};

}  // namespace soiree
