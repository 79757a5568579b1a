/*
 * Runs the simulator's command line in process: RunScriptedSim hands arguments and script text to
 * RunSim and captures the exit code and both output streams, which the tests then check. Dumps
 * arrive on out as one JSON object a line and are parsed back, while refusals are looked for in
 * err by part of their text. Tests that need files make them in the temporary folder under a name
 * with the process id, so that two test processes do not collide, and clear leftovers of an
 * earlier run first.
 */
#include "app/sim/runner.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/shared/script.h"
#include "backends/sqlite/sqlite_store.h"
#include "support/content_copy.h"
#include "support/tutorial_done.h"

namespace soiree {
namespace {

struct RunResult {
    int code;
    std::string out;
    std::string err;

    // getline drops the newline and yields nothing after the last one, so two dumps give exactly
    // two entries and a test can count dumps by the size.
    std::vector<std::string> Lines() const {
        std::istringstream lines(out);
        std::vector<std::string> result;
        for (std::string line; std::getline(lines, line);) result.push_back(line);
        return result;
    }
};

// Each call is a whole run with streams of its own, so nothing printed by one run can satisfy a
// check on another. The default empty script leaves the run to its options, as with --help or
// --bot.
RunResult RunScriptedSim(const std::vector<std::string>& args, const std::string& script = "") {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunSim(args, in, out, err);
    return {code, out.str(), err.str()};
}

TEST(Runner, BadScriptsStopBeforeTheGameRunsWithTheLineAndExitCode2) {
    struct Case {
        std::string script;
        const char* message;
    };
    // Most cases put a good line first, so the message must carry the right line number and not
    // just 1. The limits agree with each other: 3600 seconds at 60 frames a second are 216000
    // frames, and one more of either is refused. Fingers are tracked across lines, and a restart
    // lifts them all, which is why the drag after it fails. The case with a zero byte gives its
    // length, 15, because a plain C string would end at that byte.
    const Case cases[] = {
        {"frames 2\n# a comment\njump 3\n", "line 3: unknown command \"jump\""},
        {"frames\n", "line 1: \"frames\" takes one argument: a number of frames, got 0 arguments"},
        {"frames -1\n", "line 1: frames: \"-1\" is not a whole number"},
        {"frames 2x\n", "line 1: frames: \"2x\" is not a whole number"},
        {"\n\nseconds nan\n", "line 3: seconds: \"nan\" is not a number of seconds"},
        {"seconds 1 2\n", "line 1: \"seconds\" takes one argument"},
        {"quit now\n", "line 1: \"quit\" takes no arguments, got 1 argument"},
        {"dump A B\n", "line 1: \"dump\" takes at most one argument"},
        {"frames 216001\n", "line 1: frames: \"216001\" is not a whole number from 0 to 216000"},
        {"frames 10000000\n", "line 1: frames: \"10000000\" is not a whole number from 0 to 216000"},
        {"seconds 3601\n", "line 1: seconds: \"3601\" is not a number of seconds from 0 to 3600"},
        // A lone carriage return ends a line, so the second command is on line 2.
        {"frames 1\rjump\r", "line 2: unknown command \"jump\""},
        {"frames 1\r\n\r\njump\r\n", "line 3: unknown command \"jump\""},
        {"frames 1\n" + std::string(kMaximumScriptLineLength + 1, ' ') + "\n",
         "line 2: longer than 4096 characters"},
        {"frames 1\npress 0 10\n",
         "line 2: \"press\" takes three arguments: a finger F and a screen point X Y, got 2 arguments"},
        {"frames 1\npress 100 1 1\n", "line 2: press: \"100\" is not a finger from 0 to 99"},
        {"frames 1\npress 0 1 16385\n",
         "line 2: press: \"1 16385\" is not a screen point with X and Y from -16384"},
        {"frames 1\ndrag 0 1 1\n", "line 2: drag: finger 0 is not down (press it first)"},
        {"frames 1\npress 0 1 1\npress 0 2 2\n", "line 3: press: finger 0 is already down"},
        {"frames 1\npress 0 1 1\nlift 0 1 1\nlift 0 1 1\n", "line 4: lift: finger 0 is not down"},
        {"frames 1\npress 0 1 1\nrestart\nframes 1\ndrag 0 1 1\n", "line 5: drag: finger 0 is not down"},
        // Control bytes are shown escaped, never passed through to the terminal.
        {std::string("frames 1\ndump\0\n", 15), "line 2: unknown command \"dump\\x00\""},
        {"frames 1\x1b[2J\n", "line 1: frames: \"1\\x1B[2J\" is not a whole number"},
    };
    for (const Case& c : cases) {
        RunResult result = RunScriptedSim({}, c.script);
        EXPECT_EQ(result.code, kExitUsage) << c.script;
        EXPECT_NE(result.err.find(c.message), std::string::npos)
            << "script: " << c.script << "\nerr: " << result.err;
        // An empty out goes with the refusal: the script is checked whole, so good lines ahead of
        // the bad one have no output either.
        EXPECT_TRUE(result.out.empty());
    }
}

// Gives its text, then fails as a disk or a directory does: the file buffer throws from underflow.
class FailingBuffer final : public std::streambuf {
public:
    // The read area points into the member, not the parameter, so the text lives as long as the
    // buffer. Once these characters are used up, the stream calls underflow for more.
    explicit FailingBuffer(std::string text) : _text(std::move(text)) {
        setg(_text.data(), _text.data(), _text.data() + _text.size());
    }

protected:
    // Returning end-of-file here would look like a script that simply ended; throwing is what
    // makes it a read error.
    int_type underflow() override { throw std::ios_base::failure("error reading the file"); }

private:
    std::string _text;
};

TEST(Script, AReadErrorIsAnErrorNotAShortScript) {
    FailingBuffer buffer("frames 1\nframes 2\n");
    std::istream in(&buffer);
    const ParsedScript script = ParseScript(in);
    EXPECT_TRUE(script.commands.empty());
    EXPECT_NE(script.error.find("line 3: the script cannot be read whole: error reading the file"),
              std::string::npos)
        << script.error;
}

TEST(Runner, BadOptionsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The cases cover unknown names, absent or malformed values, paths that cannot be read or
    // written, and options that do not go together: --record and --random-input need --bot, and
    // --bot refuses --frames. The /nonexistent paths rely on no such folder being on the machine.
    const Case cases[] = {
        {{"--speed", "2"}, "unknown option \"--speed\""},
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed", "abc"}, "option --seed: \"abc\" is not a whole number"},
        {{"--frames", "-3"}, "option --frames: \"-3\" is not a whole number of frames"},
        {{"--frames", "216001"},
         "option --frames: \"216001\" is not a whole number of frames from 0 to 216000"},
        {{"--script", "/nonexistent/script.txt"}, "cannot read the script file \"/nonexistent/script.txt\""},
        {{"--script", std::filesystem::temp_directory_path().string()}, "it is a directory"},
        {{"--frames", "1", "--nav-png", "/nonexistent/folder/mesh.png"},
         "--nav-png: navigation view: cannot write"},
        {{"--content", "/nonexistent", "--frames", "1"}, "/nonexistent/"},
        {{"--record", "bot.txt"}, "options --seconds, --record and --random-input go with --bot"},
        {{"--random-input", "--frames", "1"}, "go with --bot"},
        {{"--bot", "--frames", "5"}, "option --bot plays on its own: it takes no --script or --frames"},
        {{"--bot", "--seconds", "0"}, "option --seconds: \"0\" is not a number of seconds above 0"},
        {{"--bot", "--seconds", "5x"}, "option --seconds: \"5x\" is not a number of seconds"},
        {{"--bot", "--record", ""}, "option --record needs a file path"},
        {{"--bot", "--seconds", "1", "--record", "/nonexistent/folder/bot.txt"},
         "--record: cannot write the file \"/nonexistent/folder/bot.txt\""},
    };
    for (const Case& c : cases) {
        RunResult result = RunScriptedSim(c.args);
        // Even an output path that cannot be written counts as a usage error, with the same exit
        // code as a misspelt option. The message labels the failure because it tells the cases
        // apart.
        EXPECT_EQ(result.code, kExitUsage) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST(Runner, InputBeforeTheFirstFrameIsRefusedWithItsLine) {
    for (const char* input : {"stick 0 1", "tap 540 960", "click UI/Canvas/CheatMoney", "walk House/Entrance",
                              "press 0 540 500"}) {
        RunResult result =
            RunScriptedSim({}, std::string("# nothing has run yet\n") + input + "\nframes 1\n");
        EXPECT_EQ(result.code, kExitUsage) << input;
        EXPECT_NE(result.err.find("line 2: input before the game's first frame"), std::string::npos)
            << result.err;
        // Here a frame has run, but before the restart. The count that permits input must start
        // again with the new game.
        RunResult restarted = RunScriptedSim({}, std::string("frames 1\nrestart\n") + input + "\n");
        EXPECT_EQ(restarted.code, kExitUsage) << "a restarted game has not run a frame either: " << input;
    }
    // The counterpart to the refusals: the same click is accepted after one frame, and one more
    // frame lets the game handle it before the dump reads the coins.
    RunResult afterAFrame = RunScriptedSim({}, "frames 1\nclick UI/Canvas/CheatMoney\nframes 1\ndump\n");
    ASSERT_EQ(afterAFrame.code, kExitOk) << afterAFrame.err;
    EXPECT_GT(nlohmann::json::parse(afterAFrame.Lines().at(0))["coins"].get<long long>(), 0)
        << "one frame is enough for a click to land";
}

TEST(Runner, HelpListsTheOptionsAndCommands) {
    RunResult result = RunScriptedSim({"--help"});
    EXPECT_EQ(result.code, kExitOk);
    // The words mix command-line options with script commands, since one help text has to describe
    // both.
    for (const char* word :
         {"--store", "--seed", "--script", "--frames", "frames N", "seconds S", "restart", "dump PATH"}) {
        EXPECT_NE(result.out.find(word), std::string::npos) << word;
    }
}

TEST(Runner, DumpReportsFrameTimeCoinsAndStore) {
    // The script alone moves the game here: 3 frames and then 0.5 seconds, which is 30 frames at
    // 60 a second, make the 33 expected below. Each dump adds one line, the first for the game and
    // the second for the named object.
    RunResult result = RunScriptedSim({"--frames", "0"}, "frames 3\nseconds 0.5\ndump\ndump Cameras\n");
    ASSERT_EQ(result.code, kExitOk) << result.err;
    const std::vector<std::string> lines = result.Lines();
    ASSERT_EQ(lines.size(), 2u);
    const auto game = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(game["frame"], 33);
    EXPECT_NEAR(game["time"].get<double>(), 33.0 / 60.0, 1e-4);
    EXPECT_EQ(game["coins"], 0);
    // This compares the whole store, so a further key written during startup would fail the test
    // as surely as a wrong balance.
    EXPECT_EQ(game["store"], nlohmann::json({{"Coins", 0}})) << "the wallet writes its balance back at start";
    const auto cameras = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(cameras["path"], "Cameras");
    EXPECT_EQ(cameras["active"], true);

    // A dump may come before the first frame, unlike input: the run fails only because the path
    // names nothing.
    RunResult missing = RunScriptedSim({}, "dump Nowhere/Thing\n");
    EXPECT_EQ(missing.code, kExitFailed) << "as click and walk of a missing object";
    EXPECT_NE(missing.err.find("line 1: dump: no scene object at \"Nowhere/Thing\""), std::string::npos)
        << missing.err;
}

// An object that is not there is the game's state, not a fault of the script: every command that
// names one exits 3.
TEST(Runner, ACommandOnAMissingObjectExits3NamingIt) {
    for (const char* verb : {"dump", "click", "walk"}) {
        // The byte 0x01 in the path must come back as the four characters \x01, so that a name
        // taken from a script cannot send control bytes to the terminal through an error message.
        RunResult result = RunScriptedSim({}, std::string("frames 1\n") + verb + " Nowhere/Th\x01ng\n");
        EXPECT_EQ(result.code, kExitFailed) << verb;
        EXPECT_NE(
            result.err.find(std::string("line 2: ") + verb + ": no scene object at \"Nowhere/Th\\x01ng\""),
            std::string::npos)
            << result.err;
    }
}

TEST(Runner, ASeededRestartRepeatsTheFirstStart) {
    RunResult result = RunScriptedSim({"--seed", "3"}, "seconds 5\ndump\nrestart\nseconds 5\ndump\n");
    ASSERT_EQ(result.code, kExitOk) << result.err;
    const std::vector<std::string> lines = result.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The dumps are compared as text, so every field has to match, including the frame number and
    // the time. Both must therefore start again at zero on restart, along with the random draws.
    EXPECT_EQ(lines[1], lines[0]);
}

TEST(Runner, RestartBootsAgainOnTheSameStore) {
    const auto path =
        std::filesystem::temp_directory_path() / ("soiree-runner-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        std::string error;
        // The block closes this store before the run opens the same file; a store still held here
        // would make the run stop with the message that the file is in use by another game.
        auto store = SqliteStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        store->SetInt("Coins", 77);
        // With the tutorial marked as done, the restart does not wipe the store. Without this key
        // the 77 coins would be gone from the second dump.
        store->SetInt(testing_support::TutorialDoneKey(), 1);
        ASSERT_TRUE(store->Save());
    }
    RunResult result = RunScriptedSim({"--store", path.string()},
                                      "frames 2\ndump\nrestart\nframes 2\ndump\nquit\nframes 5\ndump\n");
    ASSERT_EQ(result.code, kExitOk) << result.err;
    std::vector<nlohmann::json> dumps;
    for (const std::string& line : result.Lines()) dumps.push_back(nlohmann::json::parse(line));
    // The script holds three dumps, but the third stands after quit.
    ASSERT_EQ(dumps.size(), 2u) << "nothing runs after quit";
    EXPECT_EQ(dumps[0]["coins"], 77);
    EXPECT_EQ(dumps[1]["coins"], 77);
    EXPECT_EQ(dumps[1]["frame"], 2) << "the restarted game counts its own frames";
    std::filesystem::remove(path);
}

TEST(Runner, ARecordedFingerSteersAsTheStickDoesAndKeepsApartFromIt) {
    // The checks inside are EXPECT because ASSERT returns without a value and cannot be used in a
    // lambda that returns one. A run without output gives null instead of reading the last of no
    // lines.
    const auto position = [](const RunResult& result) {
        EXPECT_EQ(result.code, kExitOk) << result.err;
        return result.Lines().empty() ? nlohmann::json()
                                      : nlohmann::json::parse(result.Lines().back())["position"];
    };
    // A drag past the joystick's rim is a full tilt, as the stick's is.
    const nlohmann::json recorded = position(RunScriptedSim(
        {}, "frames 2\npress 3 540 500\ndrag 3 540 900\nseconds 1\nlift 3 540 900\nframes 1\ndump Player\n"));
    // Both scripts run 2 frames, 60 with the tilt held and 1 after letting go, so equal positions
    // mean equal steering and not just a similar direction.
    const nlohmann::json stick =
        position(RunScriptedSim({}, "frames 2\nstick 0 1\nseconds 1\nrelease\nframes 1\ndump Player\n"));
    // An avatar that never moved would make the other two positions equal as well; this run
    // without input rules that out.
    const nlohmann::json still = position(RunScriptedSim({}, "frames 3\ndump Player\n"));
    EXPECT_EQ(recorded, stick);
    EXPECT_NE(recorded, still);
    // Recorded finger 1 is not the stick's finger: holding both is two fingers, and the second is
    // ignored without multi-touch, so the avatar stays where the stick alone takes it.
    const nlohmann::json both = position(RunScriptedSim(
        {},
        "frames 2\nstick 0 1\npress 1 540 500\ndrag 1 900 500\nseconds 1\nrelease\nframes 1\ndump Player\n"));
    EXPECT_EQ(both, stick);
}

// The +500 button is clicked while the stick finger is down, then with no other finger down, then
// again while holding the stick after a restart. The project's settings allow a single touch. The
// restart quits during the first-run tutorial, which starts the second game from a wiped store.
TEST(Runner, ASecondFingerCountsOnlyWhenTheSettingsAllowMultiTouch) {
    // One dump follows each click, so the expected lists below have three entries. The frame
    // between click and dump lets the click take effect.
    const std::string script =
        "frames 2\nstick 0 1\nclick UI/Canvas/CheatMoney\nframes 1\ndump\n"
        "release\nclick UI/Canvas/CheatMoney\nframes 1\ndump\n"
        "restart\nframes 2\nstick 0 1\nclick UI/Canvas/CheatMoney\nframes 1\ndump\n";
    const testing_support::ContentCopy multiTouch("multitouch");
    multiTouch.Write("game_settings.json", R"({"targetFps": 60, "multiTouchEnable": true})");
    struct Case {
        std::vector<std::string> args;
        std::vector<int> coins;
    };
    // With a single touch the first click is lost to the stick's finger (0), the second lands
    // (500), and after the restart the wallet is empty and the click is lost again (0). With
    // multi-touch all three land: 500, then 1000, then 500 from the emptied wallet.
    const Case cases[] = {
        {{}, {0, 500, 0}},
        {{"--content", multiTouch.folder()}, {500, 1000, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "project settings" : "multi-touch on");
        RunResult result = RunScriptedSim(c.args, script);
        // A click that is ignored is still a command that succeeded, so both cases must exit
        // normally; only the coins differ.
        ASSERT_EQ(result.code, kExitOk) << result.err;
        std::vector<int> coins;
        for (const std::string& line : result.Lines())
            coins.push_back(nlohmann::json::parse(line)["coins"].get<int>());
        EXPECT_EQ(coins, c.coins);
    }
}

TEST(Runner, StorePathsThatCannotBeUsedStopTheRunWithExit2AndOneMessage) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("soiree-runner-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto fifo = folder / "pipe.db";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto held = folder / "held.db";
    const auto loop = folder / "loop.db";
    // The link points to itself, so following it never reaches a file.
    std::filesystem::create_symlink(loop, loop);
    std::string error;
    // Stands for a second game: it keeps held.db open during the whole loop, which is what makes
    // that case fail.
    auto otherGame = SqliteStore::Open(held, error, nullptr, std::chrono::milliseconds(0));
    ASSERT_TRUE(otherGame) << error;

    struct Case {
        std::string store;
        std::string message;
    };
    const Case cases[] = {
        {"/dev/full", "store /dev/full: is not a regular file"},
        {fifo.string(), "is not a regular file"},
        {held.string(), "the progress file is in use by another game"},
        {loop.string(), "store " + loop.string() + ": is a symbolic link loop"},
    };
    for (const Case& c : cases) {
        RunResult result = RunScriptedSim({"--store", c.store}, "frames 1\n");
        EXPECT_EQ(result.code, kExitUsage) << c.store;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Counting newlines checks that the refusal is one line, with no second message from a
        // later stage of the run.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // Refusing a path must also leave it as it was: neither the FIFO nor the device may have been
    // replaced by a regular file.
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::status("/dev/full").type(), std::filesystem::file_type::character);
    // The other store has to be closed before its file is removed with the folder.
    otherGame.reset();
    std::filesystem::remove_all(folder);
}

// Every file the runner writes follows the store's rule (a regular file, or none yet), checked
// before the run: a FIFO would hold the run up at its end, a device swallow the output.
TEST(Runner, OutputsThatAreNotRegularFilesStopTheRunWithExit2) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("soiree-runner-outputs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "report");
    const auto fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The report option names a folder, and this one is fine in itself; the FIFO sits where the
    // report's summary goes. So the check has to cover the files to be written inside the folder,
    // not just the path given.
    ASSERT_EQ(::mkfifo((folder / "report/summary.txt").c_str(), 0644), 0);
    const auto loop = folder / "loop.png";
    std::filesystem::create_symlink(loop, loop);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "1", "--nav-png", fifo.string()},
         "option --nav-png: \"" + fifo.string() + "\" is not a regular file (a device, FIFO or socket)"},
        {{"--frames", "1", "--nav-png", "/dev/null"},
         "option --nav-png: \"/dev/null\" is not a regular file"},
        {{"--frames", "1", "--nav-png", folder.string()}, "\" is a folder, not a file"},
        {{"--frames", "1", "--nav-png", loop.string()}, "\" is a symbolic link loop"},
        {{"--bot", "--seconds", "1", "--record", fifo.string()},
         "option --record: \"" + fifo.string() + "\" is not"},
        {{"--frames", "1", "--report", (folder / "report").string()},
         "--report: \"" + (folder / "report/summary.txt").string() + "\" is not a regular file"},
    };
    for (const Case& c : cases) {
        RunResult result = RunScriptedSim(c.args);
        // The check covers both kinds of run, scripted and bot, and each ends with the usage code,
        // as a mistyped option does.
        EXPECT_EQ(result.code, kExitUsage) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    // symlink_status looks at the path itself without opening it, so the check cannot block on a
    // FIFO.
    EXPECT_EQ(std::filesystem::symlink_status(fifo).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::filesystem::symlink_status(folder / "report/summary.txt").type(),
              std::filesystem::file_type::fifo);
    std::filesystem::remove_all(folder);
}

TEST(Runner, ProgressThatCannotBeSavedExits4WithTheReason) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("soiree-runner-unsaved-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto path = folder / "progress.db";
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    // A view named like the store's table can be read, with a row for Coins, but SQLite refuses to
    // write to it. So the game starts normally and only its saves fail.
    ASSERT_EQ(sqlite3_exec(database, "CREATE VIEW entries AS SELECT 'Coins' AS key, 0 AS value", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(database);

    struct Case {
        std::vector<std::string> args;
        std::string script;
    };
    // The cases reach the failed save by different ways: the end of the script, a restart with
    // more frames after it, a failed command and a bot run. In the third, the click on Nowhere
    // alone would exit 3, but the code must be 4.
    const Case cases[] = {
        {{}, "frames 1\nclick UI/Canvas/CheatMoney\nframes 2\n"},
        {{}, "frames 1\nclick UI/Canvas/CheatMoney\nrestart\nframes 2\n"},
        // Lost progress outweighs a command that failed, and a bot whose time ran out.
        {{}, "frames 1\nclick UI/Canvas/CheatMoney\nclick Nowhere\n"},
        {{"--bot", "--seconds", "2"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--store", path.string()});
        RunResult result = RunScriptedSim(args, c.script);
        EXPECT_EQ(result.code, kExitNotSaved) << c.script;
        EXPECT_NE(result.err.find("progress not saved"), std::string::npos) << result.err;
        // The word comes from SQLite's own error, so this checks that the underlying reason
        // reaches the user and not just the fact that saving failed.
        EXPECT_NE(result.err.find("view"), std::string::npos) << result.err;
    }
    std::filesystem::remove_all(folder);
}

TEST(Runner, DumpShowsKeysThatAreNotUtf8Escaped) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("soiree-runner-bytes-" + std::to_string(::getpid()));
    // The folder is removed and not made again here, so the store's Open has to create it; the
    // assertion below fails if it does not.
    std::filesystem::remove_all(folder);
    const auto path = folder / "progress.db";
    {
        std::string error;
        auto store = SqliteStore::Open(path, error);
        ASSERT_TRUE(store) << error;
        store->SetInt(std::string_view("\xff"
                                       "Room"),
                      2);
        ASSERT_TRUE(store->Save());
    }
    RunResult result = RunScriptedSim({"--store", path.string()}, "dump\n");
    ASSERT_EQ(result.code, kExitOk) << result.err;
    // The byte 0xff cannot occur in UTF-8, and JSON text must be UTF-8, so the dump spells it as a
    // backslash, x and two hex digits. The value 2 shows that the entry was read under its real
    // key.
    EXPECT_EQ(nlohmann::json::parse(result.out)["store"]["\\xffRoom"], 2) << result.out;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace soiree
