#pragma once
// The scene: game objects in a hierarchy, their transforms and components, the lifecycle that
// drives components, and the frame loop.
//
// Ownership: the Scene owns every GameObject (Scene::CreateObject, Scene::Instantiate,
// Scene::Destroy); a GameObject owns its components. Destruction is deferred to the end of the
// frame, so pointers obtained during a frame stay valid until then. Anything kept across frames
// is a Ref<T>, which reads as null once its target is gone.
//
// Lifecycle of a component: injection (the container calls Construct) -> Awake (once, the first
// time its object is active in the hierarchy) -> OnEnable (each activation while enabled) ->
// Start (once, before its first Update) -> per-frame hooks -> OnDisable / OnDestroy.
// Objects authored inactive do not wake until they are first shown.
//
// One frame (Scene::RunFrame): pending Starts; zero or more fixed steps (50 per second of scaled
// time: FixedUpdate of every component, then each system's fixed step, which for physics is the
// step and its trigger notifications); pending Starts of objects shown during the fixed steps;
// Update; the systems' update step; resumption of routines; stepped routines; the systems' tween
// step; LateUpdate; end-of-frame destruction. Drawing follows outside the scene.
//
// Lists by type: the scene keeps, for each type asked for, the list of its components in creation
// order, so per-frame code reads a span and never scans every component. Scene::Active<T>() holds
// the components whose OnEnable has run and whose OnDisable has not (enabled, on an object active
// in the hierarchy, in a loaded scene); Scene::Existing<T>() holds every component not destroyed,
// active or not. T may be any type a component can be cast to: its own class, a base such as
// Graphic, or an interface. The first request for a type fills its list in one pass; from then on
// the list follows additions, enables, disables and destruction, and each concrete component type
// learns once (one cast per list) which lists it joins. The frame's hooks are run the same way:
// only components whose class declares FixedUpdate, Update or LateUpdate are visited for it.
//
// Main thread only. Any scene operation may be called from inside a lifecycle hook, a trigger
// notification, a routine or a signal handler.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/container.h"
#include "platform/lifetime.h"
#include "platform/math.h"
#include "platform/routines.h"

namespace soiree {

class Collider;
class Component;
class Container;
class GameObject;
class Scene;

namespace detail {
// Component casts by table. GetComponent<T> runs for every rect of every canvas each frame, and
// dynamic_cast (with its compares of type names) was the largest cost of a headless frame. Each
// concrete component class gets a dense index when first attached, each type code asks for a dense
// index when first asked; the table remembers per pair whether the cast succeeds and the pointer
// offset it applies (fixed per class: no component class inherits virtually). Main thread only.
inline constexpr std::ptrdiff_t kCastUnknown = PTRDIFF_MAX;
inline constexpr std::ptrdiff_t kCastFails = PTRDIFF_MIN;
uint32_t ClassIndex(std::type_index type);
uint32_t NewCastTarget();
// The table's rows, one per asked-for type, each as long as the classes seen so far. Read inline:
// GetComponent runs it for every component it passes.
inline std::vector<std::vector<std::ptrdiff_t>> g_castRows;
inline std::ptrdiff_t& CastSlot(uint32_t target, uint32_t objectClass) {
    std::vector<std::ptrdiff_t>& row = g_castRows[target];
    if (objectClass >= row.size())
        row.resize(objectClass + 1, kCastUnknown);
    return row[objectClass];
}
template <class T>
uint32_t CastTarget() {
    static const uint32_t target = NewCastTarget();
    return target;
}
// `object` cast to T, as dynamic_cast would; `objectClass` is ClassIndex of its dynamic type.
template <class T, class Base>
T* CastByTable(Base& object, uint32_t objectClass);

// One list of the scene's components that can be cast to some type, in creation order.
class ComponentList {
public:
    virtual ~ComponentList() = default;
    virtual bool Accepts(const Component& component) const = 0;
    void Insert(Component& component);
    void Remove(Component& component);

protected:
    virtual void InsertAt(size_t index, Component& component) = 0;
    virtual void EraseAt(size_t index) = 0;

private:
    std::vector<uint64_t> _serials;  // creation serials of the members, ascending
};

template <class T>
class TypedComponentList final : public ComponentList {
public:
    bool Accepts(const Component& component) const override;
    std::span<T* const> Items() const { return _items; }

protected:
    void InsertAt(size_t index, Component& component) override;
    void EraseAt(size_t index) override { _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index)); }

private:
    std::vector<T*> _items;
};

// Which of the per-frame hooks a component class declares (bits of FrameHook). The trigger bit
// stands for any of the three trigger hooks, so notifications pass over components that hear none.
enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kTriggerHooks = 8 };
template <class T>
constexpr uint8_t DeclaredFrameHooks();
}  // namespace detail

// Fixed steps per second of scaled time.
constexpr int kFixedStepsPerSecond = 50;
constexpr float kFixedDeltaTime = 1.0f / kFixedStepsPerSecond;
// Longest stretch of scaled time one frame may advance; a longer hitch is cut, so a stalled
// frame never triggers a burst of fixed steps.
constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

// A weak handle to a scene object, component or transform that reads as null once its target
// has been destroyed (at the end of the frame in which Destroy was called).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _watch(target ? target->Watch() : LifeWatch()) {}
    Ref(T& target) : _target(&target), _watch(target.Watch()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _watch.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* _target = nullptr;
    LifeWatch _watch;
};

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
class Transform {
public:
    GameObject& gameObject() const { return *_gameObject; }
    LifeWatch Watch() const;

    Transform* parent() const { return _parent; }
    // Re-parents this transform (nullptr: to the scene root), keeping its world placement when
    // `worldPositionStays`, else its local values. The new child goes last among its siblings.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(static_cast<size_t>(index)); }
    int GetSiblingIndex() const;
    // The descendant at a relative path such as "Queue/Place0", or nullptr. "Name[N]" in a path
    // is the N-th object of that name among its siblings, from 0 ("Name" is "Name[0]").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);

    Vector3 position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::kUp);

    Matrix4 localToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 TransformDirection(const Vector3& localDirection) const;

    // Changes at every change of this transform or of any ancestor, and at every re-parenting;
    // lets followers (colliders, agents, caches) notice moves cheaply. Reading it costs nothing:
    // a change stamps the whole subtree.
    uint64_t version() const { return _version; }

private:
    friend class GameObject;
    friend class Scene;
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    // Marks this transform and its descendants as changed: new version, world values to rebuild.
    void Touch();
    // Rebuilds the cached world values from the parent's when a change made them stale.
    void RefreshWorld() const;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    uint64_t _version = 0;
    // World values as of the last read; stale while _worldStale.
    mutable Matrix4 _worldMatrix{1.0f};
    mutable Quaternion _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 _worldScale{1.0f};
    mutable bool _worldStale = true;
};

// Base of every behaviour attached to a game object.
class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    LifeWatch Watch() const { return _life.Watch(); }

    bool enabled() const { return _enabled; }
    // Enabling calls OnEnable (and later Start) if the object is active; disabling calls OnDisable.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool IsAwake() const { return _awake; }
    // Whether the component's class declares a trigger hook (the others ignore notifications).
    bool HearsTriggers() const { return (_frameHooks & detail::kTriggerHooks) != 0; }
    bool HasStarted() const { return _started; }
    // True from the moment its destruction runs (OnDisable, OnDestroy) until it is freed.
    bool IsDestroyed() const { return _destroyed; }

    // Stepped routines: started by name, stopped by name, all stopped when the object is
    // deactivated or destroyed. The first step runs at once, up to its first wait.
    void StartStepped(std::string name, SteppedRoutine routine);
    void StopStepped(std::string_view name);
    void StopAllStepped();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class Container;
    friend class detail::ComponentList;
    using InjectFunction = bool (*)(Component&, Container&);

    GameObject* _gameObject = nullptr;
    Lifetime _life;
    InjectFunction _inject = nullptr;
    std::type_index _type = typeid(Component);
    uint32_t _class = 0;      // detail::ClassIndex of _type
    uint64_t _serial = 0;     // creation order in the scene
    uint8_t _frameHooks = 0;  // detail::FrameHook bits
    bool _enabled = true;
    bool _awake = false;
    bool _enabledCalled = false;
    bool _started = false;
    bool _startPending = false;
    bool _destroyed = false;
};

template <class T>
concept HasConstruct = requires {
    &T::Construct;
};

// A named builder of an object tree (a prefab). The builder fills the given root object.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }
    LifeWatch Watch() const { return _life.Watch(); }
    int32_t GetInstanceID() const { return _instanceId; }
    // The decimal text of the instance id: the key under which components store their state.
    std::string InstanceKey() const { return std::to_string(_instanceId); }
    // Names from the root down, joined by "/".
    std::string Path() const;
    // Path() with "[N]" after each name that N earlier siblings share (clones of one template):
    // FindByPath finds the object by it. N counts the siblings alive now, so it falls when an
    // earlier one is destroyed.
    std::string AddressPath() const;
    bool IsDestroyed() const { return _destroyPending; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Adds a component. While the scene runs and the object is active, it wakes at once;
    // a component with a Construct method is injected when the container injects this object.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants in hierarchy order (depth first, children in order).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Container;
    GameObject(Scene& scene, std::string name);
    Component& Attach(std::unique_ptr<Component> component, std::type_index type,
                      Component::InjectFunction inject, uint8_t frameHooks);
    template <class T, class Visit>
    void VisitTree(bool includeInactive, Visit&& visit) const;

    Scene* _scene;
    std::string _name;
    std::string _tag;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Lifetime _life;
    int32_t _instanceId = 0;
    bool _activeSelf = true;
    bool _live = false;  // lifecycle hooks run (false while authored or being cloned)
    bool _destroyPending = false;
};

// Game time as the scene advances it.
struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;  // scaled; during fixed steps the fixed delta
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;  // scaled seconds since the scene started
    double unscaledTime = 0.0;
    double fixedTime = 0.0;  // scaled time of the last fixed step
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

// A per-scene service stepped by the frame loop (physics, navigation, tweens, cameras, the
// container's per-frame role). The scene owns its systems and steps them in the order added.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(Scene&, float /*fixedDelta*/) {}
    virtual void FrameUpdate(Scene&, float /*deltaTime*/) {}
    virtual void TweenStep(Scene&, float /*deltaTime*/) {}
    virtual void LateFrame(Scene&, float /*deltaTime*/) {}
};

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }

    // Creates an object under `parent` (nullptr: a root). While the scene is being authored the
    // object stays asleep until Load; once running, it is live at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a clone of a template at a world placement, injects it through `container` (when
    // given) and wakes it at once; its Start runs on the next frame. Clones get fresh ids.
    GameObject& Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr, Container* container = nullptr);
    // Deferred to the end of the frame: OnDisable, OnDestroy, then the object and its
    // descendants are freed and every Ref to them reads null.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Finishes authoring: checks that sibling names are unique (a duplicate path is a load error
    // naming it), gives authored objects ids derived from their paths, injects every component
    // through `container` (when given) and wakes every active object. Returns an empty string
    // on success, else the error.
    std::string Load(Container* container);
    bool IsLoaded() const { return _loaded; }

    // Runs one frame of `unscaledDeltaTime` seconds (see the order at the top of this header).
    void RunFrame(float unscaledDeltaTime);
    // Application notifications to every active component.
    void NotifyPause(bool paused);
    void NotifyQuit();

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    void SetTimeScale(float scale) { _time.timeScale = scale < 0.0f ? 0.0f : scale; }
    RoutineScheduler& routines() { return _routines; }

    // Systems are owned by the scene and stepped in the order added.
    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    // Adopts a system made elsewhere (a backend's factory, for instance).
    template <class T>
    T& AdoptSystem(std::unique_ptr<T> system);
    template <class T>
    T* GetSystem() const;

    // Components by type over all objects in creation order: those on active objects, or all of
    // them. A copy, so the caller may change the scene while walking it.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The scene's own lists for per-frame code (see the top of this header): active-and-enabled
    // components of type T, or every component of type T not destroyed, in creation order. The
    // span stays valid until a component of type T is added, enabled, disabled or destroyed; a
    // loop whose body may do that walks FindObjectsOfType instead.
    template <class T>
    std::span<T* const> Active() const;
    template <class T>
    std::span<T* const> Existing() const;
    // The first of Active<T>(), or nullptr.
    template <class T>
    T* FirstActive() const;
    // The object at a scene path such as "House/Street/SpawnPoint" or "Guest[3]" (see
    // Transform::Find), or nullptr (active or not).
    GameObject* FindByPath(std::string_view path) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return _objects.size(); }

    // Process-wide count of frames run, for tests and diagnostics.
    int64_t frameCount() const { return _time.frameCount; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void WakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void FixedStep();
    void DestroyPending();
    void CollectTree(GameObject& root, std::vector<GameObject*>& out);
    void TearDown(std::vector<GameObject*>& roots);
    void MakeLive(GameObject& root);
    void Unload();
    int32_t FreshInstanceId();
    template <class Hook>
    void ForEachRunning(const std::vector<Component*>& declaring, Hook&& hook);
    // Every list kept by type: the kind (active or existing) and the query type pick one.
    enum class ListKind { Active, Existing };
    using ListKey = std::pair<std::type_index, ListKind>;
    struct ListKeyHash {
        size_t operator()(const ListKey& key) const {
            return key.first.hash_code() * 2 + static_cast<size_t>(key.second);
        }
    };
    template <class T>
    std::span<T* const> List(ListKind kind) const;
    void FillList(detail::ComponentList& list, ListKind kind) const;
    // The lists of `kind` that `component` belongs to, learnt once per concrete type.
    const std::vector<detail::ComponentList*>& ListsOf(const Component& component, ListKind kind) const;
    void Joined(Component& component, ListKind kind);
    void Left(Component& component, ListKind kind);
    void MarkDestroyed(Component& component);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Component*> _componentsInOrder;
    // The components whose class declares each per-frame hook, in creation order.
    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    uint64_t _nextComponentSerial = 1;
    mutable std::unordered_map<ListKey, std::unique_ptr<detail::ComponentList>, ListKeyHash> _lists;
    // By concrete component type and list kind: the lists it joins. Forgotten when a list is added.
    mutable std::unordered_map<ListKey, std::vector<detail::ComponentList*>, ListKeyHash> _listsByType;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<GameObject>> _pendingObjectDestroys;
    std::vector<Ref<Component>> _pendingComponentDestroys;
    std::vector<std::unique_ptr<SceneSystem>> _systems;
    std::vector<uint32_t> _systemClasses;  // detail::ClassIndex of each system's dynamic type
    // GetSystem's answers by detail::CastTarget, once found: systems are only ever appended, so the
    // first one that casts to a type stays the first.
    mutable std::vector<void*> _systemsFound;
    std::unordered_set<int32_t> _usedIds;
    RoutineScheduler _routines;
    Time _time;
    double _fixedAccumulator = 0.0;
    int32_t _nextCloneId = -1;
    int _buildingDepth = 0;
    bool _loaded = false;
    bool _unloaded = false;
};

// ---- template implementations ----

// Inline: the per-step loops of the scene systems read them for every component they visit.
inline Transform& Component::transform() const {
    return _gameObject->transform();
}
inline Scene& Component::scene() const {
    return _gameObject->scene();
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    Component::InjectFunction inject = nullptr;
    if constexpr (HasConstruct<T>)
        inject = &detail::InjectConstruct<T>;
    auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T& ref = *component;
    Attach(std::move(component), typeid(T), inject, detail::DeclaredFrameHooks<T>());
    return ref;
}

template <class T, class Base>
T* detail::CastByTable(Base& object, uint32_t objectClass) {
    if constexpr (std::is_base_of_v<T, Base>) {
        return &object;
    } else {
        std::ptrdiff_t& offset = CastSlot(CastTarget<T>(), objectClass);
        if (offset == kCastUnknown) {
            T* typed = dynamic_cast<T*>(&object);
            offset = typed != nullptr
                         ? reinterpret_cast<const char*>(typed) - reinterpret_cast<const char*>(&object)
                         : kCastFails;
            return typed;
        }
        if (offset == kCastFails)
            return nullptr;
        if constexpr (std::is_base_of_v<Base, T>) {
            return static_cast<T*>(&object);
        } else {
            return reinterpret_cast<T*>(reinterpret_cast<char*>(&object) + offset);
        }
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : _components) {
        if (component->_destroyed)
            continue;
        if (auto* typed = detail::CastByTable<T>(*component, component->_class))
            return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
        if (component->_destroyed)
            continue;
        if (auto* typed = detail::CastByTable<T>(*component, component->_class))
            result.push_back(typed);
    }
    return result;
}

template <class T, class Visit>
void GameObject::VisitTree(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy())
        return;
    if (!visit(*this))
        return;
    for (Transform* child : _transform.children()) {
        child->gameObject().VisitTree<T>(includeInactive, visit);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree<T>(includeInactive, [&](const GameObject& object) {
        if (found == nullptr)
            found = object.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    VisitTree<T>(includeInactive, [&](const GameObject& object) {
        for (T* component : object.GetComponents<T>()) result.push_back(component);
        return true;
    });
    return result;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = &_transform; at != nullptr; at = at->parent()) {
        const GameObject& object = at->gameObject();
        if (!includeInactive && !object.activeInHierarchy())
            continue;
        if (T* component = object.GetComponent<T>())
            return component;
    }
    return nullptr;
}

template <class T, class... Args>
T& Scene::AddSystem(Args&&... args) {
    return AdoptSystem(std::make_unique<T>(std::forward<Args>(args)...));
}

template <class T>
T& Scene::AdoptSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    _systemClasses.push_back(detail::ClassIndex(typeid(ref)));
    _systems.push_back(std::move(system));
    return ref;
}

template <class T>
T* Scene::GetSystem() const {
    const uint32_t target = detail::CastTarget<T>();
    if (target < _systemsFound.size() && _systemsFound[target] != nullptr)
        return static_cast<T*>(_systemsFound[target]);
    for (size_t i = 0; i < _systems.size(); ++i) {
        if (auto* typed = detail::CastByTable<T>(*_systems[i], _systemClasses[i])) {
            if (target >= _systemsFound.size())
                _systemsFound.resize(target + 1, nullptr);
            _systemsFound[target] = typed;
            return typed;
        }
    }
    return nullptr;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (T* component : Existing<T>()) {
        if (includeInactive || component->gameObject().activeInHierarchy())
            return component;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> result;
    for (T* component : Existing<T>()) {
        if (includeInactive || component->gameObject().activeInHierarchy())
            result.push_back(component);
    }
    return result;
}

template <class T>
std::span<T* const> Scene::Active() const {
    return List<T>(ListKind::Active);
}

template <class T>
std::span<T* const> Scene::Existing() const {
    return List<T>(ListKind::Existing);
}

template <class T>
T* Scene::FirstActive() const {
    const std::span<T* const> active = Active<T>();
    return active.empty() ? nullptr : active.front();
}

template <class T>
std::span<T* const> Scene::List(ListKind kind) const {
    const ListKey key{typeid(T), kind};
    auto found = _lists.find(key);
    if (found == _lists.end()) {
        auto list = std::make_unique<detail::TypedComponentList<T>>();
        FillList(*list, kind);
        found = _lists.emplace(key, std::move(list)).first;
        _listsByType.clear();
    }
    return static_cast<const detail::TypedComponentList<T>&>(*found->second).Items();
}

namespace detail {

template <class T>
bool TypedComponentList<T>::Accepts(const Component& component) const {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
}

template <class T>
void TypedComponentList<T>::InsertAt(size_t index, Component& component) {
    T* typed = nullptr;
    if constexpr (std::is_base_of_v<T, Component>) {
        typed = &component;
    } else {
        typed = dynamic_cast<T*>(&component);
    }
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), typed);
}

// A hook counts as declared when some class between T and Component declares it: then naming it
// through T gives a member of that class, not of Component.
template <class T>
constexpr uint8_t DeclaredFrameHooks() {
    using Hook = void (Component::*)();
    uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>)
        hooks |= kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::Update), Hook>)
        hooks |= kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>)
        hooks |= kLateUpdateHook;
    using TriggerHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        hooks |= kTriggerHooks;
    return hooks;
}

}  // namespace detail

}  // namespace soiree
