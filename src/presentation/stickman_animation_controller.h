/*
 * Declares the component through which a guest's animation is requested; each setter forwards to
 * the animator, and the bool setters also keep their value for the matching getter.
 */
#pragma once
// The guest's interface to its animation controller: named parameters set through identifiers
// computed once.
#include "platform/animation.h"
#include "platform/scene.h"

namespace soiree {

class StickmanAnimationController : public Component {
public:
    void Awake() override;

    void SetIdle(bool t);
    void SetWalk();
    void SetWalk2();
    void SetSeat();
    void SetStandUp(bool b);
    void SetCheal();
    void SetStay(bool s);
    void SetStay2(bool s);
    void SetJump(bool b);
    void SetPointing();

    bool IsStandUp() const { return _isStandUp; }
    bool IsStay() const { return _isStay; }
    bool IsStay2() const { return _isStay2; }
    bool IsJump() const { return _isJump; }
    bool IsIdle() const { return _isIdle; }

private:
    // These hold the last value requested, not what the animator is playing at the moment.
    bool _isStandUp = false;
    bool _isStay = false;
    bool _isStay2 = false;
    bool _isJump = false;
    bool _isIdle = false;
    Ref<Animator> _animator;
};

}  // namespace soiree
