/*
 * Plays the pop-in of a hire button when it is enabled, by handing the button's own scales and
 * times to the animation the room panels use, and registers those four settings for every kind of
 * button.
 */
#include "staff/hire_button.h"

#include "economy/unlock_room_panel.h"
#include "platform/authoring.h"

namespace soiree {

void HireButton::OnEnable() {
    PopInRoomPanel(gameObject(), _popIn, maxScale, endScale, maxScaleTime, endScaleTime);
}

// The settings live in the shared base class, but each concrete type is registered on its own, so
// a new kind of button needs its own entry here. Scales must be above zero; a time of zero is
// accepted.
SOIREE_AUTHORED(OfficerButton, Field("maxScale", &OfficerButton::maxScale, Positive),
                Field("maxScaleTime", &OfficerButton::maxScaleTime, NotNegative),
                Field("endScale", &OfficerButton::endScale, Positive),
                Field("endScaleTime", &OfficerButton::endScaleTime, NotNegative))
SOIREE_AUTHORED(OfficerType2Button, Field("maxScale", &OfficerType2Button::maxScale, Positive),
                Field("maxScaleTime", &OfficerType2Button::maxScaleTime, NotNegative),
                Field("endScale", &OfficerType2Button::endScale, Positive),
                Field("endScaleTime", &OfficerType2Button::endScaleTime, NotNegative))
SOIREE_AUTHORED(OfficerType3Button, Field("maxScale", &OfficerType3Button::maxScale, Positive),
                Field("maxScaleTime", &OfficerType3Button::maxScaleTime, NotNegative),
                Field("endScale", &OfficerType3Button::endScale, Positive),
                Field("endScaleTime", &OfficerType3Button::endScaleTime, NotNegative))
SOIREE_AUTHORED(OfficerType4Button, Field("maxScale", &OfficerType4Button::maxScale, Positive),
                Field("maxScaleTime", &OfficerType4Button::maxScaleTime, NotNegative),
                Field("endScale", &OfficerType4Button::endScale, Positive),
                Field("endScaleTime", &OfficerType4Button::endScaleTime, NotNegative))

}  // namespace soiree
