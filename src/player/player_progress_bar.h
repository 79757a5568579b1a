#pragma once
// A progress bar over the avatar (garbage pick-up, the dump): a UI image whose filled child shows
// the progress. Unless it sits in the world (WorldUI), it follows the screen point 2.1 units above
// the avatar it belongs to. It hides itself on its first frame; callers hide it again by
// deactivating its object.
#include "platform/cameras.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

class Player;

class PlayerProgressBar : public Component {
public:
    // Height above the avatar's origin the bar is drawn at.
    static constexpr float kHeightAboveAvatar = 2.1f;

    bool WorldUI = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Shows the bar with `chealTime` (0 to 1) of it filled.
    void ChealProgress(float chealTime);
    float Fill() const { return _image ? _image->fillAmount() : 0.0f; }

private:
    void Place();

    Ref<Image> _image;
    Ref<Camera> _camera;
    Ref<Player> _player;
};

}  // namespace soiree
