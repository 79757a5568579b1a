#pragma once
// The cap attendant (`OfficerType3`): once hired he walks to the cap station's attendant spot, turns to face
// the station and waves; from then on the station's service zone hands out caps on his account and shows his
// progress bar. He does not move again. A marker at his place while he is for hire pops and vanishes when he
// is hired.
//
// The hired flag is stored under the attendant's instance key. He hides himself on wake; the room
// unlocker shows him once his placement is built. A stored hire puts him at the spot at once.
#include <cstdint>
#include <string>

#include "cap_station/cap_attendant.h"
#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "staff/staff_progress_bar.h"

namespace soiree {

class GameManager;
class OfficerType3Button;
class PlayerAnimationController;
class QueueCollector;

class OfficerType3 final : public CapAttendant {
public:
    // The facing at his post, about the vertical axis, and the turns onto it.
    static constexpr float kPostYaw = -90.0f;
    static constexpr float kStartTurnSeconds = 0.1f;
    static constexpr float kArrivalTurnSeconds = 0.5f;
    // Arrival: checked this long after each fixed step of the walk, within this distance.
    static constexpr int kArrivalCheckMs = 150;
    static constexpr float kArrivalDistance = 0.05f;
    // The marker's pop on hire: up to kTriggerPopScale, then down to almost nothing, then gone.
    static constexpr float kTriggerPopScale = 1.1f;
    static constexpr float kTriggerPopSeconds = 0.4f;
    static constexpr int kTriggerPopMs = 400;
    static constexpr float kTriggerGoneScale = 0.000001f;
    static constexpr float kTriggerShrinkSeconds = 0.15f;
    static constexpr int kTriggerShrinkMs = 140;

    // Authored.
    int32_t cost = 0;
    Ref<GameObject> panel;  // the hire panel with the price; shown until hired
    Ref<TextLabel> priceLabel;
    Ref<AudioSource> UIClickSound;
    Ref<GameObject> trigger;  // the marker at his place while he is for hire

    void Construct(SignalBus& signalBus, GameManager& gameManager, KeyValueStore& store);
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The hire button's click handler; does nothing with too little money.
    void UnlockOfficer();
    // The stored hire value under the attendant's key.
    int32_t UnlockerOfficer() const;
    void SetUnlockerOfficer(int32_t value);
    void ToggleWaving(bool toggle);

    bool IsUnlocked() const override { return _isUnlocked; }
    bool Waving() const { return _waving; }

private:
    Routine Hire();
    Routine CheckArrival();
    Transform* Post() const;

    SignalBus* _signalBus = nullptr;
    GameManager* _gameManager = nullptr;
    KeyValueStore* _store = nullptr;
    std::string _unlockerOfficerS;
    Ref<OfficerType3Button> _button;
    Ref<Button> _but;
    Ref<PlayerAnimationController> _animationController;
    Ref<NavAgent> _agent;
    Ref<QueueCollector> _station;
    bool _isUnlocked = false;
    bool _waving = false;
};

// The attendant's bar over his head while he serves.
class OfficerType3ProgressBar final : public StaffProgressBar<CapAttendantProgressBar, OfficerType3> {
public:
    void ChealProgress(float chealTime) override { ShowProgress(chealTime); }
};

}  // namespace soiree
