/*
 * Carries out one input command of a script on a scene and reports the outcome as a string, empty
 * on success. Points are scaled to the scene's screen before they reach the event system, while a
 * stick direction is passed on as it is. The stick state lives in the caller's finger, so the same
 * finger must be passed for a whole run.
 */
#include "app/shared/script_input.h"

#include "platform/ui_screen.h"

namespace soiree {

bool IsScriptInput(ScriptVerb verb) {
    return verb == ScriptVerb::Stick || verb == ScriptVerb::Release || verb == ScriptVerb::Tap ||
           verb == ScriptVerb::Click || verb == ScriptVerb::Press || verb == ScriptVerb::Drag ||
           verb == ScriptVerb::Lift;
}

// Each axis scales by itself: on a screen 540 wide, x = 270 becomes 135 whatever the height.
Vector2 ReferenceToScreen(Scene& scene, float x, float y) {
    const Screen& screen = Screen::Of(scene);
    if (screen.width() == kDefaultScreenWidth && screen.height() == kDefaultScreenHeight)
        return {x, y};
    return {x * static_cast<float>(screen.width()) / static_cast<float>(kDefaultScreenWidth),
            y * static_cast<float>(screen.height()) / static_cast<float>(kDefaultScreenHeight)};
}

std::string RunScriptInput(Scene& scene, VirtualFinger& finger, const ScriptCommand& command) {
    const int touch = static_cast<int>(command.count);
    switch (command.verb) {
        // Success does not prove the stick is down: HoldStick also returns empty while something
        // covers its press point, so a script must repeat the command.
        case ScriptVerb::Stick:
            if (std::string error = finger.HoldStick(scene, {command.x, command.y}); !error.empty())
                return "stick: " + error;
            return {};
        case ScriptVerb::Release:
            finger.ReleaseStick(scene);
            return {};
        case ScriptVerb::Tap:
            VirtualFinger::Tap(scene, ReferenceToScreen(scene, command.x, command.y));
            return {};
        case ScriptVerb::Press:
            VirtualFinger::Press(scene, touch, ReferenceToScreen(scene, command.x, command.y));
            return {};
        case ScriptVerb::Drag:
            VirtualFinger::Drag(scene, touch, ReferenceToScreen(scene, command.x, command.y));
            return {};
        case ScriptVerb::Lift:
            VirtualFinger::Lift(scene, touch, ReferenceToScreen(scene, command.x, command.y));
            return {};
        case ScriptVerb::Click:
            if (std::string error = VirtualFinger::Click(scene, command.path); !error.empty())
                return "click: " + error;
            return {};
        default:
            return "not an input command";
    }
}

}  // namespace soiree
