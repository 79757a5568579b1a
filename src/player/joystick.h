#pragma once
// The on-screen joystick: a base with a handle that follows the finger inside it, reporting a
// direction with a dead zone, an optional restriction to one axis and optional snapping to whole
// values. It receives the pointer events of its own rectangle (the touch area).
#include "platform/cameras.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

enum class AxisOptions : int32_t { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    // Authored.
    float handleRange = 1.0f;  // how far the handle travels, as a fraction of the base's radius
    float deadZone = 0.0f;     // input lengths up to this count as none
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> background;  // the base
    Ref<RectTransform> handle;      // the knob, a child of the base

    float Horizontal() const { return snapX ? SnapFloat(_input.x, AxisOptions::Horizontal) : _input.x; }
    float Vertical() const { return snapY ? SnapFloat(_input.y, AxisOptions::Vertical) : _input.y; }
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value) { handleRange = std::abs(value); }
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value) { deadZone = std::abs(value); }
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }

    // A touch that started on the joystick is being followed.
    bool FingerDown() const { return _fingerDown; }
    // The raw input, each component in [-1, 1], length at most 1.
    Vector2 input() const { return _input; }

    void Start() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    // The base's anchored position that puts its centre under a screen point.
    Vector2 ScreenPointToAnchoredPosition(const Vector2& screenPoint) const;
    // Press and release without an event (a forced release, for instance).
    void ReleaseFinger();

    Ref<RectTransform> _baseRect;
    Ref<Canvas> _canvas;
    Ref<Camera> _cam;

private:
    void FormatInput();
    void HandleInput(float magnitude, const Vector2& normalised);
    float SnapFloat(float value, AxisOptions snapAxis) const;

    Vector2 _input{0.0f};
    bool _fingerDown = false;
};

}  // namespace soiree
