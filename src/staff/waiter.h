#pragma once
// A waiter (`Officer`): once hired, it walks to its bar, waits there while the bar fills its hands, carries
// the drinks to a placement that needs them and hands them over, then goes back to the bar. When no placement
// needs drinks and its hands are full it goes to its wait point until a placement wakes it. It serves one of
// the two points of its bar, so two waiters can share a bar.
//
// The hired flag is stored under the waiter's instance key. The waiter hides itself on wake; the
// room unlocker shows it once its placement is built.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/navigation.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "production/waiter_stack.h"

namespace soiree {

class GameManager;
class UpgradeConfigs;
class WaiterZone;

class Collector;
class Generator;
class HouseManager;
class OfficerButton;
class OfficerCollisionDetector;
class PlayerAnimationController;
struct OfficerAwake;
struct UpgradeSignal;

class Officer final : public WaiterStack {
public:
    // Fixed steps between two checks of the last target placement.
    static constexpr int32_t kCheckSteps = 10;
    // How long a hired waiter stands before it starts working at the start of a game.
    static constexpr int kStartDelayMs = 1500;
    // The glide onto the bar's service point, and how far beyond the point (along +z) it faces.
    static constexpr float kGlideSeconds = 0.4f;
    static constexpr float kFacingDistance = 2.0f;

    // Authored: the shared hire fields.
    int32_t cost = 0;
    Ref<GameObject> panel;  // the hire panel with the price; shown until hired
    Ref<TextLabel> priceLabel;
    Ref<AudioSource> UIClickSound;
    // Authored: the waiter's work.
    int32_t maxResInHand = 6;  // with fewer drinks a woken waiter fetches more first
    int32_t room = 0;          // 1: the main room and room B; 3: room C; others: none
    Ref<Generator> generator;
    Ref<GameObject> waitPoint;
    int32_t officer = 0;              // the bar's point: 0 or 1
    Ref<GameObject> officerUpgrade1;  // upgrade entries shown once hired (may be empty)
    Ref<GameObject> officerUpgrade2;

    void Construct(SignalBus& signalBus, GameManager& gameManager, const UpgradeConfigs& upgradeConfigs,
                   KeyValueStore& store);
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The hire button's click handler; does nothing with too little money.
    void UnlockOfficer();
    // The stored hire value under the waiter's key.
    int32_t UnlockerOfficer() const;
    void SetUnlockerOfficer(int32_t value);

    // WaiterStack.
    int32_t OfficerInt() const override { return officer; }
    std::vector<Ref<GameObject>>& Resources() override { return _resources; }
    const std::vector<Ref<ResourcePosition>>& BaseBlockPos() const override { return _baseBlockPos; }
    void OnCollectorChoose() override;
    bool IsAnothercollector() const override { return _isAnothercollector; }
    void OnGeneratorGo() override;
    void AchieveCollector() override;

    // Called by the waiter's collision detector.
    void AchievePointGenerator();
    void AchieveWaitPoint();
    void ToggleCarry(bool toggle);

    bool IsUnlocked() const { return _isUnlocked; }
    bool Carry() const { return _carry; }
    bool IsMoved() const { return _isMoved; }
    bool IsWait() const { return _isWait; }
    bool IsMax() const { return _isMax; }
    int32_t Timer() const { return _timer; }
    int32_t ResourceCount() const { return static_cast<int32_t>(_resources.size()); }
    Collector* TargetCollector() const { return _targetCollector.Get(); }
    // The placements this waiter serves.
    const std::vector<Ref<Collector>>& Collectors() const;

private:
    Routine StartWorking();
    void OnCollectorGo(Collector& collector);
    void OnWait();
    void CheckCollector();
    // Stands the waiter on its bar point, facing along +z; false for an index other than 0 or 1.
    bool GlideToBarPoint();
    Transform* BarPoint() const;
    // The bar's zone for this waiter's service point.
    WaiterZone* BarZone() const;
    // Picks one of the built placements with a waiter point that `needsDrinks`; null if none.
    template <class NeedsDrinks>
    Collector* ChooseCollector(NeedsDrinks needsDrinks);
    void OnOfficerAwake(const OfficerAwake& signal);
    void OnUpgrade(const UpgradeSignal& signal);

    SignalBus* _signalBus = nullptr;
    GameManager* _gameManager = nullptr;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    KeyValueStore* _store = nullptr;
    std::string _unlockerOfficerS;
    bool _isUnlocked = false;
    Ref<OfficerButton> _button;
    Ref<Button> _but;
    Ref<PlayerAnimationController> _animationController;
    Ref<NavAgent> _agent;
    Ref<OfficerCollisionDetector> _collisionDetector;
    Ref<HouseManager> _houseManager;
    // Room C's waiter reads the director's list itself, so placements added to it later count; the
    // main room's waiter keeps the copy it took on wake.
    bool _readsRoom4Collectors = false;
    std::vector<Ref<Collector>> _collectors;
    std::vector<Collector*> _collectorsTemp;
    Ref<Collector> _targetCollector;
    int32_t _timer = 0;
    bool _isWait = false;
    bool _isMax = false;
    bool _carry = false;
    bool _isMoved = false;
    bool _isAnothercollector = false;
    std::vector<Ref<GameObject>> _resources;
    std::vector<Ref<ResourcePosition>> _baseBlockPos;
};

}  // namespace soiree
