/*
 * Formats the current drinks value into the label once at Awake and again on each upgrade signal
 * for that value.
 */
#include "production/generator_money_view.h"

#include <charconv>

#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/authoring.h"

namespace soiree {

void GeneratorMoneyView::Construct(SignalBus& signalBus, const UpgradeConfigs& upgradeConfigs) {
    _signalBus = &signalBus;
    _upgradeConfigs = &upgradeConfigs;
}

void GeneratorMoneyView::Awake() {
    _text = gameObject().GetComponent<TextLabel>();
    // The first text needs the label found above and is written here, without waiting for an
    // upgrade signal.
    Write();
    _signalBus->Subscribe<UpgradeSignal>(*this, &GeneratorMoneyView::OnUpgrade);
}

std::string GeneratorMoneyView::PriceText(float value) {
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), value);
    // to_chars writes no terminating zero, so the string is built from the range up to
    // written.ptr.
    return "= " + std::string(digits, written.ptr) + "$";
}

void GeneratorMoneyView::Write() {
    if (_text)
        _text->SetText(PriceText(_upgradeConfigs->CurrentValue(UpgradeTypes::DrinksValue)));
}

void GeneratorMoneyView::OnUpgrade(const UpgradeSignal& signal) {
    if (signal.UpgradeType == UpgradeTypes::DrinksValue)
        Write();
}

SOIREE_AUTHORED(GeneratorMoneyView)

}  // namespace soiree
