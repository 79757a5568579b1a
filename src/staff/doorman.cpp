/*
 * Runs the doorman's hire and waving. Awake reads the stored hire into a cached flag and wires the
 * hire button; a click pays, sets the flag and stores it. From then on each fixed step looks at
 * the free seats and two flags, one for waving and one for a pending stop, to start waving, cancel
 * the stop or begin it. Construct has to run before Awake, which already reads the store.
 */
#include "staff/doorman.h"

#include "frame/game_manager.h"
#include "platform/authoring.h"
#include "player/player_animation_controller.h"
#include "presentation/purchase_fx.h"
#include "staff/hire_button.h"
#include "staff/staff_hire.h"
#include "venue/house_manager.h"

namespace soiree {

void OfficerType2::Construct(SignalBus& signalBus, GameManager& gameManager, KeyValueStore& store) {
    _signalBus = &signalBus;
    _gameManager = &gameManager;
    _store = &store;
}

void OfficerType2::Awake() {
    _unlockerOfficerS = gameObject().InstanceKey();
    _isUnlocked = staff_hire::IsHired(*_store, _unlockerOfficerS, gameObject());
    if (!_isUnlocked && priceLabel)
        priceLabel->SetText(staff_hire::PriceText(cost));
    _button = gameObject().GetComponentInChildren<OfficerType2Button>(true);
    _but = staff_hire::ConnectHireButton(*this, _button.Get(), "OfficerType2Button",
                                         [this] { UnlockOfficer(); });
    _animationController = gameObject().GetComponent<PlayerAnimationController>();
    _houseManager = scene().FindObjectOfType<HouseManager>(true);
    gameObject().SetActive(false);
}

void OfficerType2::Start() {
    if (!_isUnlocked)
        return;
    ToggleWaving(true);
    gameObject().SetActive(true);
    if (panel)
        panel->SetActive(false);
}

int32_t OfficerType2::UnlockerOfficer() const {
    return _store->GetInt(_unlockerOfficerS);
}
// Writes the store only; the cached _isUnlocked, which FixedUpdate goes by, keeps its value.
void OfficerType2::SetUnlockerOfficer(int32_t value) {
    _store->SetInt(_unlockerOfficerS, value);
}

void OfficerType2::FixedUpdate() {
    if (_but)
        _but->SetInteractable(staff_hire::CanAfford(*_gameManager, cost));
    if (!_isUnlocked)
        return;
    // Without a house manager the doorman behaves as if no seat were free.
    if (_houseManager && !_houseManager->AvailableSeats().empty()) {
        if (_endWawingBool) {
            // A stopped routine does not reach its own last line, so the flag is cleared here;
            // left set, it would keep the next full house from starting a countdown.
            StopStepped(kWawingEndRoutine);
            _endWawingBool = false;
        }
        if (!_waving)
            ToggleWaving(true);
    } else if (!_endWawingBool) {
        StartStepped(kWawingEndRoutine, WawingEndIE());
    }
}

SteppedRoutine OfficerType2::WawingEndIE() {
    _endWawingBool = true;
    co_await WaitForSeconds(kWavingEndSeconds);
    ToggleWaving(false);
    if (_animationController)
        _animationController->SetIdle(true);
    _endWawingBool = false;
}

void OfficerType2::UnlockOfficer() {
    // Checked again at the click, because the button's state is only refreshed on fixed steps.
    if (!staff_hire::CanAfford(*_gameManager, cost))
        return;
    staff_hire::Pay(*_signalBus, cost, UIClickSound.Get(), panel.Get());
    PlayPurchaseFx(gameObject());
    ToggleWaving(true);
    _isUnlocked = true;
    staff_hire::Record(*_store, _unlockerOfficerS, gameObject());
}

void OfficerType2::ToggleWaving(bool toggle) {
    _waving = toggle;
    if (_animationController)
        _animationController->SetWave(toggle);
}

// The rule on cost matters: at -5, CanAfford would hold with 0 coins and Pay would fire a payment
// of -5.
SOIREE_AUTHORED(OfficerType2, Field("cost", &OfficerType2::cost, NotNegative),
                Field("panel", &OfficerType2::panel), Field("priceLabel", &OfficerType2::priceLabel),
                Field("UIClickSound", &OfficerType2::UIClickSound),
                Shown("IsUnlocked", &OfficerType2::IsUnlocked), Shown("Waving", &OfficerType2::Waving),
                Shown("EndWawingBool", &OfficerType2::EndWawingBool))

}  // namespace soiree
