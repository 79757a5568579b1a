#pragma once
// The pointer ids the window's and the page's inputs give their fingers, and which of them are held:
// the mouse, the keys' virtual finger (key_finger.h), then one id per touch from kFirstTouchPointer,
// so the floating joystick follows one thumb while another taps. Ids of touches start again from
// kFirstTouchPointer once every touch has lifted.
//
// No SDL: the page's input keeps its fingers with it too. Main thread only.
#include <cstdint>
#include <functional>
#include <map>

#include "backends/sdl/key_finger.h"

namespace soiree {
class EventSystem;
}

namespace soiree::sdl {

inline constexpr int kMousePointer = 0;
inline constexpr int kKeyPointer = 1;
inline constexpr int kFirstTouchPointer = 2;

// Sends `event` of pointer `pointer` to `events` as a pointer down, move or up.
void SendFinger(EventSystem& events, int pointer, const FingerEvent& event);

class FingerBook {
public:
    // Hears a pointer event with its pointer id.
    using Listener = std::function<void(int pointer, const FingerEvent& event)>;

    // The pointer id of touch `touch`, made when `create` (the touch's start); -1 for a touch not
    // seen starting.
    int TouchPointer(int64_t touch, bool create);
    // Touch `touch` has lifted.
    void EndTouch(int64_t touch);
    bool mouseDown() const { return _mouseDown; }
    void SetMouseDown(bool down) { _mouseDown = down; }

    // Lets go of the mouse and every touch (their releases will not come: focus was lost), each
    // released at its last position in `events` and told to `heard` when it has one.
    void ReleaseHeld(EventSystem& events, const Listener& heard = {});

private:
    bool _mouseDown = false;
    std::map<int64_t, int> _touches;
    int _nextTouchPointer = kFirstTouchPointer;
};

}  // namespace soiree::sdl
