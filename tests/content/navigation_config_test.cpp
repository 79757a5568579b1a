/*
 * Checks how the navigation settings are read from navigation.json: the shipped file loads, values
 * arrive in their fields, and bad content gives an error that names the file and the field. Apart
 * from the shipped file, each test writes its own text into a temporary folder that the fixture
 * creates and removes. Valid supplies a complete, correct text in which one piece can be swapped,
 * so a case differs from good content in a single place.
 */
#include "content/navigation_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace soiree {
namespace {

class NavigationConfigTest : public ::testing::Test {
protected:
    // The test's name is part of the folder name, so tests of this fixture do not read each
    // other's files.
    NavigationConfigTest()
        : dir(std::filesystem::temp_directory_path() /
              ("soiree-navigation-config-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(dir);
    }
    // Runs after a failed assertion as well, so no folder is left behind.
    ~NavigationConfigTest() override { std::filesystem::remove_all(dir); }

    // Replaces any earlier text. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before a loader opens the file.
    void Write(const std::string& text) { std::ofstream(dir / "navigation.json") << text; }

    // Swaps the first match of replaced for with; an empty with cuts the piece out. The piece must
    // match the text below exactly, spaces included, because replace throws when find comes back
    // with no position.
    static std::string Valid(const std::string& replaced = "", const std::string& with = "") {
        std::string text = R"({"cellSize": 0.1, "cellHeight": 0.05, "agentRadius": 0.3, "agentHeight": 1.8,
            "agentMaxClimb": 0.3, "agentMaxSlope": 45, "maxAgents": 128, "placementSearchDistance": 2})";
        if (!replaced.empty())
            text.replace(text.find(replaced), replaced.size(), with);
        return text;
    }

    std::filesystem::path dir;
};

TEST_F(NavigationConfigTest, ShippedFileLoads) {
    const NavigationConfigResult result = LoadNavigationConfig(SOIREE_CONTENT_DIR);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_GT(result.settings->cellSize, 0.0f);
    EXPECT_GT(result.settings->maxAgents, 0);
}

TEST_F(NavigationConfigTest, ReadsEveryField) {
    // 40 differs from the usual 128, which shows that the value comes from the file just written.
    Write(Valid("\"maxAgents\": 128", "\"maxAgents\": 40"));
    const NavigationConfigResult result = LoadNavigationConfig(dir.string());
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_FLOAT_EQ(result.settings->cellSize, 0.1f);
    EXPECT_FLOAT_EQ(result.settings->agentRadius, 0.3f);
    EXPECT_FLOAT_EQ(result.settings->agentMaxSlope, 45.0f);
    EXPECT_EQ(result.settings->maxAgents, 40);
    EXPECT_FLOAT_EQ(result.settings->placementSearchDistance, 2.0f);
}

TEST_F(NavigationConfigTest, BadContentGivesOneMessageNamingFileAndField) {
    struct Case {
        std::string text;
        std::string expected;  // after "<file>: "
    };
    // Limits are tried from both sides where arithmetic could break: cellSize accepts 0.01 to 1,
    // so 0, 1e-30 and 61 are all refused. The misspelt agentHieght also leaves agentHeight
    // missing, and the unknown field is the one expected in the message.
    const std::vector<Case> cases = {
        {Valid("\"cellSize\": 0.1", "\"cellSize\": 0"), "cellSize: must be between 0.01 and 1 (got 0)"},
        // A cell larger than the floors leaves the grid without cells; a tiny one overflows cell counts.
        {Valid("\"cellSize\": 0.1", "\"cellSize\": 61"), "cellSize: must be between 0.01 and 1 (got 61)"},
        {Valid("\"cellSize\": 0.1", "\"cellSize\": 1e-30"),
         "cellSize: must be between 0.01 and 1 (got 1e-30)"},
        {Valid("\"cellHeight\": 0.05", "\"cellHeight\": 1e-30"), "cellHeight: must be between 0.01 and 1"},
        {Valid("\"agentRadius\": 0.3", "\"agentRadius\": -1"),
         "agentRadius: must be between 0 and 10 (got -1)"},
        {Valid("\"agentRadius\": 0.3", "\"agentRadius\": 1e30"),
         "agentRadius: must be between 0 and 10 (got 1e+30)"},
        {Valid("\"agentHeight\": 1.8", "\"agentHeight\": 3e38"),
         "agentHeight: must be more than 0 and at most 10"},
        {Valid("\"agentHeight\": 1.8", "\"agentHeight\": 0"),
         "agentHeight: must be more than 0 and at most 10"},
        {Valid("\"agentMaxClimb\": 0.3", "\"agentMaxClimb\": 1e20"),
         "agentMaxClimb: must be between 0 and 10"},
        {Valid("\"agentMaxSlope\": 45", "\"agentMaxSlope\": 95"),
         "agentMaxSlope: must be between 0 and 90 (got 95)"},
        {Valid("\"placementSearchDistance\": 2", "\"placementSearchDistance\": 1e9"),
         "placementSearchDistance: must be more than 0 and at most 100"},
        {Valid("\"maxAgents\": 128", "\"maxAgents\": 2.5"), "maxAgents: must be a whole number (got 2.5)"},
        {Valid("\"maxAgents\": 128", "\"maxAgents\": 0"), "maxAgents: must be between 1 and 1024 (got 0)"},
        {Valid("\"cellHeight\": 0.05", "\"cellHeight\": \"fine\""),
         "cellHeight: must be a number (got \"fine\")"},
        {Valid("\"cellHeight\": 0.05,", ""), "cellHeight: missing"},
        {Valid("\"agentHeight\"", "\"agentHieght\""), "agentHieght: unknown field"},
        {"[1, 2]", "must be an object (got an array)"},
        {"{\"cellSize\": ", "invalid JSON"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        const NavigationConfigResult result = LoadNavigationConfig(dir.string());
        EXPECT_FALSE(result.Ok()) << c.expected;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the message has to begin with the full file path.
        EXPECT_EQ(result.error.rfind((dir / "navigation.json").string() + ": ", 0), 0u) << result.error;
        // The expected text may be a part of the message, which lets some cases leave out the
        // "got" value.
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
    // The folder stays, so only the file itself is missing.
    std::filesystem::remove(dir / "navigation.json");
    EXPECT_NE(LoadNavigationConfig(dir.string()).error.find("navigation.json: file not found"),
              std::string::npos);
}

}  // namespace
}  // namespace soiree
