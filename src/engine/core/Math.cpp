/*
 * Converts between Euler angles in degrees and quaternions, builds rotations from directions and
 * axes, and blends floats and colours. ToEuler undoes the order in which FromEuler composes, so
 * the two must change together. A forward or axis of nearly zero length gives the identity
 * rotation instead of a division by zero.
 */
#include "platform/Math.h"

#include <cmath>

namespace math {

// Rotation order z, then x, then y about the world axes: q = qy * qx * qz.
Quaternion FromEuler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * kDegToRad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * kDegToRad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * kDegToRad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

// fmod keeps the sign, so -90 stays -90 and then becomes 270. Rounding noise such as -0.0001 would
// end as 359.9999, so the last 0.0005 of a turn counts as 0.
static float Wrap360(float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 359.9995f) w = 0;
    return w;
}

Vector3 ToEuler(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[col][row]
    float m12 = m[2][1];
    float x, y, z;
    // m12 is minus the sine of x. Near 1 or -1 the cosine of x vanishes, and with it both
    // arguments of each atan2 below.
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: y and z turn about the same axis; keep it all in y.
        x = m12 < 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Vector3(Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so world z stands in for up, and x
    // is taken directly when forward lies along z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    float len = glm::length(axis);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Color Lerp(const Color& a, const Color& b, float t) {
    return Color(Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t));
}
}  // namespace math
