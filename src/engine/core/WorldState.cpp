/*
 * Owns the objects of one world and drives their components through creation, enabling, start,
 * per-frame steps and destruction. Objects live in slots addressed by index and generation;
 * objects_ lists those in the scene. Trees built by Copy stay outside that list until Adopt enters
 * and activates them. RunStartPass must run before a new component takes part in RunStep.
 * Destroyed objects are parked in a graveyard and freed by EndOfFrame, so pointers held further up
 * the call stack outlast the destroy steps.
 */
#include "engine/core/WorldState.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/TypeRegistry.h"

namespace {
// Not owned: SetCurrent just stores the pointer, and the destructor clears it if it still points
// to this world.
WorldState* gCurrent = nullptr;
// Generations never repeat across worlds, so a handle from an earlier world reads as empty.
std::uint32_t gNextGeneration = 1;
}  // namespace

WorldState::WorldState() {
    slots_.emplace_back();
}  // slot 0 is never used

WorldState::~WorldState() {
    if (gCurrent == this) {
        // Destroy steps may call World, which goes through gCurrent, so they have to run before
        // the pointer is cleared.
        DestroyAll();
        gCurrent = nullptr;
    }
}

WorldState* WorldState::Current() {
    return gCurrent;
}
void WorldState::SetCurrent(WorldState* world) {
    gCurrent = world;
}

// If slot 3 was freed and reused with generation 7, an old handle {3, 5} gives null instead of the
// new occupant.
GameObject* WorldState::Resolve(ObjectId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

// With construct set, the object stays inactive and out of objects_ until Adopt. Otherwise it is
// in the scene on return, unless its parent is a template.
GameObject& WorldState::NewObject(std::string name, Transform* parent, bool construct) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // This reference holds only until slots_ grows again. The object itself is on the heap and
    // does not move with the slots.
    Slot& s = slots_[index];
    s.object.reset(new GameObject());
    s.generation = gNextGeneration++;
    GameObject& o = *s.object;
    o.id_ = ObjectId{index, s.generation};
    o.name_ = std::move(name);
    if (parent) {
        o.transform_.parent_ = parent;
        parent->children_.push_back(&o.transform_);
        o.isTemplate_ = parent->gameObject().isTemplate_;
    }
    if (construct) {
        o.activeInHierarchy_ = false;
    } else {
        o.activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy_;
        // Templates stay out of objects_, so frame steps, searches and broadcasts do not reach
        // them.
        if (!o.isTemplate_) {
            objects_.push_back(&o);
            o.inScene_ = true;
        }
    }
    return o;
}

Component* WorldState::AddComponent(GameObject& object, const TypeInfo& type) {
    if (!type.create) {
        Log::Error("Component kind {} cannot be created (abstract)", type.name);
        return nullptr;
    }
    auto c = type.create();
    Component* raw = c.get();
    raw->owner_ = &object;
    raw->type_ = &type;
    raw->serial_ = NextSerial();
    object.components_.push_back(std::move(c));
    // On an active object the creation and enable steps run right here, before the caller receives
    // the pointer and can set any fields.
    if (object.activeInHierarchy_ && !object.isTemplate_) ActivateComponent(*raw);
    return raw;
}

// Can be called repeatedly: created_ limits OnCreate to one run and enableStepRan_ pairs each
// OnEnable with an OnDisable. A disabled component on an active object is still created, but is
// not enabled or queued for start.
void WorldState::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        c.created_ = true;
        c.OnCreate();
    }
    // The creation step may have deactivated or destroyed the object.
    if (c.destroyed_ || !c.owner_->activeInHierarchy_ || !c.enabled_ || c.enableStepRan_) return;
    c.enableStepRan_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.emplace_back(&c);
    }
}

void WorldState::DeactivateComponent(Component& c) {
    if (!c.enableStepRan_ || c.destroyed_) return;
    c.enableStepRan_ = false;
    c.OnDisable();
}

// An object is active when its own flag and its parent's state are both true, and the result is
// passed down the tree. With runSteps false only the flags change, which Adopt needs before it
// runs any step.
void WorldState::RefreshActivation(GameObject& o, bool parentActive, bool runSteps) {
    bool now = o.activeSelf_ && parentActive;
    bool changed = now != o.activeInHierarchy_;
    o.activeInHierarchy_ = now;
    if (changed && runSteps) {
        // The count is fixed up front because a component added by one of these steps is activated
        // by AddComponent itself, the object's new state being set already.
        std::size_t n = o.components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component& c = *o.components_[i];
            if (now)
                ActivateComponent(c);
            else
                DeactivateComponent(c);
        }
        // Routines stop when their object is deactivated.
        if (!now) scheduler_.StopAllOf(o);
    }
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
        RefreshActivation(o.transform_.children_[i]->gameObject(), now, runSteps);
}

void WorldState::SetActive(GameObject& o, bool active) {
    if (o.activeSelf_ == active || o.destroyed_) return;
    o.activeSelf_ = active;
    // Outside the scene only the wish is recorded; Adopt takes it into account when the tree
    // enters.
    if (o.isTemplate_ || !o.inScene_) return;
    Transform* p = o.transform_.parent_;
    RefreshActivation(o, !p || p->gameObject().activeInHierarchy_, true);
}

void WorldState::Reparented(GameObject& o) {
    if (o.isTemplate_ || o.destroyed_) return;
    // Objects still under construction are not in the scene yet; Adopt activates them.
    if (!o.inScene_) return;
    Transform* p = o.transform_.parent_;
    RefreshActivation(o, !p || p->gameObject().activeInHierarchy_, true);
}

void WorldState::SetComponentEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled || c.destroyed_) return;
    bool live = c.owner_->activeInHierarchy_ && !c.owner_->isTemplate_;
    // OnDisable runs while enabled_ still reads true. Enabling goes the other way round: the flag
    // must be set first, or ActivateComponent would return before OnEnable.
    if (!enabled) DeactivateComponent(c);
    c.enabled_ = enabled;
    if (enabled && live) ActivateComponent(c);
}

void WorldState::Adopt(const std::vector<GameObject*>& roots) {
    // The whole batch is active before any creation step runs, so a component that looks up
    // another object of the same scene in its creation step finds it.
    std::vector<GameObject*> batch;
    // Parents are listed before their children, so creation steps run from the top of a tree down.
    // The roots must not be in objects_ yet, or they would be listed twice.
    std::function<void(GameObject&)> enlist = [&](GameObject& o) {
        objects_.push_back(&o);
        batch.push_back(&o);
        o.inScene_ = true;
        for (auto* child : o.transform_.children_) enlist(child->gameObject());
    };
    for (auto* r : roots) enlist(*r);
    for (auto* r : roots) {
        Transform* p = r->transform_.parent_;
        RefreshActivation(*r, !p || p->gameObject().activeInHierarchy_, false);
    }
    for (auto* o : batch) {
        if (o->destroyed_) continue;
        std::size_t n = o->components_.size();
        // The active flag is read again each time, as a creation step may switch its object off.
        // Components passed over here are created when the object is next activated.
        for (std::size_t i = 0; i < n && o->activeInHierarchy_; ++i)
            ActivateComponent(*o->components_[i]);
    }
}

// Drops trees without running any disable or destroy step. The flags are set first so that
// compaction removes any entry in objects_, and the root is unlinked so that its parent keeps no
// pointer to a freed transform.
void WorldState::Discard(const std::vector<GameObject*>& roots) {
    for (auto* r : roots) {
        std::function<void(GameObject&)> mark = [&](GameObject& o) {
            o.destroyed_ = true;
            for (auto& c : o.components_) c->destroyed_ = true;
            for (auto* child : o.transform_.children_) mark(child->gameObject());
        };
        mark(*r);
        if (auto* p = r->transform_.parent_) {
            auto& ch = p->children_;
            ch.erase(std::remove(ch.begin(), ch.end(), &r->transform_), ch.end());
            r->transform_.parent_ = nullptr;
        }
        Release(*r);
    }
}

namespace {
// Redirects references that point inside the copied tree to the matching copy and leaves the rest
// alone. A lamp that refers to its own bulb gets a copy referring to the copied bulb, while a
// reference to a switch elsewhere still means that switch.
class TreeRemap : public RefRemap {
public:
    std::unordered_map<std::uint32_t, GameObject*> objects;  // by original slot index
    std::unordered_map<std::uint32_t, GameObject*> originals;
    ObjectRef Map(ObjectRef original) const override {
        GameObject* o = original.Get();
        if (!o) return original;
        auto it = objects.find(o->id().index);
        return it == objects.end() ? original : ObjectRef(it->second);
    }
    Component* MapComponent(const ComponentRefBase& original) const override {
        Component* c = original.GetComponent();
        if (!c) return nullptr;
        GameObject* src = &c->gameObject();
        auto it = objects.find(src->id().index);
        if (it == objects.end()) return c;
        auto& list = src->components();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == c && i < it->second->components().size())
                return it->second->components()[i].get();
        return nullptr;
    }
};
}  // namespace

// Works in two passes: first the whole tree is built and its fields copied, then the references
// are remapped. They cannot be remapped on the way, as a field may point to a node that has not
// been copied yet.
GameObject* WorldState::Copy(const GameObject& original, Transform* parent, bool construct) {
    TreeRemap remap;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    std::function<GameObject*(const GameObject&, Transform*)> copyNode = [&](const GameObject& src,
                                                                             Transform* into) {
        GameObject& dst = NewObject(src.name_, into, true);
        dst.isTemplate_ = false;
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        dst.transform_.localPosition_ = src.transform_.localPosition_;
        dst.transform_.localRotation_ = src.transform_.localRotation_;
        dst.transform_.localScale_ = src.transform_.localScale_;
        remap.objects[src.id().index] = &dst;
        pairs.emplace_back(&src, &dst);
        for (auto& c : src.components_) {
            if (c->destroyed_) continue;
            const TypeInfo* type = c->type_;
            if (!type || !type->create) {
                Log::Error("Cannot copy a component of {} that has no registered kind", src.name_);
                continue;
            }
            auto copy = type->create();
            copy->owner_ = &dst;
            copy->type_ = type;
            copy->serial_ = NextSerial();
            copy->enabled_ = c->enabled_;
            // Climbing the base links brings inherited fields along. Only registered fields are
            // copied; lifecycle flags are not, so the copy goes through its own creation, enable
            // and start steps.
            for (const TypeInfo* t = type; t; t = t->base)
                for (auto& f : t->fields) f.copy(*copy, *c);
            dst.components_.push_back(std::move(copy));
        }
        for (auto* child : src.transform_.children_) copyNode(child->gameObject(), &dst.transform_);
        return &dst;
    };
    GameObject* root = copyNode(original, parent);
    if (!parent && original.transform_.parent_ && !original.isTemplate_) {
        // A copy of a child placed at the root keeps the original's world pose.
        root->transform_.localPosition_ = original.transform_.position();
        root->transform_.localRotation_ = original.transform_.rotation();
        root->transform_.localScale_ = original.transform_.lossyScale();
    }
    for (auto& [src, dst] : pairs)
        for (auto& c : dst->components_)
            for (const TypeInfo* t = c->type_; t; t = t->base)
                for (auto& f : t->fields)
                    if (f.remap) f.remap(*c, remap);
    root->transform_.Touch();
    if (!construct) Adopt({root});
    return root;
}

// Sets the flag on the whole tree; objects later created beneath it inherit the flag in NewObject.
void WorldState::MarkTemplate(GameObject& root) {
    root.isTemplate_ = true;
    for (auto* c : root.transform_.children_) MarkTemplate(c->gameObject());
}

void WorldState::DestroyTree(GameObject& o) {
    if (o.destroyed_) return;
    // Set before any step runs, so a destroy step that destroys the same object again returns at
    // once instead of recursing.
    o.destroyed_ = true;
    bool live = o.activeInHierarchy_ && !o.isTemplate_;
    std::size_t n = o.components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component& c = *o.components_[i];
        if (live) DeactivateComponent(c);
        if (c.created_) c.OnDestroy();
        // Must follow the steps above, because DeactivateComponent does nothing for a component
        // already marked destroyed.
        c.destroyed_ = true;
    }
    scheduler_.StopAllOf(o);
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i)
        DestroyTree(o.transform_.children_[i]->gameObject());
}

void WorldState::Release(GameObject& o) {
    for (auto* child : o.transform_.children_) {
        child->parent_ = nullptr;
        Release(child->gameObject());
    }
    o.transform_.children_.clear();
    Slot& s = slots_[o.id_.index];
    // Clearing the generation makes existing handles to the object resolve to null from here on,
    // although its memory stays until the graveyard is emptied.
    s.generation = 0;
    freeSlots_.push_back(o.id_.index);
    graveyard_.push_back(std::move(s.object));
    needsCompaction_ = true;
}

void WorldState::DestroyNow(GameObject& o) {
    if (o.destroyed_) return;
    DestroyTree(o);
    if (auto* p = o.transform_.parent_) {
        auto& ch = p->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), &o.transform_), ch.end());
        o.transform_.parent_ = nullptr;
    }
    // The entry is nulled and not erased, which lets DestroyAll call this while it iterates over
    // the same container.
    for (auto& [name, t] : templates_)
        if (t == &o) t = nullptr;
    Release(o);
}

void WorldState::DestroyLater(GameObject& o, double due) {
    // Both queues hold handles, so an object destroyed by other means in the meantime is simply
    // skipped when its turn comes.
    if (due <= 0)
        pendingDestroys_.push_back(o.ref());
    else
        delayedDestroys_.emplace_back(due, o.ref());
}

void WorldState::DestroyComponentLater(Component& c) {
    pendingComponentDestroys_.emplace_back(&c);
}

void WorldState::KeepAcrossLoads(GameObject& o) {
    // UnloadSceneObjects looks at roots only, so the flag would do nothing on a child.
    if (o.transform_.parent_) {
        Log::Warning("{} is kept across loads only as a root object; moving it to the root",
                     o.path());
        o.transform_.SetParent(nullptr, true);
    }
    o.keepAcrossLoads_ = true;
}

// Includes inactive objects. Destroyed ones are filtered out because they stay in objects_ until
// EndOfFrame compacts it.
std::vector<GameObject*> WorldState::LiveObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto* o : objects_)
        if (!o->destroyed_) out.push_back(o);
    return out;
}

std::vector<GameObject*> WorldState::Roots() const {
    std::vector<GameObject*> out;
    for (auto* o : objects_)
        if (!o->destroyed_ && !o->transform_.parent_) out.push_back(o);
    return out;
}

void WorldState::RunStartPass() {
    // Components queued during this pass start in it too.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].GetComponent();
        if (!c) continue;
        // Cleared even if the start is skipped below, so that the next ActivateComponent can queue
        // the component again; otherwise one disabled before its start would never start.
        c->startQueued_ = false;
        if (c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
        c->started_ = true;
        c->OnStart();
    }
    startQueue_.clear();
}

void WorldState::RunStep(unsigned stepFlag) {
    // Objects added during the step wait for the next one. Indexing is needed because adding them
    // can move the storage of objects_.
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i];
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        std::size_t m = o->components_.size();
        for (std::size_t j = 0; j < m && j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            // Requiring started_ keeps per-frame steps from running before OnStart.
            if (c.destroyed_ || !c.enabled_ || !c.started_) continue;
            if (c.type_ && !(c.type_->steps & stepFlag)) continue;
            if (!o->activeInHierarchy_) break;
            switch (stepFlag) {
                case kStepFrame:
                    c.OnFrame();
                    break;
                case kStepLateFrame:
                    c.OnLateFrame();
                    break;
                case kStepPhysics:
                    c.OnPhysicsStep();
                    break;
                default:
                    break;
            }
        }
    }
}

// The order matters: due delays join the pending list, single components are destroyed, then whole
// objects, then the lists are compacted, and memory is freed last.
void WorldState::EndOfFrame(double gameTime) {
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].first <= gameTime) {
            pendingDestroys_.push_back(delayedDestroys_[i].second);
            // The last entry fills the gap and i stays put so that it is examined too. With due
            // times 5, 9, 4 and gameTime 6, removing 5 moves 4 to the front, where it is found
            // next.
            delayedDestroys_[i] = delayedDestroys_.back();
            delayedDestroys_.pop_back();
        } else {
            ++i;
        }
    }
    // Destroy steps may ask for more destructions; they are carried out in this pass too.
    for (std::size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
        Component* c = pendingComponentDestroys_[i].GetComponent();
        if (!c) continue;
        GameObject& o = c->gameObject();
        if (o.activeInHierarchy_) DeactivateComponent(*c);
        if (c->created_) c->OnDestroy();
        c->destroyed_ = true;
        scheduler_.CancelAll(*c);
        scheduler_.StopAllOf(*c);
        needsCompaction_ = true;
    }
    pendingComponentDestroys_.clear();
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i)
        if (GameObject* o = pendingDestroys_[i].Get()) DestroyNow(*o);
    pendingDestroys_.clear();

    if (needsCompaction_) {
        // The test reads each object's flag, so this must come before the graveyard is cleared;
        // afterwards the pointers would dangle.
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                      [](GameObject* o) { return o->destroyed_; }),
                       objects_.end());
        for (auto* o : objects_) {
            auto& cs = o->components_;
            for (auto& c : cs)
                if (c->destroyed_) graveyardComponents_.push_back(std::move(c));
            // Moving a destroyed component out leaves a null pointer in the list, and this removes
            // those gaps.
            cs.erase(std::remove(cs.begin(), cs.end(), nullptr), cs.end());
        }
        needsCompaction_ = false;
    }
    graveyardComponents_.clear();
    graveyard_.clear();
}

void WorldState::UnloadSceneObjects() {
    for (auto* o : Roots())
        if (!o->keepAcrossLoads_) DestroyNow(*o);
    // Delayed requests whose object is gone are dropped, while those for kept objects remain in
    // force.
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](auto& d) { return !d.second; }),
                           delayedDestroys_.end());
}

// Takes kept objects and templates as well, then forces a compaction so that the final EndOfFrame
// empties the object list and frees the memory.
void WorldState::DestroyAll() {
    for (auto* o : Roots()) DestroyNow(*o);
    for (auto& [name, t] : templates_)
        if (t) DestroyNow(*t);
    templates_.clear();
    scheduler_.Clear();
    needsCompaction_ = true;
    EndOfFrame(0);
}

// The object's activity is checked once, on entry. Disabled components receive messages too, and
// those without the operation are passed over silently.
void WorldState::SendMessage(GameObject& o, OpName name, const MessageArg& arg) {
    if (o.destroyed_ || !o.activeInHierarchy_) return;
    std::size_t n = o.components_.size();
    for (std::size_t i = 0; i < n && i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        CallOperation(c, name, arg, false);
    }
}

// Returns true only if the operation was invoked. A refused argument is logged in any case, a
// missing operation only when logMissing is set.
bool WorldState::CallOperation(Component& c, OpName name, const MessageArg& arg, bool logMissing) {
    const OperationInfo* op = c.type_ ? c.type_->FindOperation(name.hash) : nullptr;
    if (!op) {
        if (logMissing)
            Log::Error("{} has no operation {} on {}", c.type_ ? c.type_->name : "component",
                       name.text, c.gameObject().path());
        return false;
    }
    std::string error;
    if (!op->invoke(c, arg, error)) {
        Log::Error("{}.{} on {}: {}; not called", c.type_->name, op->name, c.gameObject().path(),
                   error);
        return false;
    }
    return true;
}
