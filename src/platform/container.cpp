/*
 * Resolves services by type, creating pending ones on demand, and drives their lifetime. A lookup
 * goes through Find, which may run a pending creation, which in turn resolves its own
 * dependencies; so creation order puts dependencies first. Initialize and Tick follow that order,
 * while Dispose and destruction reverse it.
 */
#include "platform/container.h"

#include <algorithm>
#include <cstdlib>

#include "platform/debug_assert.h"
#include "platform/scene.h"

namespace soiree {

Container::Container(Container* parent) : _parent(parent) {
    BindInstance<Container>(*this);
}

// Every Dispose runs while all services still exist. Popping from the back then destroys a service
// before the dependencies it was built from.
Container::~Container() {
    Dispose();
    while (!_owned.empty()) _owned.pop_back();
}

void Container::Bind(std::type_index type, void* instance, std::string_view name) {
    auto [it, inserted] = _bindings.emplace(type, instance);
    if (!inserted && type != std::type_index(typeid(Container))) {
        Log::Warning("Container: " + std::string(name) + " was bound twice; the later binding wins");
    }
    it->second = instance;
}

// Each level tries its bindings, then its pending singles, before moving to the parent, so a
// child's uncreated service still hides a parent's binding.
void* Container::Find(std::type_index type) {
    for (Container* at = this; at != nullptr; at = at->_parent) {
        auto it = at->_bindings.find(type);
        if (it != at->_bindings.end())
            return it->second;
        if (at->CreatePending(type))
            return at->_bindings.at(type);
    }
    return nullptr;
}

bool Container::CreatePending(std::type_index type) {
    auto pending = std::find_if(_pendingSingles.begin(), _pendingSingles.end(),
                                [type](const PendingSingle& single) { return single.type == type; });
    if (pending == _pendingSingles.end())
        return false;
    // Taken off the list first, so a service that asks for itself while being built is reported
    // as missing instead of recursing.
    std::function<void()> create = std::move(pending->create);
    // The function was moved out because create() may resolve other pending services, which
    // changes this list and invalidates the iterator.
    _pendingSingles.erase(pending);
    create();
    return true;
}

void Container::Missing(std::string_view type, std::string_view where) const {
    const std::string message =
        "Container: " + std::string(where) + " found no binding for " + std::string(type);
    Log::Error(message);
    // An installed handler may return, hence the abort after it.
    DebugAssertFailed(message);
    std::abort();
}

void Container::ReportInjectionFailure(Component& target, std::string_view componentType,
                                       const std::string& missing) {
    // The list ends in a space, cut off here; it must not be empty.
    _lastError = "cannot inject " + std::string(componentType) + " on \"" + target.gameObject().Path() +
                 "\": no binding for " + missing.substr(0, missing.size() - 1);
    Log::Error(_lastError);
}

bool Container::Inject(Component& component) {
    if (component._inject == nullptr)
        return true;
    return component._inject(component, *this);
}

bool Container::Inject(GameObject& root) {
    bool complete = true;
    // Inject comes before `&& complete` so one failure does not skip the rest. Indexing tolerates
    // a Construct that adds components.
    for (size_t i = 0; i < root._components.size(); ++i) complete = Inject(*root._components[i]) && complete;
    const std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children) complete = Inject(child->gameObject()) && complete;
    return complete;
}

GameObject& Container::Instantiate(Scene& scene, const Template& prefab, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent) {
    return scene.Instantiate(prefab, position, rotation, parent, this);
}

void Container::Initialize() {
    while (!_pendingSingles.empty()) CreatePending(_pendingSingles.front().type);
    // The list is not cleared, so a second call would run each role again.
    for (size_t index = 0; index < _initializers.size(); ++index) _initializers[index]();
}

void Container::Tick() {
    for (auto& tick : _tickers) tick();
}

void Container::Dispose() {
    if (_disposed)
        return;
    // Set before the loop, so a nested call or the destructor's later one does nothing.
    _disposed = true;
    for (auto it = _disposers.rbegin(); it != _disposers.rend(); ++it) (*it)();
}

}  // namespace soiree
