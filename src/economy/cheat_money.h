#pragma once
// A test button that adds 500 to the wallet.
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/ui.h"

namespace soiree {

class CheatMoney : public Component {
public:
    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;
    void AddMoney();

private:
    Ref<Button> _button;
    SignalBus* _signalBus = nullptr;
};

}  // namespace soiree
