// Whole games driven by scripts with hired staff: the doorman bought at his spot and kept across a
// restart, the entrance letting guests in on his account while he waves, and a waiter that stocks
// a placement, waits while none is built and is woken when one is.
#include <gtest/gtest.h>

#include <string>

#include "e2e/past_tutorial_game.h"

namespace soiree::e2e {
namespace {

using StaffGame = PastTutorialGame;

const nlohmann::json& Part(const nlohmann::json& dump, const char* component) {
    return dump["components"][component];
}

TEST_F(StaffGame, TheDoormanIsHiredAtHisSpotAndARestartKeepsHimAtWork) {
    Store({{"Coins", 500}, {"OfficerType2", 1}});
    const ScriptRun run =
        Run("frames 2\n"
            "dump Staff/Doorman/Spot/Price\n"
            "walk Staff/Doorman/Spot\nrelease\n"
            "seconds 1.5\n"  // the button has popped in
            "dump Staff/Doorman/Spot/Hire/Button\n"
            "click Staff/Doorman/Spot/Hire/Button\n"
            "frames 2\n"
            "dump\n"
            "dump Staff/Doorman\n"
            "dump Staff/Doorman/Spot\n"
            "restart\n"
            "frames 2\n"
            "dump Staff/Doorman\n"
            "dump Staff/Doorman/Spot\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 7u);
    EXPECT_EQ(Part(run.dumps[0], "TextLabel")["text"], "<sprite=0>200");
    EXPECT_EQ(run.dumps[1]["active"], true) << "the button shows while the avatar stands on the spot";
    EXPECT_EQ(run.dumps[2]["coins"], 300);
    EXPECT_EQ(run.dumps[2]["store"][KeyOf("Staff/Doorman")], 1);
    EXPECT_EQ(Part(run.dumps[3], "OfficerType2")["IsUnlocked"], true);
    EXPECT_EQ(Part(run.dumps[3], "OfficerType2")["Waving"], true);
    EXPECT_EQ(run.dumps[4]["active"], false) << "the hire panel goes";
    EXPECT_EQ(Part(run.dumps[5], "OfficerType2")["IsUnlocked"], true);
    EXPECT_EQ(Part(run.dumps[5], "OfficerType2")["Waving"], true) << "he waves from his first frame";
    EXPECT_EQ(run.dumps[6]["active"], false);
}

TEST_F(StaffGame, AHiredDoormanFillsTheSeatsAndStopsWavingOnceNoneIsFree) {
    Store({{"OfficerType2", 1}, {KeyOf("Staff/Doorman"), 1}, {KeyOf("MainRoom/Sofa1"), 1}});
    const ScriptRun run =
        Run("frames 2\n"
            "dump House\n"
            "seconds 3\n"  // three guests, one every 26 stays, with the avatar away from the door
            "dump House\n"
            "dump Staff/Doorman\n"
            "seconds 2\n"
            "dump Staff/Doorman\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(Part(run.dumps[0], "HouseManager")["AvailableSeats"], 3);
    EXPECT_EQ(Part(run.dumps[1], "HouseManager")["AvailableSeats"], 0);
    EXPECT_EQ(Part(run.dumps[2], "OfficerType2")["Waving"], true) << "within 1.5 s of the last seat";
    EXPECT_EQ(Part(run.dumps[3], "OfficerType2")["Waving"], false);
}

TEST_F(StaffGame, AHiredWaiterStocksASofaFromItsBar) {
    Store({{"Officer1", 1},
           {KeyOf("Staff/Waiter1"), 1},
           {KeyOf("MainRoom/Bar1"), 1},
           {KeyOf("MainRoom/Sofa1"), 1}});
    const ScriptRun run = Run("seconds 14\ndump MainRoom/Sofa1\ndump Staff/Waiter1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(Part(run.dumps[0], "Collector")["drinks"], 3) << "up to the sofa's officerMax";
    EXPECT_EQ(Part(run.dumps[1], "Officer")["IsUnlocked"], true);
}

TEST_F(StaffGame, AWaiterWithNoPlacementGoesToItsWaitPointAndIsWokenWhenOneIsBuilt) {
    Store({{"Coins", 100}, {"Officer1", 1}, {KeyOf("Staff/Waiter1"), 1}, {KeyOf("MainRoom/Bar1"), 1}});
    const ScriptRun run =
        Run("seconds 6\n"
            "dump Staff/Waiter1\n"
            "dump Staff/Waiter1Wait\n"
            "walk MainRoom/Sofa1/Site\nrelease\n"
            "seconds 10\n"
            "dump MainRoom/Sofa1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 3u);
    const nlohmann::json& waiting = run.dumps[0];
    EXPECT_EQ(Part(waiting, "Officer")["Resources"], 2) << "full hands";
    EXPECT_NEAR(X(waiting), X(run.dumps[1]), 0.5f) << "at its wait point";
    EXPECT_NEAR(Z(waiting), Z(run.dumps[1]), 0.5f);
    EXPECT_EQ(Part(run.dumps[2], "Collector")["IsBuilded"], true);
    EXPECT_GE(Part(run.dumps[2], "Collector")["drinks"].get<int>(), 2) << "the woken waiter stocked it";
}

}  // namespace
}  // namespace soiree::e2e
