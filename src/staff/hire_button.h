#pragma once
// The hire buttons of the staff kinds: each time one is shown it pops in, from almost nothing past
// its size and back, like the room panels. The kinds' buttons differ only in whom they belong to.
#include "platform/scene.h"
#include "platform/tween.h"

namespace soiree {

class HireButton : public Component {
public:
    float maxScale = 1.25f;
    float maxScaleTime = 1.0f;
    float endScale = 1.0f;
    float endScaleTime = 0.25f;

    void OnEnable() override;

private:
    Chain _popIn;
};

// The waiter's hire button.
class OfficerButton final : public HireButton {};
// The doorman's hire button.
class OfficerType2Button final : public HireButton {};
// The cap attendant's hire button.
class OfficerType3Button final : public HireButton {};
// A cleaner's hire button.
class OfficerType4Button final : public HireButton {};

}  // namespace soiree
