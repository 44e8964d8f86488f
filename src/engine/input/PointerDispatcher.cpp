#include "engine/input/PointerDispatcher.h"

#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/PointerOverlay.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace {
GameObject* ColliderUnderPointer(const Vector2& pointer) {
    std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* camera = *it;
        if (!camera->pixelRect().Contains(pointer)) continue;
        RaycastHit hit;
        Ray ray = camera->ScreenPointToRay(pointer);
        if (!Physics::Raycast(ray, hit, camera->farClipPlane, camera->cullingMask)) continue;
        if (GameObject* o = hit.object.Get()) return o;
        if (hit.collider) return &hit.collider->gameObject();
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
    return ColliderUnderPointer(screenPoint);
}

void PointerDispatcher::DispatchPointer() {
    const InputState& input = InputState::Get();
    if (!input.pointerKnown()) return;
    GameObject* under = ObjectUnder(input.pointerPosition());

    GameObject* previous = hovered_.Get();
    hovered_ = ObjectRef(under);
    if (previous && previous != under) Send(previous, &Component::OnPointerLeave);

    if (input.ButtonDown(0)) {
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

void PointerDispatcher::SceneUnloading() {
    pressed_ = ObjectRef();
    hovered_ = ObjectRef();
}
