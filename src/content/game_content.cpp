#include "content/game_content.h"

#include "content/navigation_config.h"

namespace soiree {

GameContentLoadResult LoadGameContent(const std::string& contentDir) {
    GameContentLoadResult result;
    ConfigLoadResult configs = LoadConfigs(contentDir);
    if (!configs.Ok()) {
        result.error = configs.error;
        return result;
    }
    NavigationConfigResult navigation = LoadNavigationConfig(contentDir);
    if (!navigation.Ok()) {
        result.error = navigation.error;
        return result;
    }
    AnimatorGraphsLoadResult graphs = LoadAnimatorGraphs(contentDir);
    if (!graphs.Ok()) {
        result.error = graphs.error;
        return result;
    }
    LevelPlanLoadResult level = LoadLevelPlan(contentDir);
    if (!level.Ok()) {
        result.error = level.error;
        return result;
    }
    result.content = GameContent{std::move(*configs.assets), *navigation.settings, std::move(graphs),
                                 std::move(*level.plan)};
    return result;
}

}  // namespace soiree
