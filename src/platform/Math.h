#pragma once
// Vectors, rotations and colours of the game: GLM types under the names the game code uses.
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// An RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    bool operator==(const Color&) const = default;
};

namespace math {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

/// Rotation from Euler angles in degrees, applied z, then x, then y (yaw outermost).
Quaternion FromEuler(const Vector3& degrees);
/// Euler angles in degrees (each in 0..360) of a rotation, the inverse of FromEuler.
Vector3 ToEuler(const Quaternion& q);
/// Rotation whose forward (+z) looks along forward with the given up.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
/// Rotation of angle degrees about axis.
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Color Lerp(const Color& a, const Color& b, float t);
}  // namespace math
