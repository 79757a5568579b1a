#include "app/shared/virtual_finger.h"

#include <string_view>

#include "platform/ui.h"
#include "platform/ui_event_system.h"
#include "player/floating_joystick.h"

namespace soiree {
namespace {

// Pointer ids: the stick finger and the tapping finger never get in each other's way.
constexpr int kStickFinger = 1;
constexpr int kTapFinger = 2;
// Pointer of recorded finger 0; finger N has the pointer after it by N.
constexpr int kFirstRecordedFinger = 10;

// The stick finger's press point on this scene's screen.
Vector2 StickPress(Scene& scene) {
    return Screen::Of(scene).size() * Vector2(VirtualFinger::kStickPressX, VirtualFinger::kStickPressY);
}

// A scene path in quotes, for messages. Built by appending: prepending a quote to a temporary string
// makes g++ 12 at -O3 report a false overlapping copy (-Wrestrict).
std::string Quoted(std::string_view path) {
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted += '"';
    quoted += path;
    quoted += '"';
    return quoted;
}

// Whether a press at the stick finger's point would land on the joystick's touch area rather than
// on something covering it (the control lock's blocker, an open panel).
bool TakesStickPress(const EventSystem& events, const Vector2& press, const FloatingJoystick& joystick) {
    const GameObject* target = events.RaycastTopmost(press);
    return target != nullptr && target->GetComponentInParent<FloatingJoystick>() == &joystick;
}

}  // namespace

std::string VirtualFinger::HoldStick(Scene& scene, const Vector2& direction) {
    FloatingJoystick* joystick = scene.FindObjectOfType<FloatingJoystick>();
    if (joystick == nullptr || !joystick->background)
        return "there is no joystick on the screen";
    EventSystem& events = EventSystem::Of(scene);
    // A control lock lets go of the joystick under a held finger and ignores the rest of that
    // drag; a player then lifts the finger and, once the screen takes touches again, presses anew.
    if (_holding && !joystick->FingerDown())
        ReleaseStick(scene);
    const Vector2 press = StickPress(scene);
    if (!_holding) {
        if (!TakesStickPress(events, press, *joystick))
            return {};
        events.PointerDown(kStickFinger, press);
        _holding = true;
    }
    const Canvas* canvas = joystick->gameObject().GetComponentInParent<Canvas>();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    const Vector2 radius = joystick->background->size() * 0.5f * scale;
    events.PointerMove(kStickFinger, press + direction * radius);
    return {};
}

void VirtualFinger::ReleaseStick(Scene& scene) {
    if (!_holding)
        return;
    EventSystem& events = EventSystem::Of(scene);
    const PointerEventData* pointer = events.Pointer(kStickFinger);
    events.PointerUp(kStickFinger, pointer != nullptr ? pointer->position : StickPress(scene));
    _holding = false;
}

void VirtualFinger::Tap(Scene& scene, const Vector2& screenPoint) {
    EventSystem& events = EventSystem::Of(scene);
    events.PointerDown(kTapFinger, screenPoint);
    events.PointerUp(kTapFinger, screenPoint);
}

void VirtualFinger::Press(Scene& scene, int finger, const Vector2& screenPoint) {
    EventSystem::Of(scene).PointerDown(kFirstRecordedFinger + finger, screenPoint);
}

void VirtualFinger::Drag(Scene& scene, int finger, const Vector2& screenPoint) {
    EventSystem::Of(scene).PointerMove(kFirstRecordedFinger + finger, screenPoint);
}

void VirtualFinger::Lift(Scene& scene, int finger, const Vector2& screenPoint) {
    EventSystem::Of(scene).PointerUp(kFirstRecordedFinger + finger, screenPoint);
}

std::string VirtualFinger::Click(Scene& scene, const std::string& path) {
    GameObject* element = scene.FindByPath(path);
    if (element == nullptr)
        return "no scene object at " + Quoted(path);
    if (!element->activeInHierarchy())
        return Quoted(path) + " is hidden";
    const RectTransform* rect = element->GetComponent<RectTransform>();
    if (rect == nullptr || rect->canvas() == nullptr)
        return Quoted(path) + " is not a UI element on a canvas";
    if (const Button* button = element->GetComponent<Button>();
        button != nullptr && !button->interactable()) {
        return Quoted(path) + " is not interactable";
    }
    const Vector2 centre = rect->ScreenRect().center();
    GameObject* target = EventSystem::Of(scene).ClickTargetAt(centre);
    if (target != element) {
        const std::string cover = target != nullptr ? Quoted(target->Path()) : "nothing that takes a click";
        return Quoted(path) + " is covered at its centre by " + cover;
    }
    Tap(scene, centre);
    return {};
}

}  // namespace soiree
