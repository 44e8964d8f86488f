/*
 * Copies vectors and quaternions component by component both ways, and joins a rotation and a
 * position into an unscaled Bullet transform.
 */
#pragma once
// Conversions between the game's GLM types and Bullet's (engine/bullet sources only).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/Math.h"

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    // This constructor takes w first, while Bullet's takes it last.
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const Quaternion& q, const Vector3& p) {
    return btTransform(ToBt(q), ToBt(p));
}
