/*
 * Runs a scene: the transform tree, the life cycle of objects and components, and the order of
 * work in a frame. Load checks and numbers the objects, then activates them; Instantiate does the
 * like for clones. Activation leads through Awake and OnEnable to a queued Start, and RunFrame
 * calls the frame hooks just for components that are started and enabled. Destroy only queues, and
 * DestroyPending carries the queue out at the end of the frame. Hooks may change the scene while
 * it is being walked, so loops use copies, indices or counts taken beforehand.
 */
#include "platform/scene.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/text_hash.h"

namespace soiree {

namespace {
// Fixed-step accumulation tolerates this much rounding of summed frame deltas.
constexpr double kStepEpsilon = 1e-7;
// A path's "[N]" beyond this reads as part of the name (no scene holds that many of one name).
constexpr size_t kLargestPathIndex = 100000000;

// One counter serves all transforms, so a higher version on any of them means a later change.
uint64_t g_transformChangeCounter = 0;

// Scratch of Transform::Touch's walk over a subtree, kept between calls so a move allocates nothing.
std::vector<Transform*>& TouchStack() {
    static std::vector<Transform*> stack;
    return stack;
}

// One step of a scene path: a name, or "Name[N]" for the N-th object of that name among its
// siblings (counted from 0, in sibling order), so clones of one template can be told apart.
struct PathStep {
    std::string_view name;
    size_t index = 0;
};

// Reads "Chair[2]" as the name "Chair" with index 2. "Chair[]", "[2]" and "Chair[x]" are taken
// whole as names with index 0. An empty step leaves at the first test, before back() is called.
PathStep ReadPathStep(std::string_view step) {
    const size_t open = step.rfind('[');
    if (open == std::string_view::npos || open == 0 || step.back() != ']' || open + 2 >= step.size())
        return {step, 0};
    size_t index = 0;
    for (const char digit : step.substr(open + 1, step.size() - open - 2)) {
        // The bound is tested before each multiplication, so the index cannot grow past 1000000009
        // however many digits follow.
        if (digit < '0' || digit > '9' || index > kLargestPathIndex)
            return {step, 0};
        index = index * 10 + static_cast<size_t>(digit - '0');
    }
    return {step.substr(0, open), index};
}

// The sibling that `step` names among `siblings`, or nullptr.
Transform* FindStep(const std::vector<Transform*>& siblings, std::string_view step) {
    const PathStep wanted = ReadPathStep(step);
    size_t seen = 0;
    for (Transform* sibling : siblings) {
        // The counter moves on just for siblings whose name matches: for "Chair[1]" among Chair,
        // Lamp, Chair it is 0 at the first, untouched by the lamp, and 1 at the third, which is
        // returned.
        if (sibling->gameObject().name() == wanted.name && seen++ == wanted.index)
            return sibling;
    }
    return nullptr;
}

// How many of `siblings` before `object` share its name.
size_t NameIndex(const std::vector<Transform*>& siblings, const Transform& object) {
    // The inverse of FindStep: the third sibling named "Chair" gets 2, which "Chair[2]" finds
    // again.
    size_t index = 0;
    for (const Transform* sibling : siblings) {
        if (sibling == &object)
            break;
        if (sibling->gameObject().name() == object.gameObject().name())
            ++index;
    }
    return index;
}

// Visits an object before its descendants. The children are copied after the visit, so those it
// adds to the object are included, while changes made deeper down cannot upset the loop. A child
// moved away meanwhile is still visited, so visitors that care must check its state themselves.
template <class Visit>
void PreOrder(GameObject& object, Visit&& visit) {
    visit(object);
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) PreOrder(child->gameObject(), visit);
}
}  // namespace

uint32_t detail::ClassIndex(std::type_index type) {
    static std::unordered_map<std::type_index, uint32_t> classes;
    // The size is read before the insertion, so new types are numbered 0, 1, 2 in order of first
    // use and a known type keeps its number.
    return classes.try_emplace(type, static_cast<uint32_t>(classes.size())).first->second;
}

uint32_t detail::NewCastTarget() {
    g_castRows.emplace_back();
    return static_cast<uint32_t>(g_castRows.size() - 1);
}

// ---- Transform ----

LifeWatch Transform::Watch() const {
    return _gameObject->Watch();
}

// Stamps the whole subtree with one new version and marks its world values stale. It does not stop
// at transforms that are already stale, because their version has to change as well.
void Transform::Touch() {
    const uint64_t version = ++g_transformChangeCounter;
    std::vector<Transform*>& pending = TouchStack();
    // The walk ends at the height the shared stack had on entry, leaving entries below it alone.
    const size_t base = pending.size();
    pending.push_back(this);
    while (pending.size() > base) {
        Transform* at = pending.back();
        pending.pop_back();
        at->_version = version;
        at->_worldStale = true;
        pending.insert(pending.end(), at->_children.begin(), at->_children.end());
    }
}

// World values are worked out on first reading after a change, so several moves in a row cost one
// computation. The local matrix applies scale first, then rotation, then translation.
void Transform::RefreshWorld() const {
    if (!_worldStale)
        return;
    const Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(Matrix4(1.0f), _localScale);
    if (_parent != nullptr) {
        // The parent must be current before its matrix is used; the call climbs until it meets a
        // transform that is not stale.
        _parent->RefreshWorld();
        _worldMatrix = _parent->_worldMatrix * local;
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Scales are multiplied axis by axis, without regard to rotation between the levels, so
        // this is an approximation where a rotated child has an unevenly scaled parent.
        _worldScale = _parent->_worldScale * _localScale;
    } else {
        _worldMatrix = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldStale = false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    // The walk starts at the new parent itself, so making a transform its own parent is refused
    // too. A refused call changes nothing.
    for (const Transform* at = parent; at != nullptr; at = at->_parent) {
        if (at == this)
            return;  // would make a cycle
    }
    GameObject& object = *_gameObject;
    const bool wasActive = object.activeInHierarchy();
    // The world pose has to be read before relinking, since afterwards it would be computed
    // through the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // A transform without a parent is listed in the scene's _roots, so each one is in exactly one
    // sibling list. The moved transform becomes the last sibling.
    std::vector<Transform*>& oldSiblings = _parent ? _parent->_children : object.scene()._roots;
    std::erase(oldSiblings, this);
    _parent = parent;
    std::vector<Transform*>& newSiblings = _parent ? _parent->_children : object.scene()._roots;
    newSiblings.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3(1.0f);
        // A world scale of 2 under a parent scaled by 4 becomes a local scale of 0.5.
        SetLocalScale(worldScale / parentScale);
    }
    // Needed when the local values are kept: they are unchanged, but the world values now depend
    // on another parent.
    Touch();
    const bool isActive = object.activeInHierarchy();
    // Hooks run just when the move changes the effective state, as when an active object goes
    // under an inactive parent.
    if (object._live && wasActive != isActive) {
        if (isActive) {
            object.scene().ActivateTree(object);
        } else {
            object.scene().DeactivateTree(object);
        }
    }
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = _parent ? _parent->_children : _gameObject->scene()._roots;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

// Descends one step per path segment, so "Arm/Hand[1]" takes the child Arm and then its second
// child named Hand. A missing step ends the walk with nullptr, and an empty path gives nullptr
// rather than this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        at = FindStep(at->_children, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// A transform counts as a child of itself; DestroyPending relies on no more than that a descendant
// gives true.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == &ancestor)
            return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->_parent != nullptr) at = at->_parent;
    return *at;
}

void Transform::SetLocalPosition(const Vector3& position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // Normalizing here keeps rounding errors from building up when a rotation is repeatedly
    // multiplied and stored.
    _localRotation = glm::normalize(rotation);
    Touch();
}

Vector3 Transform::localEulerAngles() const {
    return math::EulerAngles(_localRotation);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& scale) {
    _localScale = scale;
    Touch();
}

Matrix4 Transform::localToWorldMatrix() const {
    RefreshWorld();
    return _worldMatrix;
}

Vector3 Transform::position() const {
    RefreshWorld();
    // The fourth column of the matrix holds the translation.
    return Vector3(_worldMatrix[3]);
}

void Transform::SetPosition(const Vector3& worldPosition) {
    // The stored value is local, so the world point is first taken through the inverse of the
    // parent's matrix.
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::rotation() const {
    RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& worldRotation) {
    // The world rotation is parent times local, so the local one is the inverse of the parent's
    // times the wanted one. A parent turned 30 degrees and a wanted 90 about the same axis leave
    // 60.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * worldRotation : worldRotation);
}

Vector3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(math::Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    RefreshWorld();
    return _worldScale;
}

// One change of the subtree rather than two: each change walks every descendant.
void Transform::SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation) {
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
    _localRotation =
        glm::normalize(_parent ? glm::inverse(_parent->rotation()) * worldRotation : worldRotation);
    Touch();
}

Vector3 Transform::forward() const {
    return rotation() * math::kForward;
}
Vector3 Transform::right() const {
    return rotation() * math::kRight;
}
Vector3 Transform::up() const {
    return rotation() * math::kUp;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 direction = worldTarget - position();
    // A target at almost the same point gives no direction to face, so the rotation is left as it
    // is.
    if (glm::length(direction) < 1e-6f)
        return;
    SetRotation(math::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    RefreshWorld();
    // The fourth component of 1 lets the translation apply; TransformDirection uses the rotation
    // alone and so keeps the length.
    return Vector3(_worldMatrix * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(worldPoint, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return rotation() * localDirection;
}

// ---- Component ----

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject->activeInHierarchy();
}

// The flag is recorded in any case, but hooks run just on a live object that is active. Otherwise
// ActivateTree reads the flag when the object becomes active. Awake is not called here, because
// activation wakes disabled components too.
void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!_gameObject->_live || _destroyed || !_gameObject->activeInHierarchy())
        return;
    if (enabled) {
        scene().EnableComponent(*this);
    } else {
        scene().DisableComponent(*this);
    }
}

void Component::StartStepped(std::string name, SteppedRoutine routine) {
    scene().routines().StartStepped(*this, std::move(name), std::move(routine));
}
void Component::StopStepped(std::string_view name) {
    scene().routines().StopStepped(*this, name);
}
void Component::StopAllStepped() {
    scene().routines().StopAllStepped(*this);
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _transform(*this) {}

// Destroys the components newest first, an order the vector's own destructor does not promise.
GameObject::~GameObject() {
    while (!_components.empty()) _components.pop_back();
}

std::string GameObject::Path() const {
    std::vector<const std::string*> names;
    for (const Transform* at = &_transform; at != nullptr; at = at->parent())
        names.push_back(&at->gameObject()._name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += **it;
    }
    return path;
}

// Like Path, but adds an index where earlier siblings share the name: the second Chair under Room
// is "Room/Chair[1]", the first plain "Room/Chair".
std::string GameObject::AddressPath() const {
    std::vector<std::string> steps;
    for (const Transform* at = &_transform; at != nullptr; at = at->parent()) {
        const std::vector<Transform*>& siblings =
            at->parent() != nullptr ? at->parent()->children() : _scene->_roots;
        const size_t index = NameIndex(siblings, *at);
        steps.push_back(index == 0 ? at->gameObject()._name
                                   : at->gameObject()._name + "[" + std::to_string(index) + "]");
    }
    std::string path;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (!path.empty())
            path += '/';
        path += *it;
    }
    return path;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* at = &_transform; at != nullptr; at = at->parent()) {
        if (!at->gameObject()._activeSelf)
            return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    // The effective state is compared before and after, because switching an object under an
    // inactive parent changes its own flag but nothing that hooks should hear of.
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    const bool isActive = activeInHierarchy();
    if (!_live || _destroyPending || wasActive == isActive)
        return;
    if (isActive) {
        _scene->ActivateTree(*this);
    } else {
        _scene->DeactivateTree(*this);
    }
}

// Registers a component and, on a live and active object, wakes and enables it before returning.
// On an object still being built it just gets listed, and activation does the rest later.
Component& GameObject::Attach(std::unique_ptr<Component> component, std::type_index type,
                              Component::InjectFunction inject, uint8_t frameHooks) {
    Component& added = *component;
    added._gameObject = this;
    added._type = type;
    added._class = detail::ClassIndex(type);
    added._inject = inject;
    // Serials rise with each attachment, so appending keeps the scene's component lists sorted by
    // serial. MarkDestroyed's binary search depends on that.
    added._serial = _scene->_nextComponentSerial++;
    added._frameHooks = frameHooks;
    _components.push_back(std::move(component));
    _scene->_componentsInOrder.push_back(&added);
    if (frameHooks & detail::kFixedUpdateHook)
        _scene->_fixedUpdaters.push_back(&added);
    if (frameHooks & detail::kUpdateHook)
        _scene->_updaters.push_back(&added);
    if (frameHooks & detail::kLateUpdateHook)
        _scene->_lateUpdaters.push_back(&added);
    // Joined before waking, so that lists of existing components already hold it when its Awake
    // runs.
    _scene->Joined(added, Scene::ListKind::Existing);
    if (_live && activeInHierarchy()) {
        _scene->WakeComponent(added);
        // The activity is tested again because Awake may have switched the object off.
        if (added._enabled && activeInHierarchy())
            _scene->EnableComponent(added);
    }
    return added;
}

// ---- Scene ----

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Unloading comes first so that OnDisable and OnDestroy run while the objects and the scene's
// members still exist.
Scene::~Scene() {
    Unload();
    _objects.clear();
}

void Scene::Unload() {
    if (_unloaded)
        return;
    // Set before the teardown, so a hook that unloads again returns at once. A scene that was not
    // loaded has woken nothing and needs no teardown.
    _unloaded = true;
    if (_loaded) {
        std::vector<GameObject*> roots;
        for (Transform* root : _roots) roots.push_back(&root->gameObject());
        TearDown(roots);
    }
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& created = *object;
    _objects.push_back(std::move(object));
    created._transform._parent = parent;
    (parent ? parent->_children : _roots).push_back(&created._transform);
    created._transform.Touch();
    // Before Load, objects have neither id nor life, as Load gives them both. Afterwards an object
    // is live at once, unless Instantiate is still building and will make the whole tree live
    // together.
    if (_loaded) {
        created._instanceId = FreshInstanceId();
        created._live = _buildingDepth == 0;
    }
    return created;
}

// Counts downwards and skips ids in use, such as those Load derived from paths. If the counter
// stands at -5 and -5 is taken, the result is -6 and the next search starts at -7.
int32_t Scene::FreshInstanceId() {
    while (_usedIds.contains(_nextCloneId)) --_nextCloneId;
    const int32_t id = _nextCloneId--;
    _usedIds.insert(id);
    return id;
}

GameObject& Scene::Instantiate(const Template& prefab, const Vector3& position, const Quaternion& rotation,
                               Transform* parent, Container* container) {
    // While the depth is above zero new objects are not live, so components attached by the build
    // function are not woken before the clone has its pose and its injected values.
    ++_buildingDepth;
    GameObject& root = CreateObject(prefab.name, parent);
    if (prefab.build)
        prefab.build(root);
    --_buildingDepth;
    // Position and rotation are in world space even when a parent is given.
    root.transform().SetPositionAndRotation(position, rotation);
    if (container != nullptr)
        container->Inject(root);
    // In a scene not yet loaded the clone stays dormant until Load activates it with the others.
    if (_loaded)
        MakeLive(root);
    return root;
}

void Scene::MakeLive(GameObject& root) {
    // The whole tree is made live before any hook runs, so an Awake that switches or extends
    // another part of the clone finds it live.
    PreOrder(root, [](GameObject& object) { object._live = true; });
    if (root.activeInHierarchy())
        ActivateTree(root);
}

// Checks names, assigns ids and injects before anything is activated. An error returns its text
// with _loaded still false, so no Awake has run by then.
std::string Scene::Load(Container* container) {
    if (_loaded)
        return "scene " + _name + " is already loaded";
    // Sibling names must be unique: the path is the object's identity in the store.
    std::unordered_map<int32_t, std::string> pathsById;
    std::string error;
    std::unordered_set<std::string_view> names;
    auto checkSiblings = [&](const std::vector<Transform*>& siblings) {
        // The set is emptied for each group, because a name may recur under different parents. It
        // holds views into the objects' own names.
        names.clear();
        for (const Transform* sibling : siblings) {
            if (!names.insert(sibling->gameObject().name()).second) {
                error = "scene " + _name + ": duplicate object path \"" + sibling->gameObject().Path() + "\"";
                return;
            }
        }
    };
    checkSiblings(_roots);
    for (const auto& object : _objects) {
        if (!error.empty())
            break;
        checkSiblings(object->transform().children());
    }
    if (!error.empty())
        return error;
    for (const auto& object : _objects) {
        const std::string path = object->Path();
        // The id is computed from the path, so an object keeps it between runs while its path
        // stays the same. Two paths may hash to one value, and then the load is refused.
        const int32_t id = TextHash(path);
        auto [it, inserted] = pathsById.emplace(id, path);
        if (!inserted) {
            return "scene " + _name + ": objects \"" + it->second + "\" and \"" + path +
                   "\" have the same instance id; rename one of them";
        }
        object->_instanceId = id;
        _usedIds.insert(id);
    }
    if (container != nullptr) {
        // A copy is walked, since injection may add or move roots.
        for (Transform* root : std::vector<Transform*>(_roots)) {
            if (!container->Inject(root->gameObject()))
                return "scene " + _name + ": " + container->lastError();
        }
    }
    _loaded = true;
    // As in MakeLive, all objects become live before the first Awake.
    for (const auto& object : _objects) object->_live = true;
    for (Transform* root : std::vector<Transform*>(_roots)) {
        if (root->gameObject().activeSelf())
            ActivateTree(root->gameObject());
    }
    return {};
}

void Scene::WakeComponent(Component& component) {
    if (component._awake)
        return;
    // Set before the call, so that Awake runs once even if it leads back here.
    component._awake = true;
    component.Awake();
}

// Runs OnEnable unless it has already been called without a matching OnDisable, and queues Start
// if that is still to come. The active lists are joined before the hook, so a search made from
// OnEnable finds the component.
void Scene::EnableComponent(Component& component) {
    if (component._enabledCalled || component._destroyed)
        return;
    component._enabledCalled = true;
    Joined(component, ListKind::Active);
    component.OnEnable();
    if (!component._started)
        QueueStart(component);
}

// Does nothing without an earlier OnEnable, which keeps the two hooks paired. The component leaves
// the active lists before its OnDisable runs.
void Scene::DisableComponent(Component& component) {
    if (!component._enabledCalled)
        return;
    component._enabledCalled = false;
    Left(component, ListKind::Active);
    component.OnDisable();
}

void Scene::QueueStart(Component& component) {
    if (component._startPending)
        return;
    // Keeps a component that is disabled and enabled again before its Start from being queued
    // twice.
    component._startPending = true;
    _pendingStarts.emplace_back(component);
}

void Scene::ActivateTree(GameObject& root) {
    PreOrder(root, [this](GameObject& object) {
        // Checked for each object, because a hook run earlier in this walk may have switched off
        // or doomed part of the tree.
        if (!object.activeInHierarchy() || object._destroyPending)
            return;
        // An index is used because a hook may attach components and so reallocate the vector. Each
        // component gets Awake and OnEnable before the next one is woken.
        for (size_t i = 0; i < object._components.size(); ++i) {
            Component& component = *object._components[i];
            if (component._destroyed)
                continue;
            WakeComponent(component);
            if (component._enabled && object.activeInHierarchy())
                EnableComponent(component);
        }
    });
}

void Scene::DeactivateTree(GameObject& root) {
    PreOrder(root, [this](GameObject& object) {
        for (size_t i = 0; i < object._components.size(); ++i) {
            Component& component = *object._components[i];
            // Stopped even on a component that is disabled, since stepped routines depend on the
            // object's activity. Asynchronous routines are left running.
            _routines.StopAllStepped(component);
            if (!object.activeInHierarchy())
                DisableComponent(component);
        }
    });
}

void Scene::RunPendingStarts() {
    // Starts queued by a Start lie beyond this count and stay for the next call, which keeps one
    // call finite.
    const size_t count = _pendingStarts.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _pendingStarts[i].Get();
        if (component == nullptr)
            continue;
        // Cleared before the checks: a component skipped here because it is disabled can then be
        // queued again by its next OnEnable.
        component->_startPending = false;
        if (component->_started || component->_destroyed || !component->_enabledCalled)
            continue;
        component->_started = true;
        component->Start();
    }
    _pendingStarts.erase(_pendingStarts.begin(), _pendingStarts.begin() + static_cast<std::ptrdiff_t>(count));
}

template <class Hook>
void Scene::ForEachRunning(const std::vector<Component*>& declaring, Hook&& hook) {
    // Components added by a hook wait for the next pass; none leave before the frame's end.
    const size_t count = declaring.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = declaring[i];
        if (component->_destroyed || !component->_started || !component->_enabledCalled)
            continue;
        hook(*component);
    }
}

void Scene::FixedStep() {
    _time.inFixedStep = true;
    // During a fixed step deltaTime holds the fixed length, so code that reads it works in
    // FixedUpdate as well; RunFrame puts the frame's value back afterwards.
    _time.deltaTime = kFixedDeltaTime;
    _time.fixedTime += kFixedDeltaTime;
    ++_time.fixedStepCount;
    ForEachRunning(_fixedUpdaters, [](Component& component) { component.FixedUpdate(); });
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep(*this, kFixedDeltaTime);
    _time.inFixedStep = false;
}

// Advances the scene by one frame. Negative time counts as zero, and long frames are capped before
// scaling, which bounds the fixed steps a stall can cause; unscaledTime still takes the full
// length.
void Scene::RunFrame(float unscaledDeltaTime) {
    const float unscaled = std::max(0.0f, unscaledDeltaTime);
    const float scaled = std::min(unscaled, kMaximumDeltaTime) * _time.timeScale;
    ++_time.frameCount;
    _time.unscaledDeltaTime = unscaled;
    _time.unscaledTime += unscaled;
    _time.time += scaled;
    // Waits are measured against this clock, so it must be set before a routine can start or
    // resume in this frame.
    _routines.SetClock(_time.time, _time.frameCount);

    RunPendingStarts();
    _fixedAccumulator += scaled;
    // With a step of 0.02, say, an accumulated 0.05 runs two steps and carries 0.01 over. The
    // margin lets a sum just short of a step count, which may leave the accumulator slightly below
    // zero.
    while (_fixedAccumulator + kStepEpsilon >= kFixedDeltaTime) {
        _fixedAccumulator -= kFixedDeltaTime;
        FixedStep();
    }
    _time.deltaTime = scaled;
    // Components enabled during the fixed steps get their Start here, before this frame's Update.
    RunPendingStarts();

    // The order below is a contract: updates, then systems, then routines, then tweens, and
    // LateUpdate after all of these, so it sees the poses they left.
    ForEachRunning(_updaters, [](Component& component) { component.Update(); });
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FrameUpdate(*this, scaled);
    _routines.ResumeAsync();
    _routines.ResumeStepped();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->TweenStep(*this, scaled);
    ForEachRunning(_lateUpdaters, [](Component& component) { component.LateUpdate(); });
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->LateFrame(*this, scaled);
    // Comes last because the loops above hold plain pointers to components, which must stay valid
    // until the hooks are done.
    DestroyPending();
}

void Scene::NotifyPause(bool paused) {
    const size_t count = _componentsInOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _componentsInOrder[i];
        if (!component->_destroyed && component->_enabledCalled)
            component->OnApplicationPause(paused);
    }
}

void Scene::NotifyQuit() {
    const size_t count = _componentsInOrder.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _componentsInOrder[i];
        if (!component->_destroyed && component->_enabledCalled)
            component->OnApplicationQuit();
    }
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyPending)
        return;
    // Marks the object at once, though it lives on until DestroyPending: SetActive and
    // ActivateTree then run no more hooks for it.
    object._destroyPending = true;
    _pendingObjectDestroys.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component._destroyed)
        return;
    // A component may be queued more than once; DestroyPending skips the repeats.
    _pendingComponentDestroys.emplace_back(component);
}

void Scene::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    PreOrder(root, [&out](GameObject& object) { out.push_back(&object); });
}

// Works in phases over all the trees together: every OnDisable runs before the first OnDestroy,
// and no object is freed until both are done. Hooks can therefore still reach other doomed
// objects.
void Scene::TearDown(std::vector<GameObject*>& roots) {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) CollectTree(*root, doomed);
    for (GameObject* object : doomed) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            _routines.StopAllStepped(component);
            DisableComponent(component);
        }
    }
    for (GameObject* object : doomed) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            Component& component = *object->_components[i];
            if (component._destroyed)
                continue;
            // Marked before OnDestroy, so searches made from that hook no longer find it. A
            // component that was not woken gets no OnDestroy.
            MarkDestroyed(component);
            if (component._awake)
                component.OnDestroy();
        }
    }
    for (GameObject* root : roots) {
        Transform& transform = root->transform();
        // Just the roots are unlinked from what survives; links inside the doomed trees vanish
        // with them.
        std::erase(transform._parent ? transform._parent->_children : _roots, &transform);
        transform._parent = nullptr;
    }
    for (GameObject* object : doomed) {
        _usedIds.erase(object->_instanceId);
        object->_destroyPending = true;
        // Ending the life is also the mark by which the erase below picks the objects to free, in
        // one pass for all of them.
        object->_life.End();
    }
    std::erase_if(_objects,
                  [](const std::unique_ptr<GameObject>& object) { return !object->_life.IsAlive(); });
}

void Scene::DestroyPending() {
    // Hooks run here may ask for more destruction, so this repeats until both queues are empty.
    // Each queue is swapped out first, letting new requests go into an empty one.
    while (!_pendingObjectDestroys.empty() || !_pendingComponentDestroys.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_pendingComponentDestroys);
        for (const Ref<Component>& ref : components) {
            Component* component = ref.Get();
            if (component == nullptr || component->_destroyed)
                continue;
            _routines.StopAllStepped(*component);
            DisableComponent(*component);
            MarkDestroyed(*component);
            if (component->_awake)
                component->OnDestroy();
            // Erasing the owning pointer frees the component, so it must not be used after this.
            auto& owned = component->_gameObject->_components;
            std::erase_if(owned,
                          [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_pendingObjectDestroys);
        std::vector<GameObject*> roots;
        for (const Ref<GameObject>& ref : objects) {
            GameObject* object = ref.Get();
            if (object == nullptr)
                continue;
            // A descendant of another doomed object goes with that one.
            bool coveredByAncestor = false;
            // Looks for an ancestor collected earlier; the case where the descendant was queued
            // first is handled below.
            for (Transform* at = object->transform().parent(); at != nullptr; at = at->parent()) {
                if (std::find(roots.begin(), roots.end(), &at->gameObject()) != roots.end())
                    coveredByAncestor = true;
            }
            if (!coveredByAncestor) {
                // If Hand was queued before its parent Arm, the list goes from Hand to Arm alone,
                // so Hand is not torn down twice.
                std::erase_if(roots, [object](GameObject* other) {
                    return other->transform().IsChildOf(object->transform());
                });
                roots.push_back(object);
            }
        }
        if (!roots.empty())
            TearDown(roots);
    }
}

// ---- lists by type ----

void detail::ComponentList::Insert(Component& component) {
    const auto at = std::lower_bound(_serials.begin(), _serials.end(), component._serial);
    // The index is taken before the insertion invalidates the iterator. Serials and items share
    // positions: with serials 3, 7 and 9, a component with serial 8 goes in at index 2 of both.
    const size_t index = static_cast<size_t>(at - _serials.begin());
    _serials.insert(at, component._serial);
    InsertAt(index, component);
}

void detail::ComponentList::Remove(Component& component) {
    const auto at = std::lower_bound(_serials.begin(), _serials.end(), component._serial);
    // A component that is not listed is ignored, so removing twice does no harm.
    if (at == _serials.end() || *at != component._serial)
        return;
    EraseAt(static_cast<size_t>(at - _serials.begin()));
    _serials.erase(at);
}

void Scene::FillList(detail::ComponentList& list, ListKind kind) const {
    // The walk is in creation order, so an empty list is filled by appending.
    for (Component* component : _componentsInOrder) {
        const bool member = kind == ListKind::Active ? component->_enabledCalled : !component->_destroyed;
        if (member && list.Accepts(*component))
            list.Insert(*component);
    }
}

// Works out once per type and kind which lists take such a component, then answers from the cache.
// The answer holds just while _lists is unchanged, and it relies on Accepts depending on the type
// alone.
const std::vector<detail::ComponentList*>& Scene::ListsOf(const Component& component, ListKind kind) const {
    auto [found, added] = _listsByType.try_emplace(ListKey{component._type, kind});
    if (added) {
        for (const auto& [key, list] : _lists) {
            if (key.second == kind && list->Accepts(component))
                found->second.push_back(list.get());
        }
    }
    return found->second;
}

void Scene::Joined(Component& component, ListKind kind) {
    // Leaving here also keeps ListsOf from caching an empty answer before the first list exists.
    if (_lists.empty())
        return;
    for (detail::ComponentList* list : ListsOf(component, kind)) list->Insert(component);
}

void Scene::Left(Component& component, ListKind kind) {
    if (_lists.empty())
        return;
    for (detail::ComponentList* list : ListsOf(component, kind)) list->Remove(component);
}

void Scene::MarkDestroyed(Component& component) {
    component._destroyed = true;
    // The active lists are not touched here: both callers run DisableComponent first, which has
    // already left them.
    Left(component, ListKind::Existing);
    // Every list below is in creation order, so the component is found by its serial.
    auto erase = [&component](std::vector<Component*>& ordered) {
        const auto at =
            std::lower_bound(ordered.begin(), ordered.end(), component._serial,
                             [](const Component* held, uint64_t serial) { return held->_serial < serial; });
        if (at != ordered.end() && *at == &component)
            ordered.erase(at);
    };
    erase(_componentsInOrder);
    // The hook bits are those Attach used to fill the lists, so just the lists that hold the
    // component are searched.
    if (component._frameHooks & detail::kFixedUpdateHook)
        erase(_fixedUpdaters);
    if (component._frameHooks & detail::kUpdateHook)
        erase(_updaters);
    if (component._frameHooks & detail::kLateUpdateHook)
        erase(_lateUpdaters);
}

GameObject* Scene::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const PathStep step = ReadPathStep(first);
    // An explicit index fixes one root: "Room[0]/Door" looks in the first Room alone, whereas
    // "Room/Door" goes on to the next Room if the first has no Door.
    if (step.index > 0 || step.name != first) {
        Transform* root = FindStep(_roots, first);
        if (root == nullptr || slash == std::string_view::npos)
            return root != nullptr ? &root->gameObject() : nullptr;
        Transform* found = root->Find(path.substr(slash + 1));
        return found != nullptr ? &found->gameObject() : nullptr;
    }
    // Roots of one name are searched in turn: the first that holds the rest of the path wins.
    for (Transform* root : _roots) {
        if (root->gameObject().name() != first)
            continue;
        if (slash == std::string_view::npos)
            return &root->gameObject();
        if (Transform* found = root->Find(path.substr(slash + 1)))
            return &found->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (Transform* root : _roots) roots.push_back(&root->gameObject());
    return roots;
}

}  // namespace soiree
