#pragma once
// The signal catalogue: every message components exchange over the signal bus. Each record is a
// plain value copied when fired; references point at live scene objects and never own them.
// Handlers that keep a reference past the delivery keep it as the Ref it arrives in.
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/upgrade_configs.h"
#include "frame/upgrade_types.h"
#include "platform/scene.h"

namespace soiree {

class Collector;
class OfficerType4;
class Seat;
class Stickman;
class StickmanQueuePoint;
class WaiterStack;

struct GameStartSignal {};

struct EarnMoneySignal {
    int32_t MoneyCount = 0;  // amount to add
};

struct PayMoneySignal {
    int32_t Money = 0;  // amount to take; 0 takes 1
};

struct MoneyUpdateSignal {
    int32_t MoneyCount = 0;  // the new balance
};

struct StickmanGoSignal {
    Ref<Transform> Goal;
    Ref<::soiree::Stickman> Stickman;
    Ref<::soiree::Seat> Seat;
    bool IsGarbage = false;      // the seat has garbage and the guest waits beside it
    bool IsCapQueueEnd = false;  // the guest leaves the cap queue
};

struct StickmanSeatSignal {
    Ref<Transform> Goal;  // the seat's rotate point, where the guest faces
    Ref<::soiree::Stickman> Stickman;
    Ref<::soiree::Seat> Seat;
};

struct StickmanExitSignal {
    Ref<Transform> Goal;  // where to walk after standing up
    Ref<::soiree::Stickman> Stickman;
    Ref<::soiree::Seat> Seat;
};

struct StickmanChealSignal {
    Ref<::soiree::Stickman> Stickman;
    Ref<::soiree::Seat> Seat;
    int32_t ChealTime = 0;  // cheering time in milliseconds
};

struct QueueNextSignal {
    std::vector<Ref<::soiree::StickmanQueuePoint>> StickmanQueuePoint;
    std::vector<Ref<::soiree::Stickman>> Stickman;
    bool IsStart = false;
};

struct UnlockNewCollectorSignal {
    Ref<::soiree::Collector> Collector;  // the placement just built
};

struct CurrentPeopleUpdateSignal {
    int32_t CurrentPeopleCount = 0;  // free seats
};

struct MaxPeopleUpdateSignal {
    int32_t MaxPeopleCount = 0;  // seats in built placements
};

struct CapQueueNextSignal {
    Ref<::soiree::Stickman> Stickman;
    Ref<::soiree::StickmanQueuePoint> StickmanQueuePoint;
    Ref<::soiree::Seat> Seat;
    int32_t ChealTime = 0;
};

struct CapReturnSignal {};

struct QueueStartSignal {
    std::vector<Ref<::soiree::StickmanQueuePoint>> StickmanQueuePoint;  // the one place to go to
    std::vector<Ref<::soiree::Stickman>> Stickman;                      // the one new guest
    bool IsStart = false;                                               // spawned during start-up
};

struct CapQueueStartSignal {
    Ref<::soiree::Stickman> Stickman;
    Ref<::soiree::StickmanQueuePoint> StickmanQueuePoint;
    Ref<::soiree::Seat> Seat;
    int32_t Index = 0;  // the guest's place in the cap queue
};

struct StickmanTakeCupSignal {
    Ref<::soiree::Stickman> Stickman;
    Ref<::soiree::Seat> Seat;
    int32_t ChealTime = 0;
};

struct OfficerAwake {
    Ref<::soiree::Collector> Collector;
    std::vector<Ref<WaiterStack>> Officer;  // the placement's waiters
};

struct CollectTutorialSignal {};
struct GeneratorTutorialSignal {};
struct ServiceTutorialSignal {};
struct DoorTutorialSignal {};
struct MoneyTutorialSignal {};
struct CraftTutorialSignal {};
struct StartTutorialSignal {};
struct WaitTutorialSignal {};

struct UnlockOfficerSignal {
    Ref<::soiree::Collector> Collector;  // the placement just built
};

struct ClearGarbageOnSeatSignal {
    Ref<GameObject> Garbage;  // the garbage item picked up
};

struct OfficerAwakeGarbageSignal {
    Ref<::soiree::Seat> Seat;
    Ref<OfficerType4> Officer;
    Ref<GameObject> Garbage;
};

struct UpgradeSignal {
    // The table entry of the level just left (its cost is the price paid); empty when a room
    // purchase raised the drinks level. Listeners re-read the table by the new level.
    std::optional<UpgradeConfigs::UpgradeItem> UpgradeItem;
    UpgradeTypes UpgradeType = UpgradeTypes::None;
};

struct OpenUpgradePanelSignal {};
struct CloseUpgradePanelSignal {};
struct UpgradeTutorialSignal {};

}  // namespace soiree
