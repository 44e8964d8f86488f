/*
 * Passes changes to an object on to the current world, which carries out activation, component
 * creation and message delivery. The object itself answers for its path and refuses new components
 * once destroyed.
 */
#include "platform/GameObject.h"

#include "engine/core/WorldState.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

GameObject::GameObject() : transform_(*this) {}
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    // Without a current world the request is dropped.
    if (auto* w = WorldState::Current()) w->SetActive(*this, active);
}

std::string GameObject::path() const {
    std::string p = name_;
    // Walks up the parents and prepends each name, giving "Root/Arm/Hand" for Hand.
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

Component* GameObject::AddComponent(const std::type_info& kind) {
    const TypeInfo* type = TypeRegistry::Find(std::type_index(kind));
    // An unregistered kind is logged and gives null, so callers must check the result.
    if (!type) {
        Log::Error("AddComponent on {}: the kind {} is not registered", path(), kind.name());
        return nullptr;
    }
    return AddComponent(*type);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (destroyed_) return nullptr;
    return WorldState::Current()->AddComponent(*this, type);
}

void GameObject::SendMessage(OpName name, MessageArg arg) {
    WorldState::Current()->SendMessage(*this, name, arg);
}
