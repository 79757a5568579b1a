/*
 * Sells and places the cap attendant. Awake reads the stored hire flag and wires the button; Start
 * then puts an attendant hired earlier straight at his post, while a new hire goes through Hire,
 * which takes the money, stores the flag and sets the agent walking. From then on the enabled
 * agent is the sign that he is under way: FixedUpdate launches arrival checks while it is on, and
 * the first check to find him close enough turns it off and starts the wave.
 */
#include "staff/cap_attendant.h"

#include "cap_station/queue_collector.h"
#include "frame/game_manager.h"
#include "platform/analytics.h"
#include "platform/authoring.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "player/player_animation_controller.h"
#include "presentation/purchase_fx.h"
#include "staff/hire_button.h"
#include "staff/staff_hire.h"

namespace soiree {

void OfficerType3::Construct(SignalBus& signalBus, GameManager& gameManager, KeyValueStore& store) {
    _signalBus = &signalBus;
    _gameManager = &gameManager;
    _store = &store;
}

void OfficerType3::Awake() {
    // The key comes first: the hire flag is read, and later written, under it.
    _unlockerOfficerS = gameObject().InstanceKey();
    _isUnlocked = staff_hire::IsHired(*_store, _unlockerOfficerS, gameObject());
    if (!_isUnlocked && priceLabel)
        priceLabel->SetText(staff_hire::PriceText(cost));
    _button = gameObject().GetComponentInChildren<OfficerType3Button>(true);
    _but = staff_hire::ConnectHireButton(*this, _button.Get(), "OfficerType3Button",
                                         [this] { UnlockOfficer(); });
    _animationController = gameObject().GetComponent<PlayerAnimationController>();
    _agent = gameObject().GetComponent<NavAgent>();
    // He stands at his place while for hire; his agent walks only once he is hired.
    if (_agent)
        _agent->SetEnabled(false);
    else
        Log::Error(gameObject().Path() + ": OfficerType3 needs a NavAgent on its object");
    _station = scene().FindObjectOfType<QueueCollector>(true);
    gameObject().SetActive(false);
}

Transform* OfficerType3::Post() const {
    return _station ? _station->Officer3Trans() : nullptr;
}

void OfficerType3::Start() {
    if (!_isUnlocked)
        return;
    if (trigger)
        trigger->SetActive(false);
    // Without a post he stays where he was placed. The agent remains off on this path, so no
    // arrival check runs.
    if (Transform* post = Post())
        transform().SetPosition(post->position());
    tween::Rotate(transform(), Vector3(0.0f, kPostYaw, 0.0f), kStartTurnSeconds);
    ToggleWaving(true);
    gameObject().SetActive(true);
    if (panel)
        panel->SetActive(false);
}

int32_t OfficerType3::UnlockerOfficer() const {
    return _store->GetInt(_unlockerOfficerS);
}
void OfficerType3::SetUnlockerOfficer(int32_t value) {
    _store->SetInt(_unlockerOfficerS, value);
}

void OfficerType3::FixedUpdate() {
    if (_but)
        _but->SetInteractable(staff_hire::CanAfford(*_gameManager, cost));
    if (_agent && _agent->enabled())
        CheckArrival();
}

// Started at every fixed step of his walk; each one looks a little later whether he has arrived.
Routine OfficerType3::CheckArrival() {
    co_await Delay(kArrivalCheckMs);
    // Checks overlap, since a new one starts at every step. The first to see him within 0.05 turns
    // the agent off, and those still waiting then end here, so the wave and turn start once.
    if (!_agent || !_agent->enabled() || _agent->remainingDistance() > kArrivalDistance)
        co_return;
    _agent->SetEnabled(false);
    if (_animationController)
        _animationController->SetIdle(true);
    ToggleWaving(true);
    tween::Rotate(transform(), Vector3(0.0f, kPostYaw, 0.0f), kArrivalTurnSeconds);
}

void OfficerType3::UnlockOfficer() {
    Hire();
}

Routine OfficerType3::Hire() {
    // Asked again here because the button's state is refreshed only at fixed steps and the money
    // may have changed since.
    if (!staff_hire::CanAfford(*_gameManager, cost))
        co_return;
    staff_hire::Pay(*_signalBus, cost, UIClickSound.Get(), panel.Get());
    PlayPurchaseFx(gameObject());
    if (_animationController)
        _animationController->SetRun();
    _isUnlocked = true;
    _store->SetInt(_unlockerOfficerS, staff_hire::kHired);
    // Awake switched the agent off, so it is enabled before it gets its destination; this also
    // starts the arrival checks in FixedUpdate.
    if (_agent) {
        _agent->SetEnabled(true);
        if (Transform* post = Post())
            _agent->SetDestination(post->position());
    }
    // The marker is tested again after each wait, as it may be gone by then. It swells for 400 ms,
    // then is switched off 140 ms into the 150 ms shrink, about 540 ms after the hire.
    if (trigger) {
        tween::Scale(trigger->transform(), kTriggerPopScale, kTriggerPopSeconds);
        co_await Delay(kTriggerPopMs);
        if (trigger)
            tween::Scale(trigger->transform(), kTriggerGoneScale, kTriggerShrinkSeconds);
        co_await Delay(kTriggerShrinkMs);
        if (trigger)
            trigger->SetActive(false);
    }
    Analytics::SendDesignEvent(gameObject().name(), 1.0f);
}

void OfficerType3::ToggleWaving(bool toggle) {
    _waving = toggle;
    if (_animationController)
        _animationController->SetWave(toggle);
}

SOIREE_AUTHORED(OfficerType3, Field("cost", &OfficerType3::cost, NotNegative),
                Field("panel", &OfficerType3::panel), Field("priceLabel", &OfficerType3::priceLabel),
                Field("UIClickSound", &OfficerType3::UIClickSound), Field("trigger", &OfficerType3::trigger),
                Shown("IsUnlocked", &OfficerType3::IsUnlocked), Shown("Waving", &OfficerType3::Waving))
SOIREE_AUTHORED(OfficerType3ProgressBar, Shown("fill", &OfficerType3ProgressBar::Fill))

}  // namespace soiree
