/*
 * Turns the JSON text of a scene or prefab into objects of the current WorldState, in two passes.
 * BuildNode walks the entries and makes the objects, while ApplyObject sets their plain
 * properties, adds components and puts the component fields aside. ApplyFields then sets those
 * fields through JsonFieldReader, which looks references up with ResolvePath. Errors are collected
 * in the Builder rather than stopping at the first, and a single one makes BuildScene or
 * BuildTemplate discard all it built. The parsed document has to outlive both passes, as the
 * fields put aside point into it.
 */
#include "engine/core/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/JsonReader.h"
#include "engine/core/SceneLibrary.h"
#include "engine/core/WorldState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TypeRegistry.h"

using nlohmann::json;

namespace {

// A component from the first pass with the fields it gets in the second. objectPath is kept for
// errors, since the BuildNode call that knew it has returned by then.
struct PendingFields {
    Component* component;
    // Points into the parsed document, so that document must be neither changed nor freed before
    // ApplyFields has run.
    const json* fields;
    std::string objectPath;
};

// One Builder serves one file: errors, roots and pending fields gather in it across the recursive
// calls, and the caller reads errors and roots at the end. A WorldState must be current before any
// object is built.
class Builder {
public:
    Builder(const std::string& label, bool buildTemplate)
        : label_(label), template_(buildTemplate) {}

    std::vector<std::string> errors;
    // Top-level objects only; their children are reached through them. A root goes in as soon as
    // it exists, so it can still be discarded when a later step fails.
    std::vector<GameObject*> roots;
    std::string at;  // the object (and field) being built, for an error thrown beneath us

    // An empty objectPath stands for the file as a whole: label "a.json" without a path gives
    // "a.json: (file): ...".
    void Error(const std::string& objectPath, const std::string& what) {
        errors.push_back(label_ + ": " + (objectPath.empty() ? "(file)" : objectPath) + ": " +
                         what);
    }

    // Makes the object of one entry, calls itself for the children and returns the object; nullptr
    // means an error has been recorded. The order is fixed: prefab copy or new object, the entry's
    // own values, overrides, then children. An entry that yields no object takes its children with
    // it, while lesser mistakes are noted and building goes on, so one load can report many of
    // them.
    GameObject* BuildNode(const json& node, Transform* parent, const std::string& parentPath) {
        if (!node.is_object()) {
            Error(parentPath, "an object entry must be a JSON object");
            return nullptr;
        }
        static const char* allowed[] = {"name",     "tag",      "layer",    "active",
                                        "position", "rotation", "scale",    "components",
                                        "children", "prefab",   "overrides"};
        std::string name;
        if (auto n = node.find("name"); n != node.end()) {
            if (!n->is_string()) {
                Error(parentPath, "\"name\" must be a string");
                return nullptr;
            }
            name = n->get<std::string>();
        }
        GameObject* obj = nullptr;
        if (auto p = node.find("prefab"); p != node.end()) {
            if (!p->is_string()) {
                Error(parentPath, "\"prefab\" must be a prefab name");
                return nullptr;
            }
            // The template is loaded on first use, so building one file can set off the building
            // of another. It is shared by everything that uses the prefab, which is why only a
            // copy of it is changed below.
            const GameObject* tpl = SceneLibrary::Get().Template(p->get<std::string>());
            if (!tpl) {
                Error(parentPath + "/" + name,
                      "unknown or broken prefab \"" + p->get<std::string>() + "\"");
                return nullptr;
            }
            // The last argument keeps the copy out of the scene until it is adopted, so no
            // creation step runs on a half-built object. NewObject below is told the same.
            obj = World().Copy(*tpl, parent, true);
            // An entry with a prefab may leave out its name and then takes the copy's; without a
            // prefab a name is required.
            if (name.empty()) name = obj->name();
        } else {
            if (name.empty()) {
                Error(parentPath, "an object needs a \"name\"");
                return nullptr;
            }
            obj = &World().NewObject(name, parent, true);
        }
        obj->SetName(name);
        if (!parent) roots.push_back(obj);
        // Names are joined from the root down: "Door" under "Room" becomes "Room/Door", and a root
        // is just its own name.
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        at = path;
        for (auto& [key, v] : node.items()) {
            bool known = false;
            for (auto* a : allowed) known = known || key == a;
            if (!known) Error(path, "unknown key \"" + key + "\"");
        }
        // A prefab copy already has components, so merging lets an entry change the one of its
        // type instead of adding another.
        ApplyObject(*obj, node, path, node.contains("prefab"));
        // Overrides run before this entry's "children" are built, so their paths find what came
        // with the prefab, not the objects added further down.
        if (auto ov = node.find("overrides"); ov != node.end()) {
            if (!ov->is_array())
                Error(path, "\"overrides\" must be a list");
            else
                for (auto& o : *ov) {
                    auto p = o.is_object() ? o.find("path") : o.end();
                    if (!o.is_object() || p == o.end() || !p->is_string()) {
                        Error(path, "an override needs a \"path\" string naming a child");
                        continue;
                    }
                    std::string sub = p->get<std::string>();
                    // The path starts below this object and does not include its name. An empty
                    // path counts as a missing child, since the entry itself already sets this
                    // object's values.
                    Transform* t = sub.empty() ? nullptr : obj->transform().Find(sub);
                    if (!t) {
                        Error(path, "override of a missing child \"" + sub + "\"");
                        continue;
                    }
                    for (auto& [key, v] : o.items())
                        if (key != "path" && key != "active" && key != "components" &&
                            key != "position" && key != "rotation" && key != "scale" &&
                            key != "tag" && key != "layer" && key != "name")
                            Error(path + "/" + sub, "unknown override key \"" + key + "\"");
                    ApplyObject(t->gameObject(), o, path + "/" + sub, true);
                }
        }
        // The result for a child needs no check: when it is nullptr its error is already recorded,
        // and that fails the whole file.
        if (auto ch = node.find("children"); ch != node.end()) {
            if (!ch->is_array())
                Error(path, "\"children\" must be a list");
            else
                for (auto& c : *ch) BuildNode(c, &obj->transform(), path);
        }
        return obj;
    }

    // Used for object entries and for overrides alike. A key that is absent leaves the object's
    // value as it is, which is how a prefab copy keeps what the entry does not mention. A bad
    // value is recorded and skipped, and the remaining keys are still read.
    void ApplyObject(GameObject& obj, const json& node, const std::string& path, bool merge) {
        if (auto v = node.find("tag"); v != node.end()) {
            if (v->is_string())
                obj.SetTag(v->get<std::string>());
            else
                Error(path, "\"tag\" must be a string");
        }
        if (auto v = node.find("layer"); v != node.end()) {
            if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() < 32)
                obj.SetLayer(v->get<int>());
            else
                Error(path, "\"layer\" must be a whole number 0..31");
        }
        if (auto v = node.find("active"); v != node.end()) {
            if (v->is_boolean())
                SetActiveSelf(obj, v->get<bool>());
            else
                Error(path, "\"active\" must be true or false");
        }
        // One variable serves all three reads, as ReadVec fills it only when it returns true and a
        // setter runs only then.
        Vector3 vec;
        if (ReadVec(node, "position", vec, path)) obj.transform().SetLocalPosition(vec);
        if (ReadVec(node, "rotation", vec, path)) obj.transform().SetLocalEulerAngles(vec);
        if (ReadVec(node, "scale", vec, path)) obj.transform().SetLocalScale(vec);
        auto cs = node.find("components");
        if (cs == node.end()) return;
        if (!cs->is_array()) {
            Error(path, "\"components\" must be a list");
            return;
        }
        for (auto& entry : *cs) {
            // contains has to come before entry["type"]: on a const JSON object, [] with a missing
            // key is undefined.
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Error(path, "a component entry needs a \"type\"");
                continue;
            }
            std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type) {
                Error(path, "unknown component kind \"" + typeName + "\"");
                continue;
            }
            for (auto& [key, v] : entry.items())
                if (key != "type" && key != "enabled" && key != "fields")
                    Error(path + ": " + typeName, "unknown key \"" + key + "\"");
            Component* c = nullptr;
            // When merging, the last component of the same type is taken, and a second entry of
            // that type reaches it again. Without merging, two entries of one type ask for two
            // components.
            if (merge)
                for (auto& existing : obj.components())
                    if (existing->type() == type) c = existing.get();
            if (!c) c = World().AddComponent(obj, *type);
            if (!c) {
                Error(path, "cannot create component \"" + typeName + "\"");
                continue;
            }
            if (auto en = entry.find("enabled"); en != entry.end()) {
                if (en->is_boolean())
                    World().SetComponentEnabled(*c, en->get<bool>());
                else
                    Error(path + ": " + typeName, "\"enabled\" must be true or false");
            }
            if (auto f = entry.find("fields"); f != entry.end()) {
                if (!f->is_object())
                    Error(path + ": " + typeName, "\"fields\" must be an object");
                else
                    pending_.push_back({c, &*f, path});
            }
        }
    }

    // False means the key is absent or its value is bad; only the second records an error, and out
    // is untouched in both cases. [1, 2, 3] passes, while [1, 2] is too short and [1, 2, 1e39]
    // goes beyond the largest float, about 3.4e38.
    bool ReadVec(const json& node, const char* key, Vector3& out, const std::string& path) {
        auto v = node.find(key);
        if (v == node.end()) return false;
        // Each number must have a float value: a cast of anything beyond is undefined.
        auto isFloat = [](const json& n) {
            return n.is_number() && std::fabs(n.get<double>()) <= std::numeric_limits<float>::max();
        };
        if (!v->is_array() || v->size() != 3 || !isFloat((*v)[0]) || !isFloat((*v)[1]) ||
            !isFloat((*v)[2])) {
            Error(path,
                  std::string("\"") + key + "\" must be a list of 3 numbers within float range");
            return false;
        }
        out = Vector3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
        return true;
    }

    // Fields are set once every object exists, so references may point anywhere in the file.
    void ApplyFields();

    // A value the checks above let through and the JSON library still refuses ends the file
    // with an error naming where, never the program.
    template <typename F>
    void Guarded(F build) {
        // Only the JSON library's own exceptions are caught here. The rest of build is abandoned,
        // and the roots made so far stay in the list for the caller to discard.
        try {
            build();
        } catch (const json::exception& e) {
            Error(at, e.what());
        }
    }

    // Finds the target of a reference, or nullptr. In a prefab the path starts below the root, and
    // "" or "." is the root itself, so a template can only refer to its own tree. In a scene the
    // first part names a root: "Room/Door" looks for "Door" under each root called "Room" until
    // one has it. Roots of this file are tried before those already in the world, so a kept object
    // of the same name does not win.
    GameObject* ResolvePath(const std::string& path) const {
        if (template_) {
            if (roots.empty()) return nullptr;
            if (path.empty() || path == ".") return roots.front();
            Transform* t = roots.front()->transform().Find(path);
            return t ? &t->gameObject() : nullptr;
        }
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        auto search = [&](const std::vector<GameObject*>& list) -> GameObject* {
            for (auto* r : list) {
                if (r->name() != rootName) continue;
                if (slash == std::string::npos) return r;
                if (Transform* t = r->transform().Find(path.substr(slash + 1)))
                    return &t->gameObject();
            }
            return nullptr;
        };
        if (auto* o = search(roots)) return o;
        return search(World().Roots());  // objects kept from earlier scenes
    }

    static WorldState& World() { return *WorldState::Current(); }

private:
    void SetActiveSelf(GameObject& obj, bool active) {
        // Objects under construction have no steps yet; only the flag changes.
        World().SetActive(obj, active);
    }

    std::string label_;
    bool template_;
    // Filled by ApplyObject in the order components are met, and emptied by ApplyFields.
    std::vector<PendingFields> pending_;
    friend class JsonFieldReader;
};

// Offers one JSON value to the read function of a field. The simple reads return false for the
// wrong kind of value and leave out as it was, without an error of their own. The failed flag
// belongs to ApplyFields and is shared with the readers of list elements, so one field reports at
// most one error. The value and the Builder are held by reference and must outlive the reader.
class JsonFieldReader : public FieldReader {
public:
    JsonFieldReader(const json& v, Builder& b, std::string where, bool* failed)
        : v_(v), b_(b), where_(std::move(where)), failed_(failed) {}
    bool IsNull() const override { return v_.is_null(); }
    bool ReadBool(bool& out) const override {
        if (!v_.is_boolean()) return false;
        out = v_.get<bool>();
        return true;
    }
    bool ReadNumber(double& out) const override {
        if (!v_.is_number()) return false;
        out = v_.get<double>();
        return true;
    }
    bool ReadString(std::string& out) const override {
        if (!v_.is_string()) return false;
        out = v_.get<std::string>();
        return true;
    }
    // -1 tells a value that is no list from an empty list, which gives 0.
    long ListSize() const override { return v_.is_array() ? static_cast<long>(v_.size()) : -1; }
    // The element's reader adds the index to its place, so "Door|Lock.keys" becomes
    // "Door|Lock.keys[2]" in errors. An index past the end makes at throw, which Guarded turns
    // into an error.
    std::unique_ptr<FieldReader> Element(std::size_t i) const override {
        return std::make_unique<JsonFieldReader>(v_.at(i), b_,
                                                 where_ + "[" + std::to_string(i) + "]", failed_);
    }
    // Takes null, which clears the reference, or an object with exactly one key, "path" or
    // "prefab". An extra key makes it invalid. Unlike the simple reads, each failure here calls
    // Fail with its own reason.
    bool ReadObjectRef(ObjectRef& out) const override {
        if (v_.is_null()) {
            out = nullptr;
            return true;
        }
        if (v_.is_object() && v_.size() == 1 && v_.contains("path") && v_["path"].is_string()) {
            std::string p = v_["path"].get<std::string>();
            GameObject* o = b_.ResolvePath(p);
            if (!o) {
                Fail("dangling reference to \"" + p + "\"");
                return false;
            }
            out = ObjectRef(o);
            return true;
        }
        if (v_.is_object() && v_.size() == 1 && v_.contains("prefab") && v_["prefab"].is_string()) {
            const GameObject* t = SceneLibrary::Get().Template(v_["prefab"].get<std::string>());
            if (!t) {
                Fail("unknown prefab \"" + v_["prefab"].get<std::string>() + "\"");
                return false;
            }
            // This refers to the template itself, not to a copy of it in the scene.
            out = ObjectRef(t);
            return true;
        }
        Fail("expected a reference: null, {\"path\": \"A/B\"} or {\"prefab\": \"Name\"}");
        return false;
    }
    void Fail(std::string reason) const override {
        if (*failed_) return;  // the first reason is the useful one
        *failed_ = true;
        // Splits the place into object and field: "Room/Door|Lock.keys[2]" is reported under the
        // object "Room/Door" with a text that starts "Lock.keys[2]: ".
        auto sep = where_.find('|');
        b_.Error(where_.substr(0, sep), where_.substr(sep + 1) + ": " + reason);
    }

private:
    const json& v_;
    Builder& b_;
    std::string where_;  // "object path|Kind.field"
    bool* failed_;
};

// The second pass: hands each pending value to the read function that the component's type has for
// that field name. It runs after the whole tree is built and calls for the same document the first
// pass used. An unknown or unreadable field is recorded and the next one is tried.
void Builder::ApplyFields() {
    for (auto& p : pending_) {
        const TypeInfo* type = p.component->type();
        for (auto& [key, value] : p.fields->items()) {
            const FieldInfo* f = type->FindField(key);
            std::string where = p.objectPath + "|" + type->name + "." + key;
            at = p.objectPath + ": " + type->name + "." + key;
            if (!f) {
                Error(p.objectPath, type->name + "." + key + ": unknown field");
                continue;
            }
            bool failed = false;
            JsonFieldReader reader(value, *this, where, &failed);
            // A read can return false without having called Fail; this general reason keeps such a
            // value from going unreported.
            if (!f->read(*p.component, reader) && !failed) reader.Fail("value of the wrong type");
        }
    }
    pending_.clear();
}

// On failure the reason goes into errors and a null value comes back, so callers test errors and
// not the value.
json Parse(std::string_view text, const std::string& label, std::vector<std::string>& errors) {
    std::string why;
    auto doc = ParseJson(text, why);
    if (!doc) {
        errors.push_back(label + ": " + why);
        return json();
    }
    return std::move(*doc);
}

void LogErrors(const std::vector<std::string>& errors) {
    for (auto& e : errors) Log::Error("{}", e);
}
}  // namespace

// The roots returned are still outside the scene. On any error they are discarded and logged here,
// and the result holds only the errors.
SceneLoader::Result SceneLoader::BuildScene(std::string_view text, const std::string& label) {
    Result r;
    json doc = Parse(text, label, r.errors);
    Builder b(label, false);
    if (r.errors.empty()) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            b.Error("", "a scene file is an object with an \"objects\" list");
        } else {
            for (auto& [key, v] : doc.items())
                if (key != "objects" && key != "settings")
                    b.Error("", "unknown key \"" + key + "\"");
            // Building and the field pass share one guard, so an exception in the first skips the
            // second instead of setting fields in a half-built file.
            b.Guarded([&] {
                for (auto& node : doc["objects"]) b.BuildNode(node, nullptr, "");
                b.ApplyFields();
            });
        }
        r.errors.insert(r.errors.end(), b.errors.begin(), b.errors.end());
    }
    // r.roots is still empty at this point, so the caller never gets pointers to the discarded
    // objects.
    if (!r.errors.empty()) {
        WorldState::Current()->Discard(b.roots);
        LogErrors(r.errors);
        return r;
    }
    r.ok = true;
    r.roots = b.roots;
    return r;
}

// Works as BuildScene does for a file that is one object entry, with references kept inside the
// prefab. prefabName serves only when the file gives no name.
GameObject* SceneLoader::BuildTemplate(std::string_view text, const std::string& label,
                                       const std::string& prefabName) {
    std::vector<std::string> errors;
    json doc = Parse(text, label, errors);
    Builder b(label, true);
    GameObject* root = nullptr;
    if (errors.empty()) {
        if (!doc.is_object())
            b.Error("", "a prefab file is one object entry");
        else {
            // The document is ours: the prefab's name goes in place rather than into a copy.
            if (!doc.contains("name")) doc["name"] = prefabName;
            b.Guarded([&] {
                root = b.BuildNode(doc, nullptr, "");
                b.ApplyFields();
            });
        }
        errors.insert(errors.end(), b.errors.begin(), b.errors.end());
    }
    if (!errors.empty()) {
        WorldState::Current()->Discard(b.roots);
        LogErrors(errors);
        return nullptr;
    }
    // root is set here: BuildNode records an error whenever it returns nullptr, and Guarded does
    // so for an exception, so both have left above.
    WorldState::Current()->MarkTemplate(*root);
    return root;
}
