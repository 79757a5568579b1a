#pragma once
// A component that exists only in the tests: it proves that a new component type needs nothing but
// its own files and the content that uses it. On wake it lights the mesh of its object in its glow
// colour, and it counts the earnings it hears on the bus it was given.
#include "platform/color.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {

struct EarnMoneySignal;

class Lantern : public Component {
public:
    Color glow;
    Ref<Transform> hangsOver;

    void Construct(SignalBus& signalBus) { _signalBus = &signalBus; }
    void Awake() override;

    int earningsHeard() const { return _earningsHeard; }

private:
    void OnEarnMoney() { ++_earningsHeard; }

    SignalBus* _signalBus = nullptr;
    int _earningsHeard = 0;
};

}  // namespace soiree
