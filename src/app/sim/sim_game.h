#pragma once
// The game the headless runner drives: its store and its session, rebuilt by `restart`. Every
// start boots a fresh session with the run's seed, so a restarted game draws the same numbers and
// sees empty records, as a newly launched program would; only the store carries over.
#include <csignal>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/shared/loading_screen.h"
#include "app/shared/virtual_finger.h"
#include "backends/sqlite/sqlite_store.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "platform/memory_store.h"
#include "platform/scene_loading.h"

namespace soiree {

class SimGame {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // `storePath`: the store file; none: a store in memory that lives as long as this object
    // (kept across restarts). The content must outlive this object.
    SimGame(const GameContent& content, std::optional<std::string> storePath, uint64_t seed);
    ~SimGame();
    SimGame(const SimGame&) = delete;
    SimGame& operator=(const SimGame&) = delete;

    // Every start opens on the loading scene, which loads the main scene in the background, as
    // the window does; off (the default), the main scene boots at once.
    void SetLoadingScene(bool shown) { _withLoadingScene = shown; }
    // Opens the store and boots the main scene (or opens the loading scene); returns an empty
    // string or the error.
    std::string Start();
    // Quits as a user closing the game would (the store is saved), then lets go of the store.
    // Returns an empty string or why the progress could not be saved.
    std::string Stop();
    // Frames stop advancing once `*flag` is non-zero (set by a signal handler); nullptr: never.
    void SetStopFlag(const volatile std::sig_atomic_t* flag) { _stopFlag = flag; }
    bool StopRequested() const { return _stopFlag != nullptr && *_stopFlag != 0; }

    // The loading scene while it shows, then the main scene.
    Scene& scene() { return _loading ? _loading->scene() : _session->scene(); }
    // Why the main scene could not be loaded behind the loading scene, or empty.
    const std::string& loadError() const { return _loadError; }
    VirtualFinger& finger() { return _finger; }
    // The main scene's session, or nullptr while the loading scene shows. Ask again each frame: a
    // restart replaces it.
    GameSession* session() { return _session.get(); }
    // The wallet's balance (behind the loading scene, the stored one it will show).
    int32_t Coins() const;
    // Called after every frame with the game time it advanced (the balance report samples there).
    void SetFrameObserver(std::function<void(float)> observer) { _frameObserver = std::move(observer); }
    // Called each time the main scene has booted, before its first frame.
    void SetBootObserver(std::function<void()> observer) { _bootObserver = std::move(observer); }
    // The content patch files the game's content was read with (--set), named by `dump`.
    void SetPatchFiles(std::vector<std::string> files) { _patchFiles = std::move(files); }
    ProgressSaver& saver() { return _session->saver(); }
    bool IsLoading() const { return _loading != nullptr; }

    void Frames(long long count);
    void Seconds(double seconds);

    // Clones the "Garbage" template of the scene's ResourceManager, collectable, onto the floor at
    // (x, z); returns an empty string or what is missing.
    std::string DropGarbage(float x, float z);

    // Frame, time, coins and every store key (bytes of a key that are not UTF-8 shown as \xNN).
    nlohmann::json DumpGame();
    // The JSON of the object at `path`, or nothing when there is none.
    std::optional<nlohmann::json> DumpObject(const std::string& path);

private:
    const GameContent& _content;
    std::optional<std::string> _storePath;
    uint64_t _seed;
    MemoryStore _memoryStore;
    std::unique_ptr<SqliteStore> _fileStore;
    std::string Boot();
    void RunFrame(float deltaTime);

    std::unique_ptr<GameSession> _session;
    KeyValueStore* _store = nullptr;
    SceneLoader _sceneLoader;
    std::unique_ptr<LoadingScreen> _loading;
    std::string _loadError;
    bool _withLoadingScene = false;
    VirtualFinger _finger;
    std::function<void(float)> _frameObserver;
    std::function<void()> _bootObserver;
    std::vector<std::string> _patchFiles;
    const volatile std::sig_atomic_t* _stopFlag = nullptr;
};

}  // namespace soiree
