#pragma once
// The wallet counter in the screen's corner: shows the balance in the short money format after
// every change, and pays out a tap reward: every fifth tap on it adds 5000.
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/ui.h"

namespace soiree {

struct MoneyUpdateSignal;

class MoneyCounter : public Component, public PointerClickHandler {
public:
    // The money icon; money flying to the counter aims at its world position.
    Ref<::soiree::Image> _image;

    const Ref<::soiree::Image>& Image() const { return _image; }

    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;
    void OnPointerClick(const PointerEventData& eventData) override;

    int32_t clickCount() const { return _clickCount; }

private:
    void OnMoneyUpdate(const MoneyUpdateSignal& signal);

    SignalBus* _signalBus = nullptr;
    Ref<TextLabel> _text;
    int32_t _clickCount = 0;
};

}  // namespace soiree
