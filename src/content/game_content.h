#pragma once
// Everything the game reads from the content folder before it starts: the configuration assets,
// the navigation settings, the characters' animation graphs and the main scene's layout.
#include <optional>
#include <string>

#include "content/animator_graphs.h"
#include "content/config_loader.h"
#include "content/level_plan.h"
#include "platform/navigation.h"

namespace soiree {

struct GameContent {
    ConfigAssets configs;
    NavMeshSettings navigation;
    AnimatorGraphsLoadResult animatorGraphs;
    LevelPlan level;
};

struct GameContentLoadResult {
    std::optional<GameContent> content;
    std::string error;  // the first bad file's message

    bool Ok() const { return content.has_value(); }
};

GameContentLoadResult LoadGameContent(const std::string& contentDir);

}  // namespace soiree
