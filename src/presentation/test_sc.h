#pragma once
// A music-volume test control: a slider that sets the music's volume and a label that shows it.
// On the first frame the slider and the label take the music's current volume; every change of
// the slider then sets the volume and shows it again.
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

class TestSC : public Component {
public:
    Ref<TextLabel> ValueTExt;
    Ref<AudioSource> Music;
    Ref<Slider> Sliderads;

    void Awake() override;
    void Start() override;
    // The slider's value-changed handler.
    void change();

private:
    void ShowVolume();
};

}  // namespace soiree
