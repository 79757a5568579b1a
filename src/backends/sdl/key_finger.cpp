/*
 * Turns the four key states into one finger's press, drags and release, at most one event per
 * Step.
 */
#include "backends/sdl/key_finger.h"

namespace soiree::sdl {

void KeyFinger::SetKey(SteerKey key, bool down) {
    _keys[static_cast<int>(key)] = down;
}

void KeyFinger::ReleaseAllKeys() {
    for (bool& key : _keys) key = false;
}

Vector2 KeyFinger::HeldDirection() const {
    Vector2 direction{0.0f};
    if (_keys[static_cast<int>(SteerKey::Up)])
        direction.y += 1.0f;
    if (_keys[static_cast<int>(SteerKey::Down)])
        direction.y -= 1.0f;
    if (_keys[static_cast<int>(SteerKey::Right)])
        direction.x += 1.0f;
    if (_keys[static_cast<int>(SteerKey::Left)])
        direction.x -= 1.0f;
    return direction;
}

std::optional<FingerEvent> KeyFinger::Step(const Vector2& base, float reach) {
    const bool anyKey = _keys[0] || _keys[1] || _keys[2] || _keys[3];
    if (!_down) {
        if (!anyKey)
            return std::nullopt;
        _down = true;
        // The press point stays fixed until release, so a later change of `base` does not move the
        // drag.
        _pressPoint = base;
        _lastPoint = base;
        return FingerEvent{FingerEvent::Kind::Press, base};
    }
    if (!anyKey) {
        _down = false;
        return FingerEvent{FingerEvent::Kind::Release, _lastPoint};
    }
    Vector2 direction = HeldDirection();
    // Opposite keys cancel out: the finger rests on the press point.
    const float length = glm::length(direction);
    // Up and Right give (1, 1), scaled to about (0.71, 0.71) so a diagonal drags no further than a
    // straight tilt; a zero direction must skip the division.
    if (length > 0.0f)
        direction /= length;
    const Vector2 point = _pressPoint + direction * reach;
    // An unchanged point sends nothing, so holding a key yields one drag, not one per frame.
    if (point == _lastPoint)
        return std::nullopt;
    _lastPoint = point;
    return FingerEvent{FingerEvent::Kind::Drag, point};
}

}  // namespace soiree::sdl
