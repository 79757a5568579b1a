#pragma once
// The procedural pose of a stick-figure character: what it is doing (its state) in, the positions
// of its joints out. A plain value computed on demand, so tests and the look share one answer.
#include "platform/math.h"

namespace soiree {

// The motion a stick figure shows, as the window reads it from the character's animation controller.
enum class StickAction { Idle, Walk, Run, Sit, StandUp, Jump, Dance, Cheer, Wave, Point };
// What the hands hold while the action runs.
enum class StickLoad { None, Carry, Garbage };

struct StickState {
    StickAction action = StickAction::Idle;
    StickLoad load = StickLoad::None;
    float time = 0.0f;    // seconds since the action began, already scaled by the playback speed
    int variant = 0;      // picks one of several dances or pointing arms
    bool seated = false;  // waves, cheers and points done from a seat keep the legs seated
};

// Joint positions in the figure's local space (y up, z forward, feet at y = 0 when standing).
struct StickPose {
    Vector3 pelvis, chest, head;
    Vector3 shoulderLeft, elbowLeft, handLeft, shoulderRight, elbowRight, handRight;
    Vector3 hipLeft, kneeLeft, footLeft, hipRight, kneeRight, footRight;
};

// Upper bounds of the pose's motion, which keep a figure inside a predictable box for culling and tests.
constexpr float kStickMaxReachFactor = 1.5f;  // no joint rises above height x this factor

// The pose of a figure `height` tall in `state`. Pure: the same state always gives the same pose.
StickPose PoseStickFigure(const StickState& state, float height);

}  // namespace soiree
