/*
 * Computes a stick figure's joints from its state alone, with no memory between calls. A Frame of
 * freely placed points starts out standing, is moved or replaced by the action, then has its hands
 * overridden by the load and after that by a gesture, so the later step wins. Head, shoulders and
 * hips are derived from the finished chest and pelvis, and SolveLimb fits elbows and knees last.
 * Positions are in the figure's own space: y up from the floor, z forward, left at negative x.
 */
#include "presentation/stick_pose.h"

#include <algorithm>
#include <cmath>

namespace soiree {

namespace {

// Body proportions as fractions of the figure's height.
constexpr float kPelvisHeight = 0.50f;
constexpr float kChestHeight = 0.78f;
constexpr float kHeadHeight = 0.90f;
constexpr float kShoulderHalfWidth = 0.12f;
constexpr float kHipHalfWidth = 0.07f;
constexpr float kUpperArm = 0.17f;
constexpr float kForearm = 0.17f;
// Thigh and shin add up to 0.5, the pelvis height, so a standing leg is all but straight. Change
// one of the three and the others must follow, or the feet float or the knees buckle.
constexpr float kThigh = 0.245f;
constexpr float kShin = 0.255f;
constexpr float kSeatHeight = 0.27f;
constexpr float kTwoPi = 2.0f * math::kPi;

// Places the middle joint of a two-bone limb from `root` towards `target`, bending towards `bend`.
Vector3 SolveLimb(const Vector3& root, Vector3& target, float upper, float lower, const Vector3& bend) {
    Vector3 toTarget = target - root;
    float distance = glm::length(toTarget);
    // Slightly short of full length, so the limb never locks quite straight and the joint keeps a
    // small offset towards `bend`.
    const float reach = (upper + lower) * 0.999f;
    // With target and root in one place there is no direction to follow; the limb is pointed down
    // and the distance kept above zero for the divisions below.
    if (distance < 1e-5f) {
        toTarget = Vector3(0.0f, -1.0f, 0.0f);
        distance = 1e-5f;
    }
    Vector3 axis = toTarget / distance;
    if (distance > reach) {
        // Writes back to the caller's hand or foot. Otherwise it would be drawn apart from a limb
        // that cannot reach it.
        target = root + axis * reach;
        distance = reach;
    }
    // Distance along the axis to the joint's foot point and the joint's offset from the axis.
    const float along = (upper * upper - lower * lower + distance * distance) / (2.0f * distance);
    // Pythagoras on the upper bone: with both bones 0.17 and a distance of 0.30, along is 0.15 and
    // offset is 0.08. The max guards the root against a negative value.
    const float offset = std::sqrt(std::max(0.0f, upper * upper - along * along));
    // Keeps just the part of `bend` at right angles to the limb, so the offset does not change the
    // bone lengths. If `bend` runs along the limb, nothing is left and the joint stays on the
    // axis.
    Vector3 side = bend - axis * glm::dot(bend, axis);
    const float sideLength = glm::length(side);
    side = sideLength > 1e-5f ? side / sideLength : Vector3(0.0f);
    return root + axis * along + side * offset;
}

// The points an action may place directly; the other joints follow from them. Blend fills this
// struct by position, so the field order matters there.
struct Frame {
    Vector3 pelvis;
    Vector3 chest;
    Vector3 footLeft, footRight;
    Vector3 handLeft, handRight;
};

Frame Standing(float h) {
    Frame f;
    f.pelvis = {0.0f, kPelvisHeight * h, 0.0f};
    f.chest = {0.0f, kChestHeight * h, 0.0f};
    f.footLeft = {-kHipHalfWidth * h, 0.0f, 0.0f};
    f.footRight = {kHipHalfWidth * h, 0.0f, 0.0f};
    f.handLeft = {-(kShoulderHalfWidth + 0.04f) * h, (kChestHeight - 0.32f) * h, 0.0f};
    f.handRight = {(kShoulderHalfWidth + 0.04f) * h, (kChestHeight - 0.32f) * h, 0.0f};
    return f;
}

Frame Seated(float h) {
    Frame f;
    // The hips sit low and behind the feet, at 0.375 of the height from them against a leg length
    // of 0.5, which is what bends the knees.
    f.pelvis = {0.0f, kSeatHeight * h, -0.06f * h};
    f.chest = {0.0f, (kSeatHeight + 0.28f) * h, -0.09f * h};
    f.footLeft = {-kHipHalfWidth * h, 0.0f, 0.2f * h};
    f.footRight = {kHipHalfWidth * h, 0.0f, 0.2f * h};
    f.handLeft = {-0.1f * h, (kSeatHeight + 0.05f) * h, 0.12f * h};
    f.handRight = {0.1f * h, (kSeatHeight + 0.05f) * h, 0.12f * h};
    return f;
}

Frame Blend(const Frame& a, const Frame& b, float t) {
    return {math::Lerp(a.pelvis, b.pelvis, t),     math::Lerp(a.chest, b.chest, t),
            math::Lerp(a.footLeft, b.footLeft, t), math::Lerp(a.footRight, b.footRight, t),
            math::Lerp(a.handLeft, b.handLeft, t), math::Lerp(a.handRight, b.handRight, t)};
}

// Legs stepping in place along z, arms swinging against them.
void Stride(Frame& f, float h, float time, float stepsPerSecond, float stride, float lift, float lean) {
    // One turn of the phase holds a step of each leg: at 1.6 it takes 0.625 seconds.
    const float phase = kTwoPi * stepsPerSecond * time;
    const float s = std::sin(phase);
    f.footLeft.z = stride * h * s;
    f.footRight.z = -stride * h * s;
    // The cosine is positive exactly while the left foot moves forward, so a foot is lifted on its
    // way forward and stays down on its way back. The right foot runs half a turn behind.
    f.footLeft.y = lift * h * std::max(0.0f, std::cos(phase));
    f.footRight.y = lift * h * std::max(0.0f, -std::cos(phase));
    // The body is lowest, by 0.02 of the height, when the legs are furthest apart, and rises to
    // within 0.005 as they pass.
    const float bob = 0.015f * h * std::abs(std::cos(phase));
    f.pelvis.y -= 0.02f * h - bob;
    f.chest.y -= 0.02f * h - bob;
    f.chest.z += lean * h;
    // The sign is opposite to the foot on the same side, so each arm swings against its leg.
    f.handLeft.z = -0.7f * stride * h * s + lean * h;
    f.handRight.z = 0.7f * stride * h * s + lean * h;
}

// Reads the chest as it is now, so move the chest before calling this or the hands stay behind.
// `side` is -1 for left and 1 for right.
Vector3 ArmUp(const Frame& f, float h, float side) {
    return {side * (kShoulderHalfWidth + 0.06f) * h, f.chest.y + 0.3f * h, f.chest.z};
}

}  // namespace

StickPose PoseStickFigure(const StickState& state, float h) {
    const float t = std::max(0.0f, state.time);
    Frame f = Standing(h);
    switch (state.action) {
        case StickAction::Idle:
        case StickAction::Wave:
        case StickAction::Point:
        case StickAction::Cheer: {
            if (state.seated) {
                f = Seated(h);
            } else {
                f.chest.y += 0.006f * h * std::sin(kTwoPi * 0.4f * t);
            }
            break;
        }
        case StickAction::Walk:
            Stride(f, h, t, 1.6f, 0.16f, 0.06f, 0.02f);
            break;
        case StickAction::Run:
            Stride(f, h, t, 2.4f, 0.26f, 0.12f, 0.07f);
            break;
        case StickAction::Sit:
            f = Seated(h);
            break;
        case StickAction::StandUp:
            // The rise is spread over 0.6 seconds: at 0.3 the figure is halfway, its pelvis at
            // 0.385 of the height.
            f = Blend(Seated(h), Standing(h), t / 0.6f);
            break;
        case StickAction::Jump: {
            const float hop = std::fmod(t, 0.7f) / 0.7f;
            // 4 * hop * (1 - hop) is a parabola from 0 through 1 at mid-hop and back to 0, so the
            // peak is 0.22 of the height. The hop repeats every 0.7 seconds while the action
            // lasts.
            const float rise = 0.22f * h * 4.0f * hop * (1.0f - hop);
            f.pelvis.y += rise;
            f.chest.y += rise;
            const float tuck = 0.08f * h * std::sin(math::kPi * hop);
            f.footLeft.y = rise + tuck;
            f.footRight.y = rise + tuck;
            f.handLeft = ArmUp(f, h, -1.0f);
            f.handRight = ArmUp(f, h, 1.0f);
            break;
        }
        case StickAction::Dance: {
            const float beat = kTwoPi * 2.0f * t;
            // The remainder of a negative number is negative in C++; adding 3 brings it into 0 to
            // 2, so -1 becomes 2.
            const int variant = ((state.variant % 3) + 3) % 3;
            if (variant == 0) {
                const float bounce = 0.04f * h * std::abs(std::sin(beat * 0.5f));
                f.pelvis.y -= bounce;
                f.chest.y -= bounce;
                f.handLeft =
                    ArmUp(f, h, -1.0f) + Vector3(0.0f, -0.12f * h * std::abs(std::sin(beat * 0.5f)), 0.0f);
                // Cosine against the left hand's sine: one hand is up while the other is down.
                f.handRight =
                    ArmUp(f, h, 1.0f) + Vector3(0.0f, -0.12f * h * std::abs(std::cos(beat * 0.5f)), 0.0f);
            } else if (variant == 1) {
                const float sway = 0.06f * h * std::sin(beat * 0.5f);
                f.pelvis.x += sway;
                // The chest moves further than the pelvis, so the torso leans into the sway
                // instead of sliding.
                f.chest.x += sway * 1.6f;
                f.handLeft = {-(kShoulderHalfWidth + 0.3f) * h, f.chest.y + sway, 0.0f};
                f.handRight = {(kShoulderHalfWidth + 0.3f) * h, f.chest.y - sway, 0.0f};
            } else {
                const float twist = std::sin(beat * 0.5f);
                f.footLeft.z = 0.05f * h * twist;
                f.footRight.z = -0.05f * h * twist;
                f.handLeft = {-0.15f * h, f.chest.y - 0.05f * h, 0.2f * h * twist};
                f.handRight = {0.15f * h, f.chest.y - 0.05f * h, -0.2f * h * twist};
            }
            break;
        }
    }
    const bool sitting =
        state.seated || state.action == StickAction::Sit || state.action == StickAction::StandUp;
    // Seated and rising figures keep their hands on their knees whatever they hold.
    if (!sitting && state.load == StickLoad::Carry) {
        // Replaces whatever the action did with the arms, including the swing of a walk. The legs
        // carry on.
        f.handLeft = {-0.09f * h, f.chest.y - 0.1f * h, f.chest.z + 0.22f * h};
        f.handRight = {0.09f * h, f.chest.y - 0.1f * h, f.chest.z + 0.22f * h};
    } else if (!sitting && state.load == StickLoad::Garbage) {
        // Only the right hand is taken; the left keeps its motion from the action.
        f.handRight = {(kShoulderHalfWidth + 0.06f) * h, f.chest.y - 0.33f * h, f.chest.z - 0.06f * h};
    }
    // Runs after the load, so a gesture takes its hand back: a figure that waves while carrying
    // lifts the right hand and leaves the left in front.
    switch (state.action) {
        case StickAction::Wave: {
            const float swing = 0.08f * h * std::sin(kTwoPi * 1.6f * t);
            f.handRight = ArmUp(f, h, 1.0f) + Vector3(swing, 0.0f, 0.0f);
            break;
        }
        case StickAction::Cheer: {
            const float pump = 0.05f * h * std::abs(std::sin(kTwoPi * 1.2f * t));
            f.handRight = ArmUp(f, h, 1.0f) + Vector3(0.0f, -pump, 0.05f * h);
            break;
        }
        case StickAction::Point: {
            // An even variant points with the right hand and an odd one with the left. Comparing
            // with 0 makes this hold for negative variants too.
            const float side = (state.variant % 2 == 0) ? 1.0f : -1.0f;
            const Vector3 point{side * kShoulderHalfWidth * h, f.chest.y + 0.05f * h, f.chest.z + 0.35f * h};
            if (side > 0.0f) {
                f.handRight = point;
            } else {
                f.handLeft = point;
            }
            break;
        }
        default:
            break;
    }

    StickPose pose;
    pose.pelvis = f.pelvis;
    pose.chest = f.chest;
    pose.head = f.chest + Vector3(0.0f, (kHeadHeight - kChestHeight) * h, 0.01f * h);
    pose.shoulderLeft = f.chest + Vector3(-kShoulderHalfWidth * h, -0.01f * h, 0.0f);
    pose.shoulderRight = f.chest + Vector3(kShoulderHalfWidth * h, -0.01f * h, 0.0f);
    pose.handLeft = f.handLeft;
    pose.handRight = f.handRight;
    // The hands must be set before this call, as SolveLimb may pull them in. The bend vector sends
    // the elbows back, outwards and slightly down.
    pose.elbowLeft =
        SolveLimb(pose.shoulderLeft, pose.handLeft, kUpperArm * h, kForearm * h, {-0.4f, -0.2f, -1.0f});
    pose.elbowRight =
        SolveLimb(pose.shoulderRight, pose.handRight, kUpperArm * h, kForearm * h, {0.4f, -0.2f, -1.0f});
    pose.hipLeft = f.pelvis + Vector3(-kHipHalfWidth * h, 0.0f, 0.0f);
    pose.hipRight = f.pelvis + Vector3(kHipHalfWidth * h, 0.0f, 0.0f);
    pose.footLeft = f.footLeft;
    pose.footRight = f.footRight;
    // Knees bend forward. The feet were copied beforehand for the same reason as the hands.
    pose.kneeLeft = SolveLimb(pose.hipLeft, pose.footLeft, kThigh * h, kShin * h, {0.0f, 0.0f, 1.0f});
    pose.kneeRight = SolveLimb(pose.hipRight, pose.footRight, kThigh * h, kShin * h, {0.0f, 0.0f, 1.0f});
    return pose;
}

}  // namespace soiree
