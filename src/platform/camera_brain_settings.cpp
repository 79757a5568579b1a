/*
 * On waking, finds or adds the scene's brain and sets its blend time; without a Camera beside it,
 * the brain's camera stays as it was.
 */
#include "platform/camera_brain_settings.h"

#include "platform/authoring.h"
#include "platform/cameras.h"

namespace soiree {

void CameraBrainSettings::Awake() {
    CameraBrain& brain = CameraBrain::Of(scene());
    if (Camera* camera = gameObject().GetComponent<Camera>())
        brain.camera = camera;
    brain.SetDefaultBlendTime(defaultBlendTime);
}

SOIREE_AUTHORED(CameraBrainSettings,
                Field("defaultBlendTime", &CameraBrainSettings::defaultBlendTime, NotNegative))

}  // namespace soiree
