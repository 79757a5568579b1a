#pragma once
// Fits a UI rectangle to the screen's safe area on wake: its anchors become the notch-free part of
// the screen as fractions of it, so the rectangle's children stay clear of cut-outs and rounded
// corners. An object without a RectTransform is left alone. The fit is made once; a screen that
// changes later keeps the anchors of the first.
#include "platform/scene.h"

namespace soiree {

class SafeArea : public Component {
public:
    void Awake() override;
};

}  // namespace soiree
