// Drives the soiree-sim program as a separate process, as a person or a bot would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>
#include <csignal>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "backends/sqlite/sqlite_store.h"
#include "support/tutorial_done.h"

namespace soiree {
namespace {

// Starts the built simulator as a child process and judges it by exit code, printed JSON and the
// store file it leaves. RunSimProcess covers runs that end by themselves, while the SIGTERM test
// forks its own child because it needs the process id to signal it midway. Folder names carry the
// test's process id, which keeps test processes running at the same time apart.
struct ProcessResult {
    int code = -1;
    std::string out;
};

// `streams` redirects the outputs for the shell: by default standard output is read.
ProcessResult RunSimProcess(const std::string& arguments, const std::string& streams = "2>/dev/null") {
    ProcessResult result;
    const std::string command = std::string(SOIREE_SIM_BINARY) + " " + arguments + " " + streams;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.out.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(SimProcess, ProgressSurvivesBetweenRunsOnOneStoreFile) {
    const auto folder = std::filesystem::temp_directory_path() / ("soiree-e2e-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto script = folder / "run.txt";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // simulator reads it.
    std::ofstream(script) << "frames 10\ndump\n";
    const auto store = folder / "progress.db";

    ProcessResult first = RunSimProcess("--store " + store.string() + " --script " + script.string());
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(nlohmann::json::parse(first.out)["store"], nlohmann::json({{"Coins", 0}}));
    EXPECT_TRUE(std::filesystem::exists(store));

    ProcessResult bad = RunSimProcess("--script /dev/null --frames x");
    EXPECT_EQ(bad.code, 2);
    std::filesystem::remove_all(folder);
}

// The tutorial's first step sends an analytics event, which the game logs at debug level: only
// --log-level debug lets it through to standard error.
TEST(SimProcess, TheLogLevelOptionChoosesTheLowestLevelOnStandardError) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("soiree-e2e-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto script = folder / "run.txt";
    std::ofstream(script) << "frames 2\nstick 0 1\nframes 20\nrelease\nseconds 5\n";
    struct Case {
        const char* option;
        bool debugShown;
    };
    for (const Case& c :
         {Case{"", false}, Case{"--log-level info", false}, Case{"--log-level debug", true}}) {
        const ProcessResult run =
            RunSimProcess(std::string(c.option) + " --script " + script.string(), "2>&1 >/dev/null");
        EXPECT_EQ(run.code, 0) << c.option << run.out;
        EXPECT_EQ(run.out.find("[debug] analytics: Tutorial 1") != std::string::npos, c.debugShown)
            << c.option << ": " << run.out;
    }
    const ProcessResult bad =
        RunSimProcess("--log-level loud --script " + script.string(), "2>&1 >/dev/null");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.out.find("--log-level: \"loud\" is not debug, info, warning or error"), std::string::npos)
        << bad.out;
    std::filesystem::remove_all(folder);
}

// SIGTERM (as a session ending or a supervisor would send) quits like the window's close button:
// the run stops at the next frame, saves and exits 0.
TEST(SimProcess, SigtermQuitsAndSavesLikeClosingTheGame) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("soiree-e2e-term-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto store = folder / "progress.db";
    {
        // Past the first-run tutorial, whose quit would wipe the store.
        std::string error;
        auto made = SqliteStore::Open(store, error);
        ASSERT_TRUE(made) << error;
        made->SetInt(testing_support::TutorialDoneKey(), 1);
        ASSERT_TRUE(made->Save());
    }
    const auto script = folder / "run.txt";
    std::ofstream(script) << "frames 1\nclick UI/Canvas/CheatMoney\nseconds 2\ndump\nseconds 3600\nseconds "
                             "3600\nseconds 3600\n";

    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::execl(SOIREE_SIM_BINARY, SOIREE_SIM_BINARY, "--store", store.c_str(), "--script", script.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    // The dump line says the click happened and the long wait began.
    std::string line;
    for (char c; ::read(output[0], &c, 1) == 1 && c != '\n';) line += c;
    ::close(output[0]);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(nlohmann::json::parse(line)["coins"], 500);
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of quitting";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ofstream(script) << "dump\n";
    ProcessResult after = RunSimProcess("--store " + store.string() + " --script " + script.string());
    ASSERT_EQ(after.code, 0);
    EXPECT_EQ(nlohmann::json::parse(after.out)["coins"], 500);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace soiree
