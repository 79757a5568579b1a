/*
 * Turns a press of the button on its own object into an earn signal; with no button there, nothing
 * is hooked up.
 */
#include "economy/cheat_money.h"

#include "frame/signals.h"
#include "platform/authoring.h"

namespace soiree {
namespace {

constexpr int32_t kCheatAmount = 500;

}  // namespace

void CheatMoney::Awake() {
    _button = gameObject().GetComponent<Button>();
    if (_button)
        _button->AddListener([this] { AddMoney(); }, Watch());
}

void CheatMoney::AddMoney() {
    _signalBus->Fire(EarnMoneySignal{kCheatAmount});
}

SOIREE_AUTHORED(CheatMoney)

}  // namespace soiree
