// Faults of a content folder as a whole, found while it loads or its main scene is built: documents nested
// too deep for the loaders, a scene list naming files outside the folder or the same file twice, and objects
// authored twice. Each must stop the load with one message that names the file at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/shared/headless_systems.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "platform/memory_store.h"
#include "support/content_copy.h"

namespace soiree {
namespace {

namespace fs = std::filesystem;
using testing_support::ContentCopy;

// Arrays inside arrays, `depth` of them.
std::string NestedArrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Objects inside objects, `depth` of them.
std::string NestedObjects(int depth) {
    std::string text;
    for (int level = 1; level < depth; ++level) text += "{\"a\": ";
    return text + "{}" + std::string(depth - 1, '}');
}

// Loads the folder and builds the main scene from it; returns "" or the first fault.
std::string LoadAndBuild(const std::string& folder) {
    GameContentLoadResult loaded = LoadGameContent(folder);
    if (!loaded.Ok())
        return loaded.error;
    MemoryStore store;
    std::string error;
    GameSession::Boot(*loaded.content, {.store = &store}, InstallHeadlessSystems, error);
    return error;
}

// Puts `entries` at the front of main_scene.json's list `list` ("parts" or "templates").
std::function<void(const ContentCopy&)> Listing(const std::string& list, const std::string& entries) {
    return [=](const ContentCopy& content) {
        ASSERT_TRUE(
            content.Replace("main_scene.json", "\"" + list + "\": [", "\"" + list + "\": [" + entries));
    };
}

struct FaultCase {
    std::string name;
    std::function<void(const ContentCopy&)> spoil;
    std::string file;     // the file the message must name, in the content folder
    std::string message;  // what follows "<file>: "; "{folder}" stands for the content folder
};

std::string Expanded(std::string text, const ContentCopy& content) {
    for (size_t at; (at = text.find("{folder}")) != std::string::npos;) text.replace(at, 8, content.folder());
    return text;
}

const std::string kTooDeep = "invalid JSON: arrays and objects nested more than 256 deep";

std::vector<FaultCase> FaultCases() {
    const auto write = [](std::string file, std::string text) {
        return [=](const ContentCopy& content) { content.Write(file, text); };
    };
    return {
        // Every kind of content file, nested far past what any loader could walk.
        {"DeepSettings", write("game_settings.json", NestedArrays(80000)), "game_settings.json", kTooDeep},
        {"DeepNavigation", write("navigation.json", NestedObjects(80000)), "navigation.json", kTooDeep},
        {"DeepAnimator", write("animators/guest.json", NestedObjects(80000)), "animators/guest.json",
         kTooDeep},
        {"DeepSceneList", write("main_scene.json", NestedArrays(80000)), "main_scene.json", kTooDeep},
        {"DeepPart", write("scene/house.json", NestedObjects(80000)), "scene/house.json", kTooDeep},
        {"DeepTemplate", write("templates/drink.json", NestedArrays(80000)), "templates/drink.json",
         kTooDeep},
        // The limit itself: 256 levels are read (and refused for their shape), 257 are not.
        {"DeepestReadable", write("game_settings.json", NestedArrays(256)), "game_settings.json",
         "must be an object (got an array)"},
        {"OneLevelTooDeep", write("game_settings.json", NestedArrays(257)), "game_settings.json", kTooDeep},

        // Entries that lead out of the content folder are refused before anything is read.
        {"PartUpAndOut", Listing("parts", "\"../../etc/passwd\", "), "main_scene.json",
         "parts[0]: \"../../etc/passwd\" leads outside the content folder"},
        {"PartOutThroughASubfolder", Listing("parts", "\"scene/../../outside.json\", "), "main_scene.json",
         "parts[0]: \"scene/../../outside.json\" leads outside the content folder"},
        {"AbsolutePart", Listing("parts", "\"/etc/hostname\", "), "main_scene.json",
         "parts[0]: \"/etc/hostname\" leads outside the content folder"},
        {"PartThroughALinkOut",
         [](const ContentCopy& content) {
             fs::create_symlink("/etc/hostname", content.PathOf("scene/elsewhere.json"));
             Listing("parts", "\"scene/elsewhere.json\", ")(content);
         },
         "main_scene.json", "parts[0]: \"scene/elsewhere.json\" leads outside the content folder"},
        {"TemplateUpAndOut", Listing("templates", "\"../drink.json\", "), "main_scene.json",
         "templates[0]: \"../drink.json\" leads outside the content folder"},

        // A file listed twice is the list's fault, in whatever spelling or list it comes again.
        {"PartListedTwice", Listing("parts", "\"scene/avatar.json\", "), "main_scene.json",
         "parts[8]: \"scene/avatar.json\" is listed already, as parts[0]"},
        {"PartListedTwiceInAnotherSpelling", Listing("parts", "\"scene/../scene/./avatar.json\", "),
         "main_scene.json", "parts[8]: \"scene/avatar.json\" is listed already, as parts[0]"},
        {"PartListedTwiceThroughALink",
         [](const ContentCopy& content) {
             fs::create_symlink("avatar.json", content.PathOf("scene/alias.json"));
             Listing("parts", "\"scene/alias.json\", ")(content);
         },
         "main_scene.json", "parts[8]: \"scene/avatar.json\" is listed already, as parts[0]"},
        {"PartListedAsATemplateToo", Listing("templates", "\"scene/avatar.json\", "), "main_scene.json",
         "templates[0]: \"scene/avatar.json\" is listed already, as parts[7]"},
        // So is a file in the wrong list.
        {"TemplateListedAsAPart", Listing("parts", "\"templates/drink.json\", "), "main_scene.json",
         "parts[0]: \"templates/drink.json\" is a template (it has a \"name\"), not a part"},
        {"PartListedAsATemplate",
         [](const ContentCopy& content) {
             ASSERT_TRUE(content.Replace("main_scene.json", "\"scene/tutorial.json\", ", ""));
             Listing("templates", "\"scene/tutorial.json\", ")(content);
         },
         "main_scene.json",
         "templates[0]: \"scene/tutorial.json\" is a scene part (it has \"objects\"), not a template"},
        {"PartListedManyTimes",
         [](const ContentCopy& content) {
             std::string entries;
             for (int copy = 0; copy < 40000; ++copy) entries += "\"scene/avatar.json\", ";
             Listing("parts", entries)(content);
         },
         "main_scene.json", "parts[1]: \"scene/avatar.json\" is listed already, as parts[0]"},

        // An object authored by two files is blamed on the second, which names the first.
        {"ObjectAuthoredInTwoFiles",
         [](const ContentCopy& content) {
             ASSERT_TRUE(content.Replace("scene/avatar.json", "\"objects\": [",
                                         "\"objects\": [{\"path\": \"Walls/East\"}, "));
         },
         "scene/avatar.json",
         "Walls/East: path: this object is authored twice (first in {folder}/scene/house.json)"},
    };
}

class ContentFolderFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ContentFolderFaults, StopTheLoadNamingTheFileAtFault) {
    const FaultCase& fault = GetParam();
    ContentCopy content("folder-faults");
    fault.spoil(content);
    EXPECT_EQ(LoadAndBuild(content.folder()),
              content.PathOf(fault.file) + ": " + Expanded(fault.message, content));
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentFolderFaults, testing::ValuesIn(FaultCases()),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// The folder check compares resolved paths, so a content folder reached through a link loads.
TEST(ContentFolder, LoadsThroughALinkToIt) {
    ContentCopy content("linked-folder");
    const fs::path link = content.folder() + "-link";
    fs::remove(link);
    fs::create_symlink(content.folder(), link);
    const GameContentLoadResult loaded = LoadGameContent(link.string());
    fs::remove(link);
    EXPECT_TRUE(loaded.Ok()) << loaded.error;
}

}  // namespace
}  // namespace soiree
