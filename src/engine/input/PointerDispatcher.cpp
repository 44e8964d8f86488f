#include "engine/input/PointerDispatcher.h"

#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/PointerOverlay.h"
#include "platform/Camera.h"
#include "platform/FocusOwner.h"
#include "platform/GameObject.h"
#include "platform/ModalStack.h"
#include "platform/Physics.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace {
GameObject* ColliderUnderPointer(const Vector2& pointer, std::vector<Camera*>& cameras) {
    Camera::CollectCameras(cameras);
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* camera = *it;
        if (!camera->pixelRect().Contains(pointer)) continue;
        RaycastHit hit;
        Ray ray = camera->ScreenPointToRay(pointer);
        if (!Physics::Raycast(ray, hit, camera->farClipPlane, camera->cullingMask)) continue;
        GameObject* o = hit.object.Get();
        if (!o && hit.collider) o = &hit.collider->gameObject();
        if (!o) continue;
        // With a dialog up the pointer reaches only the dialog: what shows around it is behind.
        return ModalStack::Reaches(*o) ? o : nullptr;
    }
    return nullptr;
}

// A step may destroy components or add new ones, so the receivers are taken by weak reference
// before the first call and looked up again before each.
void Send(GameObject* object, void (Component::*step)()) {
    if (!object) return;
    std::vector<ComponentRefBase> receivers;
    for (const auto& c : object->components())
        if (!c->destroyed()) receivers.emplace_back(c.get());
    for (const auto& ref : receivers) {
        Component* c = ref.GetComponent();
        if (c && c->isActiveAndEnabled()) (c->*step)();
    }
}
}  // namespace

GameObject* PointerDispatcher::ObjectUnder(const Vector2& screenPoint) {
    if (GameObject* overlay = PointerOverlays::HitTest(screenPoint)) return overlay;
    std::vector<Camera*> cameras;
    return ColliderUnderPointer(screenPoint, cameras);
}

GameObject* PointerDispatcher::ObjectUnderPointer(const Vector2& pointer, bool pressing) {
    // Overlays are asked every frame: a panel may slide in under a still pointer.
    if (GameObject* overlay = PointerOverlays::HitTest(pointer)) return overlay;
    const std::uint64_t stamp = Transform::latestChangeStamp();
    LastRay& last = lastRay_;
    if (!pressing && last.cast && last.pointer == pointer && last.stamp == stamp &&
        last.screenWidth == Screen::width() && last.screenHeight == Screen::height()) {
        GameObject* hit = last.hit.Get();
        if (hit || !last.hitSomething) return hit;  // else it was destroyed: cast again
    }
    GameObject* hit = ColliderUnderPointer(pointer, cameras_);
    last.cast = true;
    last.pointer = pointer;
    last.screenWidth = Screen::width();
    last.screenHeight = Screen::height();
    last.stamp = stamp;
    last.hit = ObjectRef(hit);
    last.hitSomething = hit != nullptr;
    return hit;
}

void PointerDispatcher::DispatchPointer() {
    const InputState& input = InputState::Get();
    if (!input.pointerKnown()) return;
    GameObject* under = ObjectUnderPointer(input.pointerPosition(), input.ButtonDown(0));

    GameObject* previous = hovered_.Get();
    hovered_ = ObjectRef(under);
    if (previous && previous != under) Send(previous, &Component::OnPointerLeave);

    if (input.ButtonDown(0)) {
        // Any press is a touch: the key rings go until the next key.
        FocusOwner::SetTouchDetected(true);
        pressed_ = ObjectRef(under);
        Send(under, &Component::OnPointerPress);
    } else if (input.ButtonHeld(0)) {
        Send(pressed_.Get(), &Component::OnPointerDrag);
    }
    // Down and up can fall in one frame (a quick tap); the press above then gets its release.
    if (input.ButtonUp(0)) {
        GameObject* released = pressed_.Get();
        pressed_ = ObjectRef();
        Send(released, &Component::OnPointerRelease);
    }
}

void PointerDispatcher::AppPaused(bool) {
    pressed_ = ObjectRef();
    hovered_ = ObjectRef();
    InputState::Get().CancelAll();
}

void PointerDispatcher::SceneUnloading() {
    pressed_ = ObjectRef();
    hovered_ = ObjectRef();
    lastRay_ = LastRay{};
}
