// What each kind of tween reads when it starts and writes as it plays.
#include <cmath>

#include "platform/graphic.h"
#include "platform/tween_pools.h"

namespace soiree::detail {
namespace {

// The same angle brought into [-180, 180), so a turn takes the shorter way round.
float WrapHalfTurn(float degrees) {
    // Shifting by half a turn before the remainder puts the cut at 180 instead of 0. For 270: 450
    // leaves 90, and taking the 180 off again gives -90. Exactly 180 comes out as -180.
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument, so angles below -180 need lifting: -270 gives -90
    // here, becomes 270, and ends as 90.
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    return wrapped - 180.0f;
}

Vector3 WrapHalfTurn(const Vector3& degrees) {
    return {WrapHalfTurn(degrees.x), WrapHalfTurn(degrees.y), WrapHalfTurn(degrees.z)};
}

// Height of `jumps` equal arcs of height 1 at linear progress t: 0 at every landing, 1 at every top.
float JumpArc(float t, int jumps) {
    // With two jumps, t = 0.25 gives along = 0.5 and height 4 * 0.5 * 0.5 = 1, the first top. At t
    // = 1 along is 2, whose fraction is 0, so the last hop ends on the ground.
    const float along = t * static_cast<float>(jumps);
    const float withinHop = along - std::floor(along);
    return 4.0f * withinHop * (1.0f - withinHop);
}

Vector3 ReadPosition(const TweenRecord& record) {
    return record.space == TweenSpace::World ? record.transform->position()
                                             : record.transform->localPosition();
}

void WritePosition(const TweenRecord& record, const Vector3& position) {
    if (record.space == TweenSpace::World) {
        record.transform->SetPosition(position);
    } else {
        record.transform->SetLocalPosition(position);
    }
}

Quaternion ReadRotation(const TweenRecord& record) {
    return record.space == TweenSpace::World ? record.transform->rotation()
                                             : record.transform->localRotation();
}

void WriteRotation(const TweenRecord& record, const Quaternion& rotation) {
    if (record.space == TweenSpace::World) {
        record.transform->SetRotation(rotation);
    } else {
        record.transform->SetLocalRotation(rotation);
    }
}

// Works out the end once, from the rotation read at the start. `start` matters for ByEuler, and is
// also the fallback for a goal outside the enum.
Quaternion EndRotation(const TweenRecord& record, const Quaternion& start) {
    switch (record.goal) {
        case RotationGoal::ToEuler:
            return math::Euler(record.goalVector);
        case RotationGoal::ByEuler:
            // The amount is added to the start's Euler angles axis by axis, which is not the same
            // as multiplying the two rotations when several axes turn.
            return math::Euler(math::EulerAngles(start) + record.goalVector);
        case RotationGoal::ToQuaternion:
            return record.goalRotation;
        case RotationGoal::LookAt:
            return math::LookRotation(record.goalVector - record.transform->position(), record.up);
    }
    return start;
}

}  // namespace

// Example for a yoyo of duration 2 with 3 loops: t = 2.5 is 1.25 loops, so index is 1 and the
// fraction 0.25. Loop 1 is odd and runs backwards, giving progress 0.75. At t = 6 all three loops
// are played and the end state is returned.
LoopPoint LocateInLoops(float duration, int loops, LoopType type, float t) {
    const LoopPoint end{EndsBackwards(type, loops) ? 0.0f : 1.0f, true};
    // Also keeps the division below from dividing by zero. A tween without duration is done at
    // once, even when its loops are endless.
    if (duration <= 0.0f)
        return end;
    const float loopsPlayed = t / duration;
    if (loops != kEndlessLoops && loopsPlayed >= static_cast<float>(loops))
        return end;
    // t is expected not to be negative, since the delay is already taken off. Exactly on a loop
    // boundary the fraction is 0, so a Restart tween shows the start of the new loop, not the end
    // of the old one.
    const float index = std::floor(loopsPlayed);
    float progress = loopsPlayed - index;
    if (type == LoopType::Yoyo && std::fmod(index, 2.0f) != 0.0f)
        progress = 1.0f - progress;
    return {progress, false};
}

// Callback tweens have no target to lose, so their watch is not consulted. For the others this
// check must come first, because the cases below use the transform or graphic pointer directly.
bool CaptureStart(TweenRecord& record) {
    if (record.kind != TweenKind::Callback && record.watch.expired())
        return false;
    // Set before the switch because the getter of a float tween may end this tween and let its
    // slot be reused; a write after the getter could land in another tween's record.
    record.started = true;
    switch (record.kind) {
        case TweenKind::Position:
            record.from = ReadPosition(record);
            // Axes outside the mask get an end equal to their start, so they have no distance to
            // travel.
            record.to = record.from;
            for (int axis = 0; axis < 3; ++axis) {
                if (record.axisMask & (1u << axis))
                    record.to[axis] = record.goalVector[axis];
            }
            break;
        case TweenKind::Jump:
            record.from = ReadPosition(record);
            record.to = record.goalVector;
            break;
        case TweenKind::Scale:
            record.from = record.transform->localScale();
            record.to = record.goalVector;
            break;
        case TweenKind::Rotation:
            record.fromRotation = ReadRotation(record);
            record.toRotation = EndRotation(record, record.fromRotation);
            break;
        case TweenKind::EulerRotation: {
            record.from = math::EulerAngles(ReadRotation(record));
            const bool shortest = record.mode == RotateMode::ShortestPath;
            if (record.goal == RotationGoal::ByEuler) {
                // An amount of 270 on the shortest path becomes -90, while the other modes turn
                // the full 270.
                record.to = record.from + (shortest ? WrapHalfTurn(record.goalVector) : record.goalVector);
            } else {
                // Wrapping the difference, not the goal, gives the short way: from 350 to 10 the
                // difference is -340, which wraps to 20, so the end is 370. Without it the object
                // would turn 340 degrees back.
                record.to = shortest ? record.from + WrapHalfTurn(record.goalVector - record.from)
                                     : record.goalVector;
            }
            break;
        }
        case TweenKind::Fade:
            record.fromValue = record.graphic->alpha();
            break;
        case TweenKind::Float: {
            // The getter is game code: it may end this very tween, so it runs from outside the slot.
            const uint32_t generation = record.generation;
            TweenFunction<float()> get = std::move(record.get);
            const float value = get();
            // The generation tells whether the slot still holds the tween that asked. If it does
            // not, the value is dropped and the getter is destroyed with this local.
            if (record.alive && record.generation == generation) {
                record.fromValue = value;
                record.get = std::move(get);
            }
            break;
        }
        case TweenKind::Callback:
            break;
    }
    return true;
}

bool ApplyValue(TweenRecord& record, float eased, float progress) {
    if (record.kind != TweenKind::Callback && record.watch.expired())
        return false;
    switch (record.kind) {
        case TweenKind::Position: {
            // `eased` may leave the range 0 to 1 with an overshooting ease, and the position then
            // passes the end or falls behind the start.
            const Vector3 along = record.from + (record.to - record.from) * eased;
            // Only a one-axis move reads the position back, to keep the axes it leaves to others.
            Vector3 position = record.axisMask == kAllAxes ? along : ReadPosition(record);
            for (int axis = 0; axis < 3; ++axis) {
                if (record.axisMask & (1u << axis))
                    position[axis] = along[axis];
            }
            WritePosition(record, position);
            break;
        }
        case TweenKind::Jump: {
            Vector3 position = record.from + (record.to - record.from) * eased;
            // The arc follows linear progress, so hops take equal time whatever the ease does to
            // the travel. With power 3 and two jumps, progress 0.25 adds the full 3 to y.
            position.y += record.power * JumpArc(progress, record.jumps);
            WritePosition(record, position);
            break;
        }
        case TweenKind::Scale:
            record.transform->SetLocalScale(record.from + (record.to - record.from) * eased);
            break;
        case TweenKind::Rotation:
            // glm's slerp takes the shorter arc and, unlike math::Slerp, follows an overshooting ease.
            WriteRotation(record, glm::normalize(glm::slerp(record.fromRotation, record.toRotation, eased)));
            break;
        case TweenKind::EulerRotation:
            // Blending the angles as numbers keeps turns longer than half a circle: from 0 to 720
            // goes round twice, which a quaternion blend could not show.
            WriteRotation(record, math::Euler(record.from + (record.to - record.from) * eased));
            break;
        case TweenKind::Fade:
            record.graphic->SetAlpha(record.fromValue + (record.toValue - record.fromValue) * eased);
            break;
        case TweenKind::Float: {
            const uint32_t generation = record.generation;
            // Moved out for the same reason as the getter in CaptureStart: game code may end the
            // tween while its own function runs. The setter goes back only if the slot still holds
            // this tween.
            TweenFunction<void(float)> set = std::move(record.set);
            set(record.fromValue + (record.toValue - record.fromValue) * eased);
            if (record.alive && record.generation == generation)
                record.set = std::move(set);
            break;
        }
        case TweenKind::Callback:
            break;
    }
    return true;
}

}  // namespace soiree::detail
