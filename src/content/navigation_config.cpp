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

float Positive(const ObjectReader& object, std::string_view name) {
    const float value = object.Float(name);
    if (value <= 0.0f) Fail(object.PathOf(name), "must be positive (got " + content::Shown(object.Field(name)) + ")");
    return value;
}

NavMeshSettings ReadSettings(const json& document) {
    const ObjectReader root(document, "",
                            {"cellSize", "cellHeight", "agentRadius", "agentHeight", "agentMaxClimb", "agentMaxSlope",
                             "maxAgents", "placementSearchDistance"});
    NavMeshSettings settings;
    settings.cellSize = Positive(root, "cellSize");
    settings.cellHeight = Positive(root, "cellHeight");
    settings.agentRadius = root.Float("agentRadius");
    settings.agentHeight = Positive(root, "agentHeight");
    settings.agentMaxClimb = root.Float("agentMaxClimb");
    settings.agentMaxSlope = root.Float("agentMaxSlope");
    if (settings.agentMaxSlope > kMaxSlopeLimit) {
        Fail("agentMaxSlope", "must be at most 90 (got " + content::Shown(root.Field("agentMaxSlope")) + ")");
    }
    settings.maxAgents = root.Int32("maxAgents", {1, kMaxAgentsLimit});
    settings.placementSearchDistance = Positive(root, "placementSearchDistance");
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
