/*
 * Keeps a tree of transforms, each storing position, rotation and scale relative to its parent.
 * World values are worked out on demand by walking up the parents, and world setters convert back
 * to local values first. Changes draw a new number from the shared gStamp, which lets callers
 * detect movement by comparing stamps.
 */
#include "platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/WorldState.h"
#include "platform/GameObject.h"

namespace {
std::uint64_t gStamp = 1;
}

void Transform::Touch() {
    stamp_ = ++gStamp;
}

// Takes the highest stamp up to the root, so moving a parent also counts as a change of its
// descendants: own stamp 5 under a parent with 9 gives 9.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t s = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) s = std::max(s, t->stamp_);
    return s;
}

std::uint64_t Transform::latestChangeStamp() {
    return gStamp;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* t = parent; t; t = t->parent_)
        if (t == this) return;  // would make a loop
    // World values are read before the link changes, since afterwards they would be computed
    // through the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& ch = parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), this), ch.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. A zero parent
        // scale keeps the world value and avoids dividing by zero.
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    Touch();
    GameObject& o = owner_;
    if (!o.isTemplate() && !o.destroyed())
        if (auto* w = WorldState::Current()) {
            // Re-parenting under an inactive parent deactivates, and the reverse.
            w->Reparented(o);
        }
}

// Descends one name per step, taking the first child that matches and is not destroyed, without
// trying later namesakes. An empty path gives this transform, and "a/" gives the same result as
// "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (!c->owner_.destroyed() && c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalising keeps rounding errors from building up over repeated rotations.
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

Matrix4 Transform::localToWorld() const {
    // Applies scale first, then rotation, then translation. With scale 2, no rotation and position
    // (5,0,0), the local point (1,0,0) lands at (7,0,0) before the parent's matrix is applied.
    Matrix4 m = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(Matrix4(1), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}
Matrix4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vector3 Transform::position() const {
    // Only the parent's matrix is needed, because a transform's own rotation and scale do not move
    // its origin.
    return parent_ ? Vector3(parent_->localToWorld() * Vector4(localPosition_, 1)) : localPosition_;
}
void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? Vector3(parent_->worldToLocal() * Vector4(p, 1)) : p;
    Touch();
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
    // Cancels the parent's rotation, so that rotation() multiplies it back and yields q.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& degrees, Space space) {
    Quaternion r = math::FromEuler(degrees);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion r = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion r = math::AngleAxis(degrees, axis);
    // Turns the offset from the point, not the position itself. Around (1,0,0), half a turn about
    // y takes (3,0,0) to (-1,0,0).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}
void Transform::Translate(const Vector3& d, Space space) {
    // In Self space the step is rotated but not scaled, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}
void Transform::LookAt(const Vector3& target, const Vector3& up) {
    SetRotation(math::LookRotation(target - position(), up));
}
Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorld() * Vector4(p, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocal() * Vector4(p, 1));
}
// Unlike TransformPoint, this leaves out position and scale.
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
