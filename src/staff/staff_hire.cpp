/*
 * Holds the hire steps the staff kinds call from their own hire handlers. They keep no state here:
 * the hire lives in the store, and the money moves through a signal. Callers check CanAfford
 * before Pay, which does not test the balance itself.
 */
#include "staff/staff_hire.h"

#include "economy/money_converter.h"
#include "frame/game_manager.h"
#include "frame/signals.h"
#include "platform/analytics.h"
#include "platform/haptics.h"
#include "platform/log.h"

namespace soiree::staff_hire {

bool IsHired(KeyValueStore& store, const std::string& key, const GameObject& staff) {
    return RestoreStoredInt(store, key, 0, 0, kHired, staff.Path() + ": staff") == kHired;
}

std::string PriceText(int32_t cost) {
    return "<sprite=0>" + MoneyConverter::MoneyConvertVoid(static_cast<float>(cost));
}

// A wallet holding exactly the price is enough: 100 coins buy a cost of 100.
bool CanAfford(const GameManager& gameManager, int32_t cost) {
    return gameManager.PlayerCoins() >= cost;
}

void Pay(SignalBus& signalBus, int32_t cost, AudioSource* clickSound, GameObject* panel) {
    signalBus.Fire(PayMoneySignal{cost});
    Haptics::MediumImpact();
    if (clickSound != nullptr)
        clickSound->Play();
    if (panel != nullptr)
        panel->SetActive(false);
}

Button* ConnectHireButton(Component& staff, Component* hireButton, std::string_view buttonKind,
                          std::function<void()> hire) {
    // A missing hire button and one without a Button on its object both give null, so callers must
    // test the result before use.
    Button* button = hireButton != nullptr ? hireButton->gameObject().GetComponent<Button>() : nullptr;
    if (button != nullptr) {
        button->AddListener(std::move(hire), staff.Watch());
    } else {
        Log::Error(staff.gameObject().Path() + ": no " + std::string(buttonKind) +
                   " with a Button among its children");
    }
    return button;
}

void Record(KeyValueStore& store, const std::string& key, const GameObject& staff) {
    store.SetInt(key, kHired);
    Analytics::SendDesignEvent(staff.name(), 1.0f);
}

}  // namespace soiree::staff_hire
