// The whole guest loop driven by a script, on a store where the tutorial is done and Sofa1 is
// built and Bar1 too: the avatar lets guests in, fetches drinks at the bar, puts
// them on the sofa's table, the guests drink, pay at the exit and leave, and the avatar collects
// the money.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "backends/sqlite/sqlite_store.h"
#include "e2e/sim_script.h"
#include "platform/text_hash.h"
#include "support/tutorial_done.h"

namespace soiree::e2e {
namespace {

class LoopStore {
public:
    LoopStore()
        : _path(std::filesystem::temp_directory_path() /
                ("soiree-loop-" + std::to_string(::getpid()) + ".db")) {
        std::filesystem::remove(_path);
        std::string error;
        auto store = SqliteStore::Open(_path, error);
        store->SetInt(testing_support::TutorialDoneKey(), 1);
        store->SetInt(std::to_string(TextHash("MainRoom/Sofa1")), 1);
        store->SetInt(std::to_string(TextHash("MainRoom/Bar1")), 1);
        store->Save();
    }
    ~LoopStore() { std::filesystem::remove(_path); }
    std::vector<std::string> Args() const { return {"--store", _path.string()}; }

private:
    std::filesystem::path _path;
};

const nlohmann::json& Flow(const nlohmann::json& dump) {
    return dump["components"]["HouseManager"];
}

TEST(GuestLoop, GuestsLetInAreServedPayAtTheExitAndTheirMoneyReachesTheWallet) {
    LoopStore store;
    ScriptRun run = RunSimScript(
        "frames 2\n"
        "walk House/Entrance\nrelease\nseconds 3\ndump House\n"  // three guests in, one per 46 stays
        "walk MainRoom/Bar1\nrelease\nseconds 4\n"
        "walk MainRoom/Sofa1\nrelease\nseconds 3\n"  // three drinks on the table
        "seconds 20\ndump House\ndump\n"
        "walk House/MoneyPile/Collect\nrelease\nframes 3\ndump\n"
        "seconds 8\ndump House\n",
        store.Args());
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_EQ(Flow(run.dumps[0])["stickCount"], 3);
    EXPECT_EQ(Flow(run.dumps[0])["AvailableSeats"], 0);
    EXPECT_EQ(Flow(run.dumps[1])["Resources"], 9) << "three guests paying 6 each, one item per 2";
    EXPECT_EQ(Flow(run.dumps[1])["AvailableSeats"], 3) << "every seat free again";
    const int before = run.dumps[2]["coins"].get<int>();
    EXPECT_EQ(run.dumps[3]["coins"].get<int>() - before, 18);
    EXPECT_EQ(Flow(run.dumps[4])["Resources"], 0);
}

}  // namespace
}  // namespace soiree::e2e
