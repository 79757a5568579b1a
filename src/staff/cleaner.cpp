/*
 * Drives a cleaner round a loop whose hub is OnCollectorChoose: it claims a dirty seat and walks
 * there, or heads for the dump. Touching the claimed piece runs PickUp, which bags it, announces
 * the seat as cleared and chooses again; Update chooses again when a claim is lost or the poll is
 * due. At the dump AchievePointGarbage blocks further choices until TrashingBool is lowered from
 * outside this class. Cleaners keep off one another's seats through IsFilledByCleaner on the seat,
 * so a claim must be either used up or given back.
 */
#include "staff/cleaner.h"

#include "frame/game_manager.h"
#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/analytics.h"
#include "platform/animation.h"
#include "platform/authoring.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "player/garbage.h"
#include "player/garbage_bag.h"
#include "player/player_animation_controller.h"
#include "presentation/purchase_fx.h"
#include "production/resource.h"
#include "staff/hire_button.h"
#include "staff/staff_hire.h"
#include "venue/collector.h"
#include "venue/house_manager.h"
#include "venue/seat.h"

namespace soiree {

void OfficerType4::Construct(SignalBus& signalBus, GameManager& gameManager,
                             const UpgradeConfigs& upgradeConfigs, KeyValueStore& store,
                             Container& container) {
    _signalBus = &signalBus;
    _gameManager = &gameManager;
    _upgradeConfigs = &upgradeConfigs;
    _store = &store;
    _container = &container;
}

void OfficerType4::Awake() {
    _unlockerOfficerS = gameObject().InstanceKey();
    _isUnlocked = staff_hire::IsHired(*_store, _unlockerOfficerS, gameObject());
    if (!_isUnlocked && priceLabel)
        priceLabel->SetText(staff_hire::PriceText(cost));
    _button = gameObject().GetComponentInChildren<OfficerType4Button>(true);
    buttonBuy = staff_hire::ConnectHireButton(*this, _button.Get(), "OfficerType4Button",
                                              [this] { UnlockOfficer(); });

    _houseManager = scene().FindObjectOfType<HouseManager>(true);
    _animationController = gameObject().GetComponent<PlayerAnimationController>();
    // The order found here is the order of filling: bag n stands in slot n, and the number of
    // slots caps the number of bags.
    for (GarbageResourcePosition* slot : gameObject().GetComponentsInChildren<GarbageResourcePosition>(true))
        _garbageBaseBlockPos.emplace_back(slot);
    _agent = gameObject().GetComponent<NavAgent>();
    if (_agent)
        _agent->speed = _upgradeConfigs->CurrentValue(UpgradeTypes::GarbageOfficerSpeed);
    else
        Log::Error(gameObject().Path() + ": OfficerType4 needs a NavAgent on its object");
    if (!garbage)
        Log::Error(gameObject().Path() + ": OfficerType4.garbage: no dump to unload at");
    if (_houseManager) {
        // The lists are copied once, unbuilt collectors included; OnCollectorChoose asks IsBuilded
        // each time, so a listed collector built later joins in without a new copy.
        for (const auto* room : {&_houseManager->Room1Collectors(), &_houseManager->Room3Collectors(),
                                 &_houseManager->Room4Collectors()})
            _collectors.insert(_collectors.end(), room->begin(), room->end());
    }
    _signalBus->Subscribe<UpgradeSignal>(*this, &OfficerType4::OnUpgrade);
    gameObject().SetActive(false);
}

void OfficerType4::Start() {
    if (_isUnlocked)
        StartWorking();
}

Routine OfficerType4::StartWorking() {
    if (cleanerUpgrade1) {
        cleanerUpgrade1->SetActive(true);
        if (cleanerUpgrade2)
            cleanerUpgrade2->SetActive(true);
    }
    if (panel)
        panel->SetActive(false);
    // Holds back the poll in Update during the wait of 1500 to 1999 ms; it could otherwise send
    // the cleaner off after 31 frames.
    _startingUp = true;
    co_await Delay(RandomRange(kStartDelayMinMs, kStartDelayMaxMs));
    _startingUp = false;
    OnCollectorChoose();
}

int32_t OfficerType4::UnlockerOfficer() const {
    return _store->GetInt(_unlockerOfficerS);
}
void OfficerType4::SetUnlockerOfficer(int32_t value) {
    _store->SetInt(_unlockerOfficerS, value);
}

void OfficerType4::UnlockOfficer() {
    if (!staff_hire::CanAfford(*_gameManager, cost))
        return;
    if (cleanerUpgrade1) {
        cleanerUpgrade1->SetActive(true);
        if (cleanerUpgrade2)
            cleanerUpgrade2->SetActive(true);
    }
    _signalBus->Fire(PayMoneySignal{cost});
    if (UIClickSound)
        UIClickSound->Play();
    if (panel)
        panel->SetActive(false);
    _isUnlocked = true;
    _store->SetInt(_unlockerOfficerS, staff_hire::kHired);
    gameObject().SetActive(true);
    PlayPurchaseFx(gameObject());
    // A fresh hire looks for work at once; the start delay applies only to a hire read from the
    // store.
    OnCollectorChoose();
    Haptics::MediumImpact();
    Analytics::SendDesignEvent(gameObject().name(), 1.0f);
}

void OfficerType4::Update() {
    if (buttonBuy)
        buttonBuy->SetInteractable(staff_hire::CanAfford(*_gameManager, cost));
    if (!_isUnlocked)
        return;
    // An emptied _seat alone could not tell a vanished seat from no claim, and the cleaner would
    // then wait for the poll instead of choosing at once.
    if (_hasSeat) {
        // Its garbage was taken, by this cleaner or by someone else (or the seat is gone).
        if (!_seat || (!_seat->IsGarbage && !_seat->IsFilledByCleaner)) {
            _seat.Reset();
            _hasSeat = false;
            OnCollectorChoose();
        }
    } else if (!_startingUp && ++_timer2 >= kPollFrames) {
        _timer2 = 0;
        OnCollectorChoose();
    }
    ToggleGarbage(!_garbageBags.empty());
}

// Full means the bag count has reached the upgrade's value and the last bag is full too. With a
// value of 2 and three pieces to a bag, five pieces are not full, six are. No bags is never full,
// whatever the value. PickUp does not ask this; the limit holds because a full cleaner claims no
// further seat.
bool OfficerType4::IsFull() const {
    const float bags = _upgradeConfigs->CurrentValue(UpgradeTypes::GarbageOfficerStack);
    return bags <= static_cast<float>(_garbageBags.size()) && !_garbageBags.empty() && _garbageBags.back() &&
           _garbageBags.back()->FilledCounter == GarbageBag::kCapacity;
}

void OfficerType4::OnCollectorChoose() {
    if (TrashingBool)
        return;
    ReleaseSeat();
    if (IsFull()) {
        OnGarbageGo();
        return;
    }
    tempSeats.clear();
    for (const Ref<Collector>& collector : _collectors) {
        if (!collector || !collector->IsBuilded())
            continue;
        for (const Ref<Seat>& seat : collector->Seats()) {
            if (seat && seat->IsGarbage && !seat->IsFilledByCleaner)
                tempSeats.push_back(seat.Get());
        }
    }
    // Taken with empty bags too, so an idle cleaner walks to the dump.
    if (tempSeats.empty()) {
        OnGarbageGo();
        return;
    }
    // The upper bound is excluded: three candidates give an index from 0 to 2. The empty list was
    // ruled out above.
    Seat& chosen = *tempSeats[static_cast<size_t>(RandomRange(0, static_cast<int32_t>(tempSeats.size())))];
    tempSeats.clear();  // no seat pointer outlives the choice
    chosen.IsFilledByCleaner = true;
    _seat = Ref<Seat>(&chosen);
    _hasSeat = true;
    OnCollectorGo(chosen);
}

// A cleaner choosing again while it still holds a claim (its start routine, say, after a poll had
// already sent it off) gives the claim back; left set, no cleaner would ever take that garbage.
void OfficerType4::ReleaseSeat() {
    if (_seat && _seat->IsGarbage)
        _seat->IsFilledByCleaner = false;
    _seat.Reset();
    _hasSeat = false;
}

void OfficerType4::OnCollectorGo(Seat& seat) {
    GameObject* piece = seat.Garbage();
    // With no piece on the seat, or no Resource on the piece, the target is empty and
    // OnTriggerEnter accepts nothing.
    targetRes = Ref<Resource>(piece != nullptr ? piece->GetComponent<Resource>() : nullptr);
    if (_animationController) {
        _animationController->SetRun();
        _animationController->SetIdle(false);
    }
    if (_agent)
        _agent->SetDestination(seat.transform().position());
}

void OfficerType4::OnGarbageGo() {
    // Already in its zone, it needs no walk; without this the poll would set it running again on
    // the spot.
    if (OnGarbage)
        return;
    if (_animationController) {
        _animationController->SetRun();
        _animationController->SetIdle(false);
    }
    if (!_agent || !garbage)
        return;
    // An index other than 0 or 1 has no point, and the agent's destination is left alone.
    Transform* point = officer == 0   ? garbage->GarbagePoint()
                       : officer == 1 ? garbage->GarbagePoint2()
                                      : nullptr;
    if (point != nullptr)
        _agent->SetDestination(point->position());
}

void OfficerType4::AchievePointGarbage() {
    OnGarbage = true;
    TrashingBool = true;
    if (_animationController)
        _animationController->SetIdle(true);
    // For a dump at (4, 0, 6) it turns to face (4, 0, 8).
    if (garbage)
        tween::LookAt(transform(), garbage->transform().position() + Vector3(0.0f, 0.0f, kFacingDistance),
                      kDumpTurnSeconds);
}

void OfficerType4::ToggleGarbage(bool toggle) {
    _isGarbage = toggle;
    if (_animationController)
        _animationController->SetGarbage(toggle);
}

void OfficerType4::ForgetStack() {
    // With no bags left IsFull is false again, and the next PickUp opens slot 0.
    _resources.clear();
    _garbageBags.clear();
}

void OfficerType4::OnTriggerEnter(Collider& other) {
    Resource* piece = other.gameObject().GetComponent<Resource>();
    // Only the piece headed for is taken; other garbage touched on the way stays where it is.
    if (piece != nullptr && piece->IsCollectable() && piece == targetRes.Get())
        PickUp(*piece);
}

void OfficerType4::PickUp(Resource& piece) {
    if (_garbageBags.empty() && !OpenBag(0))
        return;
    // A full last bag calls for the next slot: with one full bag, OpenBag(1) makes slot 1 the
    // place for this piece. If that fails, the piece is still untouched.
    if (_garbageBags.back() && _garbageBags.back()->FilledCounter == GarbageBag::kCapacity &&
        !OpenBag(_garbageBags.size()))
        return;
    _resources.emplace_back(piece.gameObject());
    piece.GarbageOffImage();
    piece.ToggleCollider(false);
    GarbageBag& current = *_garbageBags.back();
    current.FilledCounter += 1;

    Transform& slot = _garbageBaseBlockPos[_garbageBags.size() - 1]->transform();
    Transform& item = piece.transform();
    item.SetParent(&slot);
    piece.RespawnType();
    HopIntoBag(gameObject(), current, slot, item);
    piece.ToggleCollectable(false);
    // Must come before the next choice: a seat still marked dirty would have its claim released
    // there and could be picked again.
    _signalBus->Fire(ClearGarbageOnSeatSignal{Ref<GameObject>(piece.gameObject())});
    OnCollectorChoose();
}

bool OfficerType4::OpenBag(size_t slot) {
    return OpenGarbageBag(*this, "OfficerType4", *_container, bag, _garbageBaseBlockPos, slot, _garbageBags);
}

// Stack upgrades need no handling, as IsFull reads the current value on each call.
void OfficerType4::OnUpgrade(const UpgradeSignal& signal) {
    if (signal.UpgradeType != UpgradeTypes::GarbageOfficerSpeed)
        return;
    if (_agent)
        _agent->speed = _upgradeConfigs->CurrentValue(UpgradeTypes::GarbageOfficerSpeed);
    // The animation plays at normal rate whatever the walking speed.
    if (_animationController && _animationController->animator())
        _animationController->animator()->SetSpeed(1.0f);
}

SOIREE_AUTHORED(OfficerType4, Field("cost", &OfficerType4::cost, NotNegative),
                Field("panel", &OfficerType4::panel), Field("priceLabel", &OfficerType4::priceLabel),
                Field("UIClickSound", &OfficerType4::UIClickSound), Field("officer", &OfficerType4::officer),
                Field("bag", &OfficerType4::bag), Field("garbage", &OfficerType4::garbage),
                Field("cleanerUpgrade1", &OfficerType4::cleanerUpgrade1),
                Field("cleanerUpgrade2", &OfficerType4::cleanerUpgrade2),
                Shown("IsUnlocked", &OfficerType4::IsUnlocked), Shown("IsGarbage", &OfficerType4::IsGarbage),
                Shown("OnGarbage", &OfficerType4::OnGarbage),
                Shown("TrashingBool", &OfficerType4::TrashingBool),
                Shown("Resources", &OfficerType4::ResourceCount),
                Shown("GarbageBags", &OfficerType4::BagCount))
SOIREE_AUTHORED(OfficerType4ProgressBar, Shown("fill", &OfficerType4ProgressBar::Fill))

}  // namespace soiree
