/*
 * Steers the avatar to an object or floor point by working the joystick. Each Advance call tests
 * for arrival, plans a path if there is none or the avatar is stuck, moves on past corners already
 * reached and leaves a stick direction for the coming frame. WalkAvatarTo repeats this with a
 * virtual finger, running one game frame per step, until the walk ends or its frame limit is
 * spent.
 */
#include "app/sim/avatar_walker.h"

#include <cmath>
#include <vector>

#include "platform/navigation.h"
#include "platform/physics.h"
#include "player/player.h"

namespace soiree {
namespace {

// Close enough to the target's position to count as there.
constexpr float kArrivalDistance = 0.3f;
// Close enough to a path corner to steer for the next one.
constexpr float kCornerReach = 0.4f;
// Frames without getting closer to the next corner after which the path is planned again.
constexpr int kStuckFrames = 45;

Vector2 Ground(const Vector3& point) {
    return {point.x, point.z};
}

// The trigger volumes of the object, else those of its children (furniture keeps its service
// zone on a child).
std::vector<const Collider*> TriggersOf(const GameObject& object) {
    std::vector<const Collider*> triggers;
    auto collect = [&triggers](const GameObject& holder) {
        for (const Collider* collider : holder.GetComponents<Collider>()) {
            if (collider->isTrigger && collider->enabled())
                triggers.push_back(collider);
        }
    };
    collect(object);
    // Children count only when the object has no enabled trigger itself, and the search goes one
    // level down.
    if (triggers.empty()) {
        for (const Transform* child : object.transform().children()) collect(child->gameObject());
    }
    return triggers;
}

bool Inside(const Collider& trigger, const Vector3& worldPoint) {
    // Testing in the trigger's own space takes account of its rotation and scale. Height is
    // ignored: a box of size 2 by 4 accepts local x within 1 and z within 2 of its centre.
    const Vector3 local = trigger.transform().InverseTransformPoint(worldPoint) - trigger.center;
    if (trigger.shape == ColliderShape::Box) {
        return std::abs(local.x) <= trigger.size.x * 0.5f && std::abs(local.z) <= trigger.size.z * 0.5f;
    }
    return glm::length(Vector2(local.x, local.z)) <= trigger.radius;
}

}  // namespace

AvatarWalk::AvatarWalk(GameObject& target) : _target(target), _toObject(true) {}

AvatarWalk::AvatarWalk(const Vector3& point) : _point(point) {}

AvatarWalk::Step AvatarWalk::Advance(const Scene& scene) {
    const Player* player = scene.FindObjectOfType<Player>();
    const NavigationWorld* navigation = scene.GetSystem<NavigationWorld>();
    // A null target is normal for a floor point; _toObject tells that apart from an object that
    // has gone away.
    const GameObject* target = _target.Get();
    if (player == nullptr || navigation == nullptr || !navigation->IsBuilt() ||
        (_toObject && target == nullptr))
        return Step::NoPath;
    const std::vector<const Collider*> triggers =
        target != nullptr ? TriggersOf(*target) : std::vector<const Collider*>{};
    const Vector3 position = target != nullptr ? target->transform().position() : _point;
    const Vector3 avatar = player->transform().position();
    bool arrived = glm::distance(Ground(avatar), Ground(position)) <= kArrivalDistance;
    for (const Collider* trigger : triggers) arrived = arrived || Inside(*trigger, avatar);
    if (arrived)
        return Step::Arrived;
    // The stuck count reaches its limit at the end of one call, so the new path is planned from
    // the avatar's position on the next.
    if (_corners.empty() || _framesWithoutProgress >= kStuckFrames) {
        // Into the object's volume if it has one (its position may lie inside furniture).
        const Vector3 goal = triggers.empty()
                                 ? position
                                 : triggers.front()->transform().TransformPoint(triggers.front()->center);
        _corners.clear();
        if (!navigation->CalculatePath(avatar, goal, _corners) || _corners.empty())
            return Step::NoPath;
        _next = 0;
        _bestDistance = INFINITY;
        _framesWithoutProgress = 0;
    }
    const size_t before = _next;
    // Passes several close corners in one call, but stops at the last so that _next stays a valid
    // index.
    while (_next + 1 < _corners.size() &&
           glm::distance(Ground(avatar), Ground(_corners[_next])) <= kCornerReach)
        ++_next;
    // The new corner may be farther off than the old best distance, which would make good progress
    // look like being stuck.
    if (_next != before)
        _bestDistance = INFINITY;
    const Vector2 toCorner = Ground(_corners[_next]) - Ground(avatar);
    const float distance = glm::length(toCorner);
    // A floor point off the mesh (garbage on a seat) is reached as near as the mesh goes.
    if (!_toObject && _next + 1 == _corners.size() && distance <= kArrivalDistance)
        return Step::Arrived;
    // Progress is measured against the best distance, not the last frame's: with a best of 2.00,
    // 1.995 still counts as stuck, while 1.98 resets the count.
    if (distance < _bestDistance - 0.01f) {
        _bestDistance = distance;
        _framesWithoutProgress = 0;
    } else {
        ++_framesWithoutProgress;
    }
    // Dividing by a length near zero would give a useless direction, so a fixed one stands in.
    _direction = distance > 1e-4f ? toCorner / distance : Vector2(0.0f, 1.0f);
    return Step::Walking;
}

std::string WalkAvatarTo(Scene& scene, const std::string& path, VirtualFinger& finger,
                         const std::function<void()>& runFrame) {
    GameObject* target = scene.FindByPath(path);
    if (target == nullptr)
        return "no scene object at \"" + path + "\"";
    if (scene.FindObjectOfType<Player>() == nullptr)
        return "there is no avatar to walk";
    const NavigationWorld* navigation = scene.GetSystem<NavigationWorld>();
    if (navigation == nullptr || !navigation->IsBuilt())
        return "there is no navigation mesh to plan on";
    AvatarWalk walk(*target);
    for (int frame = 0; frame < kWalkFrameLimit; ++frame) {
        const AvatarWalk::Step step = walk.Advance(scene);
        // Lets go on arrival and on failure alike, so no held stick outlasts the walk.
        if (step != AvatarWalk::Step::Walking)
            finger.ReleaseStick(scene);
        if (step == AvatarWalk::Step::Arrived)
            return {};
        if (step == AvatarWalk::Step::NoPath)
            return "no path on the navigation mesh to \"" + path + "\"";
        // The stick is set before the frame runs, so that frame sees the new direction. Frames in
        // which the joystick is covered still count towards the limit.
        if (std::string error = finger.HoldStick(scene, walk.direction()); !error.empty())
            return error;
        runFrame();
    }
    finger.ReleaseStick(scene);
    return "the avatar did not reach \"" + path + "\" within 60 s of game time";
}

}  // namespace soiree
