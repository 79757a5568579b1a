#pragma once
// The scene's holder of its three virtual cameras. It has no behaviour: a short camera shot
// points the side or tutorial camera at something, activates that camera's object and
// deactivates the main one's; ending the shot does the reverse. The camera brain blends between
// whichever virtual camera is active.
#include "platform/scene.h"

namespace soiree {

class VirtualCamera;

class CameraController : public Component {
public:
    Ref<VirtualCamera> mainCamera;
    Ref<VirtualCamera> sideCamera;
    Ref<VirtualCamera> tutorialCamera;

    const Ref<VirtualCamera>& MainCamera() const { return mainCamera; }
    const Ref<VirtualCamera>& SideCamera() const { return sideCamera; }
    const Ref<VirtualCamera>& TutorialCamera() const { return tutorialCamera; }

    // A side shot: the side camera follows and looks at `target`, its object is shown and the main
    // camera's hidden. ShowWithMainCamera ends it.
    void ShowWithSideCamera(Transform& target);
    void ShowWithMainCamera();
};

}  // namespace soiree
