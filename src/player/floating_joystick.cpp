/*
 * Moves the joystick's background under the finger on a press and hides it on release, leaving the
 * stick maths to Joystick. Pointer release and OnFingerUp both end in Release, which clears the
 * input and puts the animator back to speed 1.
 */
#include "player/floating_joystick.h"
#include "platform/authoring.h"

namespace soiree {

void FloatingJoystick::Start() {
    // The first tagged animator found wins; without one, Release skips the speed reset.
    for (Animator* animator : scene().FindObjectsOfType<Animator>()) {
        if (animator->gameObject().CompareTag("Stickman")) {
            PlayerAnimator = animator;
            break;
        }
    }
    // Has to run before the press below, which needs the base rectangle and canvas looked up here.
    Joystick::Start();
    // One press and release at the screen's corner leaves the joystick hidden and neutral.
    PointerEventData event;
    event.position = Vector2(0.0f);
    event.pressPosition = Vector2(0.0f);
    OnPointerDown(event);
    OnPointerUp(event);
}

void FloatingJoystick::OnPointerDown(const PointerEventData& event) {
    if (background) {
        // Placed before the base handler runs, because that handler measures the finger from the
        // background's position; in the other order the first input would be taken from where the
        // stick last stood.
        background->SetAnchoredPosition(ScreenPointToAnchoredPosition(event.position));
        background->gameObject().SetActive(true);
    }
    Joystick::OnPointerDown(event);
}

void FloatingJoystick::OnPointerUp(const PointerEventData&) {
    Release();
}

void FloatingJoystick::OnFingerUp() {
    Release();
}

void FloatingJoystick::Release() {
    if (background)
        background->gameObject().SetActive(false);
    ReleaseFinger();
    if (PlayerAnimator)
        PlayerAnimator->SetSpeed(1.0f);
}

constexpr authored::ChoiceName<AxisOptions> kAxisOptionNames[] = {{"both", AxisOptions::Both},
                                                                  {"horizontal", AxisOptions::Horizontal},
                                                                  {"vertical", AxisOptions::Vertical}};

SOIREE_AUTHORED(FloatingJoystick, Field("handleRange", &Joystick::handleRange, NotNegative),
                Field("deadZone", &Joystick::deadZone, NotNegative),
                Choice("axisOptions", &Joystick::axisOptions, kAxisOptionNames),
                Field("snapX", &Joystick::snapX), Field("snapY", &Joystick::snapY),
                Field("background", &Joystick::background), Field("handle", &Joystick::handle),
                Shown("fingerDown", &Joystick::FingerDown))

}  // namespace soiree
