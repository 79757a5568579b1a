/*
 * Builds named scenes one step at a time and then switches to them. LoadSceneAsync picks a
 * definition and creates the pending operation, which the caller shares read-only. Each Step call
 * then runs one build step or, when none are left, activates the scene. While an operation is
 * pending, another load is refused.
 */
#include "platform/scene_loading.h"

#include <algorithm>

#include "platform/log.h"

namespace soiree {

// The share of progress the steps cover; the rest comes with activation.
constexpr float kLoadedProgress = 0.9f;

void SceneLoader::Define(std::string name, std::vector<LoadStep> steps, std::function<void()> activate) {
    // Erasing first keeps names unique, so the search in LoadSceneAsync matches at most one
    // definition.
    std::erase_if(_definitions, [&name](const Definition& d) { return d.name == name; });
    _definitions.push_back({std::move(name), std::move(steps), std::move(activate)});
}

std::shared_ptr<const SceneLoadOperation> SceneLoader::LoadSceneAsync(std::string_view name) {
    const auto found = std::find_if(_definitions.begin(), _definitions.end(),
                                    [name](const Definition& d) { return d.name == name; });
    if (found == _definitions.end()) {
        Log::Error("no scene named \"" + std::string(name) + "\" can be loaded");
        return nullptr;
    }
    if (_pending) {
        std::string message = "\"";
        message.append(name)
            .append("\" cannot load while \"")
            .append(_pending->sceneName())
            .append("\" is loading");
        Log::Error(message);
        return nullptr;
    }
    _pending = std::make_shared<SceneLoadOperation>(found->name);
    // Points into _definitions, so it holds only while that list stays unchanged.
    _pendingDefinition = &*found;
    _nextStep = 0;
    return _pending;
}

bool SceneLoader::Step() {
    if (!_pending)
        return true;
    // A failed operation stays pending, so later calls return here without running the step again.
    if (!_pending->_error.empty())
        return false;
    const std::vector<LoadStep>& steps = _pendingDefinition->steps;
    if (_nextStep < steps.size()) {
        if (std::string error = steps[_nextStep](); !error.empty()) {
            _pending->_error = std::move(error);
            return false;
        }
        ++_nextStep;
        // With 3 steps this gives 0.3, 0.6 and 0.9, and the fourth call activates. An empty step
        // list skips this branch, so the divisor is at least 1.
        _pending->_progress =
            kLoadedProgress * static_cast<float>(_nextStep) / static_cast<float>(steps.size());
        return true;
    }
    // Activation may destroy whoever asked for the load; the operation outlives it here.
    const std::shared_ptr<SceneLoadOperation> operation = std::move(_pending);
    // The move above emptied _pending, so activation can already start another load, which
    // overwrites the pending fields.
    const Definition* definition = _pendingDefinition;
    _pendingDefinition = nullptr;
    SetLoaded(definition->name, true);
    if (definition->activate)
        definition->activate();
    operation->_progress = 1.0f;
    operation->_done = true;
    return true;
}

void SceneLoader::SetLoaded(const std::string& name, bool loaded) {
    if (loaded) {
        _loaded.insert(name);
    } else if (auto found = _loaded.find(name); found != _loaded.end()) {
        _loaded.erase(found);
    }
}

bool IsSceneLoaded(const Scene& from, std::string_view name) {
    if (const SceneLoaderLink* link = from.GetSystem<SceneLoaderLink>())
        return link->loader().IsLoaded(name);
    return from.name() == name && from.IsLoaded();
}

}  // namespace soiree
