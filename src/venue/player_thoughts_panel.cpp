/*
 * Keeps a screen-space bubble over the guest it is parented under by projecting a world point
 * above the guest through the scene's camera. Without a guest or a camera the bubble stays where
 * it is.
 */
#include "venue/player_thoughts_panel.h"

#include "platform/authoring.h"
#include "venue/stickman.h"

namespace soiree {

void PlayerThoughtsPanel::Awake() {
    _camera = scene().FindObjectOfType<Camera>();
    _stickman = gameObject().GetComponentInParent<Stickman>(true);
}

void PlayerThoughtsPanel::Start() {
    gameObject().SetActive(false);
}

void PlayerThoughtsPanel::LateUpdate() {
    if (!_stickman || !_camera)
        return;
    const Vector3 above = _stickman->transform().position() + Vector3(0.0f, kHeightAboveGuest, 0.0f);
    const Vector3 screen = _camera->WorldToScreenPoint(above);
    // The projected depth is dropped, so the bubble stays at z = 0 whatever the guest's distance.
    transform().SetPosition({screen.x, screen.y, 0.0f});
}

SOIREE_AUTHORED(PlayerThoughtsPanel, Field("_image", &PlayerThoughtsPanel::_image))

}  // namespace soiree
