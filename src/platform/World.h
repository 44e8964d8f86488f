#pragma once
// The scene graph as game code sees it: create, copy, find and destroy objects, send messages.
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/MessageArg.h"
#include "platform/OpName.h"

class World {
public:
    /// A new, empty, active object in the current scene, optionally under a parent.
    static GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Copies an object or template with its whole tree; references into the tree are remapped.
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    /// Destroys the object (and its children) at the end of this frame, or after delay seconds.
    static void Destroy(GameObject* object, float delaySeconds = 0);
    static void Destroy(Component* component);
    /// Destroys the object at once: its references read as empty from now on.
    static void DestroyImmediate(GameObject* object);
    /// Keeps a root object (and its tree) when the scene is replaced.
    static void KeepAcrossLoads(GameObject& object);

    /// Active object by name, or by path "A/B/C" from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag);
    /// Every live scene object (active or not), roots first in creation order.
    static std::vector<GameObject*> AllObjects();
    /// The world's own list, destroyed objects included, for loops that run no scene code (so
    /// nothing is created or destroyed while they read it); others take the copy AllObjects makes.
    static const std::vector<GameObject*>& ObjectList();
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (auto* o : ObjectList())
            if (!o->destroyed() && (includeInactive || o->activeInHierarchy()))
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (auto* o : ObjectList())
            if (!o->destroyed() && (includeInactive || o->activeInHierarchy()))
                o->template EachComponent<T>([&](T* c) { out.push_back(c); });
        return out;
    }

    /// Calls the operation on every component of the object that has it; no receiver is fine.
    static void SendMessage(GameObject& object, OpName name, MessageArg arg = {});
    /// Sends the message to every active object of the loaded scenes.
    static void Broadcast(OpName name, MessageArg arg = {});
    /// Calls one component's operation; false when it has none or the argument is wrong.
    static bool Call(Component& component, OpName name, const MessageArg& arg = {});

    /// A template loaded by name from content/prefabs (nullptr and a log line when unknown).
    static const GameObject* Template(std::string_view prefabName);
    /// A new copy of the named template, given by its component T; when the template is unknown
    /// or has no T, nothing is left made, one error line says so and the answer is nullptr.
    template <typename T>
    static T* InstantiateTemplate(std::string_view prefabName) {
        const GameObject* original = Template(prefabName);
        GameObject* made = original ? Instantiate(*original) : nullptr;
        T* component = made ? made->GetComponent<T>() : nullptr;
        if (!component) {
            if (made) DestroyImmediate(made);
            ReportUnusableTemplate(prefabName);
        }
        return component;
    }

private:
    static void ReportUnusableTemplate(std::string_view prefabName);
};
