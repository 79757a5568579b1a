/*
 * Sells a building bit by bit while the player stands in the trigger. Entering arms the drain, and
 * each stay callback runs Pay, which paces the sound, the flying money and the payments.
 * OnMoneyTick announces each payment with PayMoneySignal and stores what is left; when nothing is
 * left, Build shows the building, tells the parent components, and the object switches itself off.
 * Construct must run before Awake, which reads the store.
 */
#include "economy/builder.h"

#include "cap_station/queue_collector.h"
#include "economy/money_converter.h"
#include "frame/signals.h"
#include "platform/analytics.h"
#include "platform/authoring.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "player/player.h"
#include "production/generator.h"
#include "production/generator_pizza.h"
#include "venue/collector.h"

namespace soiree {
namespace {

// Flying money: it starts this high above the avatar and lands at floor height near its feet,
// within this reach on x and z, spinning by up to this many degrees about each axis.
constexpr float kMoneyRise = 0.5f;
constexpr float kMoneyScatter = 1.0f;
constexpr float kMoneySpinDegrees = 90.0f;
constexpr float kMoneyJumpPower = 2.0f;
constexpr float kMoneyFlightSeconds = 1.0f;
// The shrink runs from 0.9 to 1.1 seconds, so it outlasts the one-second flight by 0.1 seconds.
constexpr float kMoneyShrinkAt = 0.9f;
constexpr float kMoneyShrinkSeconds = 0.2f;
constexpr float kMoneyShrunkScale = 0.00000001f;

}  // namespace

void Builder::Construct(SignalBus& signalBus, GameManager& gameManager, KeyValueStore& store,
                        Container& container) {
    _signalBus = &signalBus;
    _gameManager = &gameManager;
    _store = &store;
    _container = &container;
}

void Builder::Awake() {
    _moneyKeyBuilder = gameObject().InstanceKey();
    _player = scene().FindObjectOfType<Player>(true);
    _generator = gameObject().GetComponentInParent<Generator>(true);
    _generatorPizza = gameObject().GetComponentInParent<GeneratorPizza>(true);
    _collector = gameObject().GetComponentInParent<Collector>(true);
    _queueCollector = gameObject().GetComponentInParent<QueueCollector>(true);
    if (!text)
        Log::Error(gameObject().Path() + ": Builder.text: no price label is set; the price is not shown");
    if (!money.build)
        Log::Error(gameObject().Path() + ": Builder.money: no money template is set; no money flies");
    // What is left to pay lies between nothing and the whole price.
    buildMoneyCost = RestoreStoredInt(*_store, _moneyKeyBuilder, buildMoneyCost, 0, buildMoneyCost,
                                      gameObject().Path() + ": Builder");
    // From here on buildMoneyCost is what is left to pay, no longer the authored price.
    UpdateText();
}

void Builder::Start() {
    if (building)
        building->SetActive(false);
}

void Builder::OnTriggerEnter(Collider& other) {
    if (!_isTrig && other.gameObject().GetComponent<Player>() != nullptr)
        _isTrig = true;
}

void Builder::OnTriggerStay(Collider& other) {
    if (!_isTrig || other.gameObject().GetComponent<Player>() == nullptr)
        return;
    Pay();
}

// Any collider leaving ends the drain, the avatar's or not: it starts again when the avatar
// enters anew.
void Builder::OnTriggerExit(Collider&) {
    _isTrig = false;
    _timer = kTimerAfterExit;
}

// Large prices drain quickly and slow down near the end: 1000 pays 12 and leaves 988, which then
// pays 8. For a price of at least 1 the step never exceeds it, since steps of 2 or more need 50 or
// more left, so the price lands exactly on 0.
int32_t Builder::PaymentStep(int32_t remainingPrice) {
    if (remainingPrice < 50)
        return 1;
    if (remainingPrice < 100)
        return 2;
    if (remainingPrice < 500)
        return 4;
    if (remainingPrice < 1000)
        return 8;
    if (remainingPrice < 2500)
        return 12;
    return 15;
}

// The three counters count calls, not seconds, so the pace follows the trigger's stay callbacks.
// OnTriggerStay does not wait for the returned Routine, so further calls may run while one is
// paused in a burst.
Routine Builder::Pay() {
    _timer += 1;
    _delta += 1;
    _timer2 += 1;
    if (_timer > kSoundCadence && Wallet() >= 1) {
        _timer = 0;
        Haptics::Selection();
        if (CollectSound)
            CollectSound->Play();
    }
    // A burst flies when the wallet is low or the price is nearly paid; otherwise single items fly
    // at their own cadence. With an empty wallet neither happens.
    if (_timer2 >= kBurstFrom && Wallet() >= 1 &&
        (Wallet() < kBurstBelowWallet || buildMoneyCost <= kBurstAtPrice)) {
        for (int32_t item = 0; item < kBurstItems; ++item) {
            // Reset for every item, not once, because other calls keep counting during the delays
            // and could otherwise start another burst.
            _timer2 = 0;
            SpawnFlyingMoney();
            co_await Delay(kBurstDelayMs);
        }
    } else if (_timer2 > kSingleCadence && Wallet() >= 1) {
        _timer2 = 0;
        SpawnFlyingMoney();
    }
    // Pays on every second call: from 0 the first call leaves 1, the second reaches 2, pays and
    // resets. A call that flew a burst gets here only after its last delay.
    if (_delta > 1) {
        _delta = 0;
        OnMoneyTick(PaymentStep(buildMoneyCost));
    }
}

// Purely for show: no amount changes here, as payments go through OnMoneyTick. An avatar at x = 3
// drops its money somewhere between x = 2 and x = 4, at height 0.
void Builder::SpawnFlyingMoney() {
    if (!_player || !money.build)
        return;
    const Vector3 from = _player->transform().position();
    GameObject& item = _container->Instantiate(scene(), money, from + math::kUp * kMoneyRise,
                                               transform().rotation(), nullptr);
    const Vector3 landing(from.x + RandomRange(-kMoneyScatter, kMoneyScatter), 0.0f,
                          from.z + RandomRange(-kMoneyScatter, kMoneyScatter));
    const Vector3 spin(RandomRange(-kMoneySpinDegrees, kMoneySpinDegrees),
                       RandomRange(-kMoneySpinDegrees, kMoneySpinDegrees),
                       RandomRange(-kMoneySpinDegrees, kMoneySpinDegrees));
    Transform& flying = item.transform();
    // The callback captures this Ref instead of a plain reference so that it can test whether the
    // clone still exists before destroying it.
    Ref<GameObject> clone(item);
    tween::NewChain(item)
        .Insert(0.0f, tween::Jump(flying, landing, kMoneyJumpPower, 1, kMoneyFlightSeconds))
        .Insert(kMoneyShrinkAt, tween::Scale(flying, kMoneyShrunkScale, kMoneyShrinkSeconds))
        .Insert(0.0f, tween::RotateBy(flying, spin, kMoneyFlightSeconds, RotateMode::ShortestPath))
        .AppendCallback([clone] {
            if (clone)
                clone->scene().Destroy(*clone);
        });
}

void Builder::OnMoneyTick(int32_t cost) {
    // A Pay call paused in a burst can resume after the last payment; this keeps it from charging
    // or building again.
    if (_isBuilded)
        return;
    // A wallet smaller than the step pays 1 at a time: with 5 coins and a step of 8, this tick
    // takes 1. An empty wallet pays nothing.
    if (Wallet() < cost) {
        if (Wallet() < 1)
            return;
        cost = 1;
    }
    _signalBus->Fire(PayMoneySignal{cost});
    buildMoneyCost -= cost;
    // Stored on every tick, so a price paid in part is picked up again by Awake.
    _store->SetInt(_moneyKeyBuilder, buildMoneyCost);
    UpdateText();
    if (buildMoneyCost <= 0) {
        _isBuilded = true;
        Build();
        gameObject().SetActive(false);
    }
}

// Each parent component is optional, and those found in Awake are marked as built. The collector
// is marked before its signal is fired, so listeners already see it as built.
void Builder::Build() {
    if (building)
        building->SetActive(true);
    if (_collector) {
        _collector->ToggleIsBuilded(true);
        const std::string& name = _collector->gameObject().name();
        Analytics::SendDesignEvent(name, 1.0f);
        Log::Info(name + ": 1 ");
        _signalBus->Fire(UnlockNewCollectorSignal{_collector});
    }
    if (_generator)
        _generator->ToggleIsBuilded(true);
    if (_generatorPizza)
        _generatorPizza->ToggleIsBuilded(true);
    if (_queueCollector) {
        _queueCollector->ToggleIsBuilded(true);
        if (GameObject* panel = _queueCollector->UpgradePanel())
            panel->SetActive(true);
    }
    Haptics::Success();
    if (OpenSound)
        OpenSound->Play();
    if (particleSystem)
        particleSystem->Play();
}

// The price passes through a float, which holds whole numbers exactly up to 16,777,216; beyond
// that the label may be rounded, but the stored price is not.
void Builder::UpdateText() {
    if (text)
        text->SetText(MoneyConverter::MoneyConvertVoid(static_cast<float>(buildMoneyCost)) + kCoinSprite);
}

// ReadComponents looks fields up by these quoted names, so renaming one makes scene files that use
// the old name fail to load.
SOIREE_AUTHORED(Builder, Field("buildMoneyCost", &Builder::buildMoneyCost, Positive),
                Field("building", &Builder::building), Field("text", &Builder::text),
                Field("particleSystem", &Builder::particleSystem), Field("money", &Builder::money),
                Field("CollectSound", &Builder::CollectSound), Field("OpenSound", &Builder::OpenSound),
                Shown("IsTrig", &Builder::IsTrig), Shown("IsBuilded", &Builder::IsBuilded),
                Shown("delta", &Builder::Delta), Shown("timer", &Builder::Timer),
                Shown("timer2", &Builder::Timer2))

}  // namespace soiree
