/*
 * Runs a counter where queued guests get caps, from waking up through serving and payment to stage
 * purchases. Guests wait in _stickmansQueue and ready caps in _availableCaps; QueueGo takes the
 * front of both, lays money with CreateResource and fires the signals that move the guest and the
 * queue on. CollectResources credits the pile and empties _resources before the items fly, so
 * later money forms a new pile. _upgradeLevel counts the stages bought and is also the index of
 * the next one for sale. Construct has to run before Awake, which already uses the store and the
 * signal bus.
 */
#include "cap_station/queue_collector.h"

#include <algorithm>

#include "cap_station/cap.h"
#include "economy/money_converter.h"
#include "economy/money_counter.h"
#include "economy/money_flight.h"
#include "frame/game_manager.h"
#include "frame/player_settings.h"
#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/authored_json.h"
#include "platform/cameras.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "presentation/purchase_fx.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "venue/seat.h"
#include "venue/stickman.h"
#include "venue/stickman_markers.h"

namespace soiree {
namespace {

// The store key of the stage level: the build key followed by this.
constexpr const char* kLevelKeySuffix = "1";
// A cap hops from its shelf onto the guest's head, then the guest is sent on.
constexpr float kCapJumpPower = 1.0f;
constexpr int kCapJumps = 1;
constexpr float kCapJumpSeconds = 0.5f;
// Matches kCapJumpSeconds in milliseconds; change the two together, or the guest is sent on before
// the cap has landed.
constexpr int kServeDelayMs = 500;
// Collected items rise this high over a second, turning, then hop to the counter as icons.
constexpr float kRiseHeight = 1.3f;
constexpr float kRiseSeconds = 1.0f;
constexpr int kItemStartSpacingMs = 2;
constexpr float kMaxIconJumpPower = 4.0f;
// Spent items and icons are destroyed this long after the collection's last item started.
constexpr int kCleanUpDelayMs = 5000;

void SetActive(GameObject* object, bool active) {
    // Null is accepted, so optional authored objects and a missing next panel need no test at the
    // call.
    if (object != nullptr)
        object->SetActive(active);
}

// The object holding a stage's caps as its children: the stage's first child.
GameObject* CapsHolder(GameObject* stage) {
    // A missing stage or one without children gives null, which callers test before they touch the
    // caps.
    if (stage == nullptr || stage->transform().childCount() == 0)
        return nullptr;
    return &stage->transform().GetChild(0).gameObject();
}

}  // namespace

void QueueCollector::Construct(const PlayerSettings&, SignalBus& signalBus, GameManager& gameManager,
                               const UpgradeConfigs& upgradeConfigs, KeyValueStore& store,
                               Container& container) {
    // Only addresses are kept, so these services must outlive the station.
    _signalBus = &signalBus;
    _gameManager = &gameManager;
    _upgradeConfigs = &upgradeConfigs;
    _store = &store;
    _container = &container;
}

void QueueCollector::Awake() {
    for (ResourcePosition* spot : gameObject().GetComponentsInChildren<ResourcePosition>(true)) {
        _spawnPositions.push_back(&spot->transform());
    }
    _issBuilded = gameObject().InstanceKey();
    _queueCollectorUpgradeLevel = _issBuilded + kLevelKeySuffix;
    _camera = scene().FindObjectOfType<Camera>();
    _moneyCounter = scene().FindObjectOfType<MoneyCounter>(true);

    // Every button runs the same Purchase, which sells the stage at _upgradeLevel and takes no
    // stage from the button.
    for (const Ref<Button>& button : upgradeButtons) {
        if (button)
            button->AddListener([this] { Purchase(); }, Watch());
    }
    for (StickmanQueuePoint* place : gameObject().GetComponentsInChildren<StickmanQueuePoint>(true)) {
        _queuePoints.emplace_back(place);
    }
    // This first list holds the caps below the station; AddMaxCaps later replaces it with a search
    // of the whole scene.
    for (Cap* cap : gameObject().GetComponentsInChildren<Cap>(true)) _caps.emplace_back(cap);
    _signalBus->Subscribe<CapReturnSignal>(*this, &QueueCollector::OnCapReturn);
    ReportBadContent();

    // Starts from the unbuilt look, which the stored flag then turns round if the station was
    // built before.
    SetActive(openObject.Get(), true);
    SetActive(view.Get(), false);
    if (RestoreStoredInt(*_store, _issBuilded, 0, 0, 1, gameObject().Path() + ": QueueCollector") == 1) {
        SetActive(openObject.Get(), false);
        SetActive(view.Get(), true);
        _isBuilded = true;
        _upgradeLevel = StoredLevel();
        SetActive(upgradePanel.Get(), true);
        // With a stored level of 2, stages 0 and 1 appear with their caps here, and stage 2
        // follows below as an empty shelf with its price.
        for (int32_t stage = 0; stage < _upgradeLevel; ++stage) ShowStage(stage, true);
        AddMaxCaps();
        AddAvailableCaps();
    }
    // This also runs for an unbuilt station, whose level is still 0. At level 5 nothing is left to
    // sell, so no shelf or price is prepared.
    if (_upgradeLevel < kStages) {
        WritePrice(_upgradeLevel);
        ShowStage(_upgradeLevel, false);
    }
}

void QueueCollector::ReportBadContent() const {
    // Faults are logged and play goes on, which is why the other methods keep their own bounds
    // checks on these lists.
    const std::string where = gameObject().Path() + ": QueueCollector: ";
    const auto count = [](size_t n) { return std::to_string(n); };
    const auto stages = static_cast<size_t>(kStages);
    if (upgrades.size() != stages || upgradeButtons.size() != stages || upgradesCost.size() != stages) {
        Log::Error(where + "needs " + count(stages) + " stages, buttons and costs (has " +
                   count(upgrades.size()) + " upgrades, " + count(upgradeButtons.size()) +
                   " upgradeButtons, " + count(upgradesCost.size()) + " upgradesCost)");
    }
    for (size_t stage = 0; stage < upgrades.size(); ++stage) {
        const GameObject* holder = CapsHolder(upgrades[stage].Get());
        // More than four children is accepted, because ShowStage only switches the first four.
        if (holder == nullptr || static_cast<size_t>(holder->transform().childCount()) < kCapsPerStage) {
            Log::Error(where + "upgrades[" + count(stage) + "] needs a first child holding " +
                       count(kCapsPerStage) + " caps");
        }
    }
    if (_spawnPositions.size() < kPileSlots) {
        Log::Error(where + "the money pile needs " + count(kPileSlots) +
                   " ResourcePosition spots below it (found " + count(_spawnPositions.size()) + ")");
    }
    // The first guest is given place 1, not 0, so two places are the least that can hold a guest.
    if (_queuePoints.size() < 2) {
        Log::Error(where + "the queue needs at least 2 StickmanQueuePoint places below it (found " +
                   count(_queuePoints.size()) + ")");
    }
}

int32_t QueueCollector::StoredLevel() const {
    // A level outside the range is logged and clamped, so 7 reads as 5 and -1 as 0. The stored
    // number itself is not rewritten here.
    const int32_t level = _store->GetInt(_queueCollectorUpgradeLevel);
    if (level >= 0 && level <= kStages)
        return level;
    Log::Error(gameObject().Path() + ": QueueCollector: stored stage level " + std::to_string(level) +
               " is outside 0 to " + std::to_string(kStages) + "; read as " +
               std::to_string(std::clamp(level, 0, kStages)));
    return std::clamp(level, 0, kStages);
}

void QueueCollector::Update() {
    // The level is used as an index into both lists, so a station with every stage bought or with
    // short lists stops here.
    if (_upgradeLevel >= kStages || static_cast<size_t>(_upgradeLevel) >= upgradeButtons.size() ||
        static_cast<size_t>(_upgradeLevel) >= upgradesCost.size()) {
        return;
    }
    if (Button* next = upgradeButtons[_upgradeLevel].Get()) {
        // Checked on each update so the button follows the wallet; coins equal to the price are
        // enough.
        next->SetInteractable(_gameManager->PlayerCoins() >= upgradesCost[_upgradeLevel]);
    }
}

GameObject* QueueCollector::NextStagePanel() const {
    // A short button list, an unset button or a button without a parent also gives null, so
    // callers must allow for it.
    if (_upgradeLevel >= kStages || static_cast<size_t>(_upgradeLevel) >= upgradeButtons.size())
        return nullptr;
    const Button* button = upgradeButtons[_upgradeLevel].Get();
    Transform* panel = button ? button->transform().parent() : nullptr;
    return panel ? &panel->gameObject() : nullptr;
}

void QueueCollector::ToggleIsBuilded(bool toggle) {
    _isBuilded = toggle;
    _store->SetInt(_issBuilded, 1);
    WritePrice(_upgradeLevel);
    AddMaxCaps();
    AddAvailableCaps();
}

void QueueCollector::WritePrice(int32_t stage) {
    const auto index = static_cast<size_t>(stage);
    // ToggleIsBuilded passes _upgradeLevel unchecked; with five buttons, a level of 5 ends quietly
    // here.
    if (stage < 0 || index >= upgradeButtons.size() || index >= upgradesCost.size() || !upgradeButtons[index])
        return;
    if (auto* label = upgradeButtons[index]->gameObject().GetComponentInChildren<TextLabel>(true)) {
        label->SetText(MoneyConverter::MoneyConvertVoid(static_cast<float>(upgradesCost[index])));
    }
}

void QueueCollector::ShowStage(int32_t index, bool caps) {
    if (index < 0 || static_cast<size_t>(index) >= upgrades.size())
        return;
    CapParent = upgrades[index];
    // The stage object is shown in both cases and only its caps follow the flag, which is how a
    // stage still for sale appears as an empty shelf.
    SetActive(CapParent.Get(), true);
    GameObject* holder = CapsHolder(CapParent.Get());
    if (holder == nullptr)
        return;
    const size_t shelved = std::min(kCapsPerStage, static_cast<size_t>(holder->transform().childCount()));
    for (size_t cap = 0; cap < shelved; ++cap) {
        holder->transform().GetChild(static_cast<int>(cap)).gameObject().SetActive(caps);
    }
}

void QueueCollector::AddMaxCaps() {
    // Both lists are rebuilt from the scene rather than extended, so they reflect the stages shown
    // at this moment. Call this before AddAvailableCaps, which reads _maxCaps.
    _caps.clear();
    for (Cap* cap : scene().FindObjectsOfType<Cap>()) _caps.emplace_back(cap);
    _maxCaps = _caps;
}

void QueueCollector::AddAvailableCaps() {
    for (const Ref<Cap>& cap : _maxCaps) {
        // Only adds: caps already listed keep their place, and the search stops a cap from being
        // listed twice, so repeated calls are fine. Taking caps off the list is left to QueueGo.
        if (cap && cap->IsAvailable() &&
            std::find(_availableCaps.begin(), _availableCaps.end(), cap) == _availableCaps.end()) {
            _availableCaps.push_back(cap);
        }
    }
}

void QueueCollector::OnCapReturn(const CapReturnSignal&) {
    // The signal does not have to say which cap came back, because the rescan picks up each known
    // cap that is available again.
    AddAvailableCaps();
}

// ---- the queue ----

void QueueCollector::AddStickmanToQueue(Seat& seat, Stickman& stickman) {
    _stickmansQueue.emplace_back(stickman);
    // The guest has to carry its seat from here on, since QueueGo asks the guest for it when
    // sending it away.
    stickman.SetSeat(seat);
    seat.On2ndQueue(stickman);
    // Counted after the guest was added, so the first guest gets index 1 and _queuePoints[1]. With
    // six places the fifth guest gets place 5, while the sixth gets index 6 and an empty place
    // reference.
    const size_t k = _stickmansQueue.size();
    CapQueueStartSignal start;
    start.Stickman = stickman;
    start.StickmanQueuePoint = k < _queuePoints.size() ? _queuePoints[k] : Ref<StickmanQueuePoint>();
    start.Index = static_cast<int32_t>(k);
    _signalBus->Fire(start);
    AddAvailableCaps();
}

Routine QueueCollector::QueueGo() {
    if (_availableCaps.empty())
        co_return;
    Ref<Cap> cap = _availableCaps.front();
    co_await NextFrame();
    // The queue is looked at after the one-frame wait, so it is the guest in front at that moment
    // who is served.
    if (_stickmansQueue.empty())
        co_return;
    Ref<Stickman> guest = _stickmansQueue.front();
    _stickmansQueue.pop_front();
    if (cap && guest) {
        GameObject* head = guest->Head();
        // The cap is parented before the jump because the jump is local: its target of zero then
        // means the head's origin, or the guest's own origin if it has no head.
        cap->transform().SetParent(head ? &head->transform() : &guest->transform());
        tween::JumpLocal(cap->transform(), Vector3(0.0f), kCapJumpPower, kCapJumps, kCapJumpSeconds);
        cap->ToggleCapAvailable(false);
    }
    // The cap can return to the ready list only through AddAvailableCaps, once IsAvailable holds
    // for it again.
    std::erase(_availableCaps, cap);

    co_await Delay(kServeDelayMs);
    CreateResource();
    // The guest may be gone after the delay. Its money is still laid and the queue still moves up;
    // only the signal sending it on is left out.
    if (guest) {
        Seat* seat = guest->GetSeat();
        StickmanGoSignal go;
        if (seat != nullptr) {
            // For a seat marked IsGarbage the guest walks to the waiting position instead, while
            // go.Seat still names the seat itself. Without a seat, Goal keeps its default.
            go.Goal =
                seat->IsGarbage ? Ref<Transform>(seat->StickWaitPos()) : Ref<Transform>(seat->transform());
        }
        go.Stickman = guest;
        go.Seat = seat;
        go.IsGarbage = false;
        go.IsCapQueueEnd = true;
        _signalBus->Fire(go);
    }
    _signalBus->Fire(CapQueueNextSignal{});
}

// ---- money ----

void QueueCollector::CreateResource() {
    // The slot arithmetic below indexes up to kPileSlots - 1, so a shorter list cannot be used at
    // all.
    if (_spawnPositions.size() < kPileSlots)
        return;  // reported on wake
    const float value = _upgradeConfigs->CurrentValue(UpgradeTypes::CapsValue);
    // Counts up to half the cap value, rounding up: a value of 5 gives a bound of 2.5, so i = 0, 1
    // and 2 pass and three items are laid. A value of 0 lays none.
    for (int32_t i = 0; kItemsPerCapValue * value > static_cast<float>(i); ++i) {
        const size_t n = _resources.size();
        // The number of items already lying there gives both spot and layer. With 10 on the pile,
        // the next goes to spot 10 % 8 = 2 in layer 10 / 8 = 1, which is 0.1 higher.
        const Vector3 at = _spawnPositions[n % kPileSlots]->position() +
                           Vector3(0.0f, kPileLayerHeight * static_cast<float>(n / kPileSlots), 0.0f);
        Resource& item =
            Resource::Create(*_container, scene(), resource, &transform(), at, false, nullptr, nullptr, this);
        _resources.emplace_back(item);
    }
    if (layOutFx)
        layOutFx->Play();
}

void QueueCollector::DeleteResource(Resource& res) {
    // Items already taken by CollectResources are off this list, so a call for one of them changes
    // nothing.
    std::erase(_resources, Ref<Resource>(res));
}

Routine QueueCollector::CollectResources() {
    if (_resources.empty())
        co_return;
    // The first item's value stands for the whole pile: six items with a first value of 5 are
    // credited as 30.
    const Resource* first = _resources.front().Get();
    const int32_t itemValue = first ? first->ResourceValue() : 0;
    _signalBus->Fire(EarnMoneySignal{static_cast<int32_t>(_resources.size()) * itemValue});
    if (MoneyTakeSound)
        MoneyTakeSound->Play();
    if (collectFx)
        collectFx->Play();
    Haptics::MediumImpact();
    // Newest first; money laid from now on belongs to a later collection.
    std::vector<Ref<Resource>> batch(_resources.rbegin(), _resources.rend());
    // There is no wait between the credit and this clear, so another entry while the items are
    // rising cannot credit the same money again.
    _resources.clear();

    for (const Ref<Resource>& item : batch) {
        // An item can disappear during the waits between starts, so each one is tested when its
        // turn comes.
        if (item) {
            Transform& rising = item->transform();
            tween::MoveY(rising, rising.localPosition().y + kRiseHeight, kRiseSeconds)
                // The item lies below the station, so the tween ends with it and `this` outlives it.
                .OnComplete([this, item] {
                    if (item)
                        Fly(*item);
                });
            const Vector3 turn(RandomRange(-90.0f, 90.0f), static_cast<float>(RandomRange(-120, 120)),
                               RandomRange(-120.0f, 120.0f));
            tween::RotateLocalBy(rising, turn, kRiseSeconds);
        }
        co_await Delay(kItemStartSpacingMs);
    }
    // The last item's rise takes one of these five seconds, which leaves about four for its icon
    // to fly before the clean-up.
    co_await Delay(kCleanUpDelayMs);
    for (const Ref<GameObject>& spent : tempL) {
        if (spent)
            scene().Destroy(*spent);
    }
    tempL.clear();
}

void QueueCollector::Fly(Resource& item) {
    FlyToMoneyCounter(
        {scene(), _container, _camera.Get(), _moneyCounter.Get(), sprite, kMaxIconJumpPower, tempL}, item);
}

// ---- purchases ----

void QueueCollector::Purchase() {
    // The level is copied because _upgradeLevel moves on halfway through.
    const int32_t level = _upgradeLevel;
    const auto index = static_cast<size_t>(level);
    if (level >= kStages || index >= upgradesCost.size())
        return;
    // The button is only refreshed in Update, so the price is checked again at the moment of the
    // press.
    if (_gameManager->PlayerCoins() < upgradesCost[index])
        return;
    Haptics::MediumImpact();
    if (UIClickSound)
        UIClickSound->Play();
    _signalBus->Fire(PayMoneySignal{upgradesCost[index]});
    PlayPurchaseFx(gameObject());
    // This must come before _upgradeLevel changes, because NextStagePanel reads it: here it gives
    // the panel just paid for, and after the increment the following one.
    SetActive(NextStagePanel(), false);
    ShowStage(level, true);
    _upgradeLevel = level + 1;
    // Buying at level 4 gives 5, and then there is no further shelf, panel or price to show.
    if (_upgradeLevel == kStages) {
        AddMaxCaps();
        AddAvailableCaps();
        _store->SetInt(_queueCollectorUpgradeLevel, _upgradeLevel);
        return;
    }
    // After the first purchase the level is 1, so the stage at index 1 now appears without caps as
    // the next one for sale.
    ShowStage(_upgradeLevel, false);
    SetActive(NextStagePanel(), true);
    WritePrice(_upgradeLevel);
    _store->SetInt(_queueCollectorUpgradeLevel, _upgradeLevel);
    // The caps are gathered after both stages have been switched, so the search sees the shelves
    // in their new state.
    AddMaxCaps();
    AddAvailableCaps();
}

// Costs carry NotNegative because Purchase compares and pays them as they stand. The Shown entries
// read through getters, and the lists appear as counts rather than contents.
SOIREE_AUTHORED(
    QueueCollector, Field("resource", &QueueCollector::resource), Field("view", &QueueCollector::view),
    Field("openObject", &QueueCollector::openObject), Field("upgrades", &QueueCollector::upgrades),
    Field("upgradeButtons", &QueueCollector::upgradeButtons),
    Field("upgradesCost", &QueueCollector::upgradesCost, NotNegative),
    Field("officer3Trans", &QueueCollector::officer3Trans), Field("sprite", &QueueCollector::sprite),
    Field("upgradePanel", &QueueCollector::upgradePanel),
    Field("MoneyTakeSound", &QueueCollector::MoneyTakeSound),
    Field("UIClickSound", &QueueCollector::UIClickSound), Field("layOutFx", &QueueCollector::layOutFx),
    Field("collectFx", &QueueCollector::collectFx), Shown("IsBuilded", &QueueCollector::IsBuilded),
    Shown("UpgradeLevel", &QueueCollector::UpgradeLevel),
    Shown(
        "Queue", +[](const QueueCollector& q) { return AuthoredJson(q.StickmansQueue().size()); }),
    Shown(
        "AvailableCaps", +[](const QueueCollector& q) { return AuthoredJson(q.AvailableCaps().size()); }),
    Shown(
        "Caps", +[](const QueueCollector& q) { return AuthoredJson(q.Caps().size()); }),
    Shown(
        "Resources", +[](const QueueCollector& q) { return AuthoredJson(q.Resources().size()); }))

}  // namespace soiree
