/*
 * Copies the parsed loading scene into a shared document and builds its object trees with an empty
 * asset set; a read fault returns before the scene is touched.
 */
#include "content/loading_scene.h"

#include <filesystem>
#include <memory>

#include "content/json_reader.h"

namespace soiree {

std::string BuildLoadingScene(Scene& scene, const std::string& contentDir) {
    const std::filesystem::path path = std::filesystem::path(contentDir) / kLoadingSceneFile;
    auto document = std::make_shared<nlohmann::json>();
    std::string error = content::ReadContentFile(path, [&](const nlohmann::json& read) { *document = read; });
    if (!error.empty())
        return error;
    const AuthoredAssets noAssets;
    return BuildAuthoredObjects(scene, {{path.string(), std::move(document)}}, noAssets);
}

}  // namespace soiree
