#include "app/sim/sim_game.h"

#include <cmath>

#include "app/shared/headless_systems.h"
#include "content/object_dump.h"
#include "frame/game_manager.h"
#include "frame/resource_manager.h"
#include "platform/ui_event_system.h"
#include "production/resource.h"

namespace soiree {

SimGame::SimGame(const GameContent& content, std::optional<std::string> storePath, uint64_t seed)
    : _content(content), _storePath(std::move(storePath)), _seed(seed) {}

SimGame::~SimGame() { Stop(); }

std::string SimGame::Start() {
    KeyValueStore* store = &_memoryStore;
    if (_storePath) {
        std::string error;
        _fileStore = SqliteStore::Open(*_storePath, error);
        if (!_fileStore) return error;
        store = _fileStore.get();
    }
    std::string error;
    _session = GameSession::Boot(_content, {.store = store, .seed = _seed}, InstallHeadlessSystems, error);
    if (!_session) {
        _fileStore.reset();
        return "the main scene cannot be loaded: " + error;
    }
    // The game's touch setting, as the window applies it.
    EventSystem::Of(_session->scene()).SetMultiTouchEnabled(_session->application().multiTouchEnabled);
    return {};
}

std::string SimGame::Stop() {
    std::string saveError;
    if (_session) {
        _session->Quit();
        saveError = _session->saver().lastError();
    }
    _finger = VirtualFinger();
    _session.reset();
    _fileStore.reset();
    return saveError;
}

void SimGame::Frames(long long count) {
    for (long long frame = 0; frame < count && !StopRequested(); ++frame) _session->RunFrame(kFrameSeconds);
}

void SimGame::Seconds(double seconds) {
    const auto whole = static_cast<long long>(std::floor(seconds / kFrameSeconds));
    Frames(whole);
    const double rest = seconds - static_cast<double>(whole) * kFrameSeconds;
    if (rest > 1e-9 && !StopRequested()) _session->RunFrame(static_cast<float>(rest));
}

std::string SimGame::DropGarbage(float x, float z) {
    Scene& scene = _session->scene();
    const ResourceManager* manager = scene.FindObjectOfType<ResourceManager>(true);
    if (manager == nullptr) return "the scene has no ResourceManager";
    for (const Template& prefab : manager->Resources()) {
        if (prefab.name != "Garbage") continue;
        Resource::Create(_session->container(), scene, prefab, nullptr, {x, 0.0f, z}, true);
        return {};
    }
    return "the ResourceManager has no template named \"Garbage\"";
}

nlohmann::json SimGame::DumpGame() {
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : _session->runtime().store().Entries()) store[PrintableKey(key)] = value;
    const Scene& scene = _session->scene();
    return {{"frame", scene.frameCount()},
            {"time", scene.time().time},
            {"coins", _session->gameManager().PlayerCoins()},
            {"store", store}};
}

std::optional<nlohmann::json> SimGame::DumpObject(const std::string& path) {
    GameObject* object = _session->scene().FindByPath(path);
    if (object == nullptr) return std::nullopt;
    return soiree::DumpObject(*object);
}

}  // namespace soiree
