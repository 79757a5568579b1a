#pragma once
// The rising "+amount" popup shown whenever money is earned. Each earning starts its own popup
// routine; a new one moves the panel back to its start while earlier tweens keep running.
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/ui.h"

namespace soiree {

struct EarnMoneySignal;

class MoneyUIFX : public Component {
public:
    Ref<TextLabel> textMeshProUGUI;
    Ref<GameObject> panel;

    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;

private:
    void OnMoneyEarn(const EarnMoneySignal& signal);
    Routine ShowPopup(int32_t amount);

    SignalBus* _signalBus = nullptr;
    Vector3 _vector3{0.0f};
};

}  // namespace soiree
