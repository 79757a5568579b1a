#pragma once
// A paid construction site: a trigger volume inside a bar, a pizza counter, a placement or the
// cap station that is not built yet. While the avatar stands in it and the wallet holds money, every second
// stay notification takes one payment step off the remaining price, money flies off the avatar as decoration
// and a world-space label counts the price down. At 0 the site builds its owner and switches itself off.
//
// The remaining price is stored under the site's own instance key after every step, so a partly
// paid site keeps its progress across restarts; on wake the site only restores and shows it, it
// never completes by itself. The owner (found on the site's object or an ancestor) hides a
// finished site at start from its own built flag.
//
// Each stay notification starts one payment routine; a routine in a burst of flying money stays
// suspended for three short delays, so several may be in flight, sharing the counters as they
// find them.
#include <cstdint>
#include <string>

#include "frame/game_manager.h"
#include "platform/audio.h"
#include "platform/container.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace soiree {

class Collector;
class Generator;
class GeneratorPizza;
class Player;
class QueueCollector;

class Builder : public Component {
public:
    // Stay notifications after an exit (and at the start) before the first cadence sound: 25 is
    // past the cadence, so stepping in with money is heard at once.
    static constexpr int32_t kTimerAfterExit = 25;
    // The cadence sound plays when its counter passes this, so every 18th notification.
    static constexpr int32_t kSoundCadence = 17;
    // Flying money: a burst of three once the counter reaches kBurstFrom while the wallet holds
    // less than kBurstBelowWallet or the price is at most kBurstAtPrice; else one item when the
    // counter passes kSingleCadence.
    static constexpr int32_t kBurstFrom = 6;
    static constexpr int32_t kBurstBelowWallet = 10;
    static constexpr int32_t kBurstAtPrice = 14;
    static constexpr int32_t kBurstItems = 3;
    static constexpr int kBurstDelayMs = 5;
    static constexpr int32_t kSingleCadence = 7;
    // The label's inline sprite: the coin.
    static constexpr const char* kCoinSprite = "<sprite=0>";

    // Authored.
    int32_t buildMoneyCost = 30;         // the price; replaced on wake by the stored remaining price
    Ref<GameObject> building;            // the finished building, shown when the site completes
    Ref<TextLabel> text;                 // the remaining price, in the world
    Ref<ParticleEffect> particleSystem;  // played on completion
    Template money;                      // the flying money item
    Ref<AudioSource> CollectSound;       // the payment cadence
    Ref<AudioSource> OpenSound;          // played on completion

    void Construct(SignalBus& signalBus, GameManager& gameManager, KeyValueStore& store,
                   Container& container);
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // The payment step for a remaining price: larger prices drain in larger steps, each below the
    // lower bound of its band, so a positive price counts down to exactly 0.
    static int32_t PaymentStep(int32_t remainingPrice);

    // One payment step of `cost`, shrunk to 1 when the wallet holds less but not nothing. Stores
    // the new remaining price; at 0 or below builds the owner and deactivates the site's object.
    void OnMoneyTick(int32_t cost);
    // Completes the site: shows the building and builds the owner.
    void Build();
    // Writes the remaining price in the short money format, followed by the coin.
    void UpdateText();

    bool IsTrig() const { return _isTrig; }
    bool IsBuilded() const { return _isBuilded; }
    int32_t Delta() const { return _delta; }
    int32_t Timer() const { return _timer; }
    int32_t Timer2() const { return _timer2; }
    const std::string& MoneyKey() const { return _moneyKeyBuilder; }

private:
    Routine Pay();
    void SpawnFlyingMoney();
    int32_t Wallet() const { return _gameManager->PlayerCoins(); }

    SignalBus* _signalBus = nullptr;
    GameManager* _gameManager = nullptr;
    KeyValueStore* _store = nullptr;
    Container* _container = nullptr;
    Ref<Generator> _generator;
    Ref<GeneratorPizza> _generatorPizza;
    Ref<Collector> _collector;
    Ref<QueueCollector> _queueCollector;
    Ref<Player> _player;
    bool _isTrig = false;
    bool _isBuilded = false;
    int32_t _delta = 0;
    std::string _moneyKeyBuilder;
    int32_t _timer = kTimerAfterExit;
    int32_t _timer2 = 0;
};

}  // namespace soiree
