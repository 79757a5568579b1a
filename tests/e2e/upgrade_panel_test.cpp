// Whole games driven by scripts: the avatar walks onto the upgrade spot, buys a level of its own
// speed with the test money, walks faster at once, and finds the level kept after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e/past_tutorial_game.h"

namespace soiree::e2e {
namespace {

// Past the tutorial, with Bar1 built.
class UpgradePanelGame : public PastTutorialGame {
protected:
    // An override replaces the fixture's own SetUp, so the base one has to be called by hand. The
    // bar's entry is then stored before any script runs, which gives the drink value test a price
    // label to read.
    void SetUp() override {
        PastTutorialGame::SetUp();
        Store({{KeyOf("MainRoom/Bar1"), 1}});
    }
};

// Returns a reference into the dump, so the ScriptRun that owns the dump has to outlive it. The
// tests keep the run in a local variable for that reason.
const nlohmann::json& Component(const nlohmann::json& dump, const char* type) {
    return dump["components"][type];
}

// From the spot, the stick held east for half a second once the avatar has turned: metres walked.
const char* const kWalkEastFromTheSpot =
    "stick 1 0\nframes 30\ndump Player\nframes 30\ndump Player\nrelease\nframes 2\n";

// Straight-line distance on the ground, leaving height out. It equals the distance walked only
// because the stick is held in one direction between the two dumps.
float Walked(const nlohmann::json& from, const nlohmann::json& to) {
    return std::hypot(X(to) - X(from), Z(to) - Z(from));
}

// Dumps 0 to 5 belong to the first game: the open panel, the purchase, the next price, two
// positions and the closed panel. Dumps 6 to 9 belong to the game after the restart.
TEST_F(UpgradePanelGame, ASpeedLevelBoughtOnTheSpotSpeedsTheAvatarUpAndIsKeptAfterARestart) {
    const std::string toTheSpot =
        "frames 2\nclick UI/Canvas/CheatMoney\nframes 1\nwalk MainRoom/UpgradeSpot\nrelease\nframes 2\n";
    ScriptRun run = Run(toTheSpot +
                        "dump UI/Canvas/UpgradePanel\n"
                        "click UI/Canvas/UpgradePanel/PlayerSpeed\nframes 1\n"
                        "dump\ndump UI/Canvas/UpgradePanel/PlayerSpeed/Price/Text\n" +
                        kWalkEastFromTheSpot +
                        "dump UI/Canvas/UpgradePanel\n"
                        "restart\nframes 2\ndump\nwalk MainRoom/UpgradeSpot\nrelease\nframes 2\n"
                        "dump UI/Canvas/UpgradePanel/PlayerSpeed/Level\n" +
                        kWalkEastFromTheSpot);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 10u);
    EXPECT_TRUE(run.dumps[0]["active"]) << "the panel opened on the spot";
    EXPECT_EQ(run.dumps[1]["coins"], 500 - 60);
    EXPECT_EQ(run.dumps[1]["store"]["PlayerMoveSpeed"], 1);
    EXPECT_EQ(Component(run.dumps[2], "TextLabel")["text"], "120<sprite name=money>")
        << "the next level's price";
    // At 6.6 metres a second, half a second covers 3.3 metres. The first level's 6.0 would give
    // 3.0, far outside the tolerance of 0.02, so the two levels cannot be confused.
    EXPECT_NEAR(Walked(run.dumps[3], run.dumps[4]), 6.6f * 0.5f, 0.02f) << "the second level's speed";
    // The animation has a factor of its own: 1.15, although the walking speed rises only by 1.1,
    // from 6.0 to 6.6.
    EXPECT_NEAR(Component(run.dumps[4], "PlayerAnimationController")["modifier"].get<float>(), 1.15f, 1e-5f);
    EXPECT_FALSE(run.dumps[5]["active"]) << "stepping off closed the panel";

    EXPECT_EQ(run.dumps[6]["store"]["PlayerMoveSpeed"], 1);
    // The test money is not clicked again after the restart, so 440 can only be the balance left
    // from 500 - 60.
    EXPECT_EQ(run.dumps[6]["coins"], 440);
    EXPECT_EQ(Component(run.dumps[7], "TextLabel")["text"], "Lvl 2");
    EXPECT_NEAR(Walked(run.dumps[8], run.dumps[9]), 6.6f * 0.5f, 0.02f) << "still the second level's speed";
}

// The baseline for the speed test: with nothing bought, half a second covers 3.0 metres.
TEST_F(UpgradePanelGame, WithoutAPurchaseTheAvatarKeepsTheFirstSpeedAndTooLittleMoneyBuysNothing) {
    ScriptRun run = Run(std::string("frames 2\nwalk MainRoom/UpgradeSpot\nrelease\nframes 2\n"
                                    "dump UI/Canvas/UpgradePanel/PlayerSpeed\n") +
                        kWalkEastFromTheSpot);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(Component(run.dumps[0], "Button")["interactable"], false) << "0 coins of 60";
    EXPECT_NEAR(Walked(run.dumps[1], run.dumps[2]), 6.0f * 0.5f, 0.02f);

    // A second script clicks the disabled button. The click makes the run itself fail, so the test
    // expects exit code 3 and the reason in the error text instead of a dump.
    ScriptRun refused = Run(
        "frames 2\nwalk MainRoom/UpgradeSpot\nrelease\nframes 2\nclick UI/Canvas/UpgradePanel/PlayerSpeed\n");
    EXPECT_EQ(refused.code, 3);
    EXPECT_NE(refused.err.find("not interactable"), std::string::npos) << refused.err;
}

// The label is read before and after the purchase in one game, with no restart between, so the
// change from 6 to 8 has to reach a bar that is already standing.
TEST_F(UpgradePanelGame, ADrinkValueLevelRaisesWhatTheBarsDrinksAreWorthAtOnce) {
    ScriptRun run = Run(
        "frames 2\ndump MainRoom/Bar1/View/Price\nclick UI/Canvas/CheatMoney\nframes 1\n"
        "walk MainRoom/UpgradeSpot\nrelease\nframes 2\nclick UI/Canvas/UpgradePanel/DrinksValue\nframes 2\n"
        "dump\ndump MainRoom/Bar1/View/Price\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(Component(run.dumps[0], "TextLabel")["text"], "= 6$");
    EXPECT_EQ(run.dumps[1]["coins"], 500 - 100);
    EXPECT_EQ(Component(run.dumps[2], "TextLabel")["text"], "= 8$")
        << "the next level's value, shown at the bar";
}

}  // namespace
}  // namespace soiree::e2e
