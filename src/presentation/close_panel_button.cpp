/*
 * Closes a panel when the Button on the same object is clicked. Awake finds that Button and
 * registers ClosePanel on it; without one it logs an error and connects nothing.
 */
#include "presentation/close_panel_button.h"

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void ClosePanelButton::Awake() {
    _button = gameObject().GetComponent<Button>();
    if (!_button) {
        Log::Error(gameObject().Path() + ": ClosePanelButton needs a Button on its object");
        return;
    }
    _button->AddListener([this] { ClosePanel(); }, Watch());
}

void ClosePanelButton::ClosePanel() {
    // Each of the three references may be empty; an empty one is skipped and the others still act.
    if (HidePlacement && !HidePlacement->activeSelf())
        HidePlacement->SetActive(true);
    if (UIClickSound)
        UIClickSound->Play();
    if (_gameObject)
        _gameObject->SetActive(false);
}

SOIREE_AUTHORED(ClosePanelButton, Field("HidePlacement", &ClosePanelButton::HidePlacement),
                Field("_gameObject", &ClosePanelButton::_gameObject),
                Field("UIClickSound", &ClosePanelButton::UIClickSound))

}  // namespace soiree
