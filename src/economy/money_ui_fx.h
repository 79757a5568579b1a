#pragma once
// The rising "+amount" popup shown whenever money is earned. Each earning starts its own popup
// routine; a new one moves the panel back to its start while earlier tweens keep running. The
// start is kept as the panel's anchored position, so the layout places it on screen at any size.
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/ui.h"

namespace soiree {

struct EarnMoneySignal;

class MoneyUIFX : public Component {
public:
    Ref<TextLabel> textMeshProUGUI;
    Ref<GameObject> panel;  // a UI element: it needs a RectTransform
    // How far the panel rises while it fades, in canvas units (pixels of the reference screen).
    float riseDistance = 120.0f;

    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;

private:
    void OnMoneyEarn(const EarnMoneySignal& signal);
    Routine ShowPopup(int32_t amount);

    SignalBus* _signalBus = nullptr;
    Ref<RectTransform> _panelRect;
    Vector2 _startPosition{0.0f};
};

}  // namespace soiree
