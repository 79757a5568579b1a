#pragma once
// The avatar's carried stack: drinks in two columns on its back, or garbage packed three pieces to
// a bag, bags in a row of slots. Other parts change the lists directly (bars append drinks,
// placements take them off the top, the dump empties everything), keeping the order bottom first.
//
// The drinks lean back once when the avatar starts walking and wobble to rest once when it stops;
// standing in a bar's pick-up zone or a placement's delivery volume completes both at once. Garbage is picked
// up here: overlapping a collectable piece for 46 stay notifications (one per overlapping collider per fixed
// step) packs it into a bag, when the stack carries nothing or garbage and has room.
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/container.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/tween.h"

namespace soiree {

class GarbageBag;
class GarbageResourcePosition;
class Player;
class PlayerProgressBar;
class Resource;
class ResourcePosition;
class TutorialManager;
class UpgradeConfigs;

class PlayerResourceCollector : public Component {
public:
    // Stay notifications on one piece that complete its pick-up: the count must pass this.
    static constexpr int32_t kGarbagePickUpCount = 45;
    // How far the garbage-full holder rises when the first bag appears.
    static constexpr float kFullFxRise = 15.0f;

    // Layout of the drinks column and its lean.
    float yDeltaPerFloor = 0.32f;
    float breakMoment = 2.0f;
    float yAddChangeAfterBreakMoment = 0.07f;
    float zDeltaPerFloor = 0.23f;
    float zAddDeltaPerFloor = 0.07f;
    float duration = 0.2f;
    float delayPerFloor = 0.003f;
    float rotatePerFloor = 1.0f;
    Template bag;  // holds a GarbageBag on its root
    Ref<PlayerProgressBar> _playerProgressBar;
    Ref<AudioSource> CollectSound;

    // Carried items, index 0 at the bottom; shared with the parts that add and take items.
    std::vector<Ref<GameObject>> Resources;
    std::vector<Ref<ResourcePosition>> BaseBlockPos;                // the two drinks column bases
    std::vector<Ref<GarbageResourcePosition>> GarbageBaseBlockPos;  // bag slots
    std::vector<Ref<GarbageBag>> GarbageBags;                       // oldest first
    bool IsGarbage = false;

    void Construct(const UpgradeConfigs& upgradeConfigs, SignalBus& signalBus, Container& container);
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Called by the dump once it has emptied the lists.
    void ClearGarbage() { IsGarbage = false; }
    bool IsFullForDrinks() const;
    bool IsFullForGarbage() const;
    bool IsTwined() const { return _isTwined; }
    bool IsStayGenerator() const { return _isStayGenerator; }
    int32_t GarbageTimer() const { return _timer; }

private:
    void LeanPass();
    void SettlePass();
    // Counts one stay on a garbage piece and packs it once the count is complete.
    void CountGarbage(Resource& piece);
    void PackGarbage(Resource& piece);
    // Clones a bag into slot `slot`; false (and an error) when the avatar has no such slot.
    bool OpenBag(size_t slot);
    void HideBar();
    // True when this collider's stay has already been counted in the current fixed step: the
    // avatar's body and its trigger both overlap a piece, and each piece counts once per step.
    bool CountedThisStep(const Collider& other);
    static bool IsStackStation(const Collider& other);
    TweenSystem* Tweens() const;

    Ref<Player> _player;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    SignalBus* _signalBus = nullptr;
    Container* _container = nullptr;
    Ref<TutorialManager> _tutorialManager;
    bool _isTwined = false;
    bool _isStayGenerator = false;
    Chain _seq;   // the walking chain
    Chain _seq2;  // the most recent settle chain
    int32_t _timer = 0;
    Uid _uid = Uid::New();   // tag of every settle chain
    Uid _uid1 = Uid::New();  // tag of the walking chain
    std::vector<const Collider*> _countedThisStep;
    int64_t _countedStep = -1;
};

}  // namespace soiree
