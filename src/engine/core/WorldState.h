#pragma once
// Everything the scene graph owns: object slots with generations, the live object list, start
// queue, pending destructions, templates, scheduled calls and routines.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Scheduler.h"
#include "platform/GameObject.h"

struct TypeInfo;

class WorldState {
public:
    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    static WorldState* Current();
    static void SetCurrent(WorldState* world);

    GameObject* Resolve(ObjectId id) const;

    /// A new object; when construct is true it stays out of the scene (no steps) until Adopt.
    GameObject& NewObject(std::string name, Transform* parent, bool construct);
    Component* AddComponent(GameObject& object, const TypeInfo& type);
    /// Brings constructed objects into the scene: creation and enable steps, start queued.
    void Adopt(const std::vector<GameObject*>& roots);
    /// Destroys constructed objects that never entered the scene (no steps run).
    void Discard(const std::vector<GameObject*>& roots);
    /// Copies a tree; with construct the copy stays out of the scene until Adopt.
    GameObject* Copy(const GameObject& original, Transform* parent, bool construct);

    /// Marks a constructed tree as a template: never in the scene, copied by Instantiate.
    void MarkTemplate(GameObject& root);
    void DestroyNow(GameObject& object);
    void DestroyLater(GameObject& object, double dueGameTime);
    void DestroyComponentLater(Component& component);
    void SetActive(GameObject& object, bool active);
    void SetComponentEnabled(Component& component, bool enabled);
    /// The object moved to another parent: its activation follows the new parent.
    void Reparented(GameObject& object);
    void KeepAcrossLoads(GameObject& object);

    const std::vector<GameObject*>& objects() const { return objects_; }
    std::vector<GameObject*> LiveObjects() const;
    std::vector<GameObject*> Roots() const;

    // Frame passes.
    void RunStartPass();
    void RunStep(unsigned stepFlag);
    /// Destructions that are due, then compaction of the lists.
    void EndOfFrame(double gameTime);
    /// Destroys every scene object not kept across loads.
    void UnloadSceneObjects();
    void DestroyAll();

    Scheduler& scheduler() { return scheduler_; }

    /// Templates by prefab name (loaded by the scene loader on first use).
    std::unordered_map<std::string, GameObject*>& templates() { return templates_; }

    void SendMessage(GameObject& object, OpName name, const MessageArg& arg);
    bool CallOperation(Component& component, OpName name, const MessageArg& arg, bool logMissing);

    std::uint32_t NextSerial() { return nextSerial_++; }

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 0;
    };
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void RefreshActivation(GameObject& object, bool parentActive, bool runSteps);
    void DestroyTree(GameObject& object);
    void Release(GameObject& object);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<GameObject*> objects_;
    std::vector<ComponentRefBase> startQueue_;
    std::vector<std::pair<double, ObjectRef>> delayedDestroys_;
    std::vector<ObjectRef> pendingDestroys_;
    std::vector<ComponentRefBase> pendingComponentDestroys_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> graveyardComponents_;
    std::unordered_map<std::string, GameObject*> templates_;
    Scheduler scheduler_;
    std::uint32_t nextSerial_ = 1;
    bool needsCompaction_ = false;
};
