#pragma once
// Vector and rotation vocabulary of the game. Left-handed world as the scene is authored:
// x to the right, y up, z forward (away from the camera). Angles in degrees; Euler angles apply
// z, then x, then y, and a positive turn about y turns +z towards +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace soiree {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline const Vector3 kForward{0.0f, 0.0f, 1.0f};
inline const Vector3 kUp{0.0f, 1.0f, 0.0f};
inline const Vector3 kRight{1.0f, 0.0f, 0.0f};

Quaternion Identity();
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& rotation);  // each angle in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +z points along `forward` with +y as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// Interpolates from a to b by t clamped to [0, 1] along the shorter arc.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation from a to b by t clamped to [0, 1], along the shorter arc:
// cheaper than Slerp and uneven in angle, as a turn that eases in by a factor per step wants.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
float Angle(const Quaternion& a, const Quaternion& b);      // degrees
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
float Clamp01(float value);
}  // namespace math

}  // namespace soiree
