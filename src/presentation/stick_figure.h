#pragma once
// Characters drawn as stick figures: the component that carries a character's look (colours,
// head accessory, height) and its current pose state, and the step that keeps that state in line
// with the character's animation controller. Headless runs carry the figures at no cost; the
// window turns them into primitives each frame (see stick_figure_look.h).
//
// Ownership: a StickFigure belongs to its game object like any other component. Main thread only.
#include "platform/animation.h"
#include "platform/color.h"
#include "platform/scene.h"
#include "presentation/stick_pose.h"

namespace soiree {

// What a character wears, the main way looks differ besides colour: on its head for guests, an apron
// or a bucket in hand for the staff's uniforms.
enum class Accessory { None, Cap, Hat, Bow, Headphones, Crown, Apron, Bucket };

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
