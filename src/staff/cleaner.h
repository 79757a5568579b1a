#pragma once
// A cleaner (`OfficerType4`): once hired, it picks a seat holding garbage no other cleaner has claimed, walks
// there, packs the garbage into bags on its back (three pieces to a bag) and, when its bags are full or no
// seat needs cleaning, walks to the dump. Standing in its own zone under the dump empties its
// stack after the dump's drop time. Its index (0 or 1) chooses which of the dump's two approach
// points it uses. It finds work by polling every 31 frames.
//
// The hired flag is stored under the cleaner's instance key. It hides itself on wake; the room
// unlocker shows it once its placement is built.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/container.h"
#include "platform/navigation.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "staff/staff_progress_bar.h"

namespace soiree {

class Collector;
class GameManager;
class Garbage;
class GarbageBag;
class GarbageResourcePosition;
class HouseManager;
class OfficerType4Button;
class PlayerAnimationController;
class Resource;
class Seat;
class UpgradeConfigs;
struct UpgradeSignal;

class OfficerType4 final : public Component {
public:
    // Frames between two looks for work while no seat is claimed.
    static constexpr int32_t kPollFrames = 31;
    // A hired cleaner stands this long (at least, up to the bound excluded) at the start of a game
    // before it first looks for work; its poll waits too.
    static constexpr int32_t kStartDelayMinMs = 1500;
    static constexpr int32_t kStartDelayMaxMs = 2000;
    // The turn towards the dump, and how far beyond it (along +z) it faces.
    static constexpr float kDumpTurnSeconds = 0.4f;
    static constexpr float kFacingDistance = 2.0f;

    // Authored.
    int32_t cost = 0;
    Ref<GameObject> panel;  // the hire panel with the price; shown until hired
    Ref<TextLabel> priceLabel;
    Ref<AudioSource> UIClickSound;
    int32_t officer = 0;  // the dump's approach point: 0 or 1
    Template bag;         // holds a GarbageBag on its root
    Ref<Garbage> garbage;
    Ref<GameObject> cleanerUpgrade1;  // upgrade entries shown once hired (may be empty)
    Ref<GameObject> cleanerUpgrade2;

    // Public state the dump's cleaner zone reads and sets.
    Ref<Resource> targetRes;    // the garbage piece the cleaner heads for
    bool OnGarbage = false;     // stands in its zone under the dump
    bool TrashingBool = false;  // unloading at the dump; no new choice meanwhile

    void Construct(SignalBus& signalBus, GameManager& gameManager, const UpgradeConfigs& upgradeConfigs,
                   KeyValueStore& store, Container& container);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // The hire button's click handler; does nothing with too little money.
    void UnlockOfficer();
    // The stored hire value under the cleaner's key.
    int32_t UnlockerOfficer() const;
    void SetUnlockerOfficer(int32_t value);

    // Claims a dirty seat and walks there, or walks to the dump when its bags are full or no seat
    // needs cleaning. Nothing while it unloads.
    void OnCollectorChoose();
    // Called by its zone under the dump when it steps in.
    void AchievePointGarbage();
    void ToggleGarbage(bool toggle);
    // Called by its zone once the stack went into the dump.
    void ForgetStack();

    bool IsUnlocked() const { return _isUnlocked; }
    bool IsGarbage() const { return _isGarbage; }
    Seat* GetSeat() const { return _seat.Get(); }
    const std::vector<Ref<GameObject>>& Resources() const { return _resources; }
    const std::vector<Ref<GarbageBag>>& GarbageBags() const { return _garbageBags; }
    int32_t ResourceCount() const { return static_cast<int32_t>(_resources.size()); }
    int32_t BagCount() const { return static_cast<int32_t>(_garbageBags.size()); }

private:
    Routine StartWorking();
    bool IsFull() const;
    void ReleaseSeat();
    void OnCollectorGo(Seat& seat);
    void OnGarbageGo();
    void PickUp(Resource& piece);
    // Clones a bag into bag slot `slot`; false (with an error) if there is no such slot.
    bool OpenBag(size_t slot);
    void OnUpgrade(const UpgradeSignal& signal);

    SignalBus* _signalBus = nullptr;
    GameManager* _gameManager = nullptr;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    KeyValueStore* _store = nullptr;
    Container* _container = nullptr;
    std::string _unlockerOfficerS;
    bool _isUnlocked = false;
    Ref<OfficerType4Button> _button;
    Ref<Button> buttonBuy;
    Ref<PlayerAnimationController> _animationController;
    Ref<NavAgent> _agent;
    Ref<HouseManager> _houseManager;
    int32_t _timer2 = 0;
    bool _startingUp = false;  // the start-of-game wait is on: no poll looks for work yet
    std::vector<Ref<Collector>> _collectors;
    std::vector<Seat*> tempSeats;
    std::vector<Ref<GameObject>> _resources;
    std::vector<Ref<GarbageResourcePosition>> _garbageBaseBlockPos;
    std::vector<Ref<GarbageBag>> _garbageBags;
    bool _isGarbage = false;
    Ref<Seat> _seat;
    bool _hasSeat = false;  // a seat was claimed, even if it is gone since
};

// The cleaner's bar over its head while it unloads at the dump.
class OfficerType4ProgressBar final : public StaffProgressBar<Component, OfficerType4> {
public:
    void ChealProgress(float chealTime) { ShowProgress(chealTime); }
};

}  // namespace soiree
