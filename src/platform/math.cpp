/*
 * Builds and takes apart rotations for a world with y up and z forward. Functions taking an angle
 * or a blend factor convert or clamp it themselves, and the quaternion blends return unit length.
 */
#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace soiree::math {

Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// The axis may have any length except zero, which cannot be normalised.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& degrees) {
    // The rightmost factor acts first, giving z, then x, then y.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler() for the y * x * z order.
    const Matrix4 m = glm::mat4_cast(q);
    // glm indexes column first, so m[2][1] is the y part of the turned forward axis, which equals
    // -sin x. Clamping keeps rounding from pushing asin out of its domain.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same line and only their
        // combination is known. z stays 0 and y takes it all: Euler(90, 50, 20) reads back as
        // about (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float radians) {
        float degrees = std::fmod(radians * kRadToDeg, 360.0f);
        if (degrees < 0.0f)
            degrees += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself, outside the promised range; it
        // becomes 0 instead.
        if (degrees >= 359.9999f)
            degrees = 0.0f;
        return degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f)
        return Identity();
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // `up` runs along `forward` (or is zero), so another axis stands in: world up, unless
    // `forward` is itself steep, then world right.
    if (glm::length(r) < 1e-6f)
        r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion target = b;
    // q and -q are the same rotation; a negative dot means the other sign is nearer.
    if (glm::dot(a, b) < 0.0f)
        target = -b;
    return glm::normalize(glm::slerp(a, target, Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    const Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    const float clamped = Clamp01(t);
    return glm::normalize(a * (1.0f - clamped) + target * clamped);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q alike, and the cap keeps acos defined. For a quarter turn
    // the dot is about 0.707, acos gives 45 degrees, and doubling gives 90.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace soiree::math
