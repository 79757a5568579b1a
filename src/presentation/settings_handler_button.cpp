/*
 * Turns a button's click into one call on the settings script. Awake registers Run as the click
 * listener, and Run picks the method from `handler` at the moment of the click, so the same
 * component can serve each of the settings actions. A new action needs an enumerator, a name in
 * the table and a case in Run.
 */
#include "presentation/settings_handler_button.h"

#include "platform/authoring.h"
#include "platform/log.h"
#include "presentation/settings_script.h"

namespace soiree {
namespace {

// These strings are the names for `handler` in authored data, so renaming one breaks data that
// still uses the old spelling.
constexpr authored::ChoiceName<SettingsHandler> kHandlerNames[] = {
    {"SettingOpen", SettingsHandler::SettingOpen},
    {"SettingsClose", SettingsHandler::SettingsClose},
    {"SoundOff", SettingsHandler::SoundOff},
    {"SoundOn", SettingsHandler::SoundOn},
    {"MusicOff", SettingsHandler::MusicOff},
    {"MusicOn", SettingsHandler::MusicOn},
    {"VibrationOff", SettingsHandler::VibrationOff},
    {"VibrationOn", SettingsHandler::VibrationOn},
    {"JoystickDisabled", SettingsHandler::JoystickDisabled},
    {"JoystickEnabled", SettingsHandler::JoystickEnabled}};

}  // namespace

void SettingsHandlerButton::Awake() {
    Button* button = gameObject().GetComponent<Button>();
    if (button == nullptr) {
        Log::Error(gameObject().Path() + ": SettingsHandlerButton needs a Button on its object");
        return;
    }
    // The lambda holds a bare `this`, so it must not be called once this component is gone.
    button->AddListener([this] { Run(); }, Watch());
}

void SettingsHandlerButton::Run() {
    // Checked at each click, not in Awake: a button without settings still registers, and its
    // clicks do nothing and log nothing.
    if (!settings)
        return;
    SettingsScript& script = *settings;
    // There is no default case, so a value without a case here is silently ignored.
    switch (handler) {
        case SettingsHandler::SettingOpen:
            script.SettingOpen();
            break;
        case SettingsHandler::SettingsClose:
            script.SettingsClose();
            break;
        case SettingsHandler::SoundOff:
            script.SoundOff();
            break;
        case SettingsHandler::SoundOn:
            script.SoundOn();
            break;
        case SettingsHandler::MusicOff:
            script.MusicOff();
            break;
        case SettingsHandler::MusicOn:
            script.MusicOn();
            break;
        case SettingsHandler::VibrationOff:
            script.VibrationOff();
            break;
        case SettingsHandler::VibrationOn:
            script.VibrationOn();
            break;
        case SettingsHandler::JoystickDisabled:
            script.JoystickDisabled();
            break;
        case SettingsHandler::JoystickEnabled:
            script.JoystickEnabled();
            break;
    }
}

SOIREE_AUTHORED(SettingsHandlerButton, Field("settings", &SettingsHandlerButton::settings),
                Choice("handler", &SettingsHandlerButton::handler, kHandlerNames))

}  // namespace soiree
