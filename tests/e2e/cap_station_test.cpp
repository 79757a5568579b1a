// The cap station in whole scripted games: the fifth guest let in queues there, the avatar standing
// still in the service zone hands it a cap, the pile it pays is collected, the cap comes back when
// the guest leaves, and the shelf stages are bought from the station's panel.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "e2e/past_tutorial_game.h"
#include "support/content_copy.h"

namespace soiree::e2e {
namespace {

// Plays scripted games around one cap station and checks its queue, caps, pile, panel and stored
// stages. Each test writes the starting store, joins one script from the paths below, runs it once
// and then reads the dumps by index. The indexes follow the order of the script's dump commands,
// so adding or removing one shifts those after it, along with the numbers noted beside the script.
// The small readers pick one component out of a dump and expect a dump of the matching object.
// Waits are tuned to the stay count of the service zone, so changing one can change what a dump
// shows.
const std::string kStation = "MainRoom/CapStation";
const std::string kZone = kStation + "/View/Zone";
const std::string kPanel = "UI/Canvas/CapsPanel";

// The number of stages bought is stored beside the station's own key, which holds whether it is
// built: the same key with "1" added.
std::string StageKey() {
    return KeyOf(kStation) + "1";
}
std::string StagePanel(int stage) {
    return kPanel + "/Stage" + std::to_string(stage);
}
std::string BuyButton(int stage) {
    return StagePanel(stage) + "/Buy";
}

// Needs a dump taken of the station itself: a const lookup of a missing key is undefined in
// nlohmann::json. The reference points into the dump, so the ScriptRun must outlive it.
const nlohmann::json& Station(const nlohmann::json& dump) {
    return dump["components"]["QueueCollector"];
}
const nlohmann::json& Flow(const nlohmann::json& dump) {
    return dump["components"]["HouseManager"];
}
// Needs a dump of the zone. The timer counts stay notifications, about 50 a second, not frames or
// seconds.
int ZoneTimer(const nlohmann::json& dump) {
    return dump["components"]["CapPlacementCollider"]["timer"].get<int>();
}
bool Interactable(const nlohmann::json& dump) {
    return dump["components"]["Button"]["interactable"].get<bool>();
}
int Coins(const nlohmann::json& dump) {
    return dump["coins"].get<int>();
}

// Past the tutorial, starting from the keys each test stores.
class CapStation : public PastTutorialGame {
protected:
    // Two sofas (six seats) and the first bar built, the station built with `stages` bought.
    void StationStore(int stages, int capsValueLevel = 0) {
        // Level 0 of CapsValue makes a cap worth 4 and level 1 makes it worth 5, which decides the
        // items laid on the pile: 2 or 3.
        Store({{KeyOf("MainRoom/Sofa1"), 1},
               {KeyOf("MainRoom/Sofa2"), 1},
               {KeyOf("MainRoom/Bar1"), 1},
               {KeyOf(kStation), 1},
               {StageKey(), stages},
               {"CapsValue", capsValueLevel}});
    }

    // Hides the base class's Run, so both calls below name PastTutorialGame; a bare Run(script)
    // would call itself without end. An empty `content` leaves the option out.
    ScriptRun Run(const std::string& script, const std::string& content = "") {
        if (content.empty())
            return PastTutorialGame::Run(script);
        return PastTutorialGame::Run(script, {"--content", content});
    }
};

// Five guests let in at the entrance: about 46 stay notifications each.
const std::string kLetFiveIn = "frames 2\nwalk House/Entrance\nrelease\nseconds 5\n";

TEST_F(CapStation, TheFifthGuestQueuesWithItsSeatAndWaitsUntilACapIsBought) {
    StationStore(0);
    // The order of the steps is the test: a queue without caps, the zone without caps, an empty
    // wallet, then money, purchase and serving. The zone is first dumped after 8 s, far longer
    // than the 46 stays of a serving, so a timer of 0 means that counting has not begun.
    ScriptRun run = Run(kLetFiveIn + "dump House\ndump " + kStation +
                        "\n"  // 0, 1
                        "walk " +
                        kZone +
                        "\nrelease\nseconds 8\n"  // the guest stands at its place
                        "dump " +
                        kZone + "\ndump Player/Bars/PickUpBar\ndump " + kStation +  // 2, 3, 4
                        "\ndump " + StagePanel(1) + "\ndump " + BuyButton(1) +
                        "\n"  // 5, 6
                        "click UI/Canvas/CheatMoney\nframes 1\ndump " +
                        BuyButton(1) +
                        "\n"  // 7
                        "click " +
                        BuyButton(1) +
                        "\nframes 1\n"
                        "dump\ndump " +
                        kStation + "\ndump " + StagePanel(1) + "\ndump " + StagePanel(2) +  // 8-11
                        "\ndump " + BuyButton(2) +
                        "/Price\n"  // 12
                        "seconds 2\ndump " +
                        kStation + "\n");  // 13
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 14u);
    const auto& d = run.dumps;

    EXPECT_EQ(Flow(d[0])["stickCount"], 5);
    EXPECT_EQ(Flow(d[0])["AvailableSeats"], 1) << "the fifth guest keeps a seat reserved";
    EXPECT_EQ(Station(d[1])["Queue"], 1);

    EXPECT_EQ(ZoneTimer(d[2]), 0) << "a queue but no cap: nothing is counted";
    EXPECT_EQ(d[3]["active"], false) << "and the bar stays hidden";
    EXPECT_EQ(Station(d[4])["Queue"], 1);
    EXPECT_EQ(Station(d[4])["AvailableCaps"], 0);
    EXPECT_EQ(d[5]["active"], true) << "stepping into the zone shows the next stage's panel";
    EXPECT_FALSE(Interactable(d[6])) << "an empty wallet cannot pay 100";
    EXPECT_TRUE(Interactable(d[7])) << "the next frame after the money came";

    // 500 from the button less 100 for stage 1. The next stage costs 200, the price doubling from
    // stage to stage.
    EXPECT_EQ(Coins(d[8]), 400);
    EXPECT_EQ(d[8]["store"][StageKey()], 1);
    EXPECT_EQ(Station(d[9])["UpgradeLevel"], 1);
    EXPECT_EQ(Station(d[9])["AvailableCaps"], 4);
    EXPECT_EQ(d[10]["active"], false);
    EXPECT_EQ(d[11]["active"], true) << "the next stage is offered at once";
    EXPECT_EQ(d[12]["components"]["TextLabel"]["text"], "200");

    // 46 stays take about 0.92 s and the money follows half a second later, so the 2 s wait covers
    // the 1.42 s of both.
    EXPECT_EQ(Station(d[13])["Queue"], 0) << "served once a cap was ready";
    EXPECT_EQ(Station(d[13])["AvailableCaps"], 3);
    EXPECT_EQ(Station(d[13])["Resources"], 2) << "cap value 4 lays 2 items";
}

TEST_F(CapStation, ServingTakes46StillStaysAndOneStepOfMovementStartsTheCountAgain) {
    StationStore(1);
    // A step every 0.8 s (40 stays) keeps the guest waiting long after it has reached its place.
    std::string fidgeting;
    // Seven rounds of 40 stays add up to 280, far over 46, but each step throws the count back to
    // 0, so no cap is handed out.
    for (int step = 0; step < 7; ++step) fidgeting += "stick 1 0\nframes 2\nrelease\nseconds 0.8\n";
    ScriptRun run = Run(kLetFiveIn + "walk " + kZone + "\nrelease\n" + "dump " + kZone + "\ndump " +
                        kStation + "\n" +                        // 0, 1: the guest still walks to its place
                        fidgeting + "dump " + kStation + "\n" +  // 2
                        "stick 1 0\nframes 2\n"
                        "dump " +
                        kZone +
                        "\ndump Player/Bars/PickUpBar\nrelease\n"  // 3, 4
                        "frames 50\ndump " +
                        kZone + "\ndump Player/Bars/PickUpBar\ndump " + kStation +  // 5, 6, 7
                        "\nframes 8\ndump " + kStation + "\nseconds 0.5\ndump " + kStation + "\n");  // 8, 9
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 10u);
    const auto& d = run.dumps;
    EXPECT_EQ(ZoneTimer(d[0]), 0) << "a guest walking to its place is not served";
    EXPECT_EQ(Station(d[1])["Queue"], 1);
    EXPECT_EQ(Station(d[2])["AvailableCaps"], 4) << "no 46 still stays in a row while the avatar fidgets";
    EXPECT_EQ(Station(d[2])["Queue"], 1);

    EXPECT_EQ(ZoneTimer(d[3]), 0) << "one step of movement resets the count";
    EXPECT_EQ(d[4]["active"], false) << "and hides the bar";
    // 50 frames at 60 a second are 0.83 s, or about 41 stays at 50 a second. The range allows for
    // a few lost as the avatar stops, yet stays below the 46 that would serve the guest.
    EXPECT_GE(ZoneTimer(d[5]), 38) << "about 41 still stays in 50 frames";
    EXPECT_LT(ZoneTimer(d[5]), 46);
    EXPECT_EQ(d[6]["active"], true);
    // With a timer of 41 the bar stands at 40 / 45, about 0.89.
    EXPECT_NEAR(d[6]["components"]["PlayerProgressBar"]["fill"].get<float>(), (ZoneTimer(d[5]) - 1) / 45.0f,
                1e-4)
        << "the bar shows the count before this stay, of 45";
    EXPECT_EQ(Station(d[7])["AvailableCaps"], 4) << "not yet 46 stays since the step";
    // 8 more frames make 58, about 48 stays, so the 46th has just passed. The money is due at
    // about 1.42 s and the last dump comes at about 1.47 s, so the waits leave little room: a
    // slightly different one could miss the moment between cap and money.
    EXPECT_EQ(Station(d[8])["AvailableCaps"], 3) << "a cap is on the guest's head";
    EXPECT_EQ(Station(d[8])["Resources"], 0) << "its money comes half a second later";
    EXPECT_EQ(Station(d[9])["Resources"], 2);
}

TEST_F(CapStation, TheCapPileIsCollectedAtOnceAndTheCapComesBackWhenItsGuestLeaves) {
    StationStore(1, 1);  // cap value 5: three items per guest
    ScriptRun run =
        Run(kLetFiveIn + "walk " + kZone + "\nrelease\nseconds 7\n" + "dump " + kStation +
            "\ndump\n"  // 0, 1
            "walk " +
            kStation +
            "/Pile/Collect\nrelease\nframes 3\n"
            "dump\ndump " +
            kStation +
            "\n"                                        // 2, 3
            "walk MainRoom/Bar1\nrelease\nseconds 4\n"  // drinks, carried round the first sofa to the second
            "walk MainRoom/Bar2\nwalk MainRoom/Sofa2\nrelease\nseconds 23\n"
            "dump " +
            kStation + "\ndump House\n");  // 4, 5
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 6u);
    const auto& d = run.dumps;
    EXPECT_EQ(Station(d[0])["Resources"], 3) << "cap value 5 lays 3 items";
    EXPECT_EQ(Station(d[0])["AvailableCaps"], 3);
    // The pile pays in whole items: a cap worth 5 lays 3 items of 2 coins and so brings 6. Taking
    // the difference of two dumps leaves out what the wallet held before.
    EXPECT_EQ(Coins(d[2]) - Coins(d[1]), 6) << "three items worth 2, credited at once";
    EXPECT_EQ(Station(d[3])["Resources"], 0);
    // The three left on the shelf and the one returned make the 4 of stage 1. The long wait in the
    // script gives the guest time to drink and leave.
    EXPECT_EQ(Station(d[4])["AvailableCaps"], 4) << "the cap is back on its shelf and ready";
    EXPECT_GT(Flow(d[5])["Resources"].get<int>(), 0) << "the guests also paid at the exit";
}

TEST_F(CapStation, FiveStagesAreBoughtAsTheWalletAllowsAndThenNoPanelIsOffered) {
    StationStore(0);
    // The wallet runs from 500 to 400 and 200 after two stages; then 700 less 400 leaves 300, 1300
    // less 800 leaves 500, and 2000 less 1600 leaves 400. A frame follows each click, so the
    // button has taken in the new wallet before it is pressed.
    ScriptRun run =
        Run("frames 2\nclick UI/Canvas/CheatMoney\nwalk " + kZone + "\nrelease\n" + "click " + BuyButton(1) +
            "\nframes 1\nclick " + BuyButton(2) +
            "\nframes 1\n"
            "dump " +
            BuyButton(3) +
            "\ndump\n"  // 0, 1: 200 left, stage 3 costs 400
            "click UI/Canvas/CheatMoney\nframes 1\ndump " +
            BuyButton(3) +
            "\n"  // 2
            "click " +
            BuyButton(3) +
            "\nframes 1\n"
            "click UI/Canvas/CheatMoney\nframes 1\nclick UI/Canvas/CheatMoney\nframes 1\n"
            "click " +
            BuyButton(4) +
            "\nframes 1\n"
            "click UI/Canvas/CheatMoney\nframes 1\nclick UI/Canvas/CheatMoney\nframes 1\n"
            "click UI/Canvas/CheatMoney\nframes 1\n"
            "click " +
            BuyButton(5) +
            "\nframes 1\n"
            "dump\ndump " +
            kStation +
            "\n"  // 3, 4
            "dump " +
            StagePanel(5) + "\ndump " + kStation +
            "/View/Shelf/Stage5/Caps/Cap4\n"  // 5, 6
            "walk MainRoom/Sofa1\nwalk " +
            kZone + "\nrelease\nframes 2\n" + "dump " + StagePanel(1) + "\ndump " + StagePanel(5) +
            "\n"  // 7, 8
            "restart\nframes 2\ndump " +
            kStation + "\ndump " + kStation + "/View/Shelf/Stage5/Caps/Cap4\n");  // 9, 10
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 11u);
    const auto& d = run.dumps;
    EXPECT_FALSE(Interactable(d[0]));
    EXPECT_EQ(Coins(d[1]), 200);
    EXPECT_TRUE(Interactable(d[2]));

    EXPECT_EQ(Coins(d[3]), 7 * 500 - 100 - 200 - 400 - 800 - 1600);
    EXPECT_EQ(d[3]["store"][StageKey()], 5);
    EXPECT_EQ(Station(d[4])["UpgradeLevel"], 5);
    // Four caps for each of five stages; the script lets no guest in at the entrance, so none is
    // worn.
    EXPECT_EQ(Station(d[4])["AvailableCaps"], 20);
    EXPECT_EQ(d[5]["active"], false) << "no panel after the fifth stage";
    EXPECT_EQ(d[6]["active"], true);
    // The script walks off to the sofa and back first, since it is stepping into the zone that
    // brings up a panel.
    EXPECT_EQ(d[7]["active"], false) << "re-entering the zone offers nothing";
    EXPECT_EQ(d[8]["active"], false);

    EXPECT_EQ(Station(d[9])["UpgradeLevel"], 5) << "the stages bought are stored";
    EXPECT_EQ(Station(d[9])["AvailableCaps"], 20);
    EXPECT_EQ(d[10]["active"], true);
}

TEST_F(CapStation, AStationBuiltAtItsSiteStartsWithAnEmptyShelfAndItsPanel) {
    Store({});
    ScriptRun run = Run("frames 2\nclick UI/Canvas/CheatMoney\nframes 1\nwalk " + kStation +
                        "/Site\nrelease\nseconds 6\n"
                        "dump " +
                        kStation + "\ndump " + kStation +
                        "/Site\ndump\n"  // 0, 1, 2
                        "dump " +
                        kStation + "/View/Shelf/Stage1\ndump " + kStation +
                        "/View/Shelf/Stage1/Caps/Cap1\ndump " + kStation +
                        "/View/Shelf/Stage2\n"  // 3, 4, 5
                        "dump " +
                        kPanel +
                        "\n"  // 6
                        "restart\nframes 2\ndump " +
                        kStation + "\ndump " + kStation + "/View\n");  // 7, 8
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 9u);
    const auto& d = run.dumps;
    EXPECT_EQ(Station(d[0])["IsBuilded"], true);
    EXPECT_EQ(Station(d[0])["AvailableCaps"], 0) << "no caps until the first stage is bought";
    EXPECT_EQ(Station(d[0])["UpgradeLevel"], 0);
    EXPECT_EQ(d[1]["active"], false);
    // Building at the site takes 250 of the 500 coins.
    EXPECT_EQ(Coins(d[2]), 250);
    EXPECT_EQ(d[2]["store"][KeyOf(kStation)], 1);
    // Shelf and caps are separate objects: with no stage bought the first shelf shows without its
    // caps, and the second stays hidden.
    EXPECT_EQ(d[3]["active"], true) << "stage 1 shows as an empty shelf";
    EXPECT_EQ(d[4]["active"], false);
    EXPECT_EQ(d[5]["active"], false);
    EXPECT_EQ(d[6]["active"], true) << "the site shows the purchase panel";
    // Read after the restart, so the built state comes from the store and not from the purchase
    // just made.
    EXPECT_EQ(Station(d[7])["IsBuilded"], true);
    EXPECT_EQ(d[8]["active"], true);
}

TEST_F(CapStation, AFullStationQueueSendsTheTenthGuestToASeat) {
    // Three of the station's five places lose their marker: two places hold one guest, so the
    // tenth guest finds the station full and takes a seat.
    testing_support::ContentCopy content("caps-queue");
    // Each pass takes one more marker out of the copy. The ASSERT stops the test if the authored
    // text no longer matches, as five open places would let the tenth guest queue too.
    for (int dropped = 0; dropped < 3; ++dropped) {
        ASSERT_TRUE(
            content.Replace("scene/furniture.json", "\"StickmanQueuePoint\": {\"isMainQueue\": false},", ""))
            << "the station's queue places are authored as the test expects";
    }
    // No stage is stored, so there are no caps and the fifth guest is still in the queue when the
    // tenth arrives.
    Store({{KeyOf("MainRoom/Sofa1"), 1},
           {KeyOf("MainRoom/Sofa2"), 1},
           {KeyOf("MainRoom/Sofa3"), 1},
           {KeyOf("MainRoom/Sofa4"), 1},
           {KeyOf(kStation), 1}});
    // At about 46 stays, or 0.92 s, a guest, the tenth is let in after some 9.2 s and an eleventh
    // would need about 10.1 s, so a wait of 10 s gives ten.
    ScriptRun run =
        Run("frames 2\nwalk House/Entrance\nrelease\nseconds 10\ndump House\ndump " + kStation + "\n",
            content.folder());
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(Flow(run.dumps[0])["stickCount"], 10);
    // Four sofas give 12 seats, three each; ten guests leave 2.
    EXPECT_EQ(Flow(run.dumps[0])["AvailableSeats"], 2) << "every guest sent off holds a seat";
    EXPECT_EQ(Station(run.dumps[1])["Queue"], 1) << "only the fifth; the tenth went to a seat";
}

}  // namespace
}  // namespace soiree::e2e
