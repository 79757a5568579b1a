#pragma once
// What the window draws: shaded primitives (MeshRenderer) and stick-figure characters (StickFigure),
// plus the procedural pose of a stick figure. The core only describes the look; the window reads
// these components every frame and draws them, so headless runs carry them at no cost.
//
// Ownership: both components belong to their game object like any other component. The pose is a
// plain value computed on demand. Main thread only.
#include "platform/animation.h"
#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace soiree {

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Plane };

// A lit, shaded primitive centred on its object. `size` is the extent along the object's local x,
// y and z before the transform's scale: a box's edges, a cylinder's or capsule's diameter (x, z)
// and full height (y), a sphere's diameters, a plane's width (x) and depth (z) lying flat at y = 0.
class MeshRenderer : public Component {
public:
    MeshShape shape = MeshShape::Box;
    Vector3 size{1.0f};
    Vector3 offset{0.0f};  // local shift of the shape's centre from the object's origin
    Color color;
    bool castsShadow = true;  // a soft blob on the floor under it
};

// What a character wears on its head, the main way guest looks differ besides colour.
enum class Accessory { None, Cap, Hat, Bow, Headphones, Crown };

// The motion a stick figure shows, as the window reads it from the character's animation controller.
enum class StickAction { Idle, Walk, Run, Sit, StandUp, Jump, Dance, Cheer, Wave, Point };
// What the hands hold while the action runs.
enum class StickLoad { None, Carry, Garbage };

struct StickState {
    StickAction action = StickAction::Idle;
    StickLoad load = StickLoad::None;
    float time = 0.0f;   // seconds since the action began, already scaled by the playback speed
    int variant = 0;     // picks one of several dances or pointing arms
    bool seated = false; // waves, cheers and points done from a seat keep the legs seated
};

// Joint positions in the figure's local space (y up, z forward, feet at y = 0 when standing).
struct StickPose {
    Vector3 pelvis, chest, head;
    Vector3 shoulderLeft, elbowLeft, handLeft, shoulderRight, elbowRight, handRight;
    Vector3 hipLeft, kneeLeft, footLeft, hipRight, kneeRight, footRight;
};

// A character drawn as a stick figure posed from its state. The window fills `state` each frame
// from the animation controller on this object or its descendants and advances `state.time`.
class StickFigure : public Component {
public:
    Color bodyColor = Color::FromHex(0x3A7BD5FF);
    Color headColor = Color::FromHex(0xF2C9A0FF);
    Accessory accessory = Accessory::None;
    Color accessoryColor = Color::FromHex(0xE53935FF);
    float height = 1.7f;  // metres from the feet to the top of the head

    StickState state;
};

// Upper bounds of the pose's motion, which keep a figure inside a predictable box for culling and tests.
constexpr float kStickMaxReachFactor = 1.5f;  // no joint rises above height x this factor

// The pose of a figure `height` tall in `state`. Pure: the same state always gives the same pose.
StickPose PoseStickFigure(const StickState& state, float height);

// What a character's animation controller shows, as a stick figure's state. The action comes from
// the current state's name (case-insensitive words: "idle", "walk", "run", "sit" or "seat",
// "stand" ("standup"), "jump", "dance", "cheer" or "cheal", "wave", "point"; anything else is
// idle), the load from the "Carry" and "Garbage" bools, the dance and pointing variants from the
// "Dance" and "Pointing" integers. A cheer, wave or point right after sitting stays seated.
// `previous` is the figure's last state. Parameters the graph lacks read as unset, silently.
StickState StickStateFor(const Animator& animator, const StickState& previous);

// Brings every active StickFigure of `scene` in step with the Animator on its object (else its
// descendants, else its ancestors). Figures without an animator keep their state. Call once per
// frame after the scene's frame, before drawing.
void UpdateStickFigures(const Scene& scene);

}  // namespace soiree
