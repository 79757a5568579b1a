#include "content/main_scene.h"

#include <filesystem>

#include "content/game_content.h"
#include "content/json_reader.h"
#include "frame/camera_controller.h"
#include "frame/resource_manager.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

using nlohmann::json;

// Reads the files named by the array `field` of the scene's list, each relative to the content folder.
std::string ReadListedFiles(const std::filesystem::path& folder, const content::ObjectReader& list,
                            std::string_view field, std::vector<AuthoredFile>& files) {
    const json& names = list.Array(field);
    for (size_t index = 0; index < names.size(); ++index) {
        if (!names[index].is_string() || names[index].get<std::string>().empty()) {
            content::Fail(content::ElementPath(list.PathOf(field), index),
                          "must be a file name (got " + content::Shown(names[index]) + ")");
        }
        const std::filesystem::path path = folder / names[index].get<std::string>();
        auto document = std::make_shared<json>();
        std::string error =
            content::ReadContentFile(path, [&](const json& read) { *document = read; });
        if (!error.empty()) return error;
        files.push_back({path.string(), std::move(document)});
    }
    return {};
}

}  // namespace

std::string LoadMainSceneFiles(const std::string& contentDir, MainSceneFiles& files) {
    const std::filesystem::path folder(contentDir);
    std::string listedError;
    std::string error = content::ReadContentFile(folder / kMainSceneFile, [&](const json& document) {
        const content::ObjectReader list(document, "", {"parts", "templates"});
        listedError = ReadListedFiles(folder, list, "parts", files.parts);
        if (listedError.empty()) listedError = ReadListedFiles(folder, list, "templates", files.templates);
    });
    return error.empty() ? listedError : error;
}

std::string BuildMainScene(Scene& scene, GameSceneInstaller& installer, const GameContent& content) {
    if (std::string error = BuildAuthoredObjects(scene, content.sceneParts, *content.assets); !error.empty()) {
        return error;
    }
    installer.resourceManager = scene.FindObjectOfType<ResourceManager>(true);
    installer.cameraController = scene.FindObjectOfType<CameraController>(true);
    installer.tutorialManager = scene.FindObjectOfType<TutorialManager>(true);
    if (!installer.resourceManager) return "the main scene has no ResourceManager";
    if (!installer.tutorialManager) return "the main scene has no TutorialManager";
    if (!installer.cameraController) return "the main scene has no CameraController";
    return {};
}

}  // namespace soiree
