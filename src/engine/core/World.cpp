/*
 * Implements the World calls on top of the current WorldState, which must be set before any of
 * them is used. Most pass straight on; the rest add the checks for destroyed objects, the lookups
 * by name and tag, and the order in which a posed copy enters the scene. Lookups skip inactive
 * objects and return the first match.
 */
#include "platform/World.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneLibrary.h"
#include "engine/core/WorldState.h"
#include "platform/Log.h"
#include "platform/Trace.h"

namespace {
WorldState& W() {
    return *WorldState::Current();
}
}  // namespace

GameObject& World::CreateObject(std::string name, Transform* parent) {
    return W().NewObject(std::move(name), parent, false);
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    if (original.destroyed()) {
        Log::Error("Instantiate of a destroyed object refused");
        return nullptr;
    }
    return W().Copy(original, parent, false);
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    if (original.destroyed()) {
        Log::Error("Instantiate of a destroyed object refused");
        return nullptr;
    }
    // The pose is set before the copy's creation steps run, as they may read it.
    GameObject* copy = W().Copy(original, parent, true);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    // Copy was told to keep the object out of the scene, so this call is what brings it in and
    // runs its steps.
    W().Adopt({copy});
    return copy;
}

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed()) return;
    // The due moment is in game time: at 10 s a delay of 2.5 gives 12.5. A zero or negative delay
    // passes 0.
    W().DestroyLater(*object, delaySeconds > 0 ? Clock::Get().gameTime + delaySeconds : 0);
}

void World::Destroy(Component* component) {
    if (component && !component->destroyed()) W().DestroyComponentLater(*component);
}

void World::DestroyImmediate(GameObject* object) {
    if (object) W().DestroyNow(*object);
}

void World::KeepAcrossLoads(GameObject& object) {
    W().KeepAcrossLoads(object);
}

// A plain name is compared with objects at any depth. With a slash, the first part must be a root:
// "Room/Door" tries each root "Room" until one has an active "Door" below it.
GameObject* World::Find(std::string_view nameOrPath) {
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (auto* o : W().objects())
            if (!o->destroyed() && o->activeInHierarchy() && o->name() == nameOrPath) return o;
        return nullptr;
    }
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (auto* r : W().Roots()) {
        if (r->name() != rootName) continue;
        if (Transform* t = r->transform().Find(nameOrPath.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) {
    for (auto* o : W().objects())
        if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (auto* o : W().objects())
        if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

std::vector<GameObject*> World::AllObjects() {
    return W().LiveObjects();
}

// Gives the list itself, not a copy. It can still hold destroyed objects, so callers check
// destroyed() as the lookups above do, and creating objects while walking it may invalidate
// iterators.
const std::vector<GameObject*>& World::ObjectList() {
    return W().objects();
}

void World::SendMessage(GameObject& object, OpName name, MessageArg arg) {
    W().SendMessage(object, name, arg);
}

void World::Broadcast(OpName name, MessageArg arg) {
    Trace::Event("message broadcast", {{"name", std::string(name.text)}});
    // Walks a list of its own, so handlers may create or destroy objects without disturbing the
    // loop.
    for (auto* o : W().LiveObjects()) W().SendMessage(*o, name, arg);
}

bool World::Call(Component& component, OpName name, const MessageArg& arg) {
    return W().CallOperation(component, name, arg, true);
}

void World::ReportUnusableTemplate(std::string_view prefabName) {
    Log::Error("{}: no usable template", prefabName);
}

const GameObject* World::Template(std::string_view prefabName) {
    return SceneLibrary::Get().Template(prefabName);
}
