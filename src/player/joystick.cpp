/*
 * Turns a finger position into a stick vector capped at length 1 and moves the handle to match.
 * OnDrag takes the offset from the background's centre, FormatInput drops a locked axis, and
 * HandleInput applies the dead zone and the cap. A press raises the finger flag and runs the same
 * path, so it counts at once; ReleaseFinger lowers the flag, and drags are ignored until the next
 * press.
 */
#include "player/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace soiree {

void Joystick::Start() {
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    _baseRect = gameObject().GetComponent<RectTransform>();
    _canvas = gameObject().GetComponentInParent<Canvas>(true);
    if (!_canvas)
        Log::Error("The Joystick is not placed inside a canvas");

    // A central pivot makes the background's position its centre, the point OnDrag measures from.
    if (background)
        background->SetPivot({0.5f, 0.5f});
    if (handle) {
        handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void Joystick::OnPointerDown(const PointerEventData& event) {
    _fingerDown = true;
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEventData& event) {
    if (!_fingerDown || !background || !_canvas)
        return;
    _cam = nullptr;
    if (_canvas->renderMode == CanvasRenderMode::ScreenSpaceCamera)
        _cam = _canvas->eventCamera();

    const Vector2 centre = WorldToScreenPoint(_cam.Get(), background->transform().position());
    const Vector2 radius = background->size() * 0.5f;
    const float scale = _canvas->scaleFactor();
    // The radius is in canvas units, and the scale factor turns it into pixels. For a background
    // 200 wide at scale 2 the radius is 200 pixels, so a finger 100 pixels to the right gives x
    // 0.5.
    _input = (event.position - centre) / (radius * scale);
    FormatInput();
    // Measured after FormatInput, so movement along a locked axis cannot lift the stick out of the
    // dead zone.
    const float magnitude = glm::length(_input);
    HandleInput(magnitude, magnitude > 0.0f ? _input / magnitude : Vector2(0.0f));
    if (handle)
        handle->SetAnchoredPosition(_input * radius * handleRange);
}

void Joystick::OnPointerUp(const PointerEventData&) {
    ReleaseFinger();
}

void Joystick::ReleaseFinger() {
    _fingerDown = false;
    _input = Vector2(0.0f);
    if (handle)
        handle->SetAnchoredPosition({0.0f, 0.0f});
}

void Joystick::FormatInput() {
    if (axisOptions == AxisOptions::Horizontal) {
        _input.y = 0.0f;
    } else if (axisOptions == AxisOptions::Vertical) {
        _input.x = 0.0f;
    }
}

void Joystick::HandleInput(float magnitude, const Vector2& normalised) {
    // Input between the dead zone and 1 passes unscaled: with a dead zone of 0.2, a tilt of 0.2
    // gives zero and 0.3 stays 0.3.
    if (magnitude <= deadZone) {
        _input = Vector2(0.0f);
    } else if (magnitude > 1.0f) {
        _input = normalised;
    }
}

// With both axes free, the angle runs from 0 (straight up) to 180 degrees, and an axis snaps to
// zero when the stick is within 22.5 degrees of the other one. Input (0.3, 0.9) lies about 18
// degrees from up, so horizontal gives 0 and vertical 1.
float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f)
        return value;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both)
        return sign;

    const float length = glm::length(_input);
    float angle = 0.0f;
    if (length >= 1e-15f) {
        const float cosine = std::clamp(glm::dot(_input / length, Vector2(0.0f, 1.0f)), -1.0f, 1.0f);
        angle = std::acos(cosine) * 57.29578f;
    }
    if (snapAxis == AxisOptions::Horizontal)
        return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

Vector2 Joystick::ScreenPointToAnchoredPosition(const Vector2& screenPoint) const {
    if (!_baseRect || !background)
        return Vector2(0.0f);
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(*_baseRect, screenPoint, _cam.Get(), local))
        return Vector2(0.0f);
    const Vector2 size = _baseRect->size();
    // Shifts the origin from the base's pivot to its lower-left corner, then to the background's
    // anchor. With size 1000, pivot 0.5 and anchor 0, a local x of -100 becomes 400.
    return local - background->anchorMax() * size + _baseRect->pivot() * size;
}

}  // namespace soiree
