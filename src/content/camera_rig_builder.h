#pragma once
// Builds the cameras: the main virtual camera following the avatar from a high three-quarter
// view, the side and tutorial cameras for short shots (inactive), and the scene camera the brain
// moves.
#include "content/level_plan.h"
#include "frame/camera_controller.h"
#include "platform/scene.h"

namespace soiree {

CameraController& BuildCameraRig(Scene& scene, const LevelPlan& plan, Transform& avatar);

}  // namespace soiree
