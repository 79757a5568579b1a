#include "content/navigation_config.h"

#include "content/json_reader.h"

namespace soiree {
namespace {

using content::Fail;
using content::ObjectReader;
using nlohmann::json;

constexpr const char* kFileName = "navigation.json";
// Largest crowd the file may ask for: DetourCrowd allocates every slot up front.
constexpr int32_t kMaxAgentsLimit = 1024;
// Steepest floor Recast can treat as walkable, degrees.
constexpr float kMaxSlopeLimit = 90.0f;
// Cells from 1 cm to 1 m: finer cells turn the agent's sizes into cell counts that overflow, coarser
// ones leave a room-sized floor without a single cell.
constexpr float kMinCellSize = 0.01f;
constexpr float kMaxCellSize = 1.0f;
// Largest agent size and climb, metres: a person, with room to spare.
constexpr float kMaxAgentSize = 10.0f;
// Farthest an agent may be placed from where it stands, metres.
constexpr float kMaxPlacementSearchDistance = 100.0f;

std::string NumberText(float number) {
    std::string text = std::to_string(number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// A number in [min, max] (above min when `minExclusive`).
float InRange(const ObjectReader& object, std::string_view name, float min, float max, bool minExclusive = false) {
    const float value = object.SignedFloat(name);
    const bool low = minExclusive ? value <= min : value < min;
    if (low || value > max) {
        const std::string range = minExclusive ? "more than " + NumberText(min) + " and at most " + NumberText(max)
                                               : "between " + NumberText(min) + " and " + NumberText(max);
        Fail(object.PathOf(name), "must be " + range + " (got " + content::Shown(object.Field(name)) + ")");
    }
    return value;
}

NavMeshSettings ReadSettings(const json& document) {
    const ObjectReader root(document, "",
                            {"cellSize", "cellHeight", "agentRadius", "agentHeight", "agentMaxClimb", "agentMaxSlope",
                             "maxAgents", "placementSearchDistance"});
    NavMeshSettings settings;
    settings.cellSize = InRange(root, "cellSize", kMinCellSize, kMaxCellSize);
    settings.cellHeight = InRange(root, "cellHeight", kMinCellSize, kMaxCellSize);
    settings.agentRadius = InRange(root, "agentRadius", 0.0f, kMaxAgentSize);
    settings.agentHeight = InRange(root, "agentHeight", 0.0f, kMaxAgentSize, true);
    settings.agentMaxClimb = InRange(root, "agentMaxClimb", 0.0f, kMaxAgentSize);
    settings.agentMaxSlope = InRange(root, "agentMaxSlope", 0.0f, kMaxSlopeLimit);
    settings.maxAgents = root.Int32("maxAgents", {1, kMaxAgentsLimit});
    settings.placementSearchDistance = InRange(root, "placementSearchDistance", 0.0f, kMaxPlacementSearchDistance, true);
    return settings;
}

}  // namespace

NavigationConfigResult LoadNavigationConfig(const std::string& contentDir) {
    NavigationConfigResult result;
    NavMeshSettings settings;
    result.error = content::ReadContentFile(std::filesystem::path(contentDir) / kFileName,
                                            [&](const json& document) { settings = ReadSettings(document); });
    if (result.error.empty()) result.settings = settings;
    return result;
}

}  // namespace soiree
