#pragma once
// One row of the upgrade panel: shows its kind's current and next value, the level as the player
// counts it (stored level + 1) and the price of the next level, and buys that level when clicked.
// At the end of its table the row shows "MAX" and "Max level" and cannot be clicked any more.
//
// The row is clickable exactly while a next level exists and the wallet holds its price; it is
// re-evaluated whenever it is enabled (each opening of the panel), whenever the balance changes and
// after each purchase. A purchase pays through PayMoneySignal, raises the stored level, reports the
// new level to analytics and fires UpgradeSignal with the entry just left.
#include <optional>

#include "frame/upgrade_configs.h"
#include "frame/upgrade_types.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/ui.h"

namespace soiree {

class GameManager;
struct MoneyUpdateSignal;

class UpgradeButton : public Component {
public:
    // Authored.
    UpgradeTypes upgradeTypes = UpgradeTypes::None;
    Ref<TextLabel> upgradeText;   // current and next value, or "Max level"
    Ref<TextLabel> upgradeCost;   // price with the money sprite, or "MAX"
    Ref<TextLabel> upgradeLevel;  // "Lvl N"
    Ref<AudioSource> UIClickSound;
    Ref<GameObject> TutorZetemnenie;  // the tutorial's dimming overlay, hidden by a speed purchase
    Ref<GameObject> FullText;         // the stack-full notice, hidden by a garbage-stack purchase

    void Construct(SignalBus& signalBus, const UpgradeConfigs& config, GameManager& gameManager);
    void Awake() override;
    void OnEnable() override;

    // Shows the offer of the current level, or the maximum.
    void CheckButtonState();
    // The click handler: buys the next level if there is one and the wallet holds its price.
    void Upgrade();

    int32_t Level() const { return _level; }
    bool IsActive() const { return _isActive; }
    float CurrentValue() const { return _currentValue; }
    float NextValue() const { return _nextValue; }
    // The price of the next level; null at the maximum.
    const std::optional<UpgradeConfigs::UpgradeItem>& Offer() const { return _upgradeItem; }
    bool IsClickable() const { return _button && _button->interactable(); }

private:
    void Setup(int32_t level);
    void SetupLvl(int32_t level);
    // The stored level of this row's kind; a negative one (a damaged store) counts as the first.
    int32_t StoredLevel() const;
    void RefreshAffordability(int32_t balance);
    void OnMoneyUpdate(const MoneyUpdateSignal& signal);

    SignalBus* _signalBus = nullptr;
    const UpgradeConfigs* _config = nullptr;
    GameManager* _gameManager = nullptr;
    Ref<Button> _button;
    std::optional<UpgradeConfigs::UpgradeItem> _upgradeItem;
    int32_t _level = 0;
    float _currentValue = 0.0f;
    bool _isActive = false;
    float _nextValue = 0.0f;
};

}  // namespace soiree
