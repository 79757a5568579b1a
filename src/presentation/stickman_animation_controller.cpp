/*
 * Translates a guest's animation requests into parameters of the Animator found in Awake. Bool
 * requests are also remembered in fields, so the getters answer from this component without asking
 * the animator. Where a request has random variants, they are drawn here and written before the
 * trigger or bool that goes with them. Without an animator the setters still update their fields
 * and otherwise do nothing.
 */
#include "presentation/stickman_animation_controller.h"

#include "platform/authoring.h"
#include "platform/random.h"

namespace soiree {
namespace {

// The guest graph's parameters, hashed the first time a guest is animated.
struct ParameterIds {
    int idle = Animator::StringToHash("Idle");
    int walk = Animator::StringToHash("Walk");
    int seat = Animator::StringToHash("Seat");
    int cheal = Animator::StringToHash("Cheal");
    int standUp = Animator::StringToHash("StandUp");
    int stay = Animator::StringToHash("Stay");
    int stay2 = Animator::StringToHash("Stay2");
    int dance = Animator::StringToHash("Dance");
    int seatF = Animator::StringToHash("SeatF");  // known to the graph; nothing sets it
    int stayF = Animator::StringToHash("StayF");
    int jump = Animator::StringToHash("Jump");
    int walk2 = Animator::StringToHash("Walk2");
    int pointing = Animator::StringToHash("Pointing");
};

// The function-local static delays the hashing to the first call instead of program start, and all
// guests share the result.
const ParameterIds& Ids() {
    static const ParameterIds ids;
    return ids;
}

// Ranges of the drawn variants: sitting and standing blends, dances, pointing poses.
constexpr float kMaxStayBlend = 2.0f;
constexpr int32_t kDanceVariants = 3;
constexpr int32_t kPointingVariants = 2;

}  // namespace

void StickmanAnimationController::Awake() {
    _animator = gameObject().GetComponentInChildren<Animator>(true);
}

void StickmanAnimationController::SetIdle(bool t) {
    _isIdle = t;
    if (_animator)
        _animator->SetBool(Ids().idle, t);
}

void StickmanAnimationController::SetWalk() {
    if (_animator)
        _animator->SetTrigger(Ids().walk);
}

void StickmanAnimationController::SetWalk2() {
    if (_animator)
        _animator->SetTrigger(Ids().walk2);
}

void StickmanAnimationController::SetSeat() {
    // Drawn before the animator check, so a guest without an animator uses up as many random
    // numbers as one with it.
    const float blend = RandomRange(0.0f, kMaxStayBlend);
    if (!_animator)
        return;
    // The blend goes in before the trigger, so it is already in place when the graph reacts to the
    // trigger.
    _animator->SetFloat(Ids().stayF, blend);
    _animator->SetTrigger(Ids().seat);
}

void StickmanAnimationController::SetStandUp(bool b) {
    _isStandUp = b;
    if (_animator)
        _animator->SetBool(Ids().standUp, b);
}

void StickmanAnimationController::SetCheal() {
    if (_animator)
        _animator->SetTrigger(Ids().cheal);
}

// A new dance and blend are drawn on every call, also when s is false. StickStateFor reads the
// same "Dance" integer to pick the figure's dance variant.
void StickmanAnimationController::SetStay(bool s) {
    _isStay = s;
    const int32_t dance = RandomRange(0, kDanceVariants);
    const float blend = RandomRange(0.0f, kMaxStayBlend);
    if (!_animator)
        return;
    _animator->SetInteger(Ids().dance, dance);
    _animator->SetFloat(Ids().stayF, blend);
    _animator->SetBool(Ids().stay, s);
}

void StickmanAnimationController::SetStay2(bool s) {
    _isStay2 = s;
    if (_animator)
        _animator->SetBool(Ids().stay2, s);
}

void StickmanAnimationController::SetJump(bool b) {
    _isJump = b;
    if (_animator)
        _animator->SetBool(Ids().jump, b);
}

// Sets the pose number alone and fires no trigger, so this call by itself requests no change of
// state.
void StickmanAnimationController::SetPointing() {
    const int32_t pose = RandomRange(0, kPointingVariants);
    if (_animator)
        _animator->SetInteger(Ids().pointing, pose);
}

SOIREE_AUTHORED(StickmanAnimationController, Shown("_isStandUp", &StickmanAnimationController::IsStandUp),
                Shown("_isStay", &StickmanAnimationController::IsStay),
                Shown("_isStay2", &StickmanAnimationController::IsStay2),
                Shown("_isJump", &StickmanAnimationController::IsJump),
                Shown("_isIdle", &StickmanAnimationController::IsIdle))

}  // namespace soiree
