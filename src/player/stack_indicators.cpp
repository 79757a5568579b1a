/*
 * Shows, hides and moves the stack indicators through static calls that look up the holder in the
 * scene afresh, so callers keep no reference. Without a holder the calls do nothing.
 */
#include "player/stack_indicators.h"

#include "platform/authoring.h"

namespace soiree {

void FullFx::Toggle(const Scene& scene, bool shown) {
    FullFx* holder = scene.FindObjectOfType<FullFx>(true);
    if (holder != nullptr && holder->fullFxObject)
        holder->fullFxObject->SetActive(shown);
}

// Sets the world height and leaves x and z alone.
void FullFx::SetHeight(const Scene& scene, float y) {
    FullFx* holder = scene.FindObjectOfType<FullFx>(true);
    if (holder == nullptr)
        return;
    Vector3 position = holder->transform().position();
    position.y = y;
    holder->transform().SetPosition(position);
}

// Relative to the current height, so repeated calls add up: from 10, a rise of 15 gives 25.
void FullFx::Raise(const Scene& scene, float by) {
    if (FullFx* holder = scene.FindObjectOfType<FullFx>(true))
        SetHeight(scene, holder->transform().position().y + by);
}

void MaxFx::Toggle(const Scene& scene, bool shown) {
    MaxFx* holder = scene.FindObjectOfType<MaxFx>(true);
    if (holder != nullptr && holder->maxFxObject)
        holder->maxFxObject->SetActive(shown);
}

SOIREE_AUTHORED(FullFx, Field("fullFxObject", &FullFx::fullFxObject))
SOIREE_AUTHORED(MaxFx, Field("maxFxObject", &MaxFx::maxFxObject))

}  // namespace soiree
