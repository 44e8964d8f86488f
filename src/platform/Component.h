#pragma once
// The base of every behaviour attached to a scene object. A subclass that overrides a step
// replaces the base step unless it calls it.
#include <cstdint>
#include <string>

#include "platform/MessageArg.h"
#include "platform/ObjectRef.h"
#include "platform/OpName.h"
#include "platform/Routine.h"

class GameObject;
class Transform;
struct TypeInfo;
struct Contact;
class Collider;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Engine steps.
    /// The object is created (or first becomes active, when created inactive).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Right before the component's first frame step.
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    /// Every 0.02 s of game time, before the physics world steps.
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// The app goes to (true) or comes back from (false) the background.
    virtual void OnBackground(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    /// Another body began touching this one.
    virtual void OnContact(const Contact& /*contact*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// No camera sees the object's renderer any more / a camera sees it again.
    virtual void OnLeaveView() {}
    virtual void OnEnterView() {}
    // Pointer steps on the object's collider.
    virtual void OnPointerPress() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerRelease() {}
    virtual void OnPointerLeave() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    /// Enables or disables the component (its enable and disable steps run on change).
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    const TypeInfo* type() const { return type_; }
    std::uint32_t serial() const { return serial_; }
    bool destroyed() const { return destroyed_; }

    template <typename T>
    T* GetComponent() const;

    // Calls by name on this component, on the game clock.
    void Invoke(OpName name, float delaySeconds);
    void InvokeRepeating(OpName name, float delaySeconds, float intervalSeconds);
    void CancelInvoke(OpName name);
    void CancelInvoke();
    bool IsInvoking(OpName name) const;
    bool IsInvoking() const;

    /// Runs a routine owned by this component until its first wait; returns its id.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    /// Sends a message to every component of this object.
    void SendMessage(OpName name, MessageArg arg = {}) const;

private:
    friend class GameObject;
    friend class WorldState;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t serial_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableStepRan_ = false;  // between its enable and disable steps
    bool destroyed_ = false;
};
