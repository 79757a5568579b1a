/*
 * Switches off the whole parent object, so the button disappears together with its panel.
 */
#include "cap_station/caps_button.h"

#include "platform/authoring.h"

namespace soiree {

void CapsButton::Awake() {
    if (Transform* panel = transform().parent())
        panel->gameObject().SetActive(false);
}

SOIREE_AUTHORED(CapsButton)

}  // namespace soiree
