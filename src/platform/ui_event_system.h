#pragma once
// Pointer input for the UI. The window and the headless runner both feed fingers and the mouse in
// through PointerDown / PointerMove / PointerUp (screen pixels, see ui_screen.h), and the event
// system delivers them at once:
//
//   press   the topmost raycast target under the pointer is hit (canvas and hierarchy order, see
//           ui.h). From that object up through its ancestors, the first object with a
//           PointerDownHandler takes the press (or, without one, the first with a click handler);
//           the first with a DragHandler takes the drag. The pressed object keeps the release and
//           the drag takes every move, wherever the pointer goes.
//   move    while down: OnBeginDrag once, then OnDrag at every move, to the drag object.
//   release OnPointerUp to the pressed object; OnPointerClick when the pointer comes up over the
//           same click target it went down on; then OnEndDrag if it was dragging.
//
// Handlers are every active and enabled component on the chosen object implementing the
// interface, in component order. An object destroyed or hidden during a gesture gets nothing more.
// A target with no handler at all (a blocker) swallows the pointer.
//
// Ownership: the scene owns its event system (made on first use by EventSystem::Of). Main thread
// only. Input fed while an event is being delivered is queued and delivered right after it.
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

// Fingers followed at once; further presses are ignored with a warning until one lifts.
constexpr int kMaximumPointers = 10;

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : _scene(&scene) {}

    // The scene's event system, added on first use.
    static EventSystem& Of(Scene& scene);

    // With multi-touch off only the first finger down is followed until it lifts.
    bool multiTouchEnabled() const { return _multiTouchEnabled; }
    void SetMultiTouchEnabled(bool enabled) { _multiTouchEnabled = enabled; }

    void PointerDown(int pointerId, const Vector2& screenPoint);
    void PointerMove(int pointerId, const Vector2& screenPoint);
    void PointerUp(int pointerId, const Vector2& screenPoint);

    // The object of the topmost raycast target under a screen point, or nullptr.
    GameObject* RaycastTopmost(const Vector2& screenPoint) const;
    // The object that a tap at the point would click (see the press rule above), or nullptr.
    GameObject* ClickTargetAt(const Vector2& screenPoint) const;
    // The state of a pointer that is down, or nullptr.
    const PointerEventData* Pointer(int pointerId) const;
    int pointersDown() const { return static_cast<int>(_pointers.size()); }

private:
    enum class InputKind { Down, Move, Up };
    struct Input {
        InputKind kind;
        int pointerId;
        Vector2 point;
    };
    struct PointerState {
        PointerEventData event;
        Ref<GameObject> clickTarget;
        bool ignored = false;  // a finger beyond the limit, or a second one without multi-touch
    };

    void Feed(const Input& input);
    void Deliver(const Input& input);
    void Down(int pointerId, const Vector2& point);
    void Move(int pointerId, const Vector2& point);
    void Up(int pointerId, const Vector2& point);
    PointerState* Find(int pointerId);

    Scene* _scene;
    std::vector<PointerState> _pointers;
    std::vector<Input> _queued;
    bool _delivering = false;
    bool _multiTouchEnabled = true;
};

}  // namespace soiree
