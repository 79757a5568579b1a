#include "content/navigation_config.h"

#include "content/json_reader.h"

namespace soiree {
namespace {

using content::ObjectReader;
using nlohmann::json;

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

NavMeshSettings ReadSettings(const json& document) {
    const ObjectReader root(document, "",
                            {"cellSize", "cellHeight", "agentRadius", "agentHeight", "agentMaxClimb",
                             "agentMaxSlope", "maxAgents", "placementSearchDistance"});
    NavMeshSettings settings;
    settings.cellSize = root.Float("cellSize", {kMinCellSize, kMaxCellSize});
    settings.cellHeight = root.Float("cellHeight", {kMinCellSize, kMaxCellSize});
    settings.agentRadius = root.Float("agentRadius", {0.0f, kMaxAgentSize});
    settings.agentHeight = root.Float("agentHeight", {0.0f, kMaxAgentSize, true});
    settings.agentMaxClimb = root.Float("agentMaxClimb", {0.0f, kMaxAgentSize});
    settings.agentMaxSlope = root.Float("agentMaxSlope", {0.0f, kMaxSlopeLimit});
    settings.maxAgents = root.Int32("maxAgents", {1, kMaxAgentsLimit});
    settings.placementSearchDistance =
        root.Float("placementSearchDistance", {0.0f, kMaxPlacementSearchDistance, true});
    return settings;
}

}  // namespace

NavigationConfigResult LoadNavigationConfig(const std::string& contentDir) {
    NavigationConfigResult result;
    NavMeshSettings settings;
    result.error = content::ReadContentFile(std::filesystem::path(contentDir) / kNavigationConfigFile,
                                            [&](const json& document) { settings = ReadSettings(document); });
    if (result.error.empty())
        result.settings = settings;
    return result;
}

}  // namespace soiree
