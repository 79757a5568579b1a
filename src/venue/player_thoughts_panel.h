#pragma once
// An on-screen bubble over a guest: hidden on its first frame; while shown it follows the screen
// point 2 units above the guest after every frame.
#include "platform/cameras.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

class Stickman;

class PlayerThoughtsPanel : public Component {
public:
    static constexpr float kHeightAboveGuest = 2.0f;

    Ref<Image> _image;  // authored

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Ref<Camera> _camera;
    Ref<Stickman> _stickman;
};

}  // namespace soiree
