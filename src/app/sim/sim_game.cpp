/*
 * Runs the game without a window, one frame at a time, for a scripted caller. Start picks the
 * store, in memory or in a file, then either boots the session at once or opens the loading scene,
 * behind which the loader boots it from RunFrame. Frames and Seconds both advance through RunFrame
 * and halt on the stop flag or a load error. Until the session exists, Coins reads the store
 * directly and the dumps show the loading scene. Stop ends the session before its store, after
 * which Start can boot a new one.
 */
#include "app/sim/sim_game.h"

#include <cmath>
#include <filesystem>

#include "app/shared/headless_systems.h"
#include "content/main_scene.h"
#include "content/object_dump.h"
#include "frame/game_manager.h"
#include "frame/resource_manager.h"
#include "platform/ui_event_system.h"
#include "production/resource.h"

namespace soiree {

SimGame::SimGame(const GameContent& content, std::optional<std::string> storePath, uint64_t seed)
    : _content(content), _storePath(std::move(storePath)), _seed(seed) {}

SimGame::~SimGame() {
    Stop();
}

std::string SimGame::Start() {
    _store = &_memoryStore;
    if (_storePath) {
        std::string error;
        _fileStore = SqliteStore::Open(*_storePath, error);
        if (!_fileStore)
            return error;
        _store = _fileStore.get();
    }
    // Frames and Seconds do not run while this is set, so an error left from the previous start
    // would freeze the new one.
    _loadError.clear();
    if (!_withLoadingScene)
        return Boot();
    std::string error;
    _loading = LoadingScreen::Open(std::filesystem::path(_content.sceneFile).parent_path().string(),
                                   _sceneLoader, error);
    if (!_loading) {
        _fileStore.reset();
        return "the loading scene cannot be loaded: " + error;
    }
    const auto bootStep = [this] {
        _loadError = Boot();
        return _loadError;
    };
    // Boot is the loader's one step. Dropping `_loading` in the second callback is what turns
    // scene() and RunFrame over to the session.
    _sceneLoader.Define(kMainSceneName, {bootStep}, [this] { _loading.reset(); });
    return {};
}

std::string SimGame::Boot() {
    const auto installSystems = [this](Scene& scene, const GameContent& content) {
        InstallHeadlessSystems(scene, content);
        scene.AddSystem<SceneLoaderLink>(_sceneLoader);
    };
    std::string error;
    _session = GameSession::Boot(_content, {.store = _store, .seed = _seed}, installSystems, error);
    if (!_session) {
        // After a failed boot the loading scene stays up, and Coins and DumpGame still read
        // through `_store`.
        if (!_loading)
            _fileStore.reset();  // behind the loading scene, Stop lets go of it
        return "the main scene cannot be loaded: " + error;
    }
    _sceneLoader.SetLoaded(kMainSceneName, true);
    // The game's touch setting, as the window applies it.
    EventSystem::Of(_session->scene()).SetMultiTouchEnabled(_session->application().multiTouchEnabled);
    if (_bootObserver)
        _bootObserver();
    return {};
}

// A frame of the scene on show; behind the loading scene, the main scene's load takes its next step.
void SimGame::RunFrame(float deltaTime) {
    if (!_loading) {
        _session->RunFrame(deltaTime);
    } else {
        _loading->scene().RunFrame(deltaTime);
        _sceneLoader.Step();
    }
    if (_frameObserver)
        _frameObserver(deltaTime);
}

int32_t SimGame::Coins() const {
    return _session ? _session->gameManager().PlayerCoins() : _store->GetInt("Coins");
}

// Without a session nothing is saved and the result is empty, as when the destructor runs after an
// explicit Stop.
std::string SimGame::Stop() {
    std::string saveError;
    // The error is read after Quit, whose save may fail, and copied before the session goes.
    if (_session) {
        _session->Quit();
        saveError = _session->saver().lastError();
    }
    _finger = VirtualFinger();
    _loading.reset();
    _sceneLoader.SetLoaded(kMainSceneName, false);
    // The session was given a raw pointer to the store, so it must be destroyed before
    // `_fileStore`.
    _session.reset();
    _fileStore.reset();
    return saveError;
}

void SimGame::Frames(long long count) {
    for (long long frame = 0; frame < count && !StopRequested() && _loadError.empty(); ++frame)
        RunFrame(kFrameSeconds);
}

void SimGame::Seconds(double seconds) {
    // The float kFrameSeconds is slightly more than 1/60, so 1.0 second gives 59 whole frames and
    // a rest of about 0.0166666, which runs as a slightly shorter 60th. A rest up to 1e-9 counts
    // as rounding noise and runs no frame.
    const auto whole = static_cast<long long>(std::floor(seconds / kFrameSeconds));
    Frames(whole);
    const double rest = seconds - static_cast<double>(whole) * kFrameSeconds;
    if (rest > 1e-9 && !StopRequested() && _loadError.empty())
        RunFrame(static_cast<float>(rest));
}

std::string SimGame::DropGarbage(float x, float z) {
    if (!_session)
        return "the main scene is still loading";
    Scene& scene = _session->scene();
    const ResourceManager* manager = scene.FindObjectOfType<ResourceManager>(true);
    if (manager == nullptr)
        return "the scene has no ResourceManager";
    for (const Template& prefab : manager->Resources()) {
        if (prefab.name != "Garbage")
            continue;
        Resource::Create(_session->container(), scene, prefab, nullptr, {x, 0.0f, z}, true);
        return {};
    }
    return "the ResourceManager has no template named \"Garbage\"";
}

nlohmann::json SimGame::DumpGame() {
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : _store->Entries()) store[PrintableKey(key)] = value;
    const Scene& shown = scene();
    const int32_t coins = Coins();
    // The design events this game has sent so far, oldest first (none behind the loading scene).
    nlohmann::json analytics = nlohmann::json::array();
    if (_session)
        for (const DesignEvent& event : _session->runtime().analytics().Events())
            analytics.push_back({{"name", event.name}, {"value", event.value}});
    nlohmann::json dump = {{"frame", shown.frameCount()},
                           {"time", shown.time().time},
                           {"coins", coins},
                           {"store", store},
                           {"analytics", analytics}};
    if (!_patchFiles.empty())
        dump["patches"] = _patchFiles;
    return dump;
}

std::optional<nlohmann::json> SimGame::DumpObject(const std::string& path) {
    GameObject* object = scene().FindByPath(path);
    if (object == nullptr)
        return std::nullopt;
    // The qualifier is needed: inside the class, the plain name finds this member and not the free
    // function.
    return soiree::DumpObject(*object);
}

}  // namespace soiree
