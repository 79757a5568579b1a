/*
 * Maps touches to pointer ids and forwards finger events to the event system. A touch gets its id
 * at its press, looks it up for later events and loses it in EndTouch. ReleaseHeld empties the
 * whole book at once.
 */
#include "backends/sdl/finger_book.h"

#include <vector>

#include "platform/ui_event_system.h"

namespace soiree::sdl {

void SendFinger(EventSystem& events, int pointer, const FingerEvent& event) {
    switch (event.kind) {
        case FingerEvent::Kind::Press:
            events.PointerDown(pointer, event.position);
            break;
        case FingerEvent::Kind::Drag:
            events.PointerMove(pointer, event.position);
            break;
        case FingerEvent::Kind::Release:
            events.PointerUp(pointer, event.position);
            break;
    }
}

int FingerBook::TouchPointer(int64_t touch, bool create) {
    auto found = _touches.find(touch);
    if (found != _touches.end())
        return found->second;
    if (!create)
        return -1;
    // Ids count up while a touch is held: with touches on 2 and 3, lifting 2 makes the next one 4,
    // so it cannot collide with 3.
    const int pointer = _nextTouchPointer++;
    _touches[touch] = pointer;
    return pointer;
}

void FingerBook::EndTouch(int64_t touch) {
    _touches.erase(touch);
    if (_touches.empty())
        _nextTouchPointer = kFirstTouchPointer;
}

void FingerBook::ReleaseHeld(EventSystem& events, const Listener& heard) {
    std::vector<int> held;
    if (_mouseDown)
        held.push_back(kMousePointer);
    for (const auto& [touch, pointer] : _touches) held.push_back(pointer);
    // The book is cleared before the releases go out from the copied ids, so a handler that reads
    // it finds nothing held.
    _mouseDown = false;
    _touches.clear();
    _nextTouchPointer = kFirstTouchPointer;
    for (int pointer : held) {
        const PointerEventData* data = events.Pointer(pointer);
        if (data == nullptr)
            continue;
        const FingerEvent release{FingerEvent::Kind::Release, data->position};  // a copy: the up ends it
        SendFinger(events, pointer, release);
        if (heard)
            heard(pointer, release);
    }
}

}  // namespace soiree::sdl
