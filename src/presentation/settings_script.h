#pragma once
// The settings panel: sound effects, music, vibration and joystick visibility, each on or off.
// The choices are restored from the store on the first frame and kept there at every change
// ("Sound", "Music", "Vibration", "Joystick"; absent means on). While the panel is open the
// game's scaled time stands still. The handlers are reached from the panel's buttons
// (SettingsHandlerButton); no game code calls them.
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace soiree {

class SettingsScript : public Component {
public:
    // The store keys of the four settings.
    static constexpr const char* StoreKeys[] = {"Sound", "Joystick", "Vibration", "Music"};

    Ref<GameObject> SettingsMenu;
    // Each is shown exactly while its setting is on; the matching "on" button sits beneath it.
    Ref<GameObject> VibrationOffButton;
    Ref<GameObject> SoundOffButton;
    Ref<GameObject> JoyStickOffButton;
    Ref<GameObject> MusicOffButton;
    Ref<Image> JoystickImage_1;
    Ref<Image> JoystickImage_2;
    Ref<AudioSource> Melody;
    Ref<AudioSource> UIClickSound;
    // The sound effects the sound setting mutes. Left empty in the content, it is filled on wake
    // with every audio source of the scene but the music, so a new source cannot be forgotten.
    std::vector<Ref<AudioSource>> SoundBox;

    int32_t Sound = 1;
    int32_t Vibration = 1;
    int32_t Joystick = 1;
    int32_t Music = 1;

    void Construct(KeyValueStore& store) { _store = &store; }
    void Awake() override;
    void Start() override;

    void SettingOpen();
    void SettingsClose();
    void SoundOff();
    void SoundOn();
    void MusicOff();
    void MusicOn();
    void VibrationOff();
    void VibrationOn();
    void JoystickDisabled();
    void JoystickEnabled();

private:
    void SetSoundBoxMuted(bool muted);
    void SetJoystickAlpha(float alpha);
    void PlayClick();

    KeyValueStore* _store = nullptr;
};

}  // namespace soiree
