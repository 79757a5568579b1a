/*
 * Keeps four on/off choices in step across the member ints, the store and what they affect: audio
 * sources, haptics and the joystick images. A setting handler flips its button, records the new
 * value in the member and the store, and applies it. Start replays a stored 0 through the same off
 * handler a click uses, so restoring and clicking share one path. Construct has to come before
 * Start and the setting handlers, since they go through _store, and SoundBox has to be filled by
 * Awake before Start can mute it.
 */
#include "presentation/settings_script.h"

#include "platform/authoring.h"
#include "platform/haptics.h"

namespace soiree {
namespace {

// An unassigned reference is skipped, so the content may leave out a button or the panel itself.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void SettingsScript::Awake() {
    // A list authored in the content is taken as it stands, even if it names just some of the
    // sources.
    if (!SoundBox.empty())
        return;
    for (AudioSource* source : scene().FindObjectsOfType<AudioSource>(true)) {
        // The click source is collected as well, unless it doubles as the music, so the sound
        // setting governs it too.
        if (source != Melody.Get())
            SoundBox.emplace_back(source);
    }
}

void SettingsScript::Start() {
    const std::string where = gameObject().Path() + ": SettingsScript";
    Vibration = 0;
    if (_store->HasKey("Sound"))
        Sound = RestoreStoredInt(*_store, "Sound", 1, 0, 1, where);
    // Only a 0 needs replaying. For a 1 no handler runs and the scene keeps its authored buttons
    // and sources.
    if (Sound == 0)
        SoundOff();
    if (_store->HasKey("Joystick"))
        Joystick = RestoreStoredInt(*_store, "Joystick", 1, 0, 1, where);
    if (Joystick == 0)
        JoystickDisabled();
    if (_store->HasKey("Vibration")) {
        Vibration = RestoreStoredInt(*_store, "Vibration", 1, 0, 1, where);
        if (Vibration == 0)
            VibrationOff();
    } else {
        Vibration = 1;
    }
    if (_store->HasKey("Music")) {
        Music = RestoreStoredInt(*_store, "Music", 1, 0, 1, where);
        if (Music == 0)
            MusicOff();
    } else {
        Music = 1;
    }
}

void SettingsScript::SettingOpen() {
    Show(SettingsMenu, true);
    scene().SetTimeScale(0.0f);
    Haptics::MediumImpact();
    PlayClick();
}

void SettingsScript::SettingsClose() {
    Show(SettingsMenu, false);
    // Time resumes at exactly 1; the scale in force before the panel opened is not remembered.
    scene().SetTimeScale(1.0f);
    Haptics::MediumImpact();
    PlayClick();
}

void SettingsScript::SoundOff() {
    Show(SoundOffButton, false);
    Sound = 0;
    _store->SetInt("Sound", 0);
    Haptics::MediumImpact();
    // No click follows here: when the click source is in SoundBox it has just been muted.
    SetSoundBoxMuted(true);
}

void SettingsScript::SoundOn() {
    Show(SoundOffButton, true);
    Sound = 1;
    _store->SetInt("Sound", 1);
    Haptics::MediumImpact();
    // Unmuting comes before the click, because the click source may itself be in SoundBox and
    // would otherwise stay silent.
    SetSoundBoxMuted(false);
    PlayClick();
}

void SettingsScript::MusicOff() {
    Show(MusicOffButton, false);
    Music = 0;
    _store->SetInt("Music", 0);
    if (Melody)
        Melody->SetMute(true);
    Haptics::MediumImpact();
    PlayClick();
}

void SettingsScript::MusicOn() {
    Show(MusicOffButton, true);
    Music = 1;
    _store->SetInt("Music", 1);
    if (Melody)
        Melody->SetMute(false);
    Haptics::MediumImpact();
    PlayClick();
}

void SettingsScript::VibrationOff() {
    Show(VibrationOffButton, false);
    Vibration = 0;
    _store->SetInt("Vibration", 0);
    Haptics::SetEnabled(false);
    PlayClick();
}

void SettingsScript::VibrationOn() {
    Show(VibrationOffButton, true);
    Vibration = 1;
    _store->SetInt("Vibration", 1);
    // Haptics are switched on before the pulse that confirms the choice.
    Haptics::SetEnabled(true);
    Haptics::MediumImpact();
    PlayClick();
}

void SettingsScript::JoystickDisabled() {
    Show(JoyStickOffButton, false);
    Joystick = 0;
    _store->SetInt("Joystick", 0);
    SetJoystickAlpha(0.0f);
    Haptics::MediumImpact();
    PlayClick();
}

void SettingsScript::JoystickEnabled() {
    Show(JoyStickOffButton, true);
    Joystick = 1;
    _store->SetInt("Joystick", 1);
    SetJoystickAlpha(1.0f);
    Haptics::MediumImpact();
    PlayClick();
}

void SettingsScript::SetSoundBoxMuted(bool muted) {
    for (const Ref<AudioSource>& source : SoundBox) {
        if (source)
            source->SetMute(muted);
    }
}

// Both images become white with the given alpha, whatever tint the content gave them.
void SettingsScript::SetJoystickAlpha(float alpha) {
    // The list copies the references, not the images, so the colour still lands on the scene's own
    // images.
    for (const Ref<Image>& image : {JoystickImage_1, JoystickImage_2}) {
        if (image)
            image->color = Color{1.0f, 1.0f, 1.0f, alpha};
    }
}

void SettingsScript::PlayClick() {
    if (UIClickSound)
        UIClickSound->Play();
}

SOIREE_AUTHORED(SettingsScript, Field("SettingsMenu", &SettingsScript::SettingsMenu),
                Field("VibrationOffButton", &SettingsScript::VibrationOffButton),
                Field("SoundOffButton", &SettingsScript::SoundOffButton),
                Field("JoyStickOffButton", &SettingsScript::JoyStickOffButton),
                Field("MusicOffButton", &SettingsScript::MusicOffButton),
                Field("JoystickImage_1", &SettingsScript::JoystickImage_1),
                Field("JoystickImage_2", &SettingsScript::JoystickImage_2),
                Field("Melody", &SettingsScript::Melody),
                Field("UIClickSound", &SettingsScript::UIClickSound),
                Field("SoundBox", &SettingsScript::SoundBox), Shown("Sound", &SettingsScript::Sound),
                Shown("Vibration", &SettingsScript::Vibration), Shown("Joystick", &SettingsScript::Joystick),
                Shown("Music", &SettingsScript::Music))

}  // namespace soiree
