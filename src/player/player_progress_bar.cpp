/*
 * Shows a fill amount on an image and keeps the bar at the avatar's place on screen. Awake finds
 * the image, camera and avatar; ChealProgress then activates the object, sets the fill and
 * positions it.
 */
#include "player/player_progress_bar.h"

#include "platform/authoring.h"
#include "player/player.h"

namespace soiree {

void PlayerProgressBar::Awake() {
    // The filled image shows the progress; a bar without one fills its own image.
    for (Image* image : gameObject().GetComponentsInChildren<Image>(true)) {
        // The first filled image in search order wins; later ones are ignored.
        if (image->type == ImageType::Filled) {
            _image = image;
            break;
        }
    }
    if (!_image)
        _image = gameObject().GetComponent<Image>();
    _camera = scene().FindObjectOfType<Camera>();
    _player = gameObject().GetComponentInParent<Player>(true);
}

void PlayerProgressBar::Start() {
    gameObject().SetActive(false);
}

void PlayerProgressBar::FixedUpdate() {
    Place();
}

void PlayerProgressBar::ChealProgress(float chealTime) {
    gameObject().SetActive(true);
    if (_image)
        _image->SetFillAmount(chealTime);
    // Placed at once, so the bar does not appear at its old spot until the next fixed step.
    Place();
}

void PlayerProgressBar::Place() {
    if (WorldUI || !_player || !_camera)
        return;
    const Vector3 above = _player->transform().position() + Vector3(0.0f, kHeightAboveAvatar, 0.0f);
    const Vector3 screen = _camera->WorldToScreenPoint(above);
    // The depth from the projection is dropped; only the screen x and y place the bar.
    transform().SetPosition({screen.x, screen.y, 0.0f});
}

SOIREE_AUTHORED(PlayerProgressBar, Field("WorldUI", &PlayerProgressBar::WorldUI),
                Shown("fill", &PlayerProgressBar::Fill))

}  // namespace soiree
