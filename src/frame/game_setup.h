#pragma once
// Applies the start-up settings of the game to the application when the project starts.
#include "frame/game_settings.h"
#include "platform/application.h"

namespace soiree {

class GameSetup {
public:
    GameSetup(const GameSettings& gameSettings, ApplicationSettings& application)
        : _gameSettings(gameSettings), _application(application) {}

    void Initialize() {
        _application.targetFrameRate = _gameSettings.TargetFps();
        _application.multiTouchEnabled = _gameSettings.MultiTouchEnable();
        _application.vSyncCount = 0;
        _application.reuseCollisionCallbacks = true;
    }

private:
    const GameSettings& _gameSettings;
    ApplicationSettings& _application;
};

}  // namespace soiree
