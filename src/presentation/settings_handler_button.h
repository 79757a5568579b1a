#pragma once
// Binds a button of the settings panel to one of SettingsScript's handlers, chosen in the content:
// a click runs that handler.
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

class SettingsScript;

enum class SettingsHandler {
    SettingOpen,
    SettingsClose,
    SoundOff,
    SoundOn,
    MusicOff,
    MusicOn,
    VibrationOff,
    VibrationOn,
    JoystickDisabled,
    JoystickEnabled
};

class SettingsHandlerButton : public Component {
public:
    Ref<SettingsScript> settings;
    SettingsHandler handler = SettingsHandler::SettingOpen;

    void Awake() override;
    void Run();
};

}  // namespace soiree
