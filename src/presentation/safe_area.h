#pragma once
// Fits a UI rectangle to the screen's safe area: its anchors become the notch-free part of the
// screen as fractions of it, so the rectangle's children stay clear of cut-outs and rounded
// corners. Fitted on wake and again whenever the screen's size or safe area has changed (a turned
// phone, a resized window). An object without a RectTransform is left alone.
#include "platform/scene.h"

namespace soiree {

class SafeArea : public Component {
public:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace soiree
