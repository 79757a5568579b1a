#pragma once
// Everything the game reads from the content folder before it starts: the configuration assets,
// the navigation settings, the characters' animation graphs, the main scene's authored files and
// the templates.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/animator_graphs.h"
#include "content/config_loader.h"
#include "content/content_patches.h"
#include "content/scene_reader.h"
#include "frame/prefabs_container.h"
#include "platform/navigation.h"

namespace soiree {

struct GameContent {
    ConfigAssets configs;
    NavMeshSettings navigation;
    AnimatorGraphsLoadResult animatorGraphs;
    std::vector<AuthoredFile> sceneParts;
    // What authored fields may name: the templates and the animator graphs.
    std::shared_ptr<AuthoredAssets> assets;
    // The templates the guest flow clones (the guest), as the main scene's list names them.
    PrefabsContainer prefabs;
    // The file listing the scene's parts ("<content>/main_scene.json"), named by scene-wide faults.
    std::string sceneFile;
    // The navigation settings' file, named when the mesh cannot be built from them.
    std::string navigationFile;
};

struct GameContentLoadResult {
    std::optional<GameContent> content;
    std::string error;  // the first bad file's message

    bool Ok() const { return content.has_value(); }
};

// Reads the content folder; with `patches`, each file as the patches change it (a patch that names
// nothing is the load's error).
GameContentLoadResult LoadGameContent(const std::string& contentDir,
                                      const ContentPatchSet* patches = nullptr);

}  // namespace soiree
