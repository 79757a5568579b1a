/*
 * Animates the carried stack and packs garbage into bags. FixedUpdate watches whether the avatar
 * moves and starts LeanPass or SettlePass, whose tweens carry separate tags so that one pass can
 * stop the other and a station can finish both. Trigger stays go through the filters in
 * OnTriggerStay to CountGarbage, which opens a bag when needed and hands the piece to PackGarbage.
 * IsGarbage selects the capacity rule and switches the leaning off. Construct must come first,
 * because the capacity checks use the upgrade values unchecked.
 */
#include "player/player_resource_collector.h"

#include <string>

#include "frame/signals.h"
#include "frame/upgrade_configs.h"
#include "platform/authored_json.h"
#include "player/garbage.h"
#include "player/garbage_bag.h"
#include "player/player.h"
#include "player/player_progress_bar.h"
#include "player/stack_indicators.h"
#include "production/generator_collider.h"
#include "production/resource.h"
#include "production/resource_position.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector_zone.h"

namespace soiree {
namespace {

constexpr float kLeanTurnSeconds = 0.1f;

// One key frame of the settle wobble: the item's backward shift per offset unit and its tilt per
// floor, reached `length` seconds after `at`.
struct SettleKey {
    float at;
    float length;
    float shift;
    float tilt;
};
// The keys run end to end, each starting where the one before finishes, for 0.75 seconds in all.
// The last has no shift or tilt, which leaves the item upright.
constexpr SettleKey kSettleKeys[] = {{0.0f, 0.2f, 0.04f, 3.0f},
                                     {0.2f, 0.2f, -0.025f, -1.5f},
                                     {0.4f, 0.2f, 0.01f, 0.5f},
                                     {0.6f, 0.15f, 0.0f, 0.0f}};
constexpr float kSettleGrowth = 1.05f;

}  // namespace

void PlayerResourceCollector::Construct(const UpgradeConfigs& upgradeConfigs, SignalBus& signalBus,
                                        Container& container) {
    _upgradeConfigs = &upgradeConfigs;
    _signalBus = &signalBus;
    _container = &container;
}

void PlayerResourceCollector::Awake() {
    _player = gameObject().GetComponent<Player>();
    _tutorialManager = scene().FindObjectOfType<TutorialManager>(true);
    for (ResourcePosition* base : gameObject().GetComponentsInChildren<ResourcePosition>(true)) {
        BaseBlockPos.emplace_back(base);
    }
    for (GarbageResourcePosition* slot :
         gameObject().GetComponentsInChildren<GarbageResourcePosition>(true)) {
        GarbageBaseBlockPos.emplace_back(slot);
    }
}

// Full at the limit or beyond it: with a limit of 6, the sixth item fills the stack.
bool PlayerResourceCollector::IsFullForDrinks() const {
    return _upgradeConfigs->CurrentValue(UpgradeTypes::PlayerStack) <= static_cast<float>(Resources.size());
}

// Reaching the bag limit is not enough; the newest bag must be full too. With a limit of 2, bags
// holding 3 and 2 pieces still have room. Looking at the last bag suffices because CountGarbage
// opens another only when that one is full.
bool PlayerResourceCollector::IsFullForGarbage() const {
    const float bags = _upgradeConfigs->CurrentValue(UpgradeTypes::PlayerGarbageStack);
    return bags <= static_cast<float>(GarbageBags.size()) && !GarbageBags.empty() && GarbageBags.back() &&
           GarbageBags.back()->FilledCounter == GarbageBag::kCapacity;
}

TweenSystem* PlayerResourceCollector::Tweens() const {
    return scene().GetSystem<TweenSystem>();
}

void PlayerResourceCollector::FixedUpdate() {
    const bool carries = !Resources.empty();
    if (_player) {
        // At most one of the two flags is set, and an empty stack clears both.
        _player->ToggleCarry(carries && GarbageBags.empty());
        _player->ToggleGarbage(carries && !GarbageBags.empty());
    }
    if (IsGarbage)
        return;  // garbage stacks do not lean
    if (_player && _player->IsMoved()) {
        // _isTwined allows one lean per walk. Inside a station no lean starts and the flag stays
        // clear, so the lean begins after leaving if the avatar is still walking.
        if (_isTwined || _isStayGenerator)
            return;
        _isTwined = true;
        LeanPass();
    } else if (_isTwined) {
        _isTwined = false;
        SettlePass();
    }
}

// Each floor moves back and down a little more than the one below; above floor t (half the
// column's height over breakMoment) the column bends further, one bend unit per floor.
void PlayerResourceCollector::LeanPass() {
    const int count = static_cast<int>(Resources.size());
    const int half = count / 2;
    // With 12 items half is 6 and, at a breakMoment of 2, bendFrom is 3. Floors 0 to 3 get no
    // bend, floor 4 gets 1 and floor 5 gets 2. breakMoment is a divisor, hence its Positive rule
    // in the authored fields.
    const float bendFrom = static_cast<float>(half) / breakMoment;
    if (TweenSystem* tweens = Tweens())
        tweens->KillTagged(_uid);
    _seq2 = Chain();
    _seq = tween::NewChain(gameObject());
    _seq.SetTag(_uid1);
    for (int index = 0; index < count; ++index) {
        // An empty entry is skipped but keeps its index, so the items above it stay on their
        // floors.
        if (!Resources[static_cast<size_t>(index)])
            continue;
        Transform& item = Resources[static_cast<size_t>(index)]->transform();
        // Two columns stand side by side, so indices 0 and 1 share floor 0, and 2 and 3 share
        // floor 1.
        const int floor = index / 2;
        const float k = static_cast<float>(floor);
        const float bend = bendFrom >= k ? 0.0f : bendFrom - static_cast<float>(half - floor);
        // By default, floor 5 of 12 items goes to y = 0.32 * 5 - 2 * 0.07 = 1.46 and z = -(0.23 *
        // 5 + 2 * 0.07) = -1.29.
        const Vector3 leaned{0.0f, yDeltaPerFloor * k - bend * yAddChangeAfterBreakMoment,
                             -(zDeltaPerFloor * k + bend * zAddDeltaPerFloor)};
        // The delay grows with the floor, so the lean ripples upwards from the bottom.
        _seq.Insert(0.0f, tween::MoveLocal(item, leaned, duration).SetDelay(delayPerFloor * k));
        _seq.Insert(0.0f,
                    tween::RotateLocal(item, Vector3(-rotatePerFloor * k, 0.0f, 0.0f), kLeanTurnSeconds));
    }
}

// Every item swings forward, back and forward again, each swing smaller, and comes to rest; the
// top floors (above a quarter of the stack) swing wider, and their tilt grows along the pass.
void PlayerResourceCollector::SettlePass() {
    const int count = static_cast<int>(Resources.size());
    const int quarter = count / 4;
    const int half = count / 2;
    float tilt = 1.0f;
    for (int index = 0; index < count; ++index) {
        const int floor = index / 2;
        // With 12 items (quarter 3, half 6), floor 4 gets 1 and floor 5 gets 2. Rounding can leave
        // 0 above the quarter, as on floor 3 of 11 items, which is why the growth below tests for
        // at least 1.
        const int bend = floor <= quarter ? 0 : floor - half + quarter;
        // Grows per item, not per floor: the two items on the first widened floor get 1.05 and
        // 1.1025.
        if (bend >= 1)
            tilt *= kSettleGrowth;
        // The lean has to end before the settle chains take over the same items.
        _seq.Kill();
        if (!Resources[static_cast<size_t>(index)])
            continue;
        Transform& item = Resources[static_cast<size_t>(index)]->transform();
        const float k = static_cast<float>(floor);
        const float offset = static_cast<float>(floor + bend);
        Chain chain = tween::NewChain(gameObject());
        // There is one chain per item and _seq2 keeps just the last, so this shared tag is the way
        // to reach them all.
        chain.SetTag(_uid);
        for (const SettleKey& key : kSettleKeys) {
            // The height stays that of the straight column; only the backward shift swings. Floor
            // 0 has a zero offset and a zero tilt, so it stays still.
            chain.Insert(key.at, tween::MoveLocal(item, Vector3(0.0f, yDeltaPerFloor * k, key.shift * offset),
                                                  key.length));
            chain.Insert(key.at,
                         tween::RotateLocal(item, Vector3(key.tilt * k * tilt, 0.0f, 0.0f), key.length));
        }
        _seq2 = chain;
    }
}

// A bar's pick-up zone or a placement's delivery volume: where the stack stands still to be filled
// or emptied, so its lean and settle are cut short there.
bool PlayerResourceCollector::IsStackStation(const Collider& other) {
    const GameObject& object = other.gameObject();
    return object.GetComponent<GeneratorCollider>() != nullptr ||
           object.GetComponent<CollectorZone>() != nullptr;
}

void PlayerResourceCollector::OnTriggerStay(Collider& other) {
    if (IsStackStation(other)) {
        if (TweenSystem* tweens = Tweens()) {
            // Completing, unlike killing, puts the items in their final poses instead of freezing
            // them halfway.
            tweens->CompleteTagged(_uid1);
            tweens->CompleteTagged(_uid);
        }
        _isStayGenerator = true;
    }
    Resource* piece = other.gameObject().GetComponent<Resource>();
    if (piece == nullptr || !piece->IsCollectable())
        return;
    if (IsGarbage ? IsFullForGarbage() : IsFullForDrinks())
        return;
    // Drinks on the back rule out garbage; a stack that already holds garbage passes.
    if (!Resources.empty() && !IsGarbage)
        return;
    // Comes last because asking also records the collider as counted.
    if (CountedThisStep(other))
        return;
    CountGarbage(*piece);
}

bool PlayerResourceCollector::CountedThisStep(const Collider& other) {
    const int64_t step = scene().time().fixedStepCount;
    // The list covers one fixed step and is emptied when the step number changes. Its pointers are
    // only compared, not dereferenced.
    if (step != _countedStep) {
        _countedStep = step;
        _countedThisStep.clear();
    }
    for (const Collider* counted : _countedThisStep) {
        if (counted == &other)
            return true;
    }
    _countedThisStep.push_back(&other);
    return false;
}

void PlayerResourceCollector::CountGarbage(Resource& piece) {
    // The bar shows the count before this stay is added: 0 on the first, 45/45 on the 46th, which
    // then completes the pick-up. The count is shared between pieces, so two overlapped colliders
    // fill it in 23 steps, and the one whose stay completes it is packed.
    if (_playerProgressBar)
        _playerProgressBar->ChealProgress(static_cast<float>(_timer) / kGarbagePickUpCount);
    _timer += 1;
    if (_timer <= kGarbagePickUpCount)
        return;
    HideBar();
    _timer = 0;
    if (GarbageBags.empty()) {
        if (!OpenBag(0))
            return;
        // Reached only when the first bag has just been opened, so further bags do not raise the
        // holder again.
        FullFx::Raise(scene(), kFullFxRise);
    }
    // OpenBag runs only if the newest bag is full; one full bag leads to slot 1. If no bag can be
    // opened, the piece stays where it is and its count starts over.
    if (GarbageBags.back() && GarbageBags.back()->FilledCounter == GarbageBag::kCapacity &&
        !OpenBag(GarbageBags.size())) {
        return;
    }
    PackGarbage(piece);
}

// Needs a valid last bag with room, which CountGarbage arranges before the call.
void PlayerResourceCollector::PackGarbage(Resource& piece) {
    IsGarbage = true;
    Resources.emplace_back(piece.gameObject());
    piece.GarbageOffImage();
    GarbageBag& current = *GarbageBags.back();
    current.FilledCounter += 1;
    if (CollectSound)
        CollectSound->Play();

    // Bags and slots share their indices, so the third bag's pieces go under slot 2.
    Transform& slot = GarbageBaseBlockPos[GarbageBags.size() - 1]->transform();
    Transform& item = piece.transform();
    item.SetParent(&slot);
    piece.RespawnType();
    piece.ToggleCollider(false);
    HopIntoBag(gameObject(), current, slot, item);
    piece.ToggleCollectable(false);
    _signalBus->Fire(ClearGarbageOnSeatSignal{Ref<GameObject>(piece.gameObject())});
    // Tested after the counter went up, so the piece that fills the last allowed bag turns the
    // indicator on.
    if (IsFullForGarbage())
        FullFx::Toggle(scene(), true);
    if (_tutorialManager && _tutorialManager->IsTutorialGarbagePartTwo()) {
        if (Garbage* dump = scene().FindObjectOfType<Garbage>(true))
            _tutorialManager->GarbageTrashTutorial(dump->gameObject());
    }
}

bool PlayerResourceCollector::OpenBag(size_t slot) {
    return OpenGarbageBag(*this, "PlayerResourceCollector", *_container, bag, GarbageBaseBlockPos, slot,
                          GarbageBags);
}

void PlayerResourceCollector::OnTriggerExit(Collider& other) {
    // If another station still overlaps, its next stay sets the flag again.
    if (IsStackStation(other))
        _isStayGenerator = false;
    if (other.gameObject().GetComponent<Resource>() != nullptr) {
        HideBar();
        // Leaving any piece discards the shared count, even if another piece is still overlapped.
        _timer = 0;
    }
}

void PlayerResourceCollector::HideBar() {
    if (!_playerProgressBar)
        return;
    _playerProgressBar->ChealProgress(0.0f);
    // Must follow ChealProgress, which activates the object whenever it sets the fill.
    _playerProgressBar->gameObject().SetActive(false);
}

namespace {
AuthoredJson DescribeCount(const PlayerResourceCollector& stack) {
    return stack.Resources.size();
}
AuthoredJson DescribeBags(const PlayerResourceCollector& stack) {
    AuthoredJson bags = AuthoredJson::array();
    // An empty reference is reported as 0, which keeps the positions in line with the bag list.
    for (const Ref<GarbageBag>& carried : stack.GarbageBags)
        bags.push_back(carried ? carried->FilledCounter : 0);
    return bags;
}
}  // namespace

SOIREE_AUTHORED(PlayerResourceCollector, Field("yDeltaPerFloor", &PlayerResourceCollector::yDeltaPerFloor),
                Field("breakMoment", &PlayerResourceCollector::breakMoment, Positive),
                Field("yAddChangeAfterBreakMoment", &PlayerResourceCollector::yAddChangeAfterBreakMoment),
                Field("zDeltaPerFloor", &PlayerResourceCollector::zDeltaPerFloor),
                Field("zAddDeltaPerFloor", &PlayerResourceCollector::zAddDeltaPerFloor),
                Field("duration", &PlayerResourceCollector::duration, NotNegative),
                Field("delayPerFloor", &PlayerResourceCollector::delayPerFloor, NotNegative),
                Field("rotatePerFloor", &PlayerResourceCollector::rotatePerFloor),
                Field("bag", &PlayerResourceCollector::bag),
                Field("_playerProgressBar", &PlayerResourceCollector::_playerProgressBar),
                Field("CollectSound", &PlayerResourceCollector::CollectSound), Shown("count", &DescribeCount),
                Shown("bags", &DescribeBags), Shown("IsGarbage", &PlayerResourceCollector::IsGarbage),
                Shown("isTwined", &PlayerResourceCollector::IsTwined),
                Shown("isStayGenerator", &PlayerResourceCollector::IsStayGenerator),
                Shown("timer", &PlayerResourceCollector::GarbageTimer))

}  // namespace soiree
