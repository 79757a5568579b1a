/*
 * Keeps a money balance in the store and turns earn and pay signals into a write followed by an
 * announcement. Start-up has two stages: Initialize checks the stored balance at once, then a
 * routine waits a frame before setting the menu state, subscribing the handlers and announcing the
 * opening balance. Until that routine has run, the handlers are not registered with the bus.
 */
#include "frame/game_manager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "frame/signals.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace soiree {

namespace {
constexpr int kTweenCapacity = 1000;
constexpr int kTweenChainCapacity = 200;

// The wallet is a 32-bit integer: a sum past its range stops at the bound instead of wrapping.
int32_t Saturate(int64_t value) {
    // Callers add in 64 bits first, so the clamp sees the true sum: 2147483000 + 1000 gives
    // 2147484000, stored as 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

const char* StateName(GameStates state) {
    switch (state) {
        case GameStates::None:
            return "None";
        case GameStates::Menu:
            return "Menu";
        case GameStates::Game:
            return "Game";
        case GameStates::Win:
            return "Win";
        case GameStates::Lost:
            return "Lost";
    }
    // Reached by a value outside the enumeration; the caller then prints its number, so 7 logs
    // "Wrong state: 7".
    return nullptr;
}
}  // namespace

GameManager::GameManager(SignalBus& signalBus, Scene& scene, KeyValueStore& store)
    : _signalBus(signalBus), _scene(scene), _store(store) {}

int32_t GameManager::PlayerCoins() const {
    return _store.GetInt(MoneyKey, 0);
}

void GameManager::SetPlayerCoins(int32_t coins) {
    // Written before the signal fires, so a handler that asks for PlayerCoins already gets the new
    // balance.
    _store.SetInt(MoneyKey, coins);
    _signalBus.Fire(MoneyUpdateSignal{coins});
}

void GameManager::ChangeGameState(GameStates state) {
    if (state == _gameStates)
        return;
    // The state is stored before it is judged, so one reported as wrong still takes effect.
    _gameStates = state;
    if (state == GameStates::Menu || state == GameStates::Game || state == GameStates::Win ||
        state == GameStates::Lost) {
        return;
    }
    const char* name = StateName(state);
    Log::Error(std::string("Wrong state: ") +
               (name != nullptr ? std::string(name) : std::to_string(static_cast<int32_t>(state))));
}

void GameManager::Initialize() {
    // A balance below zero cannot be earned or spent into: it is read as an empty wallet.
    RestoreStoredInt(_store, MoneyKey, 0, 0, std::numeric_limits<int32_t>::max(), "GameManager");
    StartUp(_scene, *this, Watch());
}

Routine GameManager::StartUp(Scene& scene, GameManager& self, LifeWatch selfWatch) {
    co_await NextFrame();
    // The wallet may be destroyed during the wait, so `self` is touched only after the watch
    // confirms it is alive.
    if (IsAlive(selfWatch))
        self.FinishStartUp(scene);
}

void GameManager::FinishStartUp(Scene& scene) {
    ChangeGameState(GameStates::Menu);
    if (TweenSystem* tweens = scene.GetSystem<TweenSystem>())
        tweens->SetCapacity(kTweenCapacity, kTweenChainCapacity);
    _signalBus.Subscribe<GameStartSignal>(*this, &GameManager::OnGameStart);
    _subscribed = true;
    _signalBus.Subscribe<EarnMoneySignal>(*this, &GameManager::OnEarnMoney);
    _signalBus.Subscribe<PayMoneySignal>(*this, &GameManager::OnPaymoney);
    // Rewrites the balance unchanged, purely to announce it to listeners at start-up.
    SetPlayerCoins(PlayerCoins());
}

void GameManager::Dispose() {
    if (_subscribed)
        _signalBus.Unsubscribe<GameStartSignal>(*this, &GameManager::OnGameStart);
}

void GameManager::OnGameStart() {}

void GameManager::OnEarnMoney(const EarnMoneySignal& signal) {
    SetPlayerCoins(Saturate(static_cast<int64_t>(PlayerCoins()) + signal.MoneyCount));
}

void GameManager::OnPaymoney(const PayMoneySignal& signal) {
    // With a balance of 10, a payment of 0 leaves 9.
    const int32_t amount = signal.Money == 0 ? 1 : signal.Money;
    SetPlayerCoins(Saturate(static_cast<int64_t>(PlayerCoins()) - amount));
}

}  // namespace soiree
