#pragma once
// A bar: once built, it fills the carried stack of whoever stands at it with drinks, one drink
// every trunc(50 / resourceCountInSec) fixed steps, up to the carrier's capacity. It serves the
// avatar standing still in its player zone and up to two waiters, each at a point and zone of its
// own. The built state is stored under the bar's instance key.
//
// Each carrier has its own step counter. A full stack stops production without resetting the
// avatar's counter, so the first drink after one is spent comes at the next fixed step; a waiter
// whose stack is full is sent on at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/container.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"

namespace soiree {

class GeneratorCollider;
class GeneratorColliderOfficer2;
class GeneratorColliderOfficer;
class PlayerResourceCollector;
class PlayerSettings;
class ResourceManager;
class ResourcePosition;
class RoomUnlocker;
class UpgradeConfigs;
class WaiterStack;
class WaiterZone;

class Generator : public Component {
public:
    float resourceCountInSec = 0.5f;
    float changePerFloor = 0.3f;
    Ref<Transform> officerPoint;
    Ref<Transform> officerPoint2;
    Ref<GeneratorCollider> _generatorCollider;
    Ref<GeneratorColliderOfficer> _generatorColliderOfficer;
    Ref<GeneratorColliderOfficer2> _generatorColliderOfficer2;  // optional
    Ref<GameObject> view;                                       // the built bar's looks
    Ref<GameObject> openObject;                                 // shown while the bar is not built
    // The bar belongs to the second room and comes built with it.
    bool isBought = false;

    // The waiters served at the first and second point; each waiter sets its own.
    Ref<WaiterStack> officer;
    Ref<WaiterStack> officer2;
    Ref<AudioSource> CollectSound;

    void Construct(const PlayerSettings& playerSettings, SignalBus& signalBus,
                   const UpgradeConfigs& upgradeConfigs, ResourceManager& resourceManager,
                   KeyValueStore& store, Container& container);
    void Awake() override;
    void FixedUpdate() override;

    // Builds the bar without payment: its looks change and the built state is stored.
    void UnlockFree();
    // Sets the built state and stores it; a bar marked for the tutorial tells the tutorial. The
    // looks are left to the caller (the construction site shows the built bar).
    void ToggleIsBuilded(bool toggle);

    bool IsBuilded() const { return _isBuilded; }
    Transform* OfficerPoint() const { return officerPoint.Get(); }
    Transform* OfficerPoint2() const { return officerPoint2.Get(); }
    int32_t CompareValue() const { return _compareValue; }
    int32_t PlayerTimer() const { return _timer; }

private:
    void ShowBuilt();
    void ServeWaiter(WaiterZone* zone, WaiterStack* waiter, int32_t& timer);
    void CountForPlayer();
    // Waits, shows the stack-full indicator, then counts this step for the avatar.
    Routine ShowFullThenCount();
    // Appends a new drink to a carrier's stack, in its column and floor.
    void CreateResource(std::vector<Ref<GameObject>>& resources,
                        const std::vector<Ref<ResourcePosition>>& bases);

    SignalBus* _signalBus = nullptr;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    ResourceManager* _resourceManager = nullptr;
    KeyValueStore* _store = nullptr;
    Container* _container = nullptr;
    Ref<RoomUnlocker> _roomUnlocker;  // without one the second room counts as locked
    Ref<PlayerResourceCollector> _playerResourceCollector;
    int32_t _timer = 0;
    int32_t _timer2 = 0;
    int32_t _timer3 = 0;
    int32_t _compareValue = 0;
    bool _tutrial = false;
    std::string _issBuilded;
    bool _isBuilded = false;
};

}  // namespace soiree
