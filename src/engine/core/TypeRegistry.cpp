/*
 * Holds the descriptions of component kinds, found by name or by C++ type. Add creates a TypeInfo
 * and links it to its base, after which AddField and AddOperation fill it in. Lookups on a
 * TypeInfo walk the base links, so a kind also offers what its bases registered. A base must
 * therefore be added before the kinds derived from it.
 */
#include "platform/TypeRegistry.h"

#include <map>

#include "platform/Component.h"
#include "platform/Log.h"

namespace {
struct Registry {
    // Owns the descriptions, while byType holds plain pointers to them. The transparent comparison
    // lets Find search with a string_view without building a string.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

// The nearest kind wins, so a derived field hides a base field of the same name. The pointer leads
// into the fields vector and must not be held across a later AddField on that kind.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::uint64_t hash) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->operations.find(hash);
        if (it != t->operations.end()) return &it->second;
    }
    return nullptr;
}

void TypeInfo::AddField(const char* fieldName, const char* typeName, FieldInfo::Read read,
                        FieldInfo::Copy copy, FieldInfo::Remap remap) {
    fields.push_back(
        FieldInfo{fieldName, typeName, std::move(read), std::move(copy), std::move(remap)});
}

// Operations are keyed by name hash, so adding a name again replaces the earlier entry.
void TypeInfo::AddOperation(const char* operationName, OperationInfo::Invoke invoke) {
    operations[HashName(operationName)] = OperationInfo{operationName, std::move(invoke)};
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, std::type_index base) {
    auto& r = Reg();
    if (auto it = r.byType.find(type); it != r.byType.end()) {
        // Registering twice (tests, several entry points) keeps the first description.
        TypeInfo& existing = *it->second;
        // The name and base link stay as first registered. The lists are emptied because the
        // caller adds its members again, and AddField would otherwise append duplicates.
        existing.fields.clear();
        existing.operations.clear();
        return existing;
    }
    if (r.byName.count(name)) Log::Error("Component kind name {} is registered twice", name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // Component itself is not looked up as a base: kinds directly below it keep a null base, which
    // ends the walks.
    if (base != std::type_index(typeid(Component))) {
        auto b = r.byType.find(base);
        if (b == r.byType.end())
            Log::Error("Component kind {} is registered before its base kind", name);
        else
            info->base = b->second;
    }
    TypeInfo* raw = info.get();
    r.byType[type] = raw;
    r.byName[name] = std::move(info);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = Reg();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

// The order is by name, as it comes from the sorted map.
std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : Reg().byName) out.push_back(t.get());
    return out;
}
