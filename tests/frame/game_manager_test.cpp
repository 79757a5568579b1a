/*
 * Drives a wallet through signals alone and checks three things together: the balance it stores,
 * the balance it publishes and the number of store writes. The fixture owns the store, scene and
 * bus the wallet works on, and records published balances in updates. The wallet takes its money
 * signals only once a scene frame has run after Initialize, so tests that move money start it
 * first. Further cases check which states ChangeGameState logs as wrong and which subscriptions
 * outlive Dispose.
 */
#include "frame/game_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "content/installers.h"
#include "frame/signals.h"
#include "platform/log.h"
#include "platform/memory_store.h"
#include "platform/tween.h"

namespace soiree {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts store writes so "one write per change" can be checked.
class CountingStore final : public KeyValueStore {
public:
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        return inner.GetInt(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override {
        ++writes;
        inner.SetInt(key, value);
    }
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    bool Save() override { return inner.Save(); }
    std::vector<std::pair<std::string, int32_t>> Entries() const override { return inner.Entries(); }

    // Tests seed balances through inner directly, so their own set-up does not show up in writes.
    MemoryStore inner;
    int writes = 0;
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.AddSystem<TweenSystem>();
        ASSERT_TRUE(scene.Load(nullptr).empty());
        bus.Declare<GameStartSignal>();
        bus.Declare<EarnMoneySignal>();
        bus.Declare<PayMoneySignal>();
        bus.Declare<MoneyUpdateSignal>();
        // Records published balances in order, so comparing the whole vector catches a missing,
        // doubled or wrong publication.
        bus.Subscribe<MoneyUpdateSignal>(
            [this](const MoneyUpdateSignal& update) { updates.push_back(update.MoneyCount); });
    }
    // Starts the wallet and lets its start-up routine finish.
    void StartWallet(int32_t storedCoins) {
        store.inner.SetInt("Coins", storedCoins);
        wallet.Initialize();
        scene.RunFrame(kFrame);
        // Start-up itself publishes and writes the balance once; both records are cleared so a
        // test counts only what it causes.
        updates.clear();
        store.writes = 0;
    }

    // Declared before wallet, as scene and bus are, because wallet is constructed from all three;
    // members are destroyed in reverse order, so they outlive it.
    CountingStore store;
    Scene scene{"MainScene"};
    SignalBus bus;
    GameManager wallet{bus, scene, store};
    std::vector<int32_t> updates;
};

TEST_F(GameManagerTest, PublishesTheStoredBalanceOneFrameAfterStartAndIgnoresMoneyUntilThen) {
    store.inner.SetInt("Coins", 42);
    wallet.Initialize();
    EXPECT_TRUE(updates.empty()) << "nothing happens inside Initialize";
    bus.Fire(EarnMoneySignal{100});  // before the routine ran: no handler yet
    // 142 here would mean that the wallet had subscribed to earnings before its routine ran.
    EXPECT_EQ(wallet.PlayerCoins(), 42);

    scene.RunFrame(kFrame);
    EXPECT_EQ(updates, (std::vector<int32_t>{42}));
    EXPECT_EQ(store.writes, 1) << "the balance is written back unchanged";
    EXPECT_EQ(wallet.gameState(), GameStates::Menu);
}

TEST_F(GameManagerTest, FirstStartWithAnEmptyStorePublishesZero) {
    wallet.Initialize();
    scene.RunFrame(kFrame);
    EXPECT_EQ(updates, (std::vector<int32_t>{0}));
    EXPECT_EQ(wallet.PlayerCoins(), 0);
}

TEST_F(GameManagerTest, EarningsAndPaymentsWriteOnceAndPublishOnce) {
    struct Case {
        int32_t start;
        bool earn;
        int32_t amount;
        int32_t expected;
    };
    const Case cases[] = {
        {20, true, 500, 520},
        {20, false, 5, 15},
        {20, false, 0, 19},  // a payment of 0 takes 1
        {3, false, 10, -7},  // the payers check the balance; the wallet itself has no floor
        {std::numeric_limits<int32_t>::max() - 5, true, 100,
         std::numeric_limits<int32_t>::max()},  // saturates
        {std::numeric_limits<int32_t>::min() + 1, false, 10, std::numeric_limits<int32_t>::min()},
    };
    StartWallet(0);
    for (const Case& c : cases) {
        // The balance is replaced under a running wallet. The second case needs 20 - 5 = 15
        // although the first left 520, so the wallet must work from the stored value at each
        // signal, not from a copy.
        store.inner.SetInt("Coins", c.start);
        updates.clear();
        store.writes = 0;
        if (c.earn) {
            bus.Fire(EarnMoneySignal{c.amount});
        } else {
            bus.Fire(PayMoneySignal{c.amount});
        }
        EXPECT_EQ(wallet.PlayerCoins(), c.expected) << "start " << c.start << " amount " << c.amount;
        EXPECT_EQ(updates, (std::vector<int32_t>{c.expected}));
        EXPECT_EQ(store.writes, 1);
    }
}

TEST_F(GameManagerTest, ChangeGameStateLogsStatesOutsideThePlayedOnes) {
    LogCapture log;
    wallet.ChangeGameState(GameStates::Menu);
    wallet.ChangeGameState(GameStates::Menu);
    EXPECT_TRUE(log.Entries().empty());
    wallet.ChangeGameState(GameStates::None);
    EXPECT_EQ(wallet.gameState(), GameStates::None);
    EXPECT_EQ(log.Count(LogLevel::Error, "Wrong state: None"), 1);
    // 9 has no name to print, so the message falls back to the number; as with None, the state is
    // set despite the error.
    wallet.ChangeGameState(static_cast<GameStates>(9));
    EXPECT_EQ(log.Count(LogLevel::Error, "Wrong state: 9"), 1);
    EXPECT_EQ(wallet.gameState(), static_cast<GameStates>(9));
}

TEST_F(GameManagerTest, DisposeDropsOnlyTheGameStartSubscription) {
    StartWallet(10);
    wallet.Dispose();
    bus.Fire(EarnMoneySignal{5});
    EXPECT_EQ(wallet.PlayerCoins(), 15) << "the wallet handlers stay until the bus goes";
}

}  // namespace
}  // namespace soiree
