#pragma once
// A second placement of a UI rectangle for landscape screens: on a screen wider than tall the
// rectangle takes the anchors, pivot, anchored position and size authored here; on any other it
// keeps those its RectTransform was authored with (taken when the component first applies). So a
// panel laid out for the portrait phone can set out its rows side by side on a wide screen. The
// placement follows the screen whenever it turns, also while the object is hidden and shown again.
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

class RectTransform;

class LandscapeRect : public Component {
public:
    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f};

    void Awake() override { Apply(); }
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    void Apply();
    static Placement Read(const RectTransform& rect);
    static void Write(const Placement& placement, RectTransform& rect);

    Placement _portrait{};
    bool _recorded = false;
    bool _landscape = false;  // the placement last written
};

}  // namespace soiree
