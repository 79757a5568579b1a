// Content patches (soiree-sim --set): values of the shipped content changed as it is read, and
// every patch that does not fit named by its file and index.
#include "content/content_patches.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/game_content.h"
#include "support/content_copy.h"

namespace soiree {
namespace {

// GoogleTest builds a new fixture for each test, so each test gets its own scratch folder.
class ContentPatchesTest : public ::testing::Test {
protected:
    // Reuses one file name, so a second call in the same test replaces the earlier patch. The
    // returned path is also the prefix expected in error messages.
    std::string WritePatch(const std::string& text) {
        const std::filesystem::path path = _folder.PathOf("patch.json");
        std::ofstream(path) << text;
        return path.string();
    }
    // The shipped content stays untouched; patch files live in a scratch folder.
    testing_support::ContentCopy _folder{"patches"};
};

// Linear search for the first entry with this path; an entry without a "path" field counts as
// having an empty one. The pointer refers into entries and is valid only while that document lives
// and is not changed.
const nlohmann::json* FindObject(const nlohmann::json& entries, const std::string& path) {
    for (const nlohmann::json& entry : entries)
        if (entry.value("path", "") == path)
            return &entry;
    // Callers must check for null before dereferencing.
    return nullptr;
}

// Compares a plain and a patched load of the same folder, then loads once more without patches to
// show that patching left no trace.
TEST_F(ContentPatchesTest, ValuesAndScalesReachTheLoadedContentAndTheFilesStayAsTheyWere) {
    ContentPatchSet patches;
    // The three patches cover the three ways to address a value: a component field of a scene
    // object, a field of all the elements through [*], and a field of one element. An empty string
    // from LoadContentPatches means success.
    ASSERT_EQ(LoadContentPatches(WritePatch(R"({"patches": [
        {"file": "scene/places.json", "object": "Rooms", "component": "RoomUnlocker", "field": "price",
         "value": 700},
        {"file": "upgrade_configs.json", "field": "generatorValue[*].cost", "scale": 0.8},
        {"file": "upgrade_configs.json", "field": "playerStack[1].value", "value": 9}]})"),
                                 patches),
              "");
    const GameContentLoadResult plain = LoadGameContent(SOIREE_CONTENT_DIR);
    const GameContentLoadResult patched = LoadGameContent(SOIREE_CONTENT_DIR, &patches);
    // Both loads must have succeeded before their content is dereferenced below.
    ASSERT_TRUE(plain.Ok()) << plain.error;
    ASSERT_TRUE(patched.Ok()) << patched.error;

    const auto& before = plain.content->configs.upgradeConfigs.GeneratorValue();
    const auto& after = patched.content->configs.upgradeConfigs.GeneratorValue();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Scaled costs are rounded to the nearest whole number: the shipped 100 becomes 80 and
        // 3200 becomes 2560, while the last level's 0 stays 0. The values beside them must not
        // move, as the patch names cost alone.
        EXPECT_EQ(after[i].upgradeCost, static_cast<int32_t>(std::llround(before[i].upgradeCost * 0.8))) << i;
        EXPECT_EQ(after[i].upgradeValue, before[i].upgradeValue) << i;
    }
    // The shipped value here is 5, so 9 can only come from the patch.
    EXPECT_EQ(patched.content->configs.upgradeConfigs.playerStack[1].upgradeValue, 9.0f);

    for (const AuthoredFile& part : patched.content->sceneParts) {
        if (part.file.ends_with("places.json")) {
            const nlohmann::json* rooms = FindObject((*part.document)["objects"], "Rooms");
            ASSERT_NE(rooms, nullptr);
            EXPECT_EQ((*rooms)["components"]["RoomUnlocker"]["price"], 700);
        }
    }
    const GameContentLoadResult again = LoadGameContent(SOIREE_CONTENT_DIR);
    EXPECT_EQ(again.content->configs.upgradeConfigs.GeneratorValue()[0].upgradeCost, before[0].upgradeCost)
        << "a load without patches reads the files as they are";
}

// These patches are well formed, so reading the patch file succeeds and the mismatch appears when
// LoadGameContent applies them to the content.
TEST_F(ContentPatchesTest, APatchThatNamesNothingIsAnErrorNamingThePatch) {
    // Each row fails at a different step of the lookup: file, object, component, field, index, and
    // finally the type of the value found. For example, playerStack has indices 0 to 5, so [40] is
    // reported before the field name after it matters.
    const struct {
        const char* patch;
        const char* message;  // after "<patch file>: "
    } cases[] = {
        {R"({"file": "scene/places.json", "object": "Roomz", "component": "RoomUnlocker", "field": "price",
             "value": 1})",
         "patches[0]: no object \"Roomz\" in scene/places.json"},
        {R"({"file": "scene/places.json", "object": "Rooms", "component": "Builder", "field": "price", "value": 1})",
         "patches[0]: object \"Rooms\" in scene/places.json has no component Builder"},
        {R"({"file": "upgrade_configs.json", "field": "drinks[*].cost", "scale": 2})",
         "patches[0]: no field drinks in upgrade_configs.json"},
        {R"({"file": "upgrade_configs.json", "field": "playerStack[40].upgradeCost", "value": 1})",
         "patches[0]: playerStack has 6 elements, no [40]"},
        {R"({"file": "upgrade_configs.json", "field": "playerStack[0]", "scale": 2})",
         "patches[0]: playerStack[0] is not a number (got an object), so it cannot be scaled"},
        {R"({"file": "missing.json", "field": "a", "value": 1})",
         "patches[0]: the content has no file missing.json"},
    };
    for (const auto& each : cases) {
        ContentPatchSet patches;
        // Wraps the row's single patch in a list, which is why the messages all say patches[0].
        const std::string path = WritePatch(std::string(R"({"patches": [)") + each.patch + "]}");
        ASSERT_EQ(LoadContentPatches(path, patches), "") << each.patch;
        const GameContentLoadResult result = LoadGameContent(SOIREE_CONTENT_DIR, &patches);
        EXPECT_FALSE(result.Ok()) << each.patch;
        // The message starts with the patch file's path rather than that of the content file the
        // patch points at.
        EXPECT_EQ(result.error, path + ": " + each.message);
    }
}

// Here the patch file itself is at fault, so LoadContentPatches must refuse it without any content
// being loaded.
TEST_F(ContentPatchesTest, BadPatchFilesAreRefusedBeforeAnythingLoads) {
    // Rows hold the whole file text, unlike the test above, because the outer object and its list
    // are among the things checked.
    const struct {
        const char* text;
        const char* message;  // after "<patch file>: "
    } cases[] = {
        {R"({"patches": []})", "patches: the list is empty"},
        {R"({"changes": []})", "must be an object with one field, \"patches\", a list of patches"},
        {R"({"patches": [{"file": "a.json", "field": "x"}]})", "patches[0]: give either value or scale"},
        {R"({"patches": [{"file": "a.json", "field": "x", "value": 1, "scale": 2}]})",
         "patches[0]: give either value or scale"},
        {R"({"patches": [{"file": "../etc/passwd", "field": "x", "value": 1}]})",
         "patches[0]: file must lie inside the content folder (got \"../etc/passwd\")"},
        {R"({"patches": [{"file": "a.json", "field": "x[", "value": 1}]})",
         "patches[0]: field \"x[\": \"[\" without \"]\""},
        {R"({"patches": [{"file": "a.json", "object": "A", "field": "x", "value": 1}]})",
         "patches[0]: object and component go together"},
        {R"({"patches": [{"file": "a.json", "field": "x", "scale": -1}]})",
         "patches[0]: scale must be a number that is not negative (got -1)"},
        {R"({"patches": [{"file": "a.json", "field": "x", "value": 1, "note": "why"}]})",
         "patches[0]: unknown field \"note\""},
    };
    for (const auto& each : cases) {
        ContentPatchSet patches;
        const std::string path = WritePatch(each.text);
        EXPECT_EQ(LoadContentPatches(path, patches), path + ": " + each.message) << each.text;
        // A refused file must leave the caller's set empty, so no patch from it can be applied by
        // mistake.
        EXPECT_TRUE(patches.empty());
    }
}

}  // namespace
}  // namespace soiree
