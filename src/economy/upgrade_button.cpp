/*
 * Runs one upgrade row: it shows the price, the gain and the level of its upgrade kind, and sells
 * the next level. CheckButtonState reads the stored level and leads either to Setup, which caches
 * the offer, or to the texts for the highest level. Balance signals re-test the cached offer
 * without rebuilding it. Upgrade pays, stores the new level, announces it and returns to
 * CheckButtonState for the next offer.
 */
#include "economy/upgrade_button.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "economy/money_converter.h"
#include "frame/game_manager.h"
#include "frame/signals.h"
#include "platform/analytics.h"
#include "platform/authored_json.h"
#include "platform/haptics.h"
#include "platform/log.h"

namespace soiree {
namespace {

constexpr const char* kWrongType = "Wrong upgrade type!";
// The wallet takes at least this much for any payment, a price of 0 included.
constexpr int32_t kSmallestCharge = 1;
// Significant digits of the values shown on a row.
constexpr int kValueDigits = 7;
// After the price: the text renderer's inline sprite named money, a coin.
constexpr const char* kMoneySprite = "<sprite name=money>";

// A value in the general number format: up to seven significant digits, no trailing zeros, a dot
// for the decimal point whatever the locale (6.6f reads "6.6", 9 reads "9").
std::string GeneralNumber(float value) {
    // Seven digits with sign, point and exponent fit well within 32 characters, so the error code
    // is not tested. to_chars writes no terminator, hence the end pointer.
    char text[32];
    const auto written =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::general, kValueDigits);
    return std::string(text, written.ptr);
}

constexpr authored::ChoiceName<UpgradeTypes> kUpgradeTypeNames[] = {
    {"None", UpgradeTypes::None},
    {"GarbageOfficerSpeed", UpgradeTypes::GarbageOfficerSpeed},
    {"GarbageOfficerStack", UpgradeTypes::GarbageOfficerStack},
    {"OfficerSpeed", UpgradeTypes::OfficerSpeed},
    {"OfficerStack", UpgradeTypes::OfficerStack},
    {"PlayerSpeed", UpgradeTypes::PlayerSpeed},
    {"PlayerStack", UpgradeTypes::PlayerStack},
    {"PlayerGarbageStack", UpgradeTypes::PlayerGarbageStack},
    {"DrinksValue", UpgradeTypes::DrinksValue},
    {"CapsValue", UpgradeTypes::CapsValue},
};

void Show(const Ref<TextLabel>& label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

void Hide(const Ref<GameObject>& object) {
    if (object)
        object->SetActive(false);
}

}  // namespace

void UpgradeButton::Construct(SignalBus& signalBus, const UpgradeConfigs& config, GameManager& gameManager) {
    _signalBus = &signalBus;
    _config = &config;
    _gameManager = &gameManager;
}

void UpgradeButton::Awake() {
    // Owned by this row's lifetime, so the handler goes away with the row.
    _button = gameObject().GetComponent<Button>();
    if (_button)
        _button->AddListener([this] { Upgrade(); }, Watch());
    CheckButtonState();
    _signalBus->Subscribe<MoneyUpdateSignal>(*this, &UpgradeButton::OnMoneyUpdate);
}

// The level may have changed while the row was off, for instance through a room purchase that
// raises the drinks value, so the texts are rebuilt.
void UpgradeButton::OnEnable() {
    CheckButtonState();
}

// The level is used as a table index, so a negative one is replaced by 0. The store itself is not
// corrected here.
int32_t UpgradeButton::StoredLevel() const {
    const int32_t level = _config->Level(upgradeTypes);
    if (level >= 0)
        return level;
    Log::Error("Upgrade row " + gameObject().Path() + ": stored level " + std::to_string(level) +
               " is negative; the first level is offered");
    return 0;
}

void UpgradeButton::CheckButtonState() {
    const UpgradeConfigs::Kind* kind = UpgradeConfigs::FindKind(upgradeTypes);
    int32_t level = 0;
    if (kind == nullptr) {
        Log::Warning(kWrongType);
    } else {
        level = StoredLevel();
        // The size is made signed so that an empty table gives -1 and no offer, where an unsigned
        // size would wrap around. With five entries, levels 0 to 3 have a next level and 4 is the
        // highest.
        const auto length = static_cast<int64_t>(_config->Table(upgradeTypes).size());
        _isActive = level < length - 1;
    }
    // Reflects just whether a next level exists; Setup then narrows it by the player's balance.
    if (_button)
        _button->SetInteractable(_isActive);
    if (_isActive) {
        Setup(level);
        return;
    }
    // With no item cached, RefreshAffordability and Upgrade both return early, so a later balance
    // signal cannot enable the button again.
    _upgradeItem.reset();
    Show(upgradeCost, "MAX");
    Show(upgradeText, "Max level");
    SetupLvl(level);
    Show(upgradeLevel, "Lvl " + std::to_string(_level));
}

// Reads entries `level` and `level + 1`, so the caller must have checked that both exist. At level
// 2 the row offers the price of entry 2, shows the step from value 2 to value 3 and reads "Lvl 3".
void UpgradeButton::Setup(int32_t level) {
    const UpgradeConfigs::Items& table = _config->Table(upgradeTypes);
    _upgradeItem = table[level];
    _level = level + 1;
    _currentValue = table[level].UpgradeValue();
    _nextValue = table[level + 1].UpgradeValue();
    Show(upgradeCost,
         MoneyConverter::MoneyConvertVoid(static_cast<float>(_upgradeItem->UpgradeCost())) + kMoneySprite);
    Show(upgradeText, "Increase from\n" + GeneralNumber(_currentValue) + " to <color=#00ff00ff>" +
                          GeneralNumber(_nextValue) + "</color>");
    Show(upgradeLevel, "Lvl " + std::to_string(_level));
    RefreshAffordability(_gameManager->PlayerCoins());
}

// Stored levels count from 0 and shown levels from 1.
void UpgradeButton::SetupLvl(int32_t level) {
    if (UpgradeConfigs::FindKind(upgradeTypes) == nullptr) {
        Log::Warning(kWrongType);
        return;
    }
    // Room purchases raise the drinks level without bound; the shown level stops at the largest.
    _level = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
}

void UpgradeButton::RefreshAffordability(int32_t balance) {
    if (!_isActive || !_upgradeItem || !_button)
        return;
    // A price of 0 still needs one coin: max(0, 1) is 1, so a balance of 0 disables the button and
    // 1 enables it.
    _button->SetInteractable(balance >= std::max(_upgradeItem->UpgradeCost(), kSmallestCharge));
}

void UpgradeButton::OnMoneyUpdate(const MoneyUpdateSignal& signal) {
    RefreshAffordability(signal.MoneyCount);
}

void UpgradeButton::Upgrade() {
    const UpgradeConfigs::Kind* kind = UpgradeConfigs::FindKind(upgradeTypes);
    if (kind == nullptr) {
        Log::Warning(kWrongType);
        return;
    }
    // The button only takes clicks while the price is affordable; a call at another moment (the
    // balance changed within the frame, or a caller other than the button) buys nothing.
    if (!_isActive || !_upgradeItem ||
        _gameManager->PlayerCoins() < std::max(_upgradeItem->UpgradeCost(), kSmallestCharge)) {
        return;
    }
    // A copy, because CheckButtonState replaces or clears _upgradeItem. The payment and the signal
    // at the end thus speak of the same item.
    const UpgradeConfigs::UpgradeItem paid = *_upgradeItem;
    _signalBus->Fire(PayMoneySignal{paid.UpgradeCost()});
    // Worked out from the stored level, not from _level, which is the number on display.
    const int32_t newLevel = StoredLevel() + 1;
    _config->SetLevel(upgradeTypes, newLevel);
    if (upgradeTypes == UpgradeTypes::PlayerSpeed)
        Hide(TutorZetemnenie);
    if (upgradeTypes == UpgradeTypes::PlayerGarbageStack)
        Hide(FullText);
    Analytics::SendDesignEvent(kind->analyticsName, static_cast<float>(newLevel));
    Haptics::MediumImpact();
    if (UIClickSound)
        UIClickSound->Play();
    // Follows SetLevel, so listeners that read the configs see the new level.
    _signalBus->Fire(UpgradeSignal{paid, upgradeTypes});
    // Loads the next offer. With five entries, buying from level 3 stores 4 and the row turns to
    // "MAX".
    CheckButtonState();
}

SOIREE_AUTHORED(
    UpgradeButton, Choice("upgradeTypes", &UpgradeButton::upgradeTypes, kUpgradeTypeNames),
    Field("upgradeText", &UpgradeButton::upgradeText), Field("upgradeCost", &UpgradeButton::upgradeCost),
    Field("upgradeLevel", &UpgradeButton::upgradeLevel), Field("UIClickSound", &UpgradeButton::UIClickSound),
    Field("TutorZetemnenie", &UpgradeButton::TutorZetemnenie), Field("FullText", &UpgradeButton::FullText),
    Shown("level", &UpgradeButton::Level), Shown("isActive", &UpgradeButton::IsActive),
    Shown("currentValue", &UpgradeButton::CurrentValue), Shown("nextValue", &UpgradeButton::NextValue),
    Shown("clickable", &UpgradeButton::IsClickable),
    Shown(
        "price", +[](const UpgradeButton& row) -> AuthoredJson {
            // A row with no offer reports null, which keeps it apart from one whose price is 0.
            return row.Offer() ? AuthoredJson(row.Offer()->UpgradeCost()) : AuthoredJson(nullptr);
        }))

}  // namespace soiree
