/*
 * Drives SimGame directly, with the project's content, to check what outlives a restart and when
 * progress reaches the disk. A test calls Start, advances the game by frames or seconds, and works
 * on the running game through shared functions such as PlayerStore, Haptics and RandomRange; Stop
 * ends that game. File-backed tests first write a store marked as past the tutorial and close it
 * before the game opens it.
 */
#include "app/sim/sim_game.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/shared/save_notice.h"
#include "backends/sqlite/sqlite_store.h"
#include "platform/ui.h"
#include "support/tutorial_done.h"

namespace soiree {
namespace {

// A restart in the runner is a fresh launch on the same store: the run's seed again, empty
// records, only the store's values carried over.
TEST(SimGame, RestartStartsCleanOnTheSameStore) {
    GameContentLoadResult content = LoadGameContent(SOIREE_CONTENT_DIR);
    ASSERT_TRUE(content.Ok()) << content.error;
    // A store past the first-run tutorial, whose quit would otherwise wipe it.
    const auto path =
        std::filesystem::temp_directory_path() / ("soiree-simgame-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        std::string error;
        auto store = SqliteStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        store->SetInt(testing_support::TutorialDoneKey(), 1);
        ASSERT_TRUE(store->Save());
    }
    SimGame game(*content.content, path.string(), 3);
    // The draws come from the generator the game seeds, so equal lists mean equal seeding and
    // equal use during the two frames. Eight draws from so wide a range make a chance match very
    // unlikely.
    auto play = [&game] {
        game.Frames(2);
        std::vector<int32_t> draws;
        for (int draw = 0; draw < 8; ++draw) draws.push_back(RandomRange(0, 1000000));
        return draws;
    };
    ASSERT_EQ(game.Start(), "");
    const std::vector<int32_t> first = play();
    // Each of these leaves a trace in the first game: the haptic request and the event must be
    // gone after the restart, while the coins must come back from the store.
    Haptics::MediumImpact();
    Analytics::SendDesignEvent("BeforeRestart", 1.0f);
    PlayerStore().SetInt("Coins", 12);

    game.Stop();
    ASSERT_EQ(game.Start(), "");
    EXPECT_TRUE(Haptics::Requests().empty());
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_EQ(play(), first);
    EXPECT_EQ(game.DumpGame()["coins"], 12);
    // Two frames, not four: only those of the second play count.
    EXPECT_EQ(game.DumpGame()["frame"], 2);
    game.Stop();
    std::filesystem::remove(path);
}

// Gives each test a folder of its own, named by process and test, with a store already past the
// tutorial, and removes it afterwards.
class SimGameStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = LoadGameContent(SOIREE_CONTENT_DIR);
        ASSERT_TRUE(content.Ok()) << content.error;
        folder = std::filesystem::temp_directory_path() /
                 ("soiree-simgame-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = folder / "progress.db";
        // Past the first-run tutorial, during which nothing is saved as play goes on.
        std::string error;
        auto store = SqliteStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        store->SetInt(testing_support::TutorialDoneKey(), 1);
        ASSERT_TRUE(store->Save());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Coins on disk, as another program would read them while the game runs.
    int CoinsOnDisk() const {
        sqlite3* database = nullptr;
        sqlite3_open_v2(path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* query = nullptr;
        // Stays -1 when there is no row or the query fails, so an absent entry is not mistaken for
        // a balance of 0.
        int coins = -1;
        if (sqlite3_prepare_v2(database, "SELECT value FROM entries WHERE key = 'Coins'", -1, &query,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            coins = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
        sqlite3_close(database);
        return coins;
    }

    GameContentLoadResult content;
    std::filesystem::path folder;
    std::filesystem::path path;
};

TEST_F(SimGameStoreTest, ProgressReachesTheFileEveryFewSecondsNotOnlyAtQuit) {
    SimGame game(*content.content, path.string(), 1);
    ASSERT_EQ(game.Start(), "");
    game.Frames(1);
    PlayerStore().SetInt("Coins", 500);
    // Half an interval and then 0.6 of one add up to 1.1, so the save falls due in the second
    // stretch and not in the first.
    game.Seconds(ProgressSaver::kSaveInterval * 0.5);
    EXPECT_NE(CoinsOnDisk(), 500) << "not yet: the interval has not passed";
    game.Seconds(ProgressSaver::kSaveInterval * 0.6);
    // The save hands the coins to the store's worker, which writes them in its own time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // This waits in real time while the game stands still. It ends as soon as the coins appear,
    // and the 30 seconds only bound a run in which they do not.
    while (CoinsOnDisk() != 500 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(CoinsOnDisk(), 500) << "what a kill at this point would keep";
    EXPECT_EQ(game.Stop(), "");
}

TEST_F(SimGameStoreTest, AFailingSaveShowsTheNoticeUntilASaveWorks) {
    SimGame game(*content.content, std::nullopt, 1);
    ASSERT_EQ(game.Start(), "");
    // Without a path the game keeps its store in memory. The cast to a reference throws if the
    // store is of another type, so the test cannot go on with the wrong one.
    auto& store = dynamic_cast<MemoryStore&>(PlayerStore());
    ProgressSaver& saver = game.saver();
    store.SetInt("Coins", 9);
    store.FailSaves("the disk is full");
    // The order matters: the save attempt records its outcome in the saver, and the notice is then
    // drawn from that record.
    saver.SaveNow();
    UpdateSaveNotice(game.scene(), saver);
    GameObject* notice = game.scene().FindByPath(kSaveNoticePath);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_NE(notice->GetComponent<TextLabel>()->text().find("not being saved: the disk is full"),
              std::string::npos);

    store.FailSaves("");
    saver.SaveNow();
    UpdateSaveNotice(game.scene(), saver);
    // The same object is checked again, since a working save hides the notice and does not destroy
    // it.
    EXPECT_FALSE(notice->activeInHierarchy());
}

}  // namespace
}  // namespace soiree
