#pragma once
// What a replay draws over the game: a ring under each finger the replay holds down, a fading dot
// where it tapped, and a "PAUSED" label while the space key holds the replay. (The joystick the
// replay holds is the game's own and draws itself.)
//
// Ownership: owns the label's object in a small scene of its own; the commands it builds are valid
// until the next Build. Main thread only.
#include <vector>

#include "app/window/script_replay.h"
#include "backends/imgui/ui_draw_list.h"
#include "platform/scene.h"

namespace soiree {

class ReplayOverlay {
public:
    ReplayOverlay();

    // The overlay for `touches` on a screen `screenHeight` pixels tall (markers scale with it).
    const std::vector<ui_draw::UiCommand>& Build(const std::vector<ReplayTouch>& touches, bool paused,
                                                 int screenWidth, int screenHeight);

private:
    Scene _labels;
    const TextLabel* _pausedLabel = nullptr;
    std::vector<ui_draw::UiCommand> _commands;
};

}  // namespace soiree
