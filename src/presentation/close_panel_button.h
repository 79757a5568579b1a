#pragma once
// A button that closes a panel: a click plays its sound, hides the panel and shows again an
// optional object that the panel had hidden.
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

class ClosePanelButton : public Component {
public:
    Ref<GameObject> HidePlacement;  // optional
    Ref<GameObject> _gameObject;    // the panel to close
    Ref<AudioSource> UIClickSound;

    void Awake() override;
    void ClosePanel();

private:
    Ref<Button> _button;
};

}  // namespace soiree
