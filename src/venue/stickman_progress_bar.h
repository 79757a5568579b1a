#pragma once
// An on-screen bar over a cheering guest: it follows the screen point 2 units above the guest and
// fills over the cheer's whole seconds, hiding itself once full. It steps only while shown.
#include <cstdint>

#include "platform/cameras.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace soiree {

class Stickman;

class StickmanProgressBar : public Component {
public:
    // Height above the guest's origin the bar is drawn at.
    static constexpr float kHeightAboveGuest = 2.0f;

    Ref<Image> _image;  // authored: its fill amount shows the progress

    void Awake() override;
    void FixedUpdate() override;

    // Starts a cheer of `chealTime` milliseconds, counted in whole seconds.
    void ChealProgress(int32_t chealTime);

    bool IsCheel() const { return _isCheel; }
    int32_t ChealTime() const { return _chealTime; }
    int32_t StartChealTime() const { return _startChealTime; }

private:
    Ref<Camera> _camera;
    Ref<Stickman> _stickman;
    bool _isCheel = false;
    int32_t _chealTime = 0;
    int32_t _startChealTime = 0;
};

}  // namespace soiree
