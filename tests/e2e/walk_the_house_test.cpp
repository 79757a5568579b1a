// Whole games driven by scripts: the avatar on the joystick, walking to places, the money display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backends/sqlite/sqlite_store.h"
#include "e2e/sim_script.h"
#include "platform/math.h"
#include "support/tutorial_done.h"

namespace soiree::e2e {
namespace {

// Runs short text scripts through RunSimScript and checks what comes back: the exit code, the
// error text and the `dumps`, which are in the order of the script's dump commands. Where a test
// needs a known save, it builds a StoreFile first and passes its Args(), so that object has to
// live until the run is over. Expected positions are worked out here from kStart, a walking speed
// and fixed steps of 1/50 s, while script frames last 1/60 s, so the two counts differ. The last
// test plays one script twice with the same seed and compares the dumps.
constexpr float kStep = 1.0f / 50.0f;
// 10 x 0.02 = 0.2: each fixed step closes a fifth of what is left of the turn, so the turn is
// quick at first and then eases out.
constexpr float kTurnFactor = 10.0f * kStep;  // PlayerSettings.rotationSpeed x one fixed step
const Vector3 kStart{-3.0f, 0.0f, 2.0f};

// A store file past the first-run tutorial (whose steps lock the controls now and then) holding the
// given keys (an upgrade level, the bought rooms). Each file has a name of its own.
class StoreFile {
public:
    explicit StoreFile(std::initializer_list<std::pair<const char*, int>> values)
        : _path(std::filesystem::temp_directory_path() /
                ("soiree-walk-" + std::to_string(::getpid()) + "-" + std::to_string(_made++) + ".db")) {
        // The name is unique only within this process; a file left by an earlier process with the
        // same id would bring its old keys along.
        std::filesystem::remove(_path);
        std::string error;
        auto store = SqliteStore::Open(_path, error);
        store->SetInt(testing_support::TutorialDoneKey(), 1);
        for (const auto& [key, value] : values) store->SetInt(key, value);
        // The script run opens the file by its path, so the values have to be on disk before this
        // constructor ends.
        store->Save();
    }
    ~StoreFile() { std::filesystem::remove(_path); }
    std::vector<std::string> Args() const { return {"--store", _path.string()}; }

private:
    // Shared by all instances, so two stores in one test, as in RepeatBitForBit, get different
    // files.
    static inline int _made = 0;
    std::filesystem::path _path;
};

TEST(WalkTheHouse, HoldingTheStickWalksAtTheUpgradedSpeedAlongTheFacing) {
    StoreFile store({{"PlayerMoveSpeed", 2}});  // 7.2 m/s
    // 30 frames of 1/60 s hold 25 fixed steps.
    ScriptRun run = RunSimScript("frames 2\nstick 0 1\nframes 30\ndump Player\n", store.Args());
    // An assertion rather than an expectation: after a failed run the dump read below may not
    // exist.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NEAR(X(run.dumps[0]), kStart.x, 1e-3f);
    // 25 steps x 7.2 m/s x 0.02 s = 3.6 m, so z goes from 2.0 to 5.6. The stick points along the
    // starting facing, so no turn bends the path and x stays put.
    EXPECT_NEAR(Z(run.dumps[0]), kStart.z + 25 * 7.2f * kStep, 1e-3f);
}

TEST(WalkTheHouse, ThePlayerSettingsMoveSpeedAndCarryLimitChangeNothing) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("soiree-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::copy(SOIREE_CONTENT_DIR, folder, std::filesystem::copy_options::recursive);
    // Only this one file of the copied content differs. rotationSpeed keeps the 10 that
    // kTurnFactor is built on, because a different turn rate would bend the path and change the
    // end position.
    std::ofstream(folder / "player_settings.json")
        << R"({"rotationSpeed": 10, "moveSpeed": 99, "maxResourcestoCollect": 1})";
    const std::string script = "frames 2\nstick 0.6 0.8\nframes 40\ndump Player\n";
    ScriptRun shipped = RunSimScript(script);
    ScriptRun changed = RunSimScript(script, {"--content", folder.string()});
    ASSERT_EQ(changed.code, 0) << changed.err;
    // Compared exactly, without a tolerance: both runs play the same script, so a moveSpeed of 99
    // that had any effect would show here.
    EXPECT_EQ(changed.dumps[0]["position"], shipped.dumps[0]["position"]);
    std::filesystem::remove_all(folder);
}

TEST(WalkTheHouse, AStickToTheSideTurnsTheFacingAtTheTurnRateWhileWalkingAlongIt) {
    const StoreFile store({});
    ScriptRun run = RunSimScript("frames 2\nstick 1 0\nframes 30\ndump Player\n", store.Args());
    ASSERT_EQ(run.code, 0) << run.err;
    // Each step walks along the facing it starts with, then swings it towards the stick.
    Quaternion facing = math::Identity();
    const Quaternion target = math::LookRotation({1.0f, 0.0f, 0.0f});
    Vector3 position = kStart;
    for (int step = 0; step < 25; ++step) {
        // The order of these two lines matters. Moving first makes the first step go straight
        // ahead by 6.0 x 0.02 = 0.12 m; turning first would lose that, far more than the tolerance
        // of 0.02 allows.
        position += (facing * math::kForward) * (6.0f * kStep);
        facing = math::Lerp(facing, target, kTurnFactor);
    }
    EXPECT_NEAR(X(run.dumps[0]), position.x, 0.02f);
    EXPECT_NEAR(Z(run.dumps[0]), position.z, 0.02f);
    EXPECT_GT(position.z - kStart.z, 0.3f) << "the walk curves: it starts along the old facing";
}

// The first dump is taken while the stick is still held, and the next ones 2 and 32 frames after
// the release. One more walking step would move the avatar 0.12 m, well beyond the tolerance of
// 1e-4.
TEST(WalkTheHouse, ReleasingStopsOnTheNextFixedStepAndWallsBlock) {
    const StoreFile store({});
    ScriptRun run = RunSimScript(
        "frames 2\nstick 0 1\nframes 30\ndump Player\nrelease\nframes 2\ndump Player\nframes 30\ndump "
        "Player\n"
        "stick 0 -1\nseconds 3\ndump Player\n",
        store.Args());
    ASSERT_EQ(run.code, 0) << run.err;
    const float held = Z(run.dumps[0]);
    EXPECT_NEAR(Z(run.dumps[1]), held, 1e-4f) << "no drift after the release";
    EXPECT_NEAR(Z(run.dumps[2]), held, 1e-4f);
    // Pushed back south against the front wall (its inner face at z = 0.15, the body's radius 0.4).
    EXPECT_GT(Z(run.dumps[3]), 0.5f);
    EXPECT_LT(Z(run.dumps[3]), 0.7f);
}

TEST(WalkTheHouse, WalkReachesNamedPlacesInEveryRoomAndFailsOnUnknownOnes) {
    struct Place {
        const char* path;
        float x;
        float z;
        float reach;  // how far from its centre the place's volume reaches
    };
    const Place places[] = {
        {"MainRoom/Bar1", -8.0f, 6.4f, 2.0f},       {"RoomB/Bar3", -2.0f, 25.4f, 1.7f},
        {"RoomC/Grill1", 3.0f, 20.3f, 1.9f},        {"House/Street/SpawnPoint", -8.0f, -16.0f, 0.3f},
        {"MainRoom/UpgradeSpot", 0.0f, 4.0f, 1.3f}, {"House/Entrance", -8.0f, 0.6f, 1.6f},
    };
    std::string script = "frames 2\n";
    // One walk and one dump for each place, so dump number `index` belongs to places[index]; the
    // size check below guards that pairing.
    for (const Place& place : places) script += std::string("walk ") + place.path + "\ndump Player\n";
    const StoreFile roomsBought({{"Room1", 1}, {"Room2", 1}});  // a locked room's doorways are boarded up
    ScriptRun run = RunSimScript(script, roomsBought.Args());
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), std::size(places));
    for (size_t index = 0; index < std::size(places); ++index) {
        // Measured on the floor plane only, as height plays no part in arriving. The avatar may
        // stop at the edge of a place, hence a reach of its own for each one.
        const float distance = glm::distance(Vector2(X(run.dumps[index]), Z(run.dumps[index])),
                                             Vector2(places[index].x, places[index].z));
        EXPECT_LE(distance, places[index].reach) << places[index].path;
    }

    ScriptRun unknown = RunSimScript("frames 1\nwalk MainRoom/Nothing\n");
    EXPECT_EQ(unknown.code, 3);
    EXPECT_NE(unknown.err.find("line 2: walk: no scene object at \"MainRoom/Nothing\""), std::string::npos)
        << unknown.err;
}

TEST(WalkTheHouse, FiveTapsOnTheMoneyCounterAddFiveThousand) {
    // The counter's centre at the reference resolution: right edge 1040, top 1850, 330 x 110.
    const std::string tap = "tap 875 1795\n";
    // The first dump comes after four taps and the second after the fifth, so the pair shows both
    // that four are too few and that the fifth pays.
    ScriptRun run = RunSimScript("frames 2\n" + tap + tap + tap + tap + "frames 1\ndump\n" + tap +
                                 "frames 1\ndump\ndump UI/Canvas/MoneyCounter/Amount/Text\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.dumps[0]["coins"], 0) << "four taps do nothing";
    EXPECT_EQ(run.dumps[1]["coins"], 5000);
    EXPECT_EQ(run.dumps[2]["components"]["TextLabel"]["text"], "5.0K");
}

TEST(WalkTheHouse, TheTestButtonAddsFiveHundredWithAPopup) {
    // The last command is meant to fail. It is the ninth line of the script, which is the number
    // the error has to name, so adding or removing a line above it changes the expected text.
    ScriptRun run = RunSimScript(
        "frames 2\nclick UI/Canvas/CheatMoney\nframes 1\ndump\ndump UI/Canvas/EarnPopup/Panel/Text\n"
        "dump UI/Canvas/MoneyCounter/Amount/Text\nseconds 1.1\ndump UI/Canvas/EarnPopup/Panel\n"
        "click UI/Canvas/EarnPopup/Panel\n");
    EXPECT_EQ(run.code, 3) << "the hidden popup cannot be clicked";
    EXPECT_NE(run.err.find("line 9: click: \"UI/Canvas/EarnPopup/Panel\" is hidden"), std::string::npos)
        << run.err;
    // Dumps taken before the failing command are still returned, so the four can be checked
    // although the run ended with code 3.
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[0]["coins"], 500);
    EXPECT_EQ(run.dumps[1]["components"]["TextLabel"]["text"], "+500<sprite=0>");
    EXPECT_EQ(run.dumps[1]["active"], true);
    EXPECT_EQ(run.dumps[2]["components"]["TextLabel"]["text"], "500");
    EXPECT_EQ(run.dumps[3]["active"], false) << "the popup hides after its second";
}

}  // namespace
}  // namespace soiree::e2e

namespace soiree::e2e {
namespace {

TEST(SeededRuns, RepeatBitForBit) {
    const std::string script =
        "frames 3\nstick 0.3 0.9\nseconds 1.5\nstick -1 0.2\nframes 45\nrelease\nwalk MainRoom/Sofa4\n"
        "click UI/Canvas/CheatMoney\nseconds 0.5\ndump\ndump Player\ndump UI/Canvas/EarnPopup/Panel/Text\n";
    // A store for each run, so that nothing the first run saves can be the starting point of the
    // second.
    const StoreFile firstStore({});
    const StoreFile secondStore({});
    std::vector<std::string> firstArgs = firstStore.Args();
    std::vector<std::string> secondArgs = secondStore.Args();
    firstArgs.insert(firstArgs.end(), {"--seed", "42"});
    secondArgs.insert(secondArgs.end(), {"--seed", "42"});
    const ScriptRun first = RunSimScript(script, firstArgs);
    const ScriptRun second = RunSimScript(script, secondArgs);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.dumps.size(), 3u);
    for (size_t index = 0; index < first.dumps.size(); ++index) {
        // Compares the serialized text, so a difference in the last printed digit of a coordinate
        // counts as a failure.
        EXPECT_EQ(first.dumps[index].dump(), second.dumps[index].dump());
    }
}

}  // namespace
}  // namespace soiree::e2e
