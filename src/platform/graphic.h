#pragma once
// The base of every drawn UI element (images, text labels): a colour whose alpha fades, and
// whether pointer events may land on it. ui.h builds on it; the tween library fades it.
#include "platform/color.h"
#include "platform/scene.h"

namespace soiree {

class Graphic : public Component {
public:
    Color color;
    // When false, pointer events pass through this element to whatever lies below.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace soiree
