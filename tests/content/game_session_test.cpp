/*
 * Boots whole headless game sessions from the content folder and checks that one session passes
 * nothing on to the next except the store. The fixture loads the content before each test and
 * lends the same content and memory store to every boot. Play then uses the global random,
 * haptics, analytics and log calls, so a second session can be compared with the first.
 */
#include "content/game_session.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/shared/headless_systems.h"
#include "platform/memory_store.h"

namespace soiree {
namespace {

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        content = std::move(*loaded.content);
    }
    std::unique_ptr<GameSession> Boot(uint64_t seed) {
        std::string error;
        auto session =
            GameSession::Boot(content, {.store = &store, .seed = seed}, InstallHeadlessSystems, error);
        // An ASSERT cannot be used in a function that returns a value, so callers must check the
        // returned pointer before using it.
        EXPECT_TRUE(session) << error;
        return session;
    }

    // Content and store belong to the fixture and so outlive the sessions, which are locals of the
    // test bodies.
    GameContent content;
    MemoryStore store;
};

// What one game leaves behind: its first draws, then one of everything it records.
struct GamePlayed {
    std::vector<int32_t> draws;
    size_t hapticsSeen;
    size_t eventsSeen;
};

GamePlayed Play(GameSession& session) {
    // Both counts are taken before the frame and before Play's own records, so they show only what
    // was already there.
    GamePlayed played{{}, Haptics::Requests().size(), Analytics::Events().size()};
    session.RunFrame(1.0f / 60.0f);
    for (int draw = 0; draw < 8; ++draw) played.draws.push_back(RandomRange(0, 1000000));
    Haptics::Success();
    Analytics::SendDesignEvent("Played", 1.0f);
    Log::WarningOnce("played", "warned once per game");
    return played;
}

TEST_F(GameSessionTest, SessionsBootedOneAfterTheOtherStartAlike) {
    LogCapture log;
    GamePlayed first;
    {
        auto session = Boot(7);
        ASSERT_TRUE(session);
        first = Play(*session);
        session->Quit();
    }
    auto second = Boot(7);
    ASSERT_TRUE(second);
    const GamePlayed again = Play(*second);
    EXPECT_EQ(again.draws, first.draws) << "the same seed draws the same numbers";
    EXPECT_EQ(again.hapticsSeen, 0u);
    EXPECT_EQ(again.eventsSeen, 0u);
    // The capture spans both sessions: two warnings mean the second one did not inherit the first
    // one's memory of having warned.
    EXPECT_EQ(log.Count(LogLevel::Warning, "warned once per game"), 2);
    // The second session has not quit yet, so the single save is the first one's.
    EXPECT_EQ(store.saveCount(), 1) << "quitting saved the store that was handed in, once, through its saver";

    auto other = Boot(8);
    ASSERT_TRUE(other);
    EXPECT_NE(Play(*other).draws, first.draws);
}

TEST_F(GameSessionTest, BindsItsRuntimeAndTheGivenStoreInTheContainer) {
    auto session = Boot(1);
    ASSERT_TRUE(session);
    Container& container = session->container();
    EXPECT_EQ(container.TryResolve<KeyValueStore>(), &store);
    EXPECT_EQ(&PlayerStore(), &store);
    GameRuntime& runtime = session->runtime();
    EXPECT_EQ(&CurrentRuntime(), &runtime);
    EXPECT_EQ(container.TryResolve<GameRuntime>(), &runtime);
    EXPECT_EQ(container.TryResolve<RandomEngine>(), &runtime.random());
    EXPECT_EQ(container.TryResolve<HapticsService>(), &runtime.haptics());
    EXPECT_EQ(container.TryResolve<AnalyticsRecord>(), &runtime.analytics());
    EXPECT_EQ(container.TryResolve<LogSinks>(), &runtime.log());
}

TEST_F(GameSessionTest, ABootWithoutAStoreIsRefused) {
    std::string error;
    EXPECT_EQ(GameSession::Boot(content, {.seed = 1}, InstallHeadlessSystems, error), nullptr);
    EXPECT_NE(error.find("no store"), std::string::npos) << error;
}

}  // namespace
}  // namespace soiree
