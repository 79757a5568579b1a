// Whole games played by soiree-sim's bot from a fresh store: it finishes the first-run tutorial and
// fills the house (every placement, bar and the cap station built, both rooms bought, all seven
// staff hired) within a bound of game time; its recorded input replays as a script to the same game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "e2e/past_tutorial_game.h"
#include "e2e/sim_script.h"
#include "support/file_text.h"
#include "tutorial/tutorial_manager.h"

namespace soiree::e2e {
namespace {

// Seeds 1 to 8 took 2785 to 3636 s of game time; the bound leaves room for a slower seed.
constexpr int kFullHouseBoundSeconds = 5400;

// Scene paths, turned into store keys by KeyOf; a full house holds 1 under each.
const char* const kBuilt[] = {
    "MainRoom/Sofa1",     "MainRoom/Sofa2",  "MainRoom/Sofa3", "MainRoom/Sofa4", "RoomB/BeerPong1",
    "RoomB/BeerPong2",    "RoomB/BeerPong3", "RoomC/Grill1",   "RoomC/Pool1",    "RoomC/Pool2",
    "MainRoom/Bar1",      "MainRoom/Bar2",   "RoomB/Bar3",     "RoomC/Bar4",     "MainRoom/CapStation",
    "RoomC/PizzaCounter", "Staff/Waiter1",   "Staff/Waiter2",  "Staff/Waiter3",  "Staff/Doorman",
    "Staff/CapAttendant", "Staff/Cleaner1",  "Staff/Cleaner2"};
// These are store keys as they stand, so they are looked up without KeyOf.
const char* const kBoughtByName[] = {"Room1",        "Room2",        "Officer1",
                                     "Officer2",     "Officer3",     "OfficerType2",
                                     "OfficerType3", "OfficerType4", "Officer2Type4"};

// A folder of its own per test, removed with it.
class Folder {
public:
    // Must run inside a test, since current_test_info() is null outside one. The process id and
    // test name keep tests running side by side apart, and remove_all clears what an earlier
    // process with the same id may have left.
    Folder() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterised tests have slashes in their names: "Seeds/BotGame" would make nested
        // folders, of which the destructor would remove just the innermost.
        for (char& character : name)
            if (character == '/')
                character = '-';
        path = std::filesystem::temp_directory_path() /
               ("soiree-bot-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

// Passes an empty script, as the bot makes the input, and appends `more` after the common
// arguments. The caller picks the store path, which decides whether the game starts fresh.
ScriptRun RunBot(uint64_t seed, const std::string& store, int seconds, std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--bot", "--seed",    std::to_string(seed),   "--store",
                                  store,   "--seconds", std::to_string(seconds)};
    args.insert(args.end(), more.begin(), more.end());
    return RunSimScript("", args);
}

// Keeps the order of the dump's analytics list and the repeats in it, so comparing the result with
// a full sequence also catches a step sent twice or out of turn.
std::vector<float> TutorialEvents(const nlohmann::json& dump) {
    std::vector<float> values;
    for (const nlohmann::json& event : dump["analytics"])
        if (event["name"] == TutorialManager::TutorialEventKey)
            values.push_back(event["value"].get<float>());
    return values;
}

class BotGame : public testing::TestWithParam<uint64_t> {};

TEST_P(BotGame, FinishesTheTutorialAndFillsTheHouseWithinTheBound) {
    const Folder folder;
    // The bound doubles as the bot's time limit, so a seed that is too slow ends with a nonzero
    // exit code, 3 in the recording test, and fails at the next line.
    const ScriptRun run = RunBot(GetParam(), folder.File("progress.db"), kFullHouseBoundSeconds);
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.dumps.size(), 1u) << run.err;
    const nlohmann::json& dump = run.dumps[0];
    const double seconds = dump["time"].get<double>();
    std::cout << "seed " << GetParam() << ": full house at " << seconds << " s of game time\n";
    RecordProperty("game_seconds", std::to_string(seconds));
    EXPECT_LT(seconds, kFullHouseBoundSeconds);
    EXPECT_EQ(TutorialEvents(dump), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const nlohmann::json& store = dump["store"];
    // value() with 0 as its default turns a missing key into a failed expectation instead of an
    // exception.
    for (const char* path : kBuilt) EXPECT_EQ(store.value(KeyOf(path), 0), 1) << path;
    for (const char* name : kBoughtByName) EXPECT_EQ(store.value(name, 0), 1) << name;
    EXPECT_NE(run.err.find("soiree-sim: bot: full house at game time"), std::string::npos) << run.err;
}

#ifdef SOIREE_BOT_ONE_SEED
INSTANTIATE_TEST_SUITE_P(Seeds, BotGame, testing::Values(1u));
#else
INSTANTIATE_TEST_SUITE_P(Seeds, BotGame, testing::Values(1u, 2u, 3u, 4u, 5u));
#endif

// With random input mixed in: stick bursts, taps and a restart (seed 11 draws one in 900 s).
TEST(BotRecording, ASeedRepeatsItsGameAndTheRecordedInputReplaysItOnAFreshStore) {
    const Folder folder;
    constexpr int kSeconds = 900;  // past the tutorial and the first rooms' buildings
    const std::string script = folder.File("bot.txt");
    const ScriptRun played =
        RunBot(11, folder.File("played.db"), kSeconds, {"--random-input", "--record", script});
    ASSERT_EQ(played.code, 3) << "no full house in 15 minutes: " << played.err;
    ASSERT_EQ(played.dumps.size(), 1u);
    EXPECT_NE(played.err.find("soiree-sim: bot: no full house at game time 900"), std::string::npos)
        << played.err;

    // Runs without --record, so equal dumps also show that recording leaves the game unchanged.
    // The store is a new file, because the first game's progress would change the second.
    const ScriptRun again = RunBot(11, folder.File("again.db"), kSeconds, {"--random-input"});
    ASSERT_EQ(again.dumps.size(), 1u);
    EXPECT_EQ(again.dumps[0], played.dumps[0]) << "the same seed plays the same game";

    const std::string recorded = testing_support::ReadFileText(script);
    // The leading newline ties each command to the start of a line. Requiring all five kinds keeps
    // the replay below from passing on a recording that lacks one, such as the restart.
    for (const char* line : {"\nstick ", "\nrelease\n", "\nclick ", "\ntap ", "\nrestart\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line;
    // No bot plays here: the recorded lines are the input, with the same seed and a new store
    // file. The dump is added at the end because the recording is compared through it.
    const ScriptRun replayed =
        RunSimScript(recorded + "dump\n", {"--seed", "11", "--store", folder.File("replayed.db")});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    ASSERT_EQ(replayed.dumps.size(), 1u);
    const nlohmann::json& bot = played.dumps[0];
    const nlohmann::json& replay = replayed.dumps[0];
    EXPECT_EQ(replay["frame"], bot["frame"]);
    EXPECT_EQ(replay["coins"], bot["coins"]);
    EXPECT_EQ(replay["store"], bot["store"]);
    EXPECT_GT(bot["store"].size(), 10u) << "the game got somewhere";
}

}  // namespace
}  // namespace soiree::e2e
