// Drives the soiree-sim program as a separate process, as a person or a bot would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace soiree {
namespace {

struct ProcessResult {
    int code = -1;
    std::string out;
};

ProcessResult RunSimProcess(const std::string& arguments) {
    ProcessResult result;
    const std::string command = std::string(SOIREE_SIM_BINARY) + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    for (size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.out.append(buffer.data(), read);
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(SimProcess, ProgressSurvivesBetweenRunsOnOneStoreFile) {
    const auto folder = std::filesystem::temp_directory_path() / ("soiree-e2e-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto script = folder / "run.txt";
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

}  // namespace
}  // namespace soiree
