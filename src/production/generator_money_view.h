#pragma once
// A bar's price label: "= {value}$" with the money a drink earns at the current drinks level,
// written again whenever that level changes.
#include <string>

#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/ui.h"

namespace soiree {

class UpgradeConfigs;
struct UpgradeSignal;

class GeneratorMoneyView : public Component {
public:
    void Construct(SignalBus& signalBus, const UpgradeConfigs& upgradeConfigs);
    void Awake() override;

    // "= 5$" for 5, "= 2.5$" for 2.5: the value in its shortest form.
    static std::string PriceText(float value);

private:
    void Write();
    void OnUpgrade(const UpgradeSignal& signal);

    Ref<TextLabel> _text;
    SignalBus* _signalBus = nullptr;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
};

}  // namespace soiree
