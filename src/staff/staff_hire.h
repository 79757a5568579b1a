#pragma once
// The hire flow every staff kind shares: the stored hired flag under the staff member's instance
// key, the price on its hire panel, and the payment steps of a hire. Each kind runs these in its
// own order around its own hire steps.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace soiree {

class GameManager;

namespace staff_hire {

// The value the store holds for a hired staff member.
constexpr int32_t kHired = 1;

// Whether the staff member stored under `key` was hired. A stored value other than hired (1) or
// not (0) is reported with `staff`'s path and read, and stored again, as not hired.
bool IsHired(KeyValueStore& store, const std::string& key, const GameObject& staff);
// The hire panel's price text: the money sprite and the short money format of `cost`.
std::string PriceText(int32_t cost);
// Whether the wallet holds at least `cost`.
bool CanAfford(const GameManager& gameManager, int32_t cost);
// Takes `cost` from the wallet, gives a medium haptic pulse, plays the click and hides the panel.
void Pay(SignalBus& signalBus, int32_t cost, AudioSource* clickSound, GameObject* panel);
// Connects the UI button on `hireButton`'s object to `hire` for `staff`'s lifetime and returns it; a
// missing one (`buttonKind` names the hire button's type) is reported with the staff object's path.
Button* ConnectHireButton(Component& staff, Component* hireButton, std::string_view buttonKind,
                          std::function<void()> hire);
// Stores the hire under `key` and reports it to analytics under the staff object's name.
void Record(KeyValueStore& store, const std::string& key, const GameObject& staff);

}  // namespace staff_hire
}  // namespace soiree
