/*
 * Steers the avatar to a scene object purely through the virtual joystick. Each pass of the loop
 * tests for arrival, plans a path if there is none or progress has stalled, picks the corner to
 * head for, holds the stick towards it and lets the caller run one frame. Distances are measured
 * on the ground plane, so height plays no part in arrival or steering.
 */
#include "app/sim/avatar_walker.h"

#include <cmath>
#include <vector>

#include "platform/navigation.h"
#include "platform/physics.h"
#include "player/player.h"

namespace soiree {
namespace {

// Close enough to the object's position to count as there.
constexpr float kArrivalDistance = 0.3f;
// Close enough to a path corner to steer for the next one.
constexpr float kCornerReach = 0.4f;
// Frames without getting closer to the next corner after which the path is planned again.
constexpr int kStuckFrames = 45;

Vector2 Ground(const Vector3& point) { return {point.x, point.z}; }

// The trigger volumes of the object, else those of its children (furniture keeps its service
// zone on a child).
std::vector<const Collider*> TriggersOf(const GameObject& object) {
    std::vector<const Collider*> triggers;
    auto collect = [&triggers](const GameObject& holder) {
        for (const Collider* collider : holder.GetComponents<Collider>()) {
            if (collider->isTrigger && collider->enabled()) triggers.push_back(collider);
        }
    };
    // Children are searched only when the object has no enabled trigger of its own, and only one
    // level deep.
    collect(object);
    if (triggers.empty()) {
        for (const Transform* child : object.transform().children()) collect(child->gameObject());
    }
    return triggers;
}

bool Inside(const Collider& trigger, const Vector3& worldPoint) {
    // Testing in the trigger's own space takes its rotation and scale into account. A box with
    // size.x 2 accepts local x from -1 to 1; other shapes are tested as a circle of their radius.
    const Vector3 local = trigger.transform().InverseTransformPoint(worldPoint) - trigger.center;
    if (trigger.shape == ColliderShape::Box) {
        return std::abs(local.x) <= trigger.size.x * 0.5f && std::abs(local.z) <= trigger.size.z * 0.5f;
    }
    return glm::length(Vector2(local.x, local.z)) <= trigger.radius;
}

bool Arrived(const GameObject& target, const std::vector<const Collider*>& triggers, const Vector3& avatar) {
    if (glm::distance(Ground(avatar), Ground(target.transform().position())) <= kArrivalDistance) return true;
    for (const Collider* trigger : triggers) {
        if (Inside(*trigger, avatar)) return true;
    }
    return false;
}

}  // namespace

std::string WalkAvatarTo(Scene& scene, const std::string& path, VirtualFinger& finger,
                         const std::function<void()>& runFrame) {
    GameObject* target = scene.FindByPath(path);
    if (target == nullptr) return "no scene object at \"" + path + "\"";
    Player* player = scene.FindObjectOfType<Player>();
    if (player == nullptr) return "there is no avatar to walk";
    NavigationWorld* navigation = scene.GetSystem<NavigationWorld>();
    if (navigation == nullptr || !navigation->IsBuilt()) return "there is no navigation mesh to plan on";

    const std::vector<const Collider*> triggers = TriggersOf(*target);
    // Into the object's volume if it has one (its position may lie inside furniture).
    const Vector3 goal = triggers.empty() ? target->transform().position()
                                          : triggers.front()->transform().TransformPoint(triggers.front()->center);
    std::vector<Vector3> corners;
    size_t next = 0;
    float bestDistance = INFINITY;
    // Starting at the limit makes the first pass plan a path, so corners is filled before it is
    // indexed.
    int framesWithoutProgress = kStuckFrames;

    for (int frame = 0; frame < kWalkFrameLimit; ++frame) {
        const Vector3 avatar = player->transform().position();
        // Arrival is tested before any steering, so an avatar already there runs no frame.
        if (Arrived(*target, triggers, avatar)) {
            finger.ReleaseStick(scene);
            return {};
        }
        if (framesWithoutProgress >= kStuckFrames) {
            corners.clear();
            if (!navigation->CalculatePath(avatar, goal, corners) || corners.empty()) {
                finger.ReleaseStick(scene);
                return "no path on the navigation mesh to \"" + path + "\"";
            }
            next = 0;
            bestDistance = INFINITY;
            framesWithoutProgress = 0;
        }
        const size_t before = next;
        while (next + 1 < corners.size() && glm::distance(Ground(avatar), Ground(corners[next])) <= kCornerReach) ++next;
        // A new corner usually lies farther off than the one just reached, so the old best
        // distance would make good progress look like a stall.
        if (next != before) bestDistance = INFINITY;
        const Vector2 toCorner = Ground(corners[next]) - Ground(avatar);
        const float distance = glm::length(toCorner);
        // Progress is measured against the best distance, not the last one, so slow steps add up:
        // from a best of 2.00, 1.995 counts as a stalled frame but 1.985 resets the count.
        if (distance < bestDistance - 0.01f) {
            bestDistance = distance;
            framesWithoutProgress = 0;
        } else {
            ++framesWithoutProgress;
        }
        // Right on the corner there is no direction to normalise; a fixed one avoids dividing by
        // zero.
        const Vector2 direction = distance > 1e-4f ? toCorner / distance : Vector2(0.0f, 1.0f);
        if (std::string error = finger.HoldStick(scene, direction); !error.empty()) return error;
        runFrame();
    }
    finger.ReleaseStick(scene);
    return "the avatar did not reach \"" + path + "\" within 60 s of game time";
}

}  // namespace soiree
