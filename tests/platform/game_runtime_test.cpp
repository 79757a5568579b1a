/*
 * Pins down what belongs to one game runtime and what happens when runtimes nest or end out of
 * order. Static facades for the store, haptics, analytics and log act on the newest live runtime,
 * so constructing one inside a scope redirects them and its destruction hands them back. Random
 * draws, recorded requests and warn-once memory are therefore checked across such scopes. Log
 * captures and tween handles refer to a runtime without keeping it alive, and the tests end the
 * runtime first to cover that.
 */
#include "platform/game_runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/debug_assert.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace soiree {
namespace {

// Draws through the current runtime and so advances its sequence; DrawsOf uses the same range on a
// private engine, which makes the two comparable.
std::vector<int32_t> Draws(int count) {
    std::vector<int32_t> values;
    for (int index = 0; index < count; ++index) values.push_back(RandomRange(0, 1 << 30));
    return values;
}

std::vector<int32_t> DrawsOf(uint64_t seed, int count) {
    RandomEngine engine(seed);
    std::vector<int32_t> values;
    for (int index = 0; index < count; ++index) values.push_back(engine.Range(0, 1 << 30));
    return values;
}

TEST(GameRuntime, FacadesReachTheNewestRuntimeAndTheOneBeforeOnceItEnds) {
    MemoryStore outerStore;
    MemoryStore innerStore;
    GameRuntime outer({.store = &outerStore, .seed = 5});
    Haptics::Selection();
    Analytics::SendDesignEvent("outer", 1.0f);
    const std::vector<int32_t> outerFirst = Draws(3);
    {
        GameRuntime inner({.store = &innerStore, .seed = 5});
        EXPECT_EQ(&CurrentRuntime(), &inner);
        PlayerStore().SetInt("Coins", 9);
        EXPECT_EQ(Draws(3), outerFirst) << "a new game starts its own sequence from its seed";
        EXPECT_TRUE(Haptics::Requests().empty());
        EXPECT_TRUE(Analytics::Events().empty());
        Haptics::Success();
        Analytics::SendDesignEvent("inner", 2.0f);
        ASSERT_EQ(inner.haptics().Requests().size(), 1u);
        ASSERT_EQ(inner.analytics().Events().size(), 1u);
        EXPECT_EQ(inner.analytics().Events()[0].name, "inner");
    }
    EXPECT_EQ(&CurrentRuntime(), &outer);
    EXPECT_EQ(innerStore.GetInt("Coins"), 9);
    EXPECT_FALSE(outerStore.HasKey("Coins"));
    ASSERT_EQ(Haptics::Requests().size(), 1u);
    EXPECT_EQ(Haptics::Requests()[0].pulse, HapticPulse::Selection);
    ASSERT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Analytics::Events()[0].name, "outer");
    // Six draws from seed 5 give the outer game's whole sequence: it used the first three before
    // the inner game began, so entries 3 to 5 must come next. Had the inner draws used up the
    // outer sequence, these would be entries 6 to 8.
    const std::vector<int32_t> expected = DrawsOf(5, 6);
    EXPECT_EQ(Draws(3), std::vector<int32_t>(expected.begin() + 3, expected.end()))
        << "the outer game's sequence goes on where it stood";
}

TEST(GameRuntime, ARuntimeThatEndsEarlyIsTakenOutOfTheOrder) {
    // Whatever runtime was in force before the test is remembered, since ending both games must
    // fall back to it.
    GameRuntime& before = CurrentRuntime();
    LogCapture log;
    auto older = std::make_unique<GameRuntime>(GameRuntimeDef{});
    auto newer = std::make_unique<GameRuntime>(GameRuntimeDef{});
    // Ends the older game while the newer one is live. It has to be unlinked from the middle of
    // the order, or later lookups and log lines would reach a destroyed runtime.
    older.reset();
    EXPECT_EQ(&CurrentRuntime(), newer.get());
    Log::Error("from the newer game");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "from the newer game"))
        << "lines go past the ended runtime to the capture around both";
    {
        GameRuntime newest{GameRuntimeDef{}};
        EXPECT_EQ(&CurrentRuntime(), &newest);
    }
    EXPECT_EQ(&CurrentRuntime(), newer.get());
    newer.reset();
    EXPECT_EQ(&CurrentRuntime(), &before) << "not the runtime that ended first";
}

TEST(GameRuntime, WarnOnceMemoryBelongsToOneGame) {
    LogCapture log;
    for (int game = 0; game < 2; ++game) {
        GameRuntime runtime{GameRuntimeDef{}};
        Log::WarningOnce("key", "warned");
        Log::WarningOnce("key", "warned");
        Log::WarningOnce("other key", "warned");
    }
    // Each game warns once for the first key and once for the other, giving 2 x 2 = 4; memory
    // shared between the games would give 2.
    EXPECT_EQ(log.Count(LogLevel::Warning, "warned"), 4) << "once per key in each game";
}

TEST(GameRuntime, CapturesHearTheGameTheyWereMadeInAndLetGoWhenItEnds) {
    LogCapture around;
    std::optional<GameRuntime> game;
    game.emplace(GameRuntimeDef{});
    // Made while the game is live, so this capture is tied to it and stops hearing lines once the
    // game ends, whereas the outer capture was made before.
    auto inside = std::make_unique<LogCapture>();
    Log::Info("during the game");
    game.reset();
    Log::Info("after the game");
    EXPECT_EQ(inside->Count(LogLevel::Info, "during the game"), 1);
    EXPECT_EQ(inside->Count(LogLevel::Info, "after the game"), 0);
    EXPECT_EQ(around.Count(LogLevel::Info, "after the game"), 1);
    EXPECT_EQ(around.Count(LogLevel::Info, "during the game"), 0) << "the innermost capture takes the line";
    inside.reset();
}

TEST(GameRuntime, HapticsRecordEveryRequestAndPlayOnlyDeliveredOnes) {
    std::vector<HapticPulse> played;
    GameRuntime runtime({.hapticDevice = [&played](HapticPulse pulse) { played.push_back(pulse); }});
    EXPECT_TRUE(Haptics::IsEnabled());
    Haptics::Selection();
    // Switching off stops delivery but not recording: the middle request stays in the list with
    // delivered false and never reaches the device.
    Haptics::SetEnabled(false);
    Haptics::MediumImpact();
    Haptics::SetEnabled(true);
    Haptics::Success();
    const std::vector<HapticRequest>& requests = Haptics::Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].pulse, HapticPulse::Selection);
    EXPECT_TRUE(requests[0].delivered);
    EXPECT_EQ(requests[1].pulse, HapticPulse::MediumImpact);
    EXPECT_FALSE(requests[1].delivered);
    EXPECT_TRUE(requests[2].delivered);
    EXPECT_EQ(played, (std::vector<HapticPulse>{HapticPulse::Selection, HapticPulse::Success}));
    {
        GameRuntime next{GameRuntimeDef{}};
        EXPECT_TRUE(Haptics::IsEnabled()) << "a new game starts with haptics on";
        Haptics::Success();
    }
    EXPECT_EQ(played.size(), 2u) << "the next game's pulses reach only its own device";
}

TEST(GameRuntime, AnalyticsEventsAreRecordedAndLogged) {
    GameRuntime runtime{GameRuntimeDef{}};
    LogCapture log;
    Analytics::SendDesignEvent("Upgrade:Speed", 3.0f);
    ASSERT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(Analytics::Events()[0].name, "Upgrade:Speed");
    EXPECT_EQ(Analytics::Events()[0].value, 3.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "analytics: Upgrade:Speed 3"));
}

TEST(GameRuntime, UsingAStoreInARuntimeWithoutOneIsReportedAndLosesNothingSilently) {
    std::vector<std::string> failures;
    // The missing store is reported through the assert handler, which must be replaced first so
    // that the message is collected.
    ScopedAssertHandler handler([&](std::string_view message) { failures.emplace_back(message); });
    LogCapture log;
    GameRuntime runtime{GameRuntimeDef{}};
    EXPECT_FALSE(HasPlayerStore());
    PlayerStore().SetInt("Coins", 3);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("no store"), std::string::npos) << failures[0];
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayerStore()"));
}

TEST(GameRuntime, TweenHandlesFindOnlyTheirOwnGamesPools) {
    auto game = std::make_unique<GameRuntime>(GameRuntimeDef{});
    Scene scene("Test");
    scene.AddSystem<TweenSystem>();
    GameObject& item = scene.CreateObject("Item");
    ASSERT_EQ(scene.Load(nullptr), "");
    Tween move = tween::MoveLocalX(item.transform(), 1.0f, 1.0f);
    EXPECT_TRUE(move.IsActive());
    // The scene outlives the game here. The handle finds its tween through the game's pools, so it
    // goes inactive and has nothing left to kill, while the system in the scene keeps moving the
    // item.
    game.reset();
    EXPECT_FALSE(move.IsActive()) << "the pools left with their game";
    move.Kill();
    scene.RunFrame(0.5f);
    EXPECT_GT(item.transform().localPosition().x, 0.0f) << "the scene's own system still plays it";
}

}  // namespace
}  // namespace soiree
