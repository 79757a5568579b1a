#pragma once
// Start-up settings of the application, authored in content/game_settings.json and applied once
// when the game starts. Read-only to the game once loaded.
#include <cstdint>

namespace soiree {

class GameSettings {
public:
    int32_t targetFps = 60;
    bool multiTouchEnable = false;

    int32_t TargetFps() const { return targetFps; }
    bool MultiTouchEnable() const { return multiTouchEnable; }
};

}  // namespace soiree
