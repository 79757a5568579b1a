/*
 * Checks LoadLevelPlan on the shipped main_scene.json and on variants with one text replacement
 * each. The failing cases take the shipped text, swap a single fragment, write the result to a
 * temporary folder and compare the start of the error with the file path and field.
 */
#include "content/level_plan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace soiree {
namespace {

namespace fs = std::filesystem;

// Reads the plan as raw text, since the cases below replace exact fragments, spacing included.
std::string ShippedPlan() {
    std::ifstream in(fs::path(SOIREE_CONTENT_DIR) / "main_scene.json");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LevelPlan, TheShippedHouseLoads) {
    const LevelPlanLoadResult result = LoadLevelPlan(SOIREE_CONTENT_DIR);
    ASSERT_TRUE(result.Ok()) << result.error;
    const LevelPlan& plan = *result.plan;
    EXPECT_EQ(plan.avatar.start, Vector3(-3.0f, 0.0f, 2.0f));
    EXPECT_EQ(plan.floors.size(), 4u);
    EXPECT_FALSE(plan.walls.empty());
    EXPECT_TRUE(plan.props.front().zone.has_value());
}

TEST(LevelPlan, BadContentNamesTheFileAndTheField) {
    struct Case {
        // Must occur in the shipped file letter for letter. Only the first occurrence is replaced,
        // so the index in expected belongs to that one: turning the first MainRoom/Bar2 into
        // MainRoom/Bar1 makes props[1] the duplicate.
        std::string from;
        std::string to;
        std::string expected;  // after "<file>: "
    };
    const Case cases[] = {
        {"\"color\": \"#D9A066FF\"", "\"color\": \"brown\"", "floors[0].color: must be a colour \"#RRGGBBAA\" (got \"brown\")"},
        {"\"path\": \"MainRoom/Bar2\"", "\"path\": \"MainRoom/Bar1\"", "props[1].path: \"MainRoom/Bar1\" is used twice"},
        {"\"from\": [-12, 0], \"to\": [-9, 0]", "\"from\": [-12, 0], \"to\": [-12, 0]", "walls.segments[0].to: a wall must have a length"},
        {"\"shape\": \"box\", \"size\": [3, 1.1, 1]", "\"shape\": \"cube\", \"size\": [3, 1.1, 1]", "props[0].shape: must be one of box"},
        {"\"count\": 8}", "\"count\": 0}", "rows[0].count: must be between 1 and 64 (got 0)"},
        {"\"bodyRadius\": 0.4", "\"bodyRadius\": 0.4, \"speed\": 3", "avatar.speed: unknown field"},
        {"\"start\": [-3, 0, 2]", "\"start\": [-3, 0]", "avatar.start: must be an array of 3 numbers"},
        {"\"fieldOfView\": 48}", "\"fieldOfView\": 200}", "cameras.main.fieldOfView: must be between 1 and 179 degrees"},
        {"{\"path\": \"RoomC/Pool2\", \"seats\": 4", "{\"path\": \"RoomC/Pool9\", \"seats\": 4",
         "placements[9].path: \"RoomC/Pool9\" is not one of the props"},
        {"\"path\": \"Walls/West\"", "\"path\": \"Walls//West\"", "walls.segments[3].path: must be a scene path"},
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("soiree-level-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string shipped = ShippedPlan();
    for (const Case& c : cases) {
        // Each case starts again from the shipped text, so changes do not pile up.
        std::string text = shipped;
        const size_t at = text.find(c.from);
        // When the shipped plan is edited and a fragment no longer matches, this names it, instead
        // of the case loading an unchanged plan.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::ofstream(folder / "main_scene.json") << text;
        const LevelPlanLoadResult result = LoadLevelPlan(folder.string());
        EXPECT_FALSE(result.Ok());
        // rfind with position 0 can match only at the very start, so this is a prefix test and the
        // message may go on after the expected part.
        EXPECT_EQ(result.error.rfind((folder / "main_scene.json").string() + ": " + c.expected, 0), 0u) << result.error;
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace soiree
