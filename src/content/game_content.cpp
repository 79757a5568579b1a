/*
 * Gathers what the game needs from the content folder into one GameContent, or gives the first
 * fault. LoadUnpatched reads the parts one after another and returns at the first that fails.
 * LoadGameContent calls it directly or, when there are patches, under a ContentPatchScope, which
 * it then asks for patches whose file was not read.
 */
#include "content/game_content.h"

#include <filesystem>

#include "content/main_scene.h"
#include "content/navigation_config.h"

namespace soiree {

namespace {
GameContentLoadResult LoadUnpatched(const std::string& contentDir) {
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
    MainSceneFiles scene;
    if (std::string error = LoadMainSceneFiles(contentDir, scene); !error.empty()) {
        result.error = error;
        return result;
    }
    auto assets = std::make_shared<AuthoredAssets>();
    // The graphs go in first, so they are already in the store when AddAuthoredTemplates works on
    // it.
    for (const auto& [name, graph] : graphs.graphs) assets->Add<AnimatorGraph>(name, graph);
    if (std::string error = AddAuthoredTemplates(scene.templates, assets); !error.empty()) {
        result.error = error;
        return result;
    }
    PrefabsContainer prefabs;
    if (!scene.guestTemplate.empty()) {
        const auto guest = assets->Find(typeid(Template), scene.guestTemplate);
        if (!guest) {
            result.error = (std::filesystem::path(contentDir) / kMainSceneFile).string() +
                           ": guestTemplate: no template is named \"" + scene.guestTemplate + "\"";
            return result;
        }
        // The lookup by typeid(Template) is what makes this static cast valid.
        prefabs.stickman = *std::static_pointer_cast<const Template>(guest);
    }
    // Values match GameContent's members by position. The last two are both strings, so swapping
    // them would still compile but put the wrong file into messages.
    result.content = GameContent{std::move(*configs.assets),
                                 *navigation.settings,
                                 std::move(graphs),
                                 std::move(scene.parts),
                                 std::move(assets),
                                 std::move(prefabs),
                                 (std::filesystem::path(contentDir) / kMainSceneFile).string(),
                                 (std::filesystem::path(contentDir) / kNavigationConfigFile).string()};
    return result;
}
}  // namespace

GameContentLoadResult LoadGameContent(const std::string& contentDir, const ContentPatchSet* patches) {
    if (patches == nullptr || patches->empty())
        return LoadUnpatched(contentDir);
    // Must be alive during the load, because files are patched as they are read.
    const ContentPatchScope scope(*patches, contentDir);
    GameContentLoadResult result = LoadUnpatched(contentDir);
    // A failed load stops early, so patches for the files after the fault would wrongly look
    // unused; its own error is returned instead.
    if (!result.Ok())
        return result;
    if (std::string unused = scope.Unused(); !unused.empty()) {
        result.content.reset();
        result.error = unused;
    }
    return result;
}

}  // namespace soiree
