#pragma once
// The wallet and game-state service of the main scene. The player's money lives in the game's
// store under "Coins" and is read afresh on every access; it changes only through EarnMoneySignal and
// PayMoneySignal, and every change is announced with MoneyUpdateSignal.
#include <cstdint>

#include "frame/game_states.h"
#include "platform/lifetime.h"
#include "platform/routines.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"
#include "platform/store.h"

namespace soiree {

struct EarnMoneySignal;
struct PayMoneySignal;
struct GameStartSignal;

class GameManager {
public:
    static constexpr const char* MoneyKey = "Coins";

    // The scene supplies the clock of the start-up routine and the tween capacity setting; the
    // store keeps the balance. All three must outlive the wallet.
    GameManager(SignalBus& signalBus, Scene& scene, KeyValueStore& store);

    int32_t PlayerCoins() const;
    void ChangeGameState(GameStates state);
    GameStates gameState() const { return _gameStates; }

    // Container roles.
    void Initialize();
    void Dispose();

    LifeWatch Watch() const { return _life.Watch(); }

private:
    // Runs on the scene's clock; stops if the wallet is gone by the time it resumes.
    static Routine StartUp(Scene& scene, GameManager& self, LifeWatch selfWatch);
    void FinishStartUp(Scene& scene);
    void SetPlayerCoins(int32_t coins);
    void OnGameStart();
    void OnEarnMoney(const EarnMoneySignal& signal);
    void OnPaymoney(const PayMoneySignal& signal);

    SignalBus& _signalBus;
    Scene& _scene;
    KeyValueStore& _store;
    GameStates _gameStates = GameStates::None;
    bool _subscribed = false;  // the start-up routine has run; a scene closed sooner has nothing to drop
    Lifetime _life;
};

}  // namespace soiree
