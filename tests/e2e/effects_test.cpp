// Whole scripted games watched through their particle effects: each event of play starts its own
// effect, and only that one: the dust at the avatar's and the cap attendant's feet while they
// walk, the confetti of a hire, of a bought level and of a bought room, the hearts of a served guest, the
// coins of money laid out and the notes of a collected pile.
#include <gtest/gtest.h>

#include <string>

#include "e2e/past_tutorial_game.h"

namespace soiree::e2e {
namespace {

// The reference points into the given dump, so it lasts no longer than the run that holds it. A
// const nlohmann::json lookup does not check for a missing key, so pass only the dump of an object
// that has a ParticleEffect.
const nlohmann::json& Effect(const nlohmann::json& dump) {
    return dump["components"]["ParticleEffect"];
}
// The count adds up over a run, so a burst that ended before the dump is still seen. Comparing two
// dumps tells whether the effect started in between.
int Plays(const nlohmann::json& dump) {
    return Effect(dump)["plays"].get<int>();
}
// This is the state at the moment of the dump, which suits the dust, as it lasts as long as the
// walking does.
bool Playing(const nlohmann::json& dump) {
    return Effect(dump)["playing"].get<bool>();
}

using EffectsGame = PastTutorialGame;

TEST_F(EffectsGame, WalkersRaiseDustWhileTheyMoveAndAHireABoughtLevelAndARoomEachThrowTheirOwnConfetti) {
    // The coins have to cover three purchases in one run: the hire, the speed level and the room.
    // The last key is the station's decimal key text with the digit 1 put after it, not the hash
    // of a longer path.
    Store({{"Coins", 1500},
           {"OfficerType3", 1},
           {KeyOf("MainRoom/Bar1"), 1},
           {KeyOf("MainRoom/CapStation"), 1},
           {KeyOf("MainRoom/CapStation") + "1", 1}});
    const std::string dust = "Player/WalkingFx";
    const std::string attendantDust = "Staff/CapAttendant/WalkingFx";
    const std::string hire = "Staff/CapAttendant/HireFx";
    const std::string celebration = "Player/CelebrationFx";
    // The numbers beside the script are indexes into the dumps, so a dump added in the middle
    // shifts all the later ones. The waits before the clicks give the buttons time to appear.
    const ScriptRun run = Run("frames 2\ndump " + dust +
                              "\n"  // 0: standing
                              "stick 0 1\nseconds 0.3\ndump " +
                              dust +
                              "\n"  // 1: walking
                              "release\nframes 2\ndump " +
                              dust +
                              "\n"  // 2: stopped
                              "walk Staff/CapAttendant/Spot\nrelease\nseconds 1.5\ndump " +
                              attendantDust +
                              "\n"  // 3
                              "click Staff/CapAttendant/Spot/Hire/Button\nframes 2\n"
                              "dump " +
                              hire + "\ndump " + hire + "/Sparkles\ndump " + celebration +
                              "\n"  // 4, 5, 6
                              "seconds 0.5\ndump " +
                              attendantDust +
                              "\n"  // 7: on his way
                              "seconds 4\ndump " +
                              attendantDust + "\ndump " + hire +
                              "\n"  // 8, 9: at his post
                              "walk MainRoom/UpgradeSpot\nrelease\nframes 2\n"
                              "click UI/Canvas/UpgradePanel/PlayerSpeed\nframes 2\n"
                              "dump " +
                              celebration + "\ndump " + celebration + "/Sparkles\ndump " + hire +
                              "\n"                            // 10-12
                              "dump UI/Canvas/Celebration\n"  // 13
                              "walk Rooms/RoomBEntrance/1\nseconds 1.5\nclick UI/Canvas/RoomBButton1/Button\n"
                              "seconds 1.1\ndump " +
                              celebration + "\ndump UI/Canvas/Celebration\n");  // 14, 15
    ASSERT_EQ(run.code, 0) << run.err;
    // The checks below use fixed indexes, so a wrong number of dumps must end the test here.
    ASSERT_EQ(run.dumps.size(), 16u);
    const auto& d = run.dumps;

    EXPECT_FALSE(Playing(d[0]));
    EXPECT_TRUE(Playing(d[1])) << "the stick moves the avatar";
    EXPECT_FALSE(Playing(d[2])) << "released, it stands";
    // This is the baseline for dumps 7 and 8: together they show the attendant's dust off, on and
    // off again.
    EXPECT_FALSE(Playing(d[3])) << "the attendant waits unhired";

    // Two frames after the click the burst has been counted and is still running; dump 9, over
    // four seconds later, finds it ended.
    EXPECT_EQ(Plays(d[4]), 1);
    EXPECT_TRUE(Playing(d[4]));
    EXPECT_EQ(Plays(d[5]), 1) << "the sparkles below the confetti play with it";
    // The zero here lets the 1 in dump 10 be put down to the speed level alone.
    EXPECT_EQ(Plays(d[6]), 0) << "a hire is not an upgrade level";
    EXPECT_TRUE(Playing(d[7])) << "the hired attendant walks to his post";
    EXPECT_FALSE(Playing(d[8]));
    EXPECT_FALSE(Playing(d[9])) << "the confetti is over";

    EXPECT_EQ(Plays(d[10]), 1);
    EXPECT_TRUE(Playing(d[10]));
    EXPECT_EQ(Plays(d[11]), 1);
    EXPECT_EQ(Plays(d[12]), 1) << "the hire's confetti is not played again";
    EXPECT_EQ(Plays(d[13]), 1) << "and over the upgrade panel, which hides the avatar";

    // The count goes from 1 in dump 10 to 2, so the room added exactly one burst.
    EXPECT_EQ(Plays(d[14]), 2) << "the room's level-up celebrates too";
    EXPECT_EQ(Plays(d[15]), 2);
}

TEST_F(EffectsGame, AServedGuestCheersWithHeartsItsMoneyLandsInCoinsAndTheCollectedPileFliesOffInNotes) {
    Store({{KeyOf("MainRoom/Sofa1"), 1}, {KeyOf("MainRoom/Bar1"), 1}});
    const std::string layOut = "House/MoneyPile/LayOutFx";
    const std::string collect = "House/MoneyPile/CollectFx";
    // The order matters: guests are seated first, then the avatar fetches drinks and brings them
    // to the sofa. The 20 seconds that follow let all three guests drink, walk out and pay.
    const ScriptRun run =
        Run("frames 2\n"
            "walk House/Entrance\nrelease\nseconds 3\n"
            "dump Guest/CheerFx\n"  // 0: let in, not served
            "walk MainRoom/Bar1\nrelease\nseconds 4\n"
            "walk MainRoom/Sofa1\nrelease\nseconds 3\n"
            "dump Guest/CheerFx\ndump " +
            layOut +
            "\n"  // 1, 2: served and cheering
            "seconds 20\n"
            "dump " +
            layOut + "\ndump " + collect +
            "\n"  // 3, 4: all three paid
            "walk House/MoneyPile/Collect\nrelease\nframes 3\n"
            "dump " +
            collect + "\ndump " + layOut + "\n");  // 5, 6
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 7u);
    const auto& d = run.dumps;

    EXPECT_EQ(Plays(d[0]), 0);
    EXPECT_EQ(Plays(d[1]), 1) << "served, the guest cheers once";
    // The first guest is already cheering here, so this shows that the coins come with the payment
    // and not with the serving.
    EXPECT_EQ(Plays(d[2]), 0) << "nobody has paid yet";
    EXPECT_EQ(Plays(d[3]), 3) << "one burst of coins per guest paying at the exit";
    EXPECT_EQ(Plays(d[4]), 0);
    // Collecting plays one burst for the whole pile, although three guests paid into it. Three
    // frames after the avatar arrives it is still in the air.
    EXPECT_EQ(Plays(d[5]), 1);
    EXPECT_TRUE(Playing(d[5]));
    EXPECT_EQ(Plays(d[6]), 3) << "collecting lays nothing out";
}

}  // namespace
}  // namespace soiree::e2e
