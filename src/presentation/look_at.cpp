/*
 * Turns a badge to the camera every late update and pins it and its text children to fixed local
 * positions. Start saves the children's positions, and LateUpdate writes them back, undoing any
 * local movement made in between.
 */
#include "presentation/look_at.h"

#include "platform/authoring.h"
#include "platform/log.h"

namespace soiree {

void LookAt::Start() {
    // Only reported: the text positions are still saved, so the badge works once a camera is
    // assigned.
    if (!MainCamera)
        Log::Error(gameObject().Path() + ": LookAt needs MainCamera");
    if (TextTransform)
        _textTransformVector = TextTransform->localPosition();
    if (TextTransform2)
        _textTransformVector2 = TextTransform2->localPosition();
}

void LookAt::LateUpdate() {
    if (!MainCamera)
        return;
    transform().LookAt(MainCamera->position());
    transform().SetLocalPosition(Vector3(0.0f));
    if (TextTransform)
        TextTransform->SetLocalPosition(_textTransformVector);
    if (TextTransform2)
        TextTransform2->SetLocalPosition(_textTransformVector2);
}

SOIREE_AUTHORED(LookAt, Field("MainCamera", &LookAt::MainCamera),
                Field("TextTransform", &LookAt::TextTransform),
                Field("TextTransform2", &LookAt::TextTransform2))

}  // namespace soiree
