/*
 * Turns pointer downs, moves and ups into calls on the handler components of scene objects. Input
 * enters through Feed, which passes events one at a time to Down, Move or Up. Down raycasts the
 * point, picks the objects that take the press, the click and the drag, and stores them in
 * _pointers; Move and Up for the same pointer id work from that stored state. A Move or Up whose
 * id has no stored state does nothing.
 */
#include "platform/ui_event_system.h"

#include <algorithm>
#include <string>

#include "platform/log.h"

namespace soiree {
namespace {

template <class Handler>
std::vector<Handler*> LiveHandlers(const GameObject& object) {
    std::vector<Handler*> live;
    // The handler interfaces do not derive from Component, so a cross-cast is needed to ask
    // whether the handler is active and enabled.
    for (Handler* handler : object.GetComponents<Handler>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component != nullptr && component->isActiveAndEnabled())
            live.push_back(handler);
    }
    return live;
}

// The first object from `start` up through its ancestors with a live handler of the kind.
template <class Handler>
GameObject* FirstWithHandler(GameObject* start) {
    // A hit on a label inside a button climbs to the button this way. Each handler kind is
    // searched for separately, so press, click and drag may land on different objects.
    for (Transform* at = start != nullptr ? &start->transform() : nullptr; at != nullptr; at = at->parent()) {
        if (!LiveHandlers<Handler>(at->gameObject()).empty())
            return &at->gameObject();
    }
    return nullptr;
}

template <class Handler, class Call>
void Execute(GameObject* target, Call&& call) {
    if (target == nullptr)
        return;
    for (Handler* handler : LiveHandlers<Handler>(*target)) call(*handler);
}

}  // namespace

EventSystem& EventSystem::Of(Scene& scene) {
    if (EventSystem* events = scene.GetSystem<EventSystem>())
        return *events;
    return scene.AddSystem<EventSystem>(scene);
}

void EventSystem::PointerDown(int pointerId, const Vector2& screenPoint) {
    Feed({InputKind::Down, pointerId, screenPoint});
}

void EventSystem::PointerMove(int pointerId, const Vector2& screenPoint) {
    Feed({InputKind::Move, pointerId, screenPoint});
}

void EventSystem::PointerUp(int pointerId, const Vector2& screenPoint) {
    Feed({InputKind::Up, pointerId, screenPoint});
}

// Input fed from inside a handler is queued, so the current event reaches all its handlers before
// the next one starts.
void EventSystem::Feed(const Input& input) {
    if (_delivering) {
        _queued.push_back(input);
        return;
    }
    _delivering = true;
    Deliver(input);
    // Handlers may append to _queued during this loop; the size is read again on each turn, so
    // those events are delivered in the same drain, in order.
    for (size_t next = 0; next < _queued.size(); ++next) Deliver(_queued[next]);
    _queued.clear();
    _delivering = false;
}

void EventSystem::Deliver(const Input& input) {
    switch (input.kind) {
        case InputKind::Down:
            Down(input.pointerId, input.point);
            break;
        case InputKind::Move:
            Move(input.pointerId, input.point);
            break;
        case InputKind::Up:
            Up(input.pointerId, input.point);
            break;
    }
}

EventSystem::PointerState* EventSystem::Find(int pointerId) {
    for (PointerState& state : _pointers) {
        if (state.event.pointerId == pointerId)
            return &state;
    }
    return nullptr;
}

// An ignored pointer reads as nullptr here, while Find still returns it. The result points into
// _pointers, so do not hold it across further input.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    for (const PointerState& state : _pointers) {
        if (state.event.pointerId == pointerId && !state.ignored)
            return &state.event;
    }
    return nullptr;
}

void EventSystem::Down(int pointerId, const Vector2& point) {
    if (Find(pointerId) != nullptr) {
        Log::Warning("EventSystem: pointer " + std::to_string(pointerId) +
                     " pressed again while it is down; the second press is ignored");
        return;
    }
    // Ignored pointers count towards this limit too, since they also occupy an entry.
    if (static_cast<int>(_pointers.size()) >= kMaximumPointers) {
        Log::Warning("EventSystem: more than " + std::to_string(kMaximumPointers) +
                     " pointers down; pointer " + std::to_string(pointerId) + " is ignored");
        return;
    }
    PointerState state;
    state.event.pointerId = pointerId;
    state.event.position = state.event.pressPosition = point;
    const bool anotherFollowed = std::any_of(_pointers.begin(), _pointers.end(),
                                             [](const PointerState& other) { return !other.ignored; });
    // The ignored pointer is stored so that its later moves and its release are matched and
    // dropped. With multi-touch off, finger 1 pressed while finger 0 is followed stays ignored
    // even after finger 0 lifts, but a new finger 2 is then followed.
    if (!_multiTouchEnabled && anotherFollowed) {
        state.ignored = true;
        _pointers.push_back(state);
        return;
    }
    GameObject* hit = RaycastTopmost(point);
    GameObject* press = FirstWithHandler<PointerDownHandler>(hit);
    GameObject* click = FirstWithHandler<PointerClickHandler>(hit);
    state.event.raycastTarget = hit;
    // An object that only handles clicks still becomes the press target, so it is reported as
    // pointerPress.
    state.event.pointerPress = press != nullptr ? press : click;
    state.event.pointerDrag = FirstWithHandler<DragHandler>(hit);
    state.clickTarget = click;
    // Stored before the handlers run, so Pointer() already finds this pointer inside
    // OnPointerDown.
    _pointers.push_back(state);

    const PointerEventData event = state.event;
    Execute<PointerDownHandler>(event.pointerPress.Get(),
                                [&](PointerDownHandler& handler) { handler.OnPointerDown(event); });
}

void EventSystem::Move(int pointerId, const Vector2& point) {
    PointerState* state = Find(pointerId);
    if (state == nullptr || state->ignored)
        return;
    state->event.delta = point - state->event.position;
    state->event.position = point;
    if (state->event.delta == Vector2(0.0f))
        return;
    GameObject* drag = state->event.pointerDrag.Get();
    if (drag == nullptr)
        return;
    const bool begins = !state->event.dragging;
    // Set only when there is a drag target, by the first move of any distance. From (10, 10) to
    // (13, 14) the delta is (3, 4) and the drag begins; a repeat of (13, 14) returns above.
    state->event.dragging = true;

    const PointerEventData event = state->event;
    if (begins)
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& handler) { handler.OnBeginDrag(event); });
    // The target is fetched from the event again because OnBeginDrag has run in between; Execute
    // skips a null one.
    Execute<DragHandler>(event.pointerDrag.Get(), [&](DragHandler& handler) { handler.OnDrag(event); });
}

void EventSystem::Up(int pointerId, const Vector2& point) {
    const auto found = std::find_if(_pointers.begin(), _pointers.end(), [&](const PointerState& state) {
        return state.event.pointerId == pointerId;
    });
    if (found == _pointers.end())
        return;
    const PointerState state = *found;
    // Removed before any handler runs, so Pointer() returns nullptr for this id inside the
    // release, click and end-drag handlers.
    _pointers.erase(found);
    if (state.ignored)
        return;

    PointerEventData event = state.event;
    event.delta = point - event.position;
    event.position = point;
    GameObject* hit = RaycastTopmost(point);
    event.raycastTarget = hit;
    Execute<PointerUpHandler>(event.pointerPress.Get(),
                              [&](PointerUpHandler& handler) { handler.OnPointerUp(event); });
    GameObject* click = FirstWithHandler<PointerClickHandler>(hit);
    // Compares click objects, not raycast hits: pressing a button's label and releasing on its
    // icon still clicks. A drag does not cancel the click; the end of the drag follows it.
    if (click != nullptr && click == state.clickTarget.Get()) {
        Execute<PointerClickHandler>(click,
                                     [&](PointerClickHandler& handler) { handler.OnPointerClick(event); });
    }
    if (event.dragging) {
        Execute<EndDragHandler>(event.pointerDrag.Get(),
                                [&](EndDragHandler& handler) { handler.OnEndDrag(event); });
    }
}

GameObject* EventSystem::RaycastTopmost(const Vector2& screenPoint) const {
    // The list runs back to front, so it is walked in reverse and the first match is the topmost.
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(*_scene);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const Camera* camera = (*canvas)->eventCamera();
        // A null camera means an overlay canvas to the rectangle test, so a camera or world canvas
        // without one must be skipped, not tested in the wrong space.
        if ((*canvas)->renderMode != CanvasRenderMode::ScreenSpaceOverlay && camera == nullptr)
            continue;
        const std::vector<Graphic*> graphics = (*canvas)->GraphicsInDrawOrder();
        for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic) {
            if (!(*graphic)->raycastTarget)
                continue;
            const RectTransform* rect = (*graphic)->gameObject().GetComponent<RectTransform>();
            if (rect != nullptr && RectangleContainsScreenPoint(*rect, screenPoint, camera)) {
                return &(*graphic)->gameObject();
            }
        }
    }
    return nullptr;
}

// Uses the same search as a press but changes no pointer state. It gives nullptr when the topmost
// target has no live click handler on itself or an ancestor, even if a button lies behind it.
GameObject* EventSystem::ClickTargetAt(const Vector2& screenPoint) const {
    return FirstWithHandler<PointerClickHandler>(RaycastTopmost(screenPoint));
}

}  // namespace soiree
