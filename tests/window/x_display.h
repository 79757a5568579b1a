#pragma once
// What the window tests that run the real programs share: child processes with DISPLAY set, and an
// Xvfb of the test's own on the first free display of a small range.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace soiree::testing_support {

// The displays these tests may use (one test at a time: they hold the x_display lock).
constexpr int kFirstDisplay = 75;
constexpr int kLastDisplay = 79;

// Starts `args` with DISPLAY set to `display`; its standard output goes to `output` when given.
inline pid_t Spawn(const std::vector<std::string>& args, const std::string& display, int output = -1) {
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
inline int Wait(pid_t child, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a command to its end; its exit code and standard output.
inline int RunToEnd(const std::vector<std::string>& args, const std::string& display,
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
    return Wait(child, std::chrono::seconds(60));
}

// An Xvfb on the first free display of the range, stopped at the end.
class TestDisplay {
public:
    TestDisplay() {
        for (int number = kFirstDisplay; number <= kLastDisplay && _server < 0; ++number) {
            const std::string number_text = std::to_string(number);
            if (std::filesystem::exists(std::filesystem::path("/tmp") / (".X" + number_text + "-lock")))
                continue;
            std::string name = number_text;
            name.insert(name.begin(), ':');
            const pid_t server =
                Spawn({"Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, name);
            const std::filesystem::path socket =
                std::filesystem::path("/tmp/.X11-unix") / ("X" + number_text);
            for (int tries = 0; tries < 100 && !std::filesystem::exists(socket); ++tries) {
                if (waitpid(server, nullptr, WNOHANG) == server)
                    break;  // taken meanwhile
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (std::filesystem::exists(socket) && waitpid(server, nullptr, WNOHANG) == 0) {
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

// A test that runs the real programs: a scratch folder of its own, and the quiet, software-drawn
// environment the programs it starts inherit.
class ProgramTest : public testing::Test {
protected:
    explicit ProgramTest(std::string folderName) : _folderName(std::move(folderName)) {}
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        folder = std::filesystem::temp_directory_path() / (_folderName + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;

private:
    std::string _folderName;
};

}  // namespace soiree::testing_support
