#pragma once
// The dependency container: instance bindings, eagerly created single services, and injection of
// components through their Construct method, whose parameters are resolved by type from its
// signature (T&, const T& or T*). A container may have a parent whose bindings it sees; it binds
// itself, so a component may ask for the Container (to clone objects through it).
//
// Services bound with BindSingle fill the roles their methods show: Initialize() (run by
// Initialize), Tick() (run once per frame by Tick), Dispose() (run by Dispose, in reverse order).
//
// Ownership: the container owns the services it created and destroys them with itself (in
// reverse order of creation); bound instances stay owned by their owners, who must outlive the
// container. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/math.h"
#include "platform/type_name.h"

namespace soiree {

// The scene includes this header for the injection helper below, so only names of its types here.
class Component;
class GameObject;
class Scene;
class Transform;
struct Template;

template <class T>
concept HasInitialize = requires(T& t) {
    t.Initialize();
};
template <class T>
concept HasTick = requires(T& t) {
    t.Tick();
};
template <class T>
concept HasDispose = requires(T& t) {
    t.Dispose();
};

class Container {
public:
    explicit Container(Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Makes `instance` the answer for T (and for a later Resolve of its base classes, bind those
    // too). Binding a type twice replaces the first binding and logs a warning.
    template <class T>
    void BindInstance(T& instance) {
        Bind(typeid(T), &instance, TypeName<T>());
    }

    // Binds a single service under its own type, built from its resolved dependencies when the
    // container starts (Initialize) or at the first Resolve before that, whichever comes first.
    // Its roles (Initialize, Tick, Dispose) are registered when it is created.
    template <class T, class... Dependencies>
    void BindSingle() {
        _pendingSingles.push_back({typeid(T), [this] {
                                       auto owned = std::make_shared<T>(Resolve<Dependencies>()...);
                                       T& service = *owned;
                                       _owned.push_back(std::move(owned));
                                       BindInstance<T>(service);
                                       if constexpr (HasInitialize<T>) {
                                           _initializers.push_back([&service] { service.Initialize(); });
                                       }
                                       if constexpr (HasTick<T>)
                                           _tickers.push_back([&service] { service.Tick(); });
                                       if constexpr (HasDispose<T>) {
                                           _disposers.push_back([&service] { service.Dispose(); });
                                       }
                                   }});
    }

    // The bound instance of T here or in a parent, or nullptr.
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(Find(typeid(T)));
    }
    // The bound instance of T; a missing binding is a programming error, logged and asserted,
    // and then ends the program, since nothing sound can be returned.
    template <class T>
    T& Resolve() {
        T* found = TryResolve<T>();
        if (found == nullptr)
            Missing(TypeName<T>(), "Resolve");
        return *found;
    }

    // Calls Construct on every component of the tree below `root` (root included), in hierarchy
    // order. Returns false and logs when a parameter has no binding; that component is skipped.
    bool Inject(GameObject& root);
    bool Inject(Component& component);

    // Clones a template through the container: built, injected, then woken at once.
    GameObject& Instantiate(Scene& scene, const Template& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    // Creates the single services not created yet, in binding order, then runs every
    // Initialize role in creation order.
    void Initialize();
    void Tick();
    void Dispose();

    // The last injection error ("" when none), for load errors.
    const std::string& lastError() const { return _lastError; }

    template <class T, class Owner, class... Args>
    bool CallConstruct(T& target, void (Owner::*method)(Args...)) {
        std::tuple<std::remove_cvref_t<std::remove_pointer_t<Args>>*...> found{
            TryResolve<std::remove_cvref_t<std::remove_pointer_t<Args>>>()...};
        std::string missing;
        auto note = [&missing](auto* pointer) {
            if (pointer == nullptr)
                missing += std::string(TypeNameOf(pointer)) + " ";
        };
        std::apply([&](auto*... pointers) { (note(pointers), ...); }, found);
        if (!missing.empty()) {
            ReportInjectionFailure(target, TypeName<T>(), missing);
            return false;
        }
        std::apply([&](auto*... pointers) { (target.*method)(Pass<Args>(pointers)...); }, found);
        return true;
    }

private:
    template <class P>
    static std::string_view TypeNameOf(P*) {
        return TypeName<P>();
    }
    template <class Arg, class P>
    static decltype(auto) Pass(P* pointer) {
        if constexpr (std::is_pointer_v<Arg>) {
            return pointer;
        } else {
            return static_cast<P&>(*pointer);
        }
    }
    void Bind(std::type_index type, void* instance, std::string_view name);
    struct PendingSingle {
        std::type_index type;
        std::function<void()> create;
    };
    void* Find(std::type_index type);
    bool CreatePending(std::type_index type);
    [[noreturn]] void Missing(std::string_view type, std::string_view where) const;
    void ReportInjectionFailure(Component& target, std::string_view componentType,
                                const std::string& missing);

    Container* _parent;
    std::unordered_map<std::type_index, void*> _bindings;
    std::vector<std::shared_ptr<void>> _owned;
    std::vector<PendingSingle> _pendingSingles;
    std::vector<std::function<void()>> _initializers;
    std::vector<std::function<void()>> _tickers;
    std::vector<std::function<void()>> _disposers;
    std::string _lastError;
    bool _disposed = false;
};

namespace detail {
template <class T>
bool InjectConstruct(Component& component, Container& container) {
    return container.CallConstruct(static_cast<T&>(component), &T::Construct);
}
}  // namespace detail

}  // namespace soiree
