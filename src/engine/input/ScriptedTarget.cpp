/*
 * Turns an object's path into a screen point and tells whether a press there would reach the
 * object. Resolve runs Find, takes the point from PointerOverlays or else from the object's
 * collider, and then asks PointerDispatcher what lies under it. A step that fails ends the search
 * and leaves its reason in why. Nothing is kept between calls.
 */
#include "engine/input/ScriptedTarget.h"

#include "engine/input/PointerDispatcher.h"
#include "engine/input/PointerOverlay.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/ModalStack.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {
// A match must begin at a path segment: "Button" ends "CloseButton", but the character before it
// is 'e', not '/', so it is refused.
bool PathMatches(const std::string& full, std::string_view path) {
    if (full.size() < path.size()) return false;
    if (full.compare(full.size() - path.size(), path.size(), path) != 0) return false;
    return full.size() == path.size() || full[full.size() - path.size() - 1] == '/';
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 or more
// is undefined.
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer) & 1u;
}

// The far edges are exclusive: on a screen 540 wide, x = 539.5 is inside and 540 is not.
bool OnScreen(const Vector2& p) {
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::width()) &&
           p.y < static_cast<float>(Screen::height());
}

// The collider's centre as the topmost camera that draws the object's layer sees it.
bool LocateCollider(const GameObject& object, Vector2& point, std::string& why) {
    const Collider* collider = object.GetComponent<Collider>();
    if (!collider) {
        why = "has no collider or canvas rect";
        return false;
    }
    if (!collider->isActiveAndEnabled()) {
        why = "hidden (its collider is off)";
        return false;
    }
    Vector3 centre = collider->bounds().center;
    std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera* camera = *it;
        if (!InMask(camera->cullingMask, object.layer())) continue;
        Vector3 s = camera->WorldToScreenPoint(centre);
        Vector2 p(s.x, s.y);
        // A point behind the camera can still project to plausible x and y, so depth is tested
        // too. A camera that fails here only passes the search to the next one.
        if (s.z <= 0 || !camera->pixelRect().Contains(p) || !OnScreen(p)) continue;
        point = p;
        return true;
    }
    why = "off screen";
    return false;
}
}  // namespace

GameObject* ScriptedTarget::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    GameObject* inactive = nullptr;
    for (GameObject* o : World::AllObjects()) {
        if (o->destroyed() || o->isTemplate() || !PathMatches(o->path(), path)) continue;
        if (o->activeInHierarchy()) return o;
        // The first inactive match is kept as a fallback, which lets Resolve answer "hidden"
        // instead of "not found".
        if (!inactive) inactive = o;
    }
    return inactive;
}

TargetPoint ScriptedTarget::Resolve(std::string_view path) {
    TargetPoint t;
    t.object = Find(path);
    if (!t.object) {
        t.why = "not found";
        return t;
    }
    if (!t.object->activeInHierarchy()) {
        t.why = "hidden";
        return t;
    }
    bool drawn = true;
    if (PointerOverlays::Locate(*t.object, t.point, drawn)) {
        if (!drawn) {
            t.why = "hidden";
            return t;
        }
        if (!OnScreen(t.point)) {
            t.why = "off screen";
            return t;
        }
    } else if (!LocateCollider(*t.object, t.point, t.why)) {
        return t;
    } else if (!ModalStack::Reaches(*t.object)) {
        // The point itself is good here, so located is set although the dialog keeps clickable
        // false.
        t.located = true;
        t.why = "behind the dialog " + ModalStack::Front()->path();
        return t;
    }
    t.located = true;
    GameObject* top = PointerDispatcher::ObjectUnder(t.point);
    // A hit on a descendant counts as a hit on the object.
    if (top && (top == t.object || top->transform().IsChildOf(t.object->transform()))) {
        t.clickable = true;
        return t;
    }
    t.why = top ? "covered by " + top->path() : "nothing takes the pointer at its point";
    return t;
}
