#pragma once
// The cap station: a second counter with its own queue. Once built, the guest flow director sends
// every fifth guest here with a seat already reserved; when the avatar (standing still) or the cap
// attendant has served long enough at the service zone, the station puts a cap from its shelves on
// the first guest's head, lays a small money pile for it and sends the guest on to its seat. A cap
// comes back when its guest leaves the house. The station sells five shelf stages of four caps
// each; a stage bought shows its caps, the next one shows as an empty shelf with its price.
//
// The built flag is stored under the station's instance key, the number of stages bought under
// the same key followed by "1".
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/container.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace soiree {

class Camera;
class Cap;
class GameManager;
class MoneyCounter;
class PlayerSettings;
class Resource;
class Seat;
class Stickman;
class StickmanQueuePoint;
class UpgradeConfigs;
struct CapReturnSignal;

class QueueCollector : public Component {
public:
    // Shelf stages for sale, and the caps each one adds.
    static constexpr int32_t kStages = 5;
    static constexpr size_t kCapsPerStage = 4;
    // The money pile: items fill this many spots in turn and stack in layers of this height.
    static constexpr size_t kPileSlots = 8;
    static constexpr float kPileLayerHeight = 0.1f;
    // A served guest leaves one money item per this much of the cap value (rounded up).
    static constexpr float kItemsPerCapValue = 0.5f;

    // Authored.
    Template resource;                        // a money item of the pile
    Ref<GameObject> view;                     // the built station's looks
    Ref<GameObject> openObject;               // shown while not built (holds the construction site)
    std::vector<Ref<GameObject>> upgrades;    // the shelf stages; a stage's first child holds its caps
    std::vector<Ref<Button>> upgradeButtons;  // one per stage; a button's parent is its panel
    std::vector<int32_t> upgradesCost;        // the price of each stage
    Ref<Transform> officer3Trans;             // the cap attendant's post
    Template sprite;                          // the money icon that flies to the money counter
    Ref<GameObject> upgradePanel;             // the purchase panels, shown once the station is built
    Ref<AudioSource> MoneyTakeSound;
    Ref<ParticleEffect> layOutFx;   // played over the pile when a capped guest's money is laid out
    Ref<ParticleEffect> collectFx;  // played over the pile when it is collected
    Ref<AudioSource> UIClickSound;

    void Construct(const PlayerSettings& playerSettings, SignalBus& signalBus, GameManager& gameManager,
                   const UpgradeConfigs& upgradeConfigs, KeyValueStore& store, Container& container);
    void Awake() override;
    void Update() override;

    // Marks the station built and stores it; the construction site shows the built station and
    // then the purchase panel.
    void ToggleIsBuilded(bool toggle);
    // Takes a guest into the station's queue; `seat` is reserved for it until it has its cap.
    void AddStickmanToQueue(Seat& seat, Stickman& stickman);
    // Puts the next ready cap on the first queued guest, lays its money and sends it to its seat.
    // Does nothing without a ready cap or a queued guest.
    Routine QueueGo();
    // Credits the wallet with the whole pile at once, then flies the items to the money counter.
    Routine CollectResources();
    // Lays one served guest's money on the pile: ceil(cap value / 2) items.
    void CreateResource();
    void DeleteResource(Resource& res);

    bool IsBuilded() const { return _isBuilded; }
    void SetIsBuilded(bool built) { _isBuilded = built; }
    const std::vector<Ref<Cap>>& AvailableCaps() const { return _availableCaps; }
    const std::deque<Ref<Stickman>>& StickmansQueue() const { return _stickmansQueue; }
    const std::vector<Ref<StickmanQueuePoint>>& QueuePoints() const { return _queuePoints; }
    const std::vector<Ref<Button>>& UpgradeButtons() const { return upgradeButtons; }
    int32_t UpgradeLevel() const { return _upgradeLevel; }
    GameObject* UpgradePanel() const { return upgradePanel.Get(); }
    Transform* Officer3Trans() const { return officer3Trans.Get(); }
    const std::vector<Ref<Cap>>& Caps() const { return _caps; }
    const std::vector<Ref<Resource>>& Resources() const { return _resources; }
    const std::string& BuildKey() const { return _issBuilded; }
    // The panel (the button's parent) of the next stage's purchase button; null after the last.
    GameObject* NextStagePanel() const;

private:
    void Purchase();
    // Shows stage `index` with its caps shown or hidden, and makes it the current CapParent.
    void ShowStage(int32_t index, bool caps);
    void WritePrice(int32_t stage);
    int32_t StoredLevel() const;
    void AddMaxCaps();
    void AddAvailableCaps();
    void OnCapReturn(const CapReturnSignal& signal);
    void Fly(Resource& item);
    void ReportBadContent() const;

    SignalBus* _signalBus = nullptr;
    GameManager* _gameManager = nullptr;
    const UpgradeConfigs* _upgradeConfigs = nullptr;
    KeyValueStore* _store = nullptr;
    Container* _container = nullptr;
    std::vector<Transform*> _spawnPositions;
    std::vector<Ref<Cap>> _maxCaps;
    Ref<MoneyCounter> _moneyCounter;
    Ref<Camera> _camera;
    std::string _issBuilded;
    std::string _queueCollectorUpgradeLevel;
    std::vector<Ref<Cap>> _caps;
    std::vector<Ref<GameObject>> tempL;  // spent items and flown icons awaiting destruction
    std::vector<Ref<Resource>> _resources;
    bool _isBuilded = false;
    std::vector<Ref<Cap>> _availableCaps;
    std::deque<Ref<Stickman>> _stickmansQueue;
    std::vector<Ref<StickmanQueuePoint>> _queuePoints;
    int32_t _upgradeLevel = 0;
    Ref<GameObject> CapParent;  // the stage whose caps are being shown or hidden
};

}  // namespace soiree
