// Plays the real `soiree` window with real X input (xdotool's mouse and keys under an Xvfb of
// this test's own) while it records, then replays the recording in soiree-sim on a copy of the
// starting store, and in the window's own replay: coins and every store key must come out the same.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "backends/sqlite/sqlite_store.h"
#include "support/file_text.h"
#include "support/tutorial_done.h"
#include "window/x_display.h"

namespace soiree {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::RunToEnd;
using testing_support::Spawn;
using testing_support::TestDisplay;
using testing_support::Wait;

std::map<std::string, int32_t> StoreEntries(const fs::path& path) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    if (!store)
        return {};
    const auto entries = store->Entries();
    return {entries.begin(), entries.end()};
}

class RecordReplayWindow : public testing_support::ProgramTest {
protected:
    RecordReplayWindow() : ProgramTest("soiree-record") {}

    // xdotool with `args`, on the test's display.
    void Xdotool(const std::string& display, std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        std::string shown;
        for (const std::string& arg : args) shown += arg + " ";
        ASSERT_EQ(RunToEnd(args, display), 0) << shown;
    }
};

TEST_F(RecordReplayWindow, MouseAndKeyPlayRecordedInTheWindowReplaysToTheSameCoinsAndStore) {
    const TestDisplay display;
    ASSERT_TRUE(display.Ok()) << "no free X display from :75 to :79 (Xvfb from scripts/bootstrap.sh)";
    const fs::path store = folder / "progress.db";
    const fs::path replayStore = folder / "replay.db";
    const fs::path recording = folder / "play.txt";
    {
        std::string error;
        auto start = SqliteStore::Open(store, error);
        ASSERT_TRUE(start) << error;
        start->SetInt(testing_support::TutorialDoneKey(), 1);
        start->SetInt("GarbageTut", 1);
        ASSERT_TRUE(start->Save());
    }
    fs::copy_file(store, replayStore);
    const fs::path startStore = folder / "start.db";
    fs::copy_file(store, startStore);
    const std::map<std::string, int32_t> startEntries = StoreEntries(store);

    const pid_t game = Spawn({SOIREE_WINDOW_BINARY, "--store", store.string(), "--record", recording.string(),
                              "--seed", "5", "--width", "540", "--height", "960"},
                             display.name());
    std::string window;
    ASSERT_EQ(RunToEnd({"xdotool", "search", "--sync", "--name", "^Soiree$"}, display.name(), &window), 0);
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(1s);  // the first frames have run

    // The "+500" button at the bottom left (its centre, in window points from the top left).
    Xdotool(display.name(), {"mousemove", "--window", window, "62", "917", "click", "1"});
    std::this_thread::sleep_for(300ms);
    // W walks the avatar up onto the sofa's build site, which takes its price from the wallet.
    Xdotool(display.name(), {"mousemove", "--window", window, "270", "600", "keydown", "w"});
    std::this_thread::sleep_for(3s);
    Xdotool(display.name(), {"keyup", "w"});
    // A short mouse drag on the lower screen tilts the floating joystick a little: the avatar creeps
    // left over the bar's build site, paying into it step by step, and the window closes on the way,
    // so the price left there depends on every frame and on the exact drag.
    Xdotool(display.name(), {"mousemove", "--window", window, "270", "700", "mousedown", "1"});
    Xdotool(display.name(), {"mousemove", "--window", window, "250", "700"});
    std::this_thread::sleep_for(3s);
    Xdotool(display.name(), {"key", "Escape"});
    ASSERT_EQ(Wait(game, 30s), 0);

    const std::string script = testing_support::ReadFileText(recording);
    EXPECT_NE(script.find("seed 5"), std::string::npos) << script;
    for (const char* verb : {"\npress 0 ", "\nlift 0 ", "\ndrag 0 ", "\npress 1 ", "\ndrag 1 ", "\nlift 1 "})
        EXPECT_NE(script.find(verb), std::string::npos) << verb << " in\n" << script;

    const std::map<std::string, int32_t> played = StoreEntries(store);
    ASSERT_TRUE(played.count("Coins"));
    EXPECT_GT(played.at("Coins"), 0) << "the +500 was credited";
    EXPECT_LT(played.at("Coins"), 500) << "the build site took its share";
    EXPECT_NE(played, startEntries);

    ASSERT_EQ(RunToEnd({SOIREE_SIM_BINARY, "--seed", "5", "--store", replayStore.string(), "--script",
                        recording.string()},
                       display.name()),
              0);
    EXPECT_EQ(StoreEntries(replayStore), played);

    // The window's own replay, at 4x on a copy of the starting store, with its pointer presses drawn.
    std::string replayed;
    ASSERT_EQ(RunToEnd({SOIREE_WINDOW_BINARY, "--replay", recording.string(), "--store", startStore.string(),
                        "--speed", "4"},
                       display.name(), &replayed),
              0)
        << replayed;
    const std::string marker = "soiree: replay ended: ";
    ASSERT_NE(replayed.find(marker), std::string::npos) << replayed;
    const size_t start = replayed.find(marker) + marker.size();
    const nlohmann::json end =
        nlohmann::json::parse(replayed.substr(start, replayed.find('\n', start) - start));
    EXPECT_EQ(end["coins"], played.at("Coins"));
    EXPECT_EQ(end["store"], nlohmann::json(played));
}

}  // namespace
}  // namespace soiree
