/*
 * Projects a point above the guest to the screen every fixed step, and once ChealProgress has set
 * a length, turns the count of steps into the image's fill.
 */
#include "venue/stickman_progress_bar.h"

#include "platform/authoring.h"
#include "venue/stickman.h"

namespace soiree {

void StickmanProgressBar::Awake() {
    _camera = scene().FindObjectOfType<Camera>();
    _stickman = gameObject().GetComponentInParent<Stickman>(true);
}

void StickmanProgressBar::FixedUpdate() {
    if (_stickman && _camera) {
        const Vector3 above = _stickman->transform().position() + Vector3(0.0f, kHeightAboveGuest, 0.0f);
        const Vector3 screen = _camera->WorldToScreenPoint(above);
        transform().SetPosition({screen.x, screen.y, 0.0f});
    }
    // Following the guest goes on before a cheer starts; only the counting waits for
    // ChealProgress.
    if (!_isCheel)
        return;
    _chealTime += 1;
    const int32_t steps = _startChealTime * kFixedStepsPerSecond;
    if (_chealTime >= steps)
        gameObject().SetActive(false);
    if (_image)
        _image->SetFillAmount(static_cast<float>(_chealTime) / static_cast<float>(steps));
}

void StickmanProgressBar::ChealProgress(int32_t chealTime) {
    // Integer division drops the remainder: 2900 ms counts as 2 s, so the bar fills in 2 *
    // kFixedStepsPerSecond steps.
    _startChealTime = chealTime / 1000;
    _isCheel = true;
}

SOIREE_AUTHORED(StickmanProgressBar, Field("_image", &StickmanProgressBar::_image),
                Shown("_isCheel", &StickmanProgressBar::IsCheel),
                Shown("_chealTime", &StickmanProgressBar::ChealTime),
                Shown("_startChealTime", &StickmanProgressBar::StartChealTime))

}  // namespace soiree
