#pragma once
// Weak handles to scene objects and components: they read as empty once the target is destroyed.
#include <cstdint>

class GameObject;
class Component;

/// A slot index plus the generation the slot had when the object was made.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names an object
    bool operator==(const ObjectId&) const = default;
};

/// Weak reference to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const GameObject* object);
    explicit ObjectRef(ObjectId id) : id_(id) {}

    /// The object, or nullptr once it is destroyed.
    GameObject* Get() const;
    GameObject* operator->() const { return Get(); }
    GameObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return id_ == other.id_; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

/// Weak reference to a component: its object plus the component's serial number.
class ComponentRefBase {
public:
    ComponentRefBase() = default;
    ComponentRefBase(const Component* component);
    Component* GetComponent() const;
    ObjectRef owner() const { return owner_; }
    std::uint32_t serial() const { return serial_; }
    bool operator==(const ComponentRefBase& o) const {
        return owner_ == o.owner_ && serial_ == o.serial_;
    }

private:
    ObjectRef owner_;
    std::uint32_t serial_ = 0;
};

template <typename T>
class ComponentRef : public ComponentRefBase {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(const T* component) : ComponentRefBase(component) {}
    T* Get() const { return static_cast<T*>(GetComponent()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
};
