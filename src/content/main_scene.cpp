#include "content/main_scene.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "content/game_content.h"
#include "content/json_reader.h"
#include "frame/camera_controller.h"
#include "frame/resource_manager.h"
#include "platform/navigation.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {
namespace {

using nlohmann::json;

// Where a listed file really is, for telling a file listed twice and one outside the folder.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

// True when `path` (resolved) is `folder` (resolved) or lies inside it.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// A template listed as a part, or a part as a template, is the list's fault, not the file's.
void CheckKind(const json& document, std::string_view field, const std::string& entry,
               const std::string& name) {
    if (!document.is_object())
        return;
    const bool isPart = document.contains("objects") && !document.contains("name");
    const bool isTemplate = document.contains("name") && !document.contains("objects");
    if (field == "parts" && isTemplate)
        content::Fail(entry, "\"" + name + "\" is a template (it has a \"name\"), not a part");
    if (field == "templates" && isPart)
        content::Fail(entry, "\"" + name + "\" is a scene part (it has \"objects\"), not a template");
}

// The files of the scene's list so far, by where they resolve to, with the entry that named each.
using ListedFiles = std::map<std::filesystem::path, std::string>;

// Reads the files named by the array `field` of the scene's list, each relative to the content folder.
// An entry that leads out of the folder (an absolute path, "..", a link), names a file listed
// already or a file of the other list's kind is a fault of the list.
std::string ReadListedFiles(const std::filesystem::path& folder, const content::ObjectReader& list,
                            std::string_view field, ListedFiles& listed, std::vector<AuthoredFile>& files) {
    const json& names = list.Array(field);
    const std::filesystem::path resolvedFolder = Resolved(folder);
    for (size_t index = 0; index < names.size(); ++index) {
        const std::string entry = content::ElementPath(list.PathOf(field), index);
        if (!names[index].is_string() || names[index].get<std::string>().empty()) {
            content::Fail(entry, "must be a file name (got " + content::Shown(names[index]) + ")");
        }
        const std::string name = names[index].get<std::string>();
        const std::filesystem::path resolved = Resolved(folder / name);
        if (std::filesystem::path(name).is_absolute() || !IsInside(resolved, resolvedFolder))
            content::Fail(entry, "\"" + name + "\" leads outside the content folder");
        if (const auto [first, added] = listed.try_emplace(resolved, entry); !added)
            content::Fail(entry, "\"" + name + "\" is listed already, as " + first->second);
        const std::filesystem::path path = folder / name;
        auto document = std::make_shared<json>();
        std::string error = content::ReadContentFile(path, [&](const json& read) { *document = read; });
        if (!error.empty())
            return error;
        CheckKind(*document, field, entry, name);
        files.push_back({path.string(), std::move(document)});
    }
    return {};
}

// Objects the game's code finds by path: the way in, the upgrade spot, the avatar and the screen.
constexpr const char* kRequiredPaths[] = {"House/Entrance", "MainRoom/UpgradeSpot", "Player", "UI/Canvas"};

// The avatar must start on the navigation floor, or no path ever leads anywhere from it.
std::string CheckAvatarStandsOnAFloor(Scene& scene, const AuthoredSources& sources) {
    // Used without a null check: BuildMainScene calls this only after finding every required path,
    // "Player" among them.
    GameObject* avatar = scene.FindByPath("Player");
    const Vector3 feet = avatar->transform().position();
    for (const NavFloorArea* floor : scene.FindObjectsOfType<NavFloorArea>(true)) {
        // Working in the floor's local space keeps the test right for a moved or turned floor.
        // Height is ignored, and size.y is the extent along z: a size of (10, 6) accepts x within
        // 5 and z within 3 of the centre, edges included.
        const Vector3 local = floor->transform().InverseTransformPoint(feet) - floor->center;
        if (std::fabs(local.x) <= floor->size.x * 0.5f && std::fabs(local.z) <= floor->size.y * 0.5f)
            return {};
    }
    const auto source = sources.find("Player");
    const std::string file = source != sources.end() ? source->second : "the main scene";
    return file + ": Player: position: stands outside every NavFloorArea (at " + std::to_string(feet.x) +
           ", " + std::to_string(feet.z) + ")";
}

}  // namespace

std::string LoadMainSceneFiles(const std::string& contentDir, MainSceneFiles& files) {
    const std::filesystem::path folder(contentDir);
    std::string listedError;
    std::string error = content::ReadContentFile(folder / kMainSceneFile, [&](const json& document) {
        const content::ObjectReader list(document, "", {"parts", "templates", "guestTemplate"});
        ListedFiles listed;
        listedError = ReadListedFiles(folder, list, "parts", listed, files.parts);
        if (listedError.empty())
            listedError = ReadListedFiles(folder, list, "templates", listed, files.templates);
        if (list.Has("guestTemplate"))
            files.guestTemplate = list.String("guestTemplate");
    });
    return error.empty() ? listedError : error;
}

std::string BuildMainScene(Scene& scene, GameSceneInstaller& installer, const GameContent& content) {
    AuthoredSources sources;
    // `sources` is filled during the build so that the avatar check can name the file that
    // authored "Player".
    if (std::string error = BuildAuthoredObjects(scene, content.sceneParts, *content.assets, &sources);
        !error.empty()) {
        return error;
    }
    // Must run before the avatar check, which dereferences "Player".
    for (const char* path : kRequiredPaths) {
        if (scene.FindByPath(path) == nullptr) {
            return content.sceneFile + ": parts: no part authors \"" + std::string(path) +
                   "\", which the game needs";
        }
    }
    if (std::string error = CheckAvatarStandsOnAFloor(scene, sources); !error.empty())
        return error;
    // All three pointers are assigned before any is tested, so on a fault the installer may be
    // partly filled and the built objects stay in the scene.
    installer.resourceManager = scene.FindObjectOfType<ResourceManager>(true);
    installer.cameraController = scene.FindObjectOfType<CameraController>(true);
    installer.tutorialManager = scene.FindObjectOfType<TutorialManager>(true);
    if (!installer.resourceManager)
        return content.sceneFile + ": parts: no object has a ResourceManager";
    if (!installer.tutorialManager)
        return content.sceneFile + ": parts: no object has a TutorialManager";
    if (!installer.cameraController)
        return content.sceneFile + ": parts: no object has a CameraController";
    return {};
}

}  // namespace soiree
