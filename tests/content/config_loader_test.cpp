/*
 * Loads the shipped configuration and pins its exact values, then checks that a folder with one
 * spoiled file is refused with a message naming that file. The refusals are rows of a table. For
 * each row, a parameterized test makes its own temporary copy of the content, lets the row's
 * Spoiler damage one file, loads the folder and compares the error text. SOIREE_CONTENT_DIR feeds
 * both halves and is only read here, so a change to the shipped numbers means updating the
 * expected tables, and a change in a table's length can affect the rows that edit by index.
 */
#include "content/config_loader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soiree {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One expected level of an upgrade table, in the order the file lists them. In the tables below
// the last level has cost 0.
struct Level {
    float value;
    int32_t cost;
};

// The size check is an ASSERT because the loop indexes items by the expected length. It returns
// from this helper alone, so the caller still goes on to the next table and one run can report
// several wrong tables.
void ExpectTable(const UpgradeConfigs::Items& items, const std::vector<Level>& expected) {
    ASSERT_EQ(items.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        // Values such as 6.6 have no exact binary form, so they are compared within a few units of
        // float precision, while the integer costs must match exactly.
        EXPECT_FLOAT_EQ(items[index].UpgradeValue(), expected[index].value) << "level " << index;
        EXPECT_EQ(items[index].UpgradeCost(), expected[index].cost) << "level " << index;
    }
}

TEST(ConfigLoaderTest, LoadsTheShippedContent) {
    const ConfigLoadResult result = LoadConfigs(SOIREE_CONTENT_DIR);
    // Stops the test on a failed load, since the next line dereferences the optional assets.
    ASSERT_TRUE(result.Ok()) << result.error;
    const ConfigAssets& assets = *result.assets;
    EXPECT_EQ(assets.gameSettings.TargetFps(), 60);
    EXPECT_FALSE(assets.gameSettings.MultiTouchEnable());
    EXPECT_EQ(assets.playerSettings.RotationSpeed(), 10.0f);
    EXPECT_EQ(assets.playerSettings.MoveSpeed(), 10.0f);
    EXPECT_EQ(assets.playerSettings.MaxResourcesToCollect(), 15);

    // The level plan's opening balance.
    const UpgradeConfigs& upgrades = assets.upgradeConfigs;
    // Position is the level index: {7.2f, 240} here is playerMoveSpeed[2] in the loader's
    // messages.
    ExpectTable(upgrades.PlayerMoveSpeed(),
                {{6, 60}, {6.6f, 120}, {7.2f, 240}, {7.8f, 480}, {8.4f, 960}, {9, 0}});
    ExpectTable(upgrades.PlayerStack(), {{4, 50}, {5, 100}, {6, 200}, {8, 400}, {10, 800}, {12, 0}});
    ExpectTable(upgrades.PlayerStackGarbage(), {{1, 150}, {2, 400}, {3, 0}});
    ExpectTable(upgrades.OfficerSpeed(), {{3.5f, 200}, {4, 400}, {4.5f, 800}, {5, 1600}, {5.5f, 0}});
    ExpectTable(upgrades.OfficerStack(), {{2, 200}, {3, 400}, {4, 800}, {5, 1600}, {6, 0}});
    ExpectTable(upgrades.OfficerGarbageSpeed(), {{3.5f, 250}, {4, 500}, {4.5f, 1000}, {5, 0}});
    ExpectTable(upgrades.OfficerGarbageStack(), {{1, 300}, {2, 800}, {3, 0}});
    ExpectTable(upgrades.GeneratorValue(),
                {{6, 100}, {8, 200}, {10, 400}, {12, 800}, {14, 1600}, {16, 3200}, {18, 6400}, {20, 0}});
    ExpectTable(upgrades.CapsValue(), {{4, 150}, {5, 300}, {6, 600}, {8, 1200}, {10, 0}});
}

// A copy of the shipped content in a fresh temporary folder, removed afterwards.
class ContentCopy {
public:
    // Throws if the folder can't be made, so a test never goes on to spoil files at an unset path.
    ContentCopy() {
        // mkdtemp needs a writable buffer ending in six X characters and overwrites them with a
        // unique suffix, so pattern holds the real folder name after the call.
        std::string pattern = (fs::temp_directory_path() / "soiree-config-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        _dir = pattern;
        // These are the names the cases below spoil; a case for another file needs that file added
        // here as well.
        for (const char* file : {"game_settings.json", "player_settings.json", "upgrade_configs.json"}) {
            fs::copy_file(fs::path(SOIREE_CONTENT_DIR) / file, _dir / file);
        }
    }
    ~ContentCopy() {
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    // Two copies would own the same folder, and the first one destroyed would delete it under the
    // other.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const fs::path& Dir() const { return _dir; }

private:
    fs::path _dir;
};

// Spoils one content file at the given path.
using Spoiler = std::function<void(const fs::path&)>;

// Replaces the whole file. The temporary stream is closed at the end of the statement, so a load
// that follows sees the complete text. Binary mode keeps line breaks as given, which the line and
// column in parser messages depend on.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Captures the text by value, because the Spoiler is stored in the case table and runs long after
// this call has returned.
Spoiler Text(std::string text) {
    return [text](const fs::path& path) { WriteText(path, text); };
}

// Parses the file, changes it in memory and writes it back, so the result is well-formed JSON with
// one thing wrong. A json object holds one value per key, which is why the duplicate-field cases
// use Text instead.
Spoiler Edit(std::function<void(json&)> edit) {
    return [edit](const fs::path& path) {
        json content = json::parse(std::ifstream(path));
        edit(content);
        WriteText(path, content.dump(2));
    };
}

Spoiler Remove() {
    return [](const fs::path& path) { fs::remove(path); };
}

// Leaves the path existing but not as a regular file, so it takes a different refusal from the one
// for a missing file.
Spoiler ReplaceWithFolder() {
    return [](const fs::path& path) {
        fs::remove(path);
        fs::create_directory(path);
    };
}

// One row of the refusal table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct BadContentCase {
    const char* name;
    const char* file;
    Spoiler spoil;
    // The message after "<path of the file>: ".
    std::string expected;
    // Parser messages are the library's own: only their start is checked.
    bool expectedIsPrefix = false;
};

// Keeps test names and failure reports readable.
void PrintTo(const BadContentCase& badCase, std::ostream* out) {
    *out << badCase.name;
}

const char* const kGame = "game_settings.json";
const char* const kPlayer = "player_settings.json";
const char* const kUpgrades = "upgrade_configs.json";

// Indices refer to the shipped tables: generatorValue[7] is the last of eight levels. Neighbouring
// rows separate rules that could be confused. 3e38 fits a 32-bit float and gets the range message,
// while 1e39 exceeds it and gets the float message; 1e400 overflows even a double, so the parser
// refuses it and no field is named. A value of 4.5 is a shipped officer speed but is refused as a
// stack size. 2147483648 and -2147483649 lie one step outside int32_t on either side.
std::vector<BadContentCase> BadContentCases() {
    return {
        {"MissingFile", kPlayer, Remove(), "file not found"},
        {"FolderInsteadOfFile", kUpgrades, ReplaceWithFolder(), "cannot be read: not a regular file"},
        {"EmptyFile", kGame, Text(""), "invalid JSON: parse error at line 1, column 1", true},
        {"TrailingComma", kGame, Text("{\n  \"targetFps\": 60,\n}"),
         "invalid JSON: parse error at line 3, column 1", true},
        {"NumberOverflow", kPlayer, Text(R"({"rotationSpeed": 1e400})"),
         "invalid JSON: number overflow parsing '1e400'"},
        {"TopLevelNotAnObject", kGame, Text("[60, false]"), "must be an object (got an array)"},
        {"DuplicateTopLevelField", kGame,
         Text(R"({"targetFps": 60, "multiTouchEnable": false, "targetFps": 30})"),
         "targetFps: appears twice"},
        {"DuplicateFieldInALevel", kUpgrades,
         Text(R"({"playerStack": [{"value": 4, "cost": 50}, {"value": 5, "cost": 1, "cost": 2}]})"),
         "playerStack[1].cost: appears twice"},
        {"UnknownTopLevelField", kGame, Edit([](json& j) { j["targetFPS"] = 30; }),
         "targetFPS: unknown field (known: targetFps, multiTouchEnable)"},
        {"UnknownFieldInALevel", kUpgrades, Edit([](json& j) { j["capsValue"][1]["price"] = 5; }),
         "capsValue[1].price: unknown field (known: value, cost)"},
        {"MissingSetting", kPlayer, Edit([](json& j) { j.erase("moveSpeed"); }), "moveSpeed: missing"},
        {"MissingTable", kUpgrades, Edit([](json& j) { j.erase("officerGarbageStack"); }),
         "officerGarbageStack: missing"},
        {"EmptyTable", kUpgrades, Edit([](json& j) { j["generatorValue"] = json::array(); }),
         "generatorValue: must not be empty"},
        {"TableNotAnArray", kUpgrades, Edit([](json& j) { j["officerSpeed"] = json::object(); }),
         "officerSpeed: must be an array of levels (got an object)"},
        {"LevelNotAnObject", kUpgrades, Edit([](json& j) { j["playerStack"][3] = 8; }),
         "playerStack[3]: must be an object (got 8)"},
        {"MissingCost", kUpgrades, Edit([](json& j) { j["playerMoveSpeed"][0].erase("cost"); }),
         "playerMoveSpeed[0].cost: missing"},
        {"NegativeCost", kUpgrades, Edit([](json& j) { j["playerStack"][2]["cost"] = -5; }),
         "playerStack[2].cost: must not be negative (got -5)"},
        {"FractionalCost", kUpgrades, Edit([](json& j) { j["capsValue"][0]["cost"] = 150.5; }),
         "capsValue[0].cost: must be a whole number (got 150.5)"},
        {"CostAsText", kUpgrades, Edit([](json& j) { j["capsValue"][0]["cost"] = "150"; }),
         "capsValue[0].cost: must be a whole number (got \"150\")"},
        {"CostPastInt32", kUpgrades, Edit([](json& j) { j["officerStack"][1]["cost"] = 2147483648LL; }),
         "officerStack[1].cost: must fit a signed 32-bit integer (got 2147483648)"},
        {"CostBelowInt32", kUpgrades, Edit([](json& j) { j["officerStack"][1]["cost"] = -2147483649LL; }),
         "officerStack[1].cost: must fit a signed 32-bit integer (got -2147483649)"},
        {"ValueAsText", kUpgrades, Edit([](json& j) { j["playerMoveSpeed"][5]["value"] = "fast"; }),
         "playerMoveSpeed[5].value: must be a number (got \"fast\")"},
        {"NegativeValue", kUpgrades, Edit([](json& j) { j["officerGarbageSpeed"][2]["value"] = -4.5; }),
         "officerGarbageSpeed[2].value: must be more than 0 and at most 1000 (got -4.5)"},
        {"ZeroSpeedLevel", kUpgrades, Edit([](json& j) { j["officerSpeed"][0]["value"] = 0; }),
         "officerSpeed[0].value: must be more than 0 and at most 1000 (got 0)"},
        {"FractionalStack", kUpgrades, Edit([](json& j) { j["playerStack"][1]["value"] = 4.5; }),
         "playerStack[1].value: must be a whole number (got 4.5)"},
        {"AbsurdStack", kUpgrades, Edit([](json& j) { j["officerGarbageStack"][2]["value"] = 1e9; }),
         "officerGarbageStack[2].value: must be between 1 and 1000 (got 1000000000.0)"},
        {"EmptyStack", kUpgrades, Edit([](json& j) { j["playerStackGarbage"][0]["value"] = 0; }),
         "playerStackGarbage[0].value: must be between 1 and 1000 (got 0)"},
        {"ZeroMoveSpeed", kPlayer, Edit([](json& j) { j["moveSpeed"] = 0; }),
         "moveSpeed: must be more than 0 and at most 1000 (got 0)"},
        {"AbsurdRotationSpeed", kPlayer, Edit([](json& j) { j["rotationSpeed"] = 3e38; }),
         "rotationSpeed: must be more than 0 and at most 1000 (got 3e+38)"},
        {"AbsurdCarryLimit", kPlayer, Edit([](json& j) { j["maxResourcestoCollect"] = 2000000000; }),
         "maxResourcestoCollect: must be between 0 and 1000 (got 2000000000)"},
        {"ValuePastFloat", kUpgrades, Edit([](json& j) { j["generatorValue"][7]["value"] = 1e39; }),
         "generatorValue[7].value: out of range of a 32-bit float (got 1e+39)"},
        {"ZeroTargetFps", kGame, Edit([](json& j) { j["targetFps"] = 0; }),
         "targetFps: must be positive (got 0)"},
        {"NullTargetFps", kGame, Edit([](json& j) { j["targetFps"] = nullptr; }),
         "targetFps: must be a whole number (got null)"},
        {"MultiTouchAsNumber", kGame, Edit([](json& j) { j["multiTouchEnable"] = 1; }),
         "multiTouchEnable: must be true or false (got 1)"},
        {"NegativeCarryLimit", kPlayer, Edit([](json& j) { j["maxResourcestoCollect"] = -1; }),
         "maxResourcestoCollect: must be between 0 and 1000 (got -1)"},
        {"RotationSpeedAsArray", kPlayer, Edit([](json& j) { j["rotationSpeed"] = json::array({10}); }),
         "rotationSpeed: must be a number (got an array)"},
    };
}

class ConfigLoaderBadContentTest : public testing::TestWithParam<BadContentCase> {};

// Spoiling must come before the load, and the copy must outlive it, since its destructor deletes
// the folder.
TEST_P(ConfigLoaderBadContentTest, RefusesTheContentNamingFileAndField) {
    const BadContentCase& badCase = GetParam();
    ContentCopy content;
    const fs::path file = content.Dir() / badCase.file;
    badCase.spoil(file);

    const ConfigLoadResult result = LoadConfigs(content.Dir().string());

    EXPECT_FALSE(result.assets.has_value());
    // Built at run time because the folder's suffix differs from run to run.
    const std::string expected = file.string() + ": " + badCase.expected;
    // For a prefix row, the actual message is cut to the expected length before comparing; substr
    // simply returns less if the message is shorter, and the comparison then fails.
    if (badCase.expectedIsPrefix) {
        EXPECT_EQ(result.error.substr(0, expected.size()), expected) << result.error;
    } else {
        EXPECT_EQ(result.error, expected);
    }
}

// The last argument names tests after their row instead of a number, so a failure ends in
// /MissingFile, for example.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigLoaderBadContentTest, testing::ValuesIn(BadContentCases()),
                         [](const testing::TestParamInfo<BadContentCase>& info) { return info.param.name; });

}  // namespace
}  // namespace soiree
