// Whole games driven by scripts: the avatar pays construction sites with the test money, the bar it
// builds fills the stack, and a site left halfway keeps its remaining price across a restart.
#include <gtest/gtest.h>

#include <string>

#include "e2e/past_tutorial_game.h"

namespace soiree::e2e {
namespace {

// Compares JSON dumps taken at chosen moments of a scripted game, chiefly a site's remaining price
// against the wallet's coins. Both tests start from the 500 coins that one CheatMoney click gives
// and rest on one balance: what the wallet has lost equals what the price has dropped. The dumps
// are read by index in script order, so adding or moving a dump line in a script shifts the
// numbers used in the checks.
const nlohmann::json& Site(const nlohmann::json& dump) {
    return dump["components"]["Builder"];
}
// The cost counts down as coins go in, so this is what is still owed: 10 for an untouched Bar1, 0
// once it is built.
int Price(const nlohmann::json& dump) {
    return Site(dump)["buildMoneyCost"].get<int>();
}
int Coins(const nlohmann::json& dump) {
    return dump["coins"].get<int>();
}

using ConstructionSite = PastTutorialGame;

TEST_F(ConstructionSite, TheTestMoneyPaysBar1AndSofa1StepByStepAndTheBuiltBarFillsTheStack) {
    ScriptRun run =
        Run("frames 2\nclick UI/Canvas/CheatMoney\nframes 1\n"
            "walk MainRoom/Bar1/Site\nrelease\n"
            "dump MainRoom/Bar1/Site\ndump\n"  // 0, 1: draining
            "seconds 0.2\n"                    // ten fixed steps: five payment steps
            "dump MainRoom/Bar1/Site\ndump\n"  // 2, 3
            "seconds 1\n"
            "dump MainRoom/Bar1/Site\ndump MainRoom/Bar1\ndump\n"  // 4, 5, 6: built
            "seconds 4.5\ndump Player\n"                           // 7: four drinks
            "walk MainRoom/Sofa1/Site\nrelease\n"
            "dump MainRoom/Sofa1/Site\ndump\n"  // 8, 9
            "seconds 0.4\n"
            "dump MainRoom/Sofa1/Site\ndump\n"  // 10, 11
            "seconds 1\n"
            "dump MainRoom/Sofa1/Site\ndump\ndump MainRoom/Sofa1\n");  // 12, 13, 14: built
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 15u);
    const auto& d = run.dumps;

    // Every coin that left the wallet went into Bar1's price of 10, one per step below 50.
    EXPECT_EQ(Site(d[0])["IsTrig"], true);
    // The walk ends inside the site, so payment has begun by the time of this dump.
    EXPECT_LT(Price(d[0]), 10);
    // With 7 still owed, 3 coins have gone in and the wallet must show 497.
    EXPECT_EQ(Coins(d[1]), 500 - (10 - Price(d[0])));
    // Five payments are expected; one more or less is allowed for where in the two-step cadence
    // the first dump fell. At least 4 coins must still be owed at that dump, or the price would
    // run out too early.
    const int paidIn200Ms = Price(d[0]) - Price(d[2]);
    EXPECT_GE(paidIn200Ms, 4) << "a step every second fixed step";
    EXPECT_LE(paidIn200Ms, 6);
    EXPECT_EQ(Coins(d[3]), 500 - (10 - Price(d[2])));

    EXPECT_EQ(d[4]["active"], false) << "the finished site switches itself off";
    EXPECT_EQ(Price(d[4]), 0);
    EXPECT_EQ(d[5]["components"]["Generator"]["IsBuilded"], true);
    EXPECT_EQ(Coins(d[6]), 490) << "exactly the price";
    EXPECT_EQ(d[7]["components"]["PlayerResourceCollector"]["count"], 4) << "the built bar fills the stack";

    // The balance now starts from the 490 left after the bar and from Sofa1's own price of 20.
    EXPECT_EQ(Coins(d[9]), 490 - (20 - Price(d[8])));
    // Twice the earlier wait, so about ten payments, again with one either way.
    const int paidIn400Ms = Price(d[8]) - Price(d[10]);
    EXPECT_GE(paidIn400Ms, 9);
    EXPECT_LE(paidIn400Ms, 11);
    EXPECT_EQ(Coins(d[11]), 490 - (20 - Price(d[10])));
    EXPECT_EQ(d[12]["active"], false);
    EXPECT_EQ(Coins(d[13]), 470);
    EXPECT_EQ(d[14]["components"]["Collector"]["IsBuilded"], true);
}

TEST_F(ConstructionSite, ASiteLeftHalfwayKeepsItsRemainingPriceAcrossARestartAndFinishesLater) {
    ScriptRun run = Run(
        "frames 2\nclick UI/Canvas/CheatMoney\nframes 1\n"
        "walk MainRoom/Bar1/Site\nstick 0 -1\nseconds 0.3\nrelease\nseconds 1\n"  // in and straight out again
        "dump MainRoom/Bar1/Site\ndump MainRoom/Bar1/Site/Price\ndump\n"          // 0, 1, 2: left halfway
        "restart\nframes 2\n"
        "dump MainRoom/Bar1/Site\ndump MainRoom/Bar1/Site/Price\ndump\n"    // 3, 4, 5: restored
        "walk MainRoom/Bar1/Site\nrelease\ndump MainRoom/Bar1/Site/Coin\n"  // 6: heard on entering
        "seconds 2\ndump MainRoom/Bar1/Site\ndump MainRoom/Bar1\ndump\n");  // 7, 8, 9: built
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 10u);
    const auto& d = run.dumps;

    // Both bounds are strict because 10 would mean nothing was paid and 0 a finished site, and
    // neither would exercise restoring a half-paid price.
    const int remaining = Price(d[0]);
    EXPECT_GT(remaining, 0);
    EXPECT_LT(remaining, 10);
    // With the avatar off the site the price has settled, so the value read here can be compared
    // with the one after the restart.
    EXPECT_EQ(Site(d[0])["IsTrig"], false);
    EXPECT_EQ(Coins(d[2]), 500 - (10 - remaining));
    const std::string label = d[1]["components"]["TextLabel"]["text"].get<std::string>();
    EXPECT_EQ(label, std::to_string(remaining) + "<sprite=0>");

    EXPECT_EQ(Price(d[3]), remaining) << "the stored remaining price";
    EXPECT_EQ(d[3]["active"], true);
    EXPECT_EQ(d[4]["components"]["TextLabel"]["text"], label);
    // The restart neither refunds the coins already paid nor charges them again.
    EXPECT_EQ(Coins(d[5]), Coins(d[2]));
    EXPECT_EQ(d[6]["components"]["AudioSource"]["plays"], 1) << "the cadence sound at once on entering";

    EXPECT_EQ(d[7]["active"], false);
    EXPECT_EQ(d[8]["components"]["Generator"]["IsBuilded"], true);
    // If 3 coins went in before the restart, the other 7 follow after it, and 500 - 3 - 7 is 490.
    EXPECT_EQ(Coins(d[9]), 490) << "the whole price, paid over two games";
}

}  // namespace
}  // namespace soiree::e2e
