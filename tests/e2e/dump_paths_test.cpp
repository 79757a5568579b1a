// What `dump PATH` tells a script about clones: each guest has a path of its own ("Guest[N]"), the
// plain name still reaches the first, a dump names its object's instance id, and a seat names its
// guest by the path that dumps it.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "e2e/past_tutorial_game.h"
#include "support/content_copy.h"

namespace soiree::e2e {
namespace {

class DumpPaths : public PastTutorialGame {
protected:
    void SetUp() override {
        PastTutorialGame::SetUp();
        Store({{KeyOf("MainRoom/Sofa1"), 1}});
    }
};

TEST_F(DumpPaths, EachQueuedGuestHasItsOwnPathAndIdAndThePlainNameIsTheFirst) {
    const ScriptRun run =
        Run("seconds 1\ndump Guest\ndump Guest[0]\ndump Guest[1]\ndump Guest[5]\ndump House\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_EQ(run.dumps[0]["path"], "Guest");
    EXPECT_EQ(run.dumps[1]["id"], run.dumps[0]["id"]) << "Guest and Guest[0] are one guest";
    EXPECT_EQ(run.dumps[2]["path"], "Guest[1]");
    EXPECT_EQ(run.dumps[3]["path"], "Guest[5]");
    EXPECT_NE(run.dumps[2]["id"], run.dumps[0]["id"]);
    EXPECT_NE(run.dumps[3]["id"], run.dumps[2]["id"]);
    EXPECT_NE(run.dumps[2]["position"], run.dumps[0]["position"]) << "another place in the queue";
    EXPECT_EQ(run.dumps[4]["components"]["HouseManager"]["seatsForGarbage"], 12);

    const ScriptRun beyond = Run("seconds 1\ndump Guest[6]\n");
    EXPECT_EQ(beyond.code, 3) << "six guests queue at the start";
    EXPECT_NE(beyond.err.find("Guest[6]"), std::string::npos) << beyond.err;
}

// The garbage threshold is the house's own setting, read from the content and shown by its dump.
TEST_F(DumpPaths, TheHousesGarbageThresholdIsAuthored) {
    testing_support::ContentCopy content("garbage-threshold");
    ASSERT_TRUE(content.Replace("scene/places.json", "\"seatsForGarbage\": 12", "\"seatsForGarbage\": 3"));
    const ScriptRun run = Run("frames 2\ndump House\n", {"--content", content.folder()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.dumps[0]["components"]["HouseManager"]["seatsForGarbage"], 3);

    ASSERT_TRUE(content.Replace("scene/places.json", "\"seatsForGarbage\": 3", "\"seatsForGarbage\": -1"));
    const ScriptRun bad = Run("frames 2\n", {"--content", content.folder()});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("seatsForGarbage"), std::string::npos) << bad.err;
}

// The seat's guest path, dumped in a second run of the same game, is the guest sitting on that
// seat.
TEST_F(DumpPaths, ASeatNamesItsGuestByAPathThatDumpsThatGuest) {
    const std::string letIn = "frames 2\nwalk House/Entrance\nrelease\nseconds 15\n";
    const std::string seats =
        "dump MainRoom/Sofa1/Seat1\ndump MainRoom/Sofa1/Seat2\ndump MainRoom/Sofa1/Seat3\n";
    const ScriptRun first = Run(letIn + seats);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.dumps.size(), 3u);
    std::string guests;
    for (const nlohmann::json& seat : first.dumps) {
        const nlohmann::json& guest = seat["components"]["Seat"]["Stickman"];
        ASSERT_TRUE(guest.is_string()) << seat.dump();
        EXPECT_TRUE(std::regex_match(guest.get<std::string>(), std::regex(R"(Guest(\[\d+\])?)"))) << guest;
        guests += "dump " + guest.get<std::string>() + "\n";
    }
    EXPECT_NE(first.dumps[0]["components"]["Seat"]["Stickman"],
              first.dumps[1]["components"]["Seat"]["Stickman"]);

    Store({{KeyOf("MainRoom/Sofa1"), 1}});
    const ScriptRun second = Run(letIn + seats + guests);
    ASSERT_EQ(second.code, 0) << second.err;
    ASSERT_EQ(second.dumps.size(), 6u);
    for (size_t seat = 0; seat < 3; ++seat) {
        const nlohmann::json& at = second.dumps[seat];
        const nlohmann::json& guest = second.dumps[3 + seat];
        EXPECT_EQ(guest["path"], at["components"]["Seat"]["Stickman"]);
        EXPECT_LT(std::hypot(X(guest) - X(at), Z(guest) - Z(at)), 0.6f) << "seated on seat " << seat + 1;
        if (seat > 0) {  // the seats run along x, one metre apart, and so do their guests
            EXPECT_NEAR(X(guest) - X(second.dumps[3 + seat - 1]), X(at) - X(second.dumps[seat - 1]), 0.2f);
        }
    }
}

}  // namespace
}  // namespace soiree::e2e
