// Whole games driven by scripts: room B is closed until the player buys it with the test money at
// its entrance; the purchase builds its first beer-pong table, raises the drinks level and opens
// the doorway, and a restart keeps all of it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/past_tutorial_game.h"

namespace soiree::e2e {
namespace {

using RoomsGame = PastTutorialGame;

bool IsBuilt(const nlohmann::json& dump) {
    return dump["components"]["Collector"]["IsBuilded"].get<bool>();
}

TEST_F(RoomsGame, ALockedRoomIsBoardedUp) {
    const ScriptRun run = Run("frames 2\nwalk RoomB/BeerPong1\n");
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("line 2: walk: no path on the navigation mesh to \"RoomB/BeerPong1\""),
              std::string::npos)
        << run.err;
}

TEST_F(RoomsGame, BuyingRoomBWithTheTestMoneyOpensItAndARestartKeepsIt) {
    const std::string beerPongKey = KeyOf("RoomB/BeerPong1");
    ScriptRun bought =
        Run("frames 2\n"
            "click UI/Canvas/CheatMoney\n"
            "click UI/Canvas/CheatMoney\n"
            "walk Rooms/RoomBEntrance/1\n"
            "seconds 1.5\n"  // the panel has popped in
            "dump UI/Canvas/RoomBButton1\n"
            "dump\n"
            "click UI/Canvas/RoomBButton1/Button\n"
            "frames 2\n"
            "dump\n"
            "dump RoomB/BeerPong1\n"
            "dump UI/Canvas/RoomBButton1\n"
            "seconds 1.1\n"
            "dump UI/Canvas/LevelUp\n"
            "click UI/Canvas/LevelUp/Ok\n"
            "walk RoomB/BeerPong1\n"
            "dump Player\n"
            "restart\n"
            "frames 2\n"
            "dump\n"
            "dump RoomB/BeerPong1\n"
            "dump RoomB/Placeholder\n"
            "dump RoomB/Look\n"
            "dump UI/Canvas/LevelUp\n"
            "walk RoomB/BeerPong1\n"
            "dump Player\n");
    ASSERT_EQ(bought.code, 0) << bought.err;
    ASSERT_EQ(bought.dumps.size(), 13u);

    EXPECT_EQ(bought.dumps[0]["active"], true) << "the panel of the entrance the avatar stands in";
    // (The walk there may cross a construction site, which takes some of the money.)
    const int coins = bought.dumps[1]["coins"].get<int>();
    ASSERT_GE(coins, 500);
    bought.dumps.erase(bought.dumps.begin() + 1);
    const nlohmann::json& paid = bought.dumps[1];
    EXPECT_EQ(paid["coins"], coins - 500);
    EXPECT_EQ(paid["store"]["Room1"], 1);
    EXPECT_EQ(paid["store"][beerPongKey], 1);
    EXPECT_TRUE(IsBuilt(bought.dumps[2]));
    EXPECT_EQ(bought.dumps[3]["active"], false);
    EXPECT_EQ(bought.dumps[4]["active"], true) << "the level-up panel a second later";
    // Into the room, at the beer-pong table's delivery volume.
    EXPECT_GT(Z(bought.dumps[5]), 19.0f);

    const nlohmann::json& restored = bought.dumps[6];
    EXPECT_EQ(restored["store"]["Room1"], 1);
    EXPECT_EQ(restored["store"]["GeneratorValue"], 1) << "one drinks level from the room, not raised again";
    EXPECT_TRUE(IsBuilt(bought.dumps[7]));
    EXPECT_EQ(bought.dumps[8]["active"], false);
    EXPECT_EQ(bought.dumps[9]["active"], true);
    EXPECT_EQ(bought.dumps[10]["active"], false);
    EXPECT_GT(Z(bought.dumps[11]), 19.0f);
}

}  // namespace
}  // namespace soiree::e2e
