// Replays soiree-sim scripts in the real `soiree` window (soiree --replay) under an Xvfb of the
// test's own: a bot's recording at 8x ends on the coins and store keys of the headless run of the
// same script, the space key holds game time, and options or scripts the window cannot replay are
// refused before a window opens.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "window/x_display.h"

namespace soiree {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::ReadFileText;
using testing_support::RunToEnd;
using testing_support::Spawn;
using testing_support::TestDisplay;
using testing_support::Wait;

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

// The JSON after "soiree: replay ended: " in the window's output (null when it is not there).
nlohmann::json ReplayEnd(const std::string& output) {
    const std::string marker = "soiree: replay ended: ";
    const size_t at = output.find(marker);
    if (at == std::string::npos)
        return nullptr;
    const size_t start = at + marker.size();
    return nlohmann::json::parse(output.substr(start, output.find('\n', start) - start), nullptr, false);
}

// The frame in the window's "soiree: replay WHAT at frame N" line, or -1.
long long FrameOfReplayLine(const std::string& output, const std::string& what) {
    const std::string marker = "soiree: replay " + what + " at frame ";
    const size_t at = output.find(marker);
    return at == std::string::npos ? -1 : std::stoll(output.substr(at + marker.size()));
}

class ReplayWindow : public testing_support::ProgramTest {
protected:
    ReplayWindow() : ProgramTest("soiree-replay-test") {}
};

TEST_F(ReplayWindow, BotRecordingAtEightTimesEndsOnTheHeadlessCoinsAndStore) {
    const TestDisplay display;
    ASSERT_TRUE(display.Ok()) << "no free X display from :75 to :79 (Xvfb from scripts/bootstrap.sh)";
    const fs::path recording = folder / "bot.txt";
    const int botCode = RunToEnd(
        {SOIREE_SIM_BINARY, "--bot", "--seed", "7", "--seconds", "120", "--record", recording.string()},
        display.name());
    ASSERT_TRUE(botCode == 0 || botCode == 3) << botCode;  // 3: the house is not full in two minutes
    // The headless run prints its end through the trailing dump; the window skips it.
    const fs::path script = folder / "script.txt";
    WriteFile(script, ReadFileText(recording) + "dump\n");

    std::string headless;
    ASSERT_EQ(
        RunToEnd({SOIREE_SIM_BINARY, "--seed", "7", "--script", script.string()}, display.name(), &headless),
        0);
    const nlohmann::json expected = nlohmann::json::parse(headless, nullptr, false);
    ASSERT_TRUE(expected.is_object()) << headless;
    ASSERT_GT(expected["store"].size(), 3u) << "the bot built and bought in two minutes: " << headless;

    // No --seed: the window takes the one the recording's header names.
    std::string shown;
    ASSERT_EQ(
        RunToEnd({SOIREE_WINDOW_BINARY, "--replay", script.string(), "--speed", "8"}, display.name(), &shown),
        0)
        << shown;
    const nlohmann::json replayed = ReplayEnd(shown);
    ASSERT_TRUE(replayed.is_object()) << shown;
    EXPECT_EQ(replayed["frame"], expected["frame"]);
    EXPECT_EQ(replayed["coins"], expected["coins"]);
    EXPECT_EQ(replayed["store"], expected["store"]);
}

TEST_F(ReplayWindow, SpaceHoldsGameTimeAndTheStoreReplayedOnIsOnlyRead) {
    const TestDisplay display;
    ASSERT_TRUE(display.Ok()) << "no free X display from :75 to :79 (Xvfb from scripts/bootstrap.sh)";
    // Ten seconds of real time at 1x, long enough to pause in the middle.
    const fs::path script = folder / "idle.txt";
    WriteFile(script, "frames 1\nstick 0 1\nframes 120\nrelease\nframes 480\n");
    const fs::path store = folder / "progress.db";
    std::string seeded;
    ASSERT_EQ(
        RunToEnd({SOIREE_SIM_BINARY, "--store", store.string(), "--frames", "30"}, display.name(), &seeded),
        0);
    const std::string storeBefore = ReadFileText(store);
    ASSERT_FALSE(storeBefore.empty());

    const fs::path outputFile = folder / "window.out";
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(output, 0);
    const pid_t game = Spawn({SOIREE_WINDOW_BINARY, "--replay", script.string(), "--store", store.string()},
                             display.name(), output);
    close(output);
    std::string window;
    ASSERT_EQ(RunToEnd({"xdotool", "search", "--sync", "--name", "^Soiree$"}, display.name(), &window), 0);
    window = window.substr(0, window.find('\n'));
    std::this_thread::sleep_for(2s);
    ASSERT_EQ(
        RunToEnd({"xdotool", "mousemove", "--window", window, "270", "480", "key", "space"}, display.name()),
        0);
    std::this_thread::sleep_for(2s);  // 120 frames at 1x, were they not held
    ASSERT_EQ(RunToEnd({"xdotool", "key", "space"}, display.name()), 0);
    ASSERT_EQ(Wait(game, 60s), 0);

    const std::string shown = ReadFileText(outputFile);
    const long long pausedAt = FrameOfReplayLine(shown, "paused");
    EXPECT_GT(pausedAt, 0) << shown;
    EXPECT_LT(pausedAt, 601) << shown;
    EXPECT_EQ(FrameOfReplayLine(shown, "resumed"), pausedAt) << shown;
    const nlohmann::json replayed = ReplayEnd(shown);
    ASSERT_TRUE(replayed.is_object()) << shown;
    EXPECT_EQ(replayed["frame"], 601);
    EXPECT_EQ(ReadFileText(store), storeBefore) << "the replay played on a copy";
}

TEST(ReplayWindowOptions, RefusesWhatItCannotReplayBeforeAWindowOpens) {
    const fs::path folder = fs::temp_directory_path() / ("soiree-replay-options-" + std::to_string(getpid()));
    fs::create_directories(folder);
    WriteFile(folder / "walk.txt", "frames 1\nwalk MainRoom/Bar1\n");
    WriteFile(folder / "good.txt", "frames 1\n");
    WriteFile(folder / "typo.txt", "frames 1\nfly 3\n");
    const std::string good = (folder / "good.txt").string();
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--replay", good, "--speed", "100"}, "option --speed: \"100\" is not a speed from 0.25 to 64"},
        {{"--replay", good, "--speed", "0.1"}, "option --speed: \"0.1\" is not a speed"},
        {{"--replay", good, "--speed", "fast"}, "option --speed: \"fast\" is not a speed"},
        {{"--speed", "2"}, "option --speed goes with --replay FILE"},
        {{"--replay", good, "--record", "x.txt"}, "it cannot go with --record"},
        {{"--replay", good, "--demo"}, "it cannot go with --demo"},
        {{"--replay", (folder / "walk.txt").string()}, "line 2: the window cannot replay it: walk"},
        {{"--replay", (folder / "typo.txt").string()}, "line 2"},
        {{"--replay", (folder / "missing.txt").string()}, "cannot read the script file"},
        {{"--replay", good, "--store", (folder / "missing.db").string()}, "is not a store file to replay on"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<std::string> command{SOIREE_WINDOW_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        command.insert(command.end(), {"2>", (folder / "err.txt").string()});
        std::string shell;
        for (const std::string& arg : command) shell += (arg == "2>" ? arg : "'" + arg + "'") + " ";
        // No display at all: a refusal must come before the window is opened.
        const int code = std::system(("env -u DISPLAY " + shell).c_str());
        const std::string err = ReadFileText(folder / "err.txt");
        EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 2) << shell << ": " << err;
        EXPECT_NE(err.find(message), std::string::npos) << shell << ": " << err;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace soiree
