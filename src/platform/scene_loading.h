#pragma once
// Loading the next scene by name in the background, in steps over frames (there are no threads):
// the front end defines how each scene is built (its steps) and how it is shown (activation), a
// component asks for a load and reads its progress each frame, and the front end runs one step
// after each frame, outside every scene's frame, so activation may replace the running scene.
//
// Progress runs from 0 to 0.9 over the steps (0.9 once everything is loaded) and reaches 1 only
// at activation, when the operation is done. Which scenes are loaded is kept by name.
//
// Ownership: the front end owns the SceneLoader and keeps it alive while any scene runs; scenes
// reach it through the SceneLoaderLink system. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace soiree {

class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    const std::string& sceneName() const { return _sceneName; }
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // Why the load stopped, or empty.
    const std::string& error() const { return _error; }

private:
    friend class SceneLoader;
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    std::string _error;
};

class SceneLoader {
public:
    // One step of building a scene; returns "" or what went wrong.
    using LoadStep = std::function<std::string()>;

    // How the scene `name` is built and then shown. Replaces an earlier definition.
    void Define(std::string name, std::vector<LoadStep> steps, std::function<void()> activate);
    // Starts loading `name`, replacing the current scene once ready; nullptr (and an error in the
    // log) for a scene nobody defined or while another load runs.
    std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(std::string_view name);
    // Runs the next step of the pending load, or activates it after the last. Returns false once
    // a step failed (the operation's error says why).
    bool Step();
    bool IsLoading() const { return _pending != nullptr; }

    bool IsLoaded(std::string_view name) const { return _loaded.find(name) != _loaded.end(); }
    void SetLoaded(const std::string& name, bool loaded);

private:
    struct Definition {
        std::string name;
        std::vector<LoadStep> steps;
        std::function<void()> activate;
    };
    std::vector<Definition> _definitions;
    std::shared_ptr<SceneLoadOperation> _pending;
    const Definition* _pendingDefinition = nullptr;
    size_t _nextStep = 0;
    std::set<std::string, std::less<>> _loaded;
};

// Gives a scene's components the front end's loader.
class SceneLoaderLink : public SceneSystem {
public:
    explicit SceneLoaderLink(SceneLoader& loader) : _loader(loader) {}
    SceneLoader& loader() const { return _loader; }

private:
    SceneLoader& _loader;
};

// Whether the scene `name` is loaded, as `from`'s front end knows it; without a loader, a scene
// knows only itself.
bool IsSceneLoaded(const Scene& from, std::string_view name);

}  // namespace soiree
