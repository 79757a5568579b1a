/*
 * Hides its own object when the Button beside it is clicked; Awake connects the two, or logs an
 * error when no Button is there.
 */
#include "presentation/creative_button.h"

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void CreativeButton::Awake() {
    _button = gameObject().GetComponent<Button>();
    if (!_button) {
        Log::Error(gameObject().Path() + ": CreativeButton needs a Button on its object");
        return;
    }
    _button->AddListener([this] { Set(); }, Watch());
}

void CreativeButton::Set() {
    gameObject().SetActive(false);
}

SOIREE_AUTHORED(CreativeButton)

}  // namespace soiree
