// Plays the real `soiree` window with real X input (xdotool's mouse and keys under an Xvfb of
// this test's own) while it records, then replays the recording in soiree-sim on a copy of the
// starting store: coins and every store key must come out the same.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/sqlite/sqlite_store.h"
#include "support/tutorial_done.h"

namespace soiree {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The displays this test may use.
constexpr int kFirstDisplay = 75;
constexpr int kLastDisplay = 79;

// Starts `args` with DISPLAY set to `display`; its standard output goes to `output` when given.
pid_t Spawn(const std::vector<std::string>& args, const std::string& display, int output = -1) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        if (output >= 0)
            dup2(output, STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Waits up to `limit` for `child`; its exit code, or -1 (killed when it overstayed).
int Wait(pid_t child, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a command to its end; its exit code and standard output.
int RunToEnd(const std::vector<std::string>& args, const std::string& display,
             std::string* output = nullptr) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t child = Spawn(args, display, pipeFds[1]);
    close(pipeFds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof(buffer))) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    if (output != nullptr)
        *output = text;
    return Wait(child, 60s);
}

// An Xvfb on the first free display of this test's range, stopped at the end.
class TestDisplay {
public:
    TestDisplay() {
        for (int number = kFirstDisplay; number <= kLastDisplay && _server < 0; ++number) {
            const std::string number_text = std::to_string(number);
            if (fs::exists(fs::path("/tmp") / (".X" + number_text + "-lock")))
                continue;
            std::string name = number_text;
            name.insert(name.begin(), ':');
            const pid_t server =
                Spawn({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, name);
            const fs::path socket = fs::path("/tmp/.X11-unix") / ("X" + number_text);
            for (int tries = 0; tries < 100 && !fs::exists(socket); ++tries) {
                if (waitpid(server, nullptr, WNOHANG) == server)
                    break;  // taken meanwhile
                std::this_thread::sleep_for(50ms);
            }
            if (fs::exists(socket) && waitpid(server, nullptr, WNOHANG) == 0) {
                _server = server;
                _name = name;
            } else {
                kill(server, SIGTERM);
                waitpid(server, nullptr, 0);
            }
        }
    }
    ~TestDisplay() {
        if (_server < 0)
            return;
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool Ok() const { return _server >= 0; }
    const std::string& name() const { return _name; }

private:
    pid_t _server = -1;
    std::string _name;
};

std::map<std::string, int32_t> StoreEntries(const fs::path& path) {
    std::string error;
    auto store = SqliteStore::Open(path, error);
    EXPECT_TRUE(store) << error;
    if (!store)
        return {};
    const auto entries = store->Entries();
    return {entries.begin(), entries.end()};
}

class RecordReplayWindow : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        folder = fs::temp_directory_path() / ("soiree-record-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // xdotool with `args`, on the test's display.
    void Xdotool(const std::string& display, std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        std::string shown;
        for (const std::string& arg : args) shown += arg + " ";
        ASSERT_EQ(RunToEnd(args, display), 0) << shown;
    }

    fs::path folder;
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

    std::ifstream file(recording);
    std::stringstream script;
    script << file.rdbuf();
    EXPECT_NE(script.str().find("seed 5"), std::string::npos) << script.str();
    for (const char* verb : {"\npress 0 ", "\nlift 0 ", "\ndrag 0 ", "\npress 1 ", "\ndrag 1 ", "\nlift 1 "})
        EXPECT_NE(script.str().find(verb), std::string::npos) << verb << " in\n" << script.str();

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
}

}  // namespace
}  // namespace soiree
