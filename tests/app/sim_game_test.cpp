#include "app/sim/sim_game.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "backends/sqlite/sqlite_store.h"
#include "support/tutorial_done.h"

namespace soiree {
namespace {

// A restart in the runner is a fresh launch on the same store: the run's seed again, empty
// records, only the store's values carried over.
TEST(SimGame, RestartStartsCleanOnTheSameStore) {
    GameContentLoadResult content = LoadGameContent(SOIREE_CONTENT_DIR);
    ASSERT_TRUE(content.Ok()) << content.error;
    // A store past the first-run tutorial, whose quit would otherwise wipe it.
    const auto path = std::filesystem::temp_directory_path() / ("soiree-simgame-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        std::string error;
        auto store = SqliteStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        store->SetInt(testing_support::TutorialDoneKey(), 1);
        ASSERT_TRUE(store->Save());
    }
    SimGame game(*content.content, path.string(), 3);
    auto play = [&game] {
        game.Frames(2);
        std::vector<int32_t> draws;
        for (int draw = 0; draw < 8; ++draw) draws.push_back(RandomRange(0, 1000000));
        return draws;
    };
    ASSERT_EQ(game.Start(), "");
    const std::vector<int32_t> first = play();
    Haptics::MediumImpact();
    Analytics::SendDesignEvent("BeforeRestart", 1.0f);
    PlayerStore().SetInt("Coins", 12);

    game.Stop();
    ASSERT_EQ(game.Start(), "");
    EXPECT_TRUE(Haptics::Requests().empty());
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_EQ(play(), first);
    EXPECT_EQ(game.DumpGame()["coins"], 12);
    EXPECT_EQ(game.DumpGame()["frame"], 2);
    game.Stop();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace soiree
