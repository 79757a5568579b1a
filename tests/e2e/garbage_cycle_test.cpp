// Whole games driven by scripts: garbage dropped on the floor, picked up into a bag and thrown
// into the dump; drinks taken at the bar.
#include <gtest/gtest.h>

#include "e2e/past_tutorial_game.h"
#include "tutorial/tutorial_manager.h"

namespace soiree::e2e {
namespace {

const nlohmann::json& Stack(const nlohmann::json& dump) {
    return dump["components"]["PlayerResourceCollector"];
}

// Past both tutorials: their steps would lock the controls at the first pick-up and at the pile.
class GarbageCycle : public PastTutorialGame {
protected:
    void SetUp() override {
        PastTutorialGame::SetUp();
        Store({{TutorialManager::GarbageTutorialKey, 1}});
    }
};

TEST_F(GarbageCycle, DroppedGarbageIsBaggedByStandingOnItAndThrownAwayAtTheDump) {
    ScriptRun run =
        Run("frames 2\n"
            "drop garbage -3 2\n"  // at the avatar's feet
            "seconds 1\ndump Player\n"
            "walk MainRoom/Dump\nrelease\nseconds 1.5\ndump Player\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(Stack(run.dumps[0])["count"], 1);
    EXPECT_EQ(Stack(run.dumps[0])["bags"], nlohmann::json::array({1}));
    EXPECT_EQ(Stack(run.dumps[0])["IsGarbage"], true);
    EXPECT_EQ(Stack(run.dumps[1])["count"], 0);
    EXPECT_EQ(Stack(run.dumps[1])["bags"], nlohmann::json::array());
}

TEST_F(GarbageCycle, TheBarFillsTheStackToItsCapacity) {
    // The bar is paid for first: its site covers the spot where the avatar takes drinks.
    ScriptRun run =
        Run("frames 2\nclick UI/Canvas/CheatMoney\nwalk MainRoom/Bar1\nrelease\nseconds 6\ndump Player\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Stack(run.dumps[0])["count"], 4) << "capacity 4 at the first level";
}

TEST_F(GarbageCycle, ABadDropLineStopsTheScriptBeforeItRuns) {
    ScriptRun run = RunSimScript("frames 2\ndrop garbage x 2\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("line 2: drop garbage: \"x 2\" is not a floor point"), std::string::npos)
        << run.err;
    ScriptRun missing = RunSimScript("drop cans 1 2\n");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("line 1: \"drop\" takes \"garbage X Z\""), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace soiree::e2e
