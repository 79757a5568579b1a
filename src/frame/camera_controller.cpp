/*
 * Switches between the main and side cameras by toggling their objects, skipping a camera that is
 * not assigned. Both switches activate the new camera before deactivating the old one, so with
 * both assigned there is always an active one.
 */
#include "frame/camera_controller.h"

#include "platform/authoring.h"
#include "platform/cameras.h"

namespace soiree {

void CameraController::ShowWithSideCamera(Transform& target) {
    if (sideCamera) {
        // The target is set before activation, so the camera does not start on its previous
        // subject.
        sideCamera->follow = target;
        sideCamera->lookAt = target;
        sideCamera->gameObject().SetActive(true);
    }
    if (mainCamera)
        mainCamera->gameObject().SetActive(false);
}

void CameraController::ShowWithMainCamera() {
    if (mainCamera)
        mainCamera->gameObject().SetActive(true);
    if (sideCamera)
        sideCamera->gameObject().SetActive(false);
}

SOIREE_AUTHORED(CameraController, Field("mainCamera", &CameraController::mainCamera),
                Field("sideCamera", &CameraController::sideCamera),
                Field("tutorialCamera", &CameraController::tutorialCamera))

}  // namespace soiree
