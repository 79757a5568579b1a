#include "frame/camera_controller.h"

#include "platform/authoring.h"
#include "platform/cameras.h"

namespace soiree {

SOIREE_AUTHORED(CameraController, Field("mainCamera", &CameraController::mainCamera),
                Field("sideCamera", &CameraController::sideCamera),
                Field("tutorialCamera", &CameraController::tutorialCamera))

}  // namespace soiree
