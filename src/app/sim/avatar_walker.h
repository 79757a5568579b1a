#pragma once
// `walk PATH` of the scripts and the bot's walks: plans a path on the navigation mesh from the
// avatar to a scene object or a floor point and steers along it with the joystick, frame by frame,
// never moving the avatar itself.
#include <functional>
#include <string>
#include <vector>

#include "app/shared/virtual_finger.h"
#include "platform/scene.h"

namespace soiree {

// Longest walk, in frames of 1/60 s: a minute of game time.
constexpr int kWalkFrameLimit = 3600;

// One walk, advanced a frame at a time by whoever runs the frames. It arrives when the avatar
// stands inside one of the target object's trigger volumes (else those of its children) or within
// 0.3 units of the target's position.
class AvatarWalk {
public:
    enum class Step { Walking, Arrived, NoPath };

    // Towards the object (kept as a weak reference: a target that goes away ends the walk as no path).
    explicit AvatarWalk(GameObject& target);
    // Towards a floor point, or the nearest point of the navigation mesh to it.
    explicit AvatarWalk(const Vector3& point);

    // Where the stick should point for the coming frame (see direction()), or that the walk is over.
    // The path is planned on the first call and again whenever the avatar stops getting closer.
    Step Advance(const Scene& scene);
    // The stick direction of the last Walking step: towards the next path corner.
    const Vector2& direction() const { return _direction; }

private:
    Ref<GameObject> _target;
    bool _toObject = false;
    Vector3 _point{};
    std::vector<Vector3> _corners;
    size_t _next = 0;
    float _bestDistance = 0.0f;
    int _framesWithoutProgress = 0;
    Vector2 _direction{0.0f, 1.0f};
};

// Walks until arrived. `runFrame` advances the game by one frame. Returns an empty string when
// there, else what went wrong (no such object, no path, not reached within the limit).
std::string WalkAvatarTo(Scene& scene, const std::string& path, VirtualFinger& finger,
                         const std::function<void()>& runFrame);

}  // namespace soiree
