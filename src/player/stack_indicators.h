#pragma once
// The two indicator holders of the carried stack: FullFx shows that the garbage bags are full,
// MaxFx that the drinks stack is at capacity. Each is one per scene; the parts that show or hide
// an indicator look its holder up when they need it.
#include "platform/scene.h"

namespace soiree {

class FullFx : public Component {
public:
    Ref<GameObject> fullFxObject;

    // Shows or hides the scene's garbage-full indicator; nothing happens without a holder.
    static void Toggle(const Scene& scene, bool shown);
    // Puts the scene's holder at world height `y`, other coordinates kept.
    static void SetHeight(const Scene& scene, float y);
    static void Raise(const Scene& scene, float by);
};

class MaxFx : public Component {
public:
    Ref<GameObject> maxFxObject;

    const Ref<GameObject>& MaxFxObject() const { return maxFxObject; }
    // Shows or hides the scene's drinks-full indicator; nothing happens without a holder.
    static void Toggle(const Scene& scene, bool shown);
};

}  // namespace soiree
