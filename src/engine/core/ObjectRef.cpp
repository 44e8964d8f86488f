/*
 * Refers to objects by id and to components by owner and serial, looked up again at each use, so a
 * holder gets null instead of a dangling pointer.
 */
#include "platform/ObjectRef.h"

#include "engine/core/WorldState.h"
#include "platform/GameObject.h"

ObjectRef::ObjectRef(const GameObject* object) {
    if (object) id_ = object->id();
}

GameObject* ObjectRef::Get() const {
    if (id_.generation == 0) return nullptr;
    WorldState* w = WorldState::Current();
    return w ? w->Resolve(id_) : nullptr;
}

ComponentRefBase::ComponentRefBase(const Component* component) {
    if (component) {
        owner_ = ObjectRef(&component->gameObject());
        serial_ = component->serial();
    }
}

Component* ComponentRefBase::GetComponent() const {
    GameObject* o = owner_.Get();
    if (!o) return nullptr;
    // A component marked destroyed can still be in the list, and it counts as gone.
    for (auto& c : o->components())
        if (c && c->serial() == serial_) return c->destroyed() ? nullptr : c.get();
    return nullptr;
}
