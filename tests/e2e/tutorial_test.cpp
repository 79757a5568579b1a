// The first-run tutorial played from a fresh store by a script that walks and stands as a player
// would, and the garbage tutorial's pick-up step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/past_tutorial_game.h"
#include "e2e/sim_script.h"
#include "support/tutorial_done.h"
#include "tutorial/tutorial_manager.h"

namespace soiree::e2e {
namespace {

// A progress file that does not exist yet: the game starts fresh, in the tutorial.
class FreshGame : public testing::Test {
protected:
    // The folder name joins the process id and the test's name, so tests running side by side
    // never share a store. Leftovers are removed before the folder is created, because an earlier
    // process with the same id may have left a progress file there. The folder ends up empty,
    // which is what makes the game start fresh.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("soiree-tutorial-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The store path stays the same for the whole test, so a "restart" inside the script finds
    // what the game before it left in the file.
    ScriptRun Run(const std::string& script) {
        return RunSimScript(script, {"--store", (folder / "progress.db").string()});
    }

    std::filesystem::path folder;
};

// Takes the dump of a single object that carries a TextLabel, such as Tutorial/Arrow/Hint. A bare
// "dump" of the whole game has no such component at its top level.
std::string Hint(const nlohmann::json& dump) {
    return dump["components"]["TextLabel"]["text"].get<std::string>();
}

// The "Tutorial" analytics values a game dump shows, in the order they were sent.
std::vector<float> TutorialEvents(const nlohmann::json& dump) {
    // Needs a bare "dump", where the analytics list is found. Events with other names are skipped.
    // The values are small whole numbers, exact as floats, so callers can compare the whole vector
    // with ==.
    std::vector<float> values;
    for (const nlohmann::json& event : dump["analytics"])
        if (event["name"] == TutorialManager::TutorialEventKey)
            values.push_back(event["value"].get<float>());
    return values;
}

// Tells only whether the key is there: a key stored with the value 0 counts as stored. Like
// TutorialEvents it needs a bare "dump".
bool Stored(const nlohmann::json& dump, const std::string& key) {
    return dump["store"].contains(key);
}

// Step by step: the player does what the hint says once the camera tour has given the controls
// back. Each line pair is one step: its hint, then the player's answer.
constexpr const char* kFirstSteps =
    "frames 2\ndump Tutorial/Arrow/Hint\n"
    "stick 0 1\nframes 20\nrelease\n"  // onto the starting money, a step ahead
    "seconds 5\ndump Tutorial/Arrow/Hint\n"
    "walk MainRoom/Sofa1/Site\nrelease\n"
    "seconds 5\ndump Tutorial/Arrow/Hint\n"
    "walk House/Entrance\nrelease\n"
    "seconds 6\ndump Tutorial/Arrow/Hint\n";

// Carries on from the end of kFirstSteps, where the hint reads "Unlock bar", and must follow it in
// the same script. It adds four dumps, numbers 4 to 7. Each wait gives the step's change and
// camera tour time to finish before the hint is read.
constexpr const char* kBarAndService =
    "walk MainRoom/Bar1/Site\nrelease\n"
    "seconds 4\ndump Tutorial/Arrow/Hint\n"
    "walk MainRoom/Bar1/Zone\nrelease\n"
    "seconds 4\ndump Tutorial/Arrow/Hint\n"
    "walk MainRoom/Sofa1/Zone\nrelease\n"
    "seconds 4\ndump Tutorial/Arrow/Hint\n"
    "seconds 15\ndump Tutorial/Arrow/Hint\n";  // the served guest drinks and walks out

// Follows kBarAndService and adds dumps 8 to 16. The tip is looked at twice, three frames after
// reaching the pile and again 2.5 seconds later, to catch the state before and after the step
// ends. The walk onto the upgrade spot ends the tutorial, and the restart then shows what was
// kept.
constexpr const char* kTipAndUpgrades =
    "walk House/MoneyPile/Collect\nrelease\n"
    "frames 3\ndump\n"
    "seconds 2.5\ndump\n"
    "seconds 2\ndump Tutorial/Arrow/Hint\n"
    "walk MainRoom/UpgradeSpot\nrelease\n"
    "seconds 2\ndump\ndump Tutorial\ndump Tutorial/Arrow\ndump UI/Canvas/UpgradePanel\n"
    "restart\nframes 2\ndump\ndump Tutorial/Arrow\n";

// Dumps are read by their position in the script: 0 to 7 are hints, 8 and 9 the whole game around
// the tip, 10 the ninth hint, 11 to 14 the end of the tutorial, 15 and 16 the game after the
// restart. Adding a dump to any of the three script parts shifts the numbers after it, here and in
// the other tests that use that part.
TEST_F(FreshGame, TheTutorialWalksThroughItsNineStepsAndIsKeptOnceDone) {
    // The first part is made a std::string because two character pointers cannot be added. Each
    // part ends in a newline, so the last command of one does not run into the first of the next.
    const ScriptRun run = Run(std::string(kFirstSteps) + kBarAndService + kTipAndUpgrades);
    ASSERT_EQ(run.code, 0) << run.err;
    // Fatal on purpose, as the checks below index into the dumps and would read past the end if
    // the script had produced fewer.
    ASSERT_EQ(run.dumps.size(), 17u);
    const std::vector<std::string> hints{"Take money",  "Unlock sofa",  "Let guests in", "Unlock bar",
                                         "Pour drinks", "Treat guests", "follow guest",  "take a tip"};
    // Step 4, for example, reads dump 4, the first of kBarAndService, and expects "Pour drinks".
    // The ninth hint is checked apart, since the two whole-game dumps come before it.
    for (size_t step = 0; step < hints.size(); ++step) EXPECT_EQ(Hint(run.dumps[step]), hints[step]) << step;

    const nlohmann::json& tipTaken = run.dumps[8];
    const nlohmann::json& afterTip = run.dumps[9];
    // A step's number is sent when the step ends, not when it begins: the eighth hint has been
    // shown, yet only 1 to 7 are there. The 8 appears in the next dump, together with the stored
    // completion.
    EXPECT_EQ(TutorialEvents(tipTaken), (std::vector<float>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(Stored(tipTaken, testing_support::TutorialDoneKey())) << "not while the tip flies";
    EXPECT_TRUE(Stored(afterTip, testing_support::TutorialDoneKey())) << "stored at the end of the tip step";
    EXPECT_EQ(TutorialEvents(afterTip), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Hint(run.dumps[10]), "Open Upgrades");

    const nlohmann::json& ended = run.dumps[11];
    EXPECT_EQ(TutorialEvents(ended), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(run.dumps[12]["components"]["TutorialManager"]["IsTutorial"], false);
    EXPECT_EQ(run.dumps[13]["active"], false) << "no arrow once the tutorial is over";
    EXPECT_EQ(run.dumps[14]["active"], true) << "the upgrade spot opened the panel";

    const nlohmann::json& restarted = run.dumps[15];
    EXPECT_EQ(restarted["coins"], ended["coins"]) << "a quit after the tutorial keeps the progress";
    EXPECT_GT(restarted["coins"].get<int>(), 0);
    EXPECT_TRUE(Stored(restarted, testing_support::TutorialDoneKey()));
    EXPECT_TRUE(TutorialEvents(restarted).empty()) << "the next game starts without the tutorial";
    EXPECT_EQ(run.dumps[16]["active"], false);
}

// For dumps of a single object, which carry their own "active" flag.
bool Active(const nlohmann::json& dump) {
    return dump["active"].get<bool>();
}

// Plays the same steps as the full walk-through but watches the scene objects around them. Dumps 0
// to 2 are the starting state, 3 and 4 the sofa hint before and after building, 5 the marker after
// pouring, 6 and 7 the tip step, 8 the marker after the tip and 9 the popup after its OK. The 19
// seconds at the sofa equal the 4 and 15 seconds that kBarAndService waits there.
TEST_F(FreshGame, TheTipsPopupTheSofaHintAndTheUpgradeMarkerShowAtTheirSteps) {
    const ScriptRun run =
        Run("frames 2\ndump UI/Canvas/TipsPopup\ndump MainRoom/Sofa1/Site/TutorHint\ndump "
            "MainRoom/UpgradeSpot/Marker\n"
            "stick 0 1\nframes 20\nrelease\nseconds 5\ndump MainRoom/Sofa1/Site/TutorHint\n"
            "walk MainRoom/Sofa1/Site\nrelease\nseconds 5\ndump MainRoom/Sofa1/Site/TutorHint\n"
            "walk House/Entrance\nrelease\nseconds 6\n"
            "walk MainRoom/Bar1/Site\nrelease\nseconds 4\nwalk MainRoom/Bar1/Zone\nrelease\nseconds 4\n"
            "dump MainRoom/UpgradeSpot/Marker\n"
            "walk MainRoom/Sofa1/Zone\nrelease\nseconds 19\n"
            "dump UI/Canvas/TipsPopup\ndump MainRoom/UpgradeSpot/Marker\n"
            "walk House/MoneyPile/Collect\nrelease\nseconds 7\ndump MainRoom/UpgradeSpot/Marker\n"
            "click UI/Canvas/TipsPopup/Ok\nframes 1\ndump UI/Canvas/TipsPopup\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 10u);
    EXPECT_FALSE(Active(run.dumps[0])) << "no tips popup before the tip step";
    EXPECT_FALSE(Active(run.dumps[1])) << "no sofa hint before the sofa step";
    EXPECT_TRUE(Active(run.dumps[2])) << "the upgrade spot's marker shows from the start";
    EXPECT_TRUE(Active(run.dumps[3])) << "the sofa hint shows once the sofa step points at the sofa";
    EXPECT_FALSE(Active(run.dumps[4])) << "and goes with the site once the sofa is built";
    EXPECT_FALSE(Active(run.dumps[5])) << "the marker hides once drinks are poured";
    EXPECT_TRUE(Active(run.dumps[6])) << "the tip step shows the tips popup";
    EXPECT_FALSE(Active(run.dumps[7]));
    EXPECT_TRUE(Active(run.dumps[8]))
        << "the walk to the tip crosses the upgrade spot: leaving it shows the marker";
    EXPECT_FALSE(Active(run.dumps[9])) << "the popup's OK closes it";
}

// Quits after three finished steps, with the fourth hint on screen, so there is real progress to
// lose.
TEST_F(FreshGame, QuittingDuringTheTutorialWipesTheStoreAndTheNextGameStartsItAgain) {
    const ScriptRun run =
        Run(std::string(kFirstSteps) + "dump\nrestart\nframes 2\ndump\ndump Tutorial/Arrow/Hint\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 7u);
    const nlohmann::json& before = run.dumps[4];
    // Without a stored sofa before the restart, the empty store afterwards would prove nothing
    // about the wipe.
    ASSERT_TRUE(Stored(before, KeyOf("MainRoom/Sofa1"))) << "the sofa was built";
    EXPECT_EQ(TutorialEvents(before), (std::vector<float>{1, 2, 3}));

    const nlohmann::json& after = run.dumps[5];
    // The whole store is compared, so one surviving key, such as the sofa's, fails the test.
    EXPECT_EQ(after["store"], (nlohmann::json{{"Coins", 0}})) << "only the new game's balance";
    EXPECT_EQ(after["coins"], 0);
    EXPECT_EQ(Hint(run.dumps[6]), "Take money") << "the tutorial starts again at its first step";
}

// The counterpart of the wipe: what decides is the stored completion, not whether the tutorial is
// still running. Dump 9 shows it running and dump 10 shows the completion already stored.
TEST_F(FreshGame, QuittingAtTheLastStepKeepsTheStoredCompletionAndTheProgress) {
    // The tip taken and the upgrade spot not yet stepped on: the completion is stored, the tutorial
    // still runs.
    const ScriptRun run = Run(std::string(kFirstSteps) + kBarAndService +
                              "walk House/MoneyPile/Collect\nrelease\nframes 3\nseconds 4.5\n"
                              "dump Tutorial/Arrow/Hint\ndump Tutorial\ndump\nrestart\nframes 2\ndump\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 12u);
    EXPECT_EQ(Hint(run.dumps[8]), "Open Upgrades");
    EXPECT_EQ(run.dumps[9]["components"]["TutorialManager"]["IsTutorial"], true);
    const nlohmann::json& quit = run.dumps[10];
    ASSERT_TRUE(Stored(quit, testing_support::TutorialDoneKey()));

    const nlohmann::json& restarted = run.dumps[11];
    // Compares in one direction only: every entry held at the quit must come back with the same
    // value, while entries the new game adds are allowed.
    for (const auto& [key, value] : quit["store"].items())
        EXPECT_EQ(restarted["store"][key], value) << key << ": the quit wiped nothing";
    EXPECT_GT(restarted["coins"].get<int>(), 0);
    EXPECT_TRUE(TutorialEvents(restarted).empty()) << "the next game starts past the tutorial";
}

// Between dump 2 and dump 3 the script only waits, two seconds without a walk. The fourth step
// therefore ends by time alone, because the bar it asks for is already there.
TEST_F(FreshGame, AFlagThatCameEarlyPassesItsWaitRightAfterTheTour) {
    // The bar is built while the tutorial still points at the sofa: its step then only shows it.
    const ScriptRun run =
        Run("frames 2\nstick 0 1\nframes 20\nrelease\nseconds 5\n"
            "walk MainRoom/Bar1/Site\nrelease\nseconds 3\ndump\ndump Tutorial/Arrow/Hint\n"
            "walk MainRoom/Sofa1/Site\nrelease\nseconds 5\n"
            "walk House/Entrance\nrelease\nseconds 4.5\ndump Tutorial/Arrow/Hint\n"
            "seconds 2\ndump\ndump Tutorial/Arrow/Hint\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 5u);
    EXPECT_TRUE(Stored(run.dumps[0], KeyOf("MainRoom/Bar1"))) << "the bar was built first";
    EXPECT_EQ(Hint(run.dumps[1]), "Unlock sofa") << "the steps keep their order";
    EXPECT_EQ(Hint(run.dumps[2]), "Unlock bar") << "the bar's step shows the bar";
    EXPECT_EQ(TutorialEvents(run.dumps[3]), (std::vector<float>{1, 2, 3, 4})) << "and ends after its tour";
    EXPECT_EQ(Hint(run.dumps[4]), "Pour drinks");
}

// Past the first-run tutorial, the first garbage picked up still shows the dump, once for good.
class GarbageTutorial : public PastTutorialGame {};

TEST_F(GarbageTutorial, TheFirstPickUpShowsTheDumpLocksTheControlsAndIsStoredOnce) {
    // Dumps 0 to 4 are taken 1.5 seconds after the drop, while the garbage tutorial runs, and 5 to
    // 8 four seconds later, when it is over. The last two come from a new game on the same store
    // with the same drop repeated.
    ScriptRun run =
        Run("frames 2\ndrop garbage -3 2\nseconds 1.5\ndump Tutorial/Arrow\ndump Tutorial/Arrow/Hint\ndump "
            "Cameras/Tutorial\n"
            "dump UI/Canvas/Blocker\ndump\n"
            "seconds 4\ndump Cameras/Tutorial\ndump UI/Canvas/Blocker\ndump Tutorial/Arrow\ndump\n"
            "walk MainRoom/Dump\nrelease\nseconds 2\n"
            "restart\nframes 2\ndrop garbage -3 2\nseconds 1.5\ndump UI/Canvas/Blocker\ndump Player\n");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 11u);
    const nlohmann::json& arrow = run.dumps[0];
    EXPECT_EQ(arrow["active"], true);
    EXPECT_NEAR(X(arrow), 10.0f, 1e-3f) << "over the dump";
    EXPECT_NEAR(Z(arrow), 6.0f, 1e-3f);
    EXPECT_EQ(Hint(run.dumps[1]), "Throw it");
    EXPECT_EQ(run.dumps[2]["active"], true) << "the tutorial camera shows the dump";
    EXPECT_EQ(run.dumps[3]["active"], true) << "controls locked";
    // Not stored while the tutorial is still showing; the key is there with the value 1 in the
    // dump taken after the controls are back.
    EXPECT_FALSE(Stored(run.dumps[4], TutorialManager::GarbageTutorialKey));

    EXPECT_EQ(run.dumps[5]["active"], false) << "the camera back after four seconds";
    EXPECT_EQ(run.dumps[6]["active"], false);
    EXPECT_EQ(run.dumps[7]["active"], false);
    EXPECT_EQ(run.dumps[8]["store"][TutorialManager::GarbageTutorialKey], 1);

    EXPECT_EQ(run.dumps[9]["active"], false) << "a pick-up in a later game locks nothing";
    // Shows that the garbage really was picked up in the second game. Otherwise the inactive
    // blocker could simply mean that nothing had happened.
    EXPECT_EQ(run.dumps[10]["components"]["PlayerResourceCollector"]["IsGarbage"], true);
}

}  // namespace
}  // namespace soiree::e2e
