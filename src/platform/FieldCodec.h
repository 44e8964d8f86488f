#pragma once
// How a field's value is read from a scene file and carried into a copy. The scene loader
// implements FieldReader, so no file format shows through here.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/EnumNames.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"

class TypeInfo;

/// One value of a scene file, seen from the field that is being loaded.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual bool IsNull() const = 0;
    virtual bool ReadBool(bool& out) const = 0;
    virtual bool ReadNumber(double& out) const = 0;
    virtual bool ReadString(std::string& out) const = 0;
    /// Number of elements, or -1 when the value is not a list.
    virtual long ListSize() const = 0;
    virtual std::unique_ptr<FieldReader> Element(std::size_t i) const = 0;
    /// A reference: null, {"path": "A/B"} within the scene or {"prefab": "Name"}.
    virtual bool ReadObjectRef(ObjectRef& out) const = 0;
    /// Records why the value does not fit; the loader adds file, object path and field.
    virtual void Fail(std::string reason) const = 0;
};

/// Maps references into a copied tree onto the copy.
class RefRemap {
public:
    virtual ~RefRemap() = default;
    virtual ObjectRef Map(ObjectRef original) const = 0;
    virtual Component* MapComponent(const ComponentRefBase& original) const = 0;
};

template <typename M, typename Enable = void>
struct FieldCodec;

#define TINCAN_PLAIN_CODEC(Type, Name)                      \
    template <>                                             \
    struct FieldCodec<Type> {                               \
        static constexpr const char* kTypeName = Name;      \
        static constexpr bool kHasReferences = false;       \
        static bool Read(Type& out, const FieldReader& in); \
        static void Remap(Type&, const RefRemap&) {}        \
    };

TINCAN_PLAIN_CODEC(bool, "bool")
TINCAN_PLAIN_CODEC(int, "int")
TINCAN_PLAIN_CODEC(float, "float")
TINCAN_PLAIN_CODEC(std::string, "string")
TINCAN_PLAIN_CODEC(Vector2, "vector2")
TINCAN_PLAIN_CODEC(Vector3, "vector3")
TINCAN_PLAIN_CODEC(Vector4, "vector4")
TINCAN_PLAIN_CODEC(Color, "color")
TINCAN_PLAIN_CODEC(Quaternion, "rotation")
#undef TINCAN_PLAIN_CODEC

// Enums are written as their number, or as their name where the enum has EnumNames.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kTypeName = "enum";
    static constexpr bool kHasReferences = false;
    static bool Read(E& out, const FieldReader& in) {
        std::string name;
        if (in.ReadString(name)) {
            if constexpr (requires { EnumNames<E>::names; }) {
                int i = 0;
                for (const char* n : EnumNames<E>::names) {
                    if (name == n) {
                        out = static_cast<E>(i);
                        return true;
                    }
                    ++i;
                }
                std::string known;
                for (const char* n : EnumNames<E>::names)
                    known += std::string(known.empty() ? "" : ", ") + n;
                in.Fail("\"" + name + "\" is none of " + known);
            } else {
                in.Fail("expected the number of an enum value");
            }
            return false;
        }
        int v = 0;
        if (!FieldCodec<int>::Read(v, in)) return false;
        out = static_cast<E>(v);
        return true;
    }
    static void Remap(E&, const RefRemap&) {}
};

template <>
struct FieldCodec<ObjectRef> {
    static constexpr const char* kTypeName = "object";
    static constexpr bool kHasReferences = true;
    static bool Read(ObjectRef& out, const FieldReader& in) { return in.ReadObjectRef(out); }
    static void Remap(ObjectRef& ref, const RefRemap& map) { ref = map.Map(ref); }
};

/// The first live component of the object that matches (used by component reference fields).
Component* FindComponentWhere(const ObjectRef& object, bool (*matches)(Component*));

template <typename T>
struct FieldCodec<ComponentRef<T>> {
    static constexpr const char* kTypeName = "component";
    static constexpr bool kHasReferences = true;
    static bool Read(ComponentRef<T>& out, const FieldReader& in) {
        ObjectRef object;
        if (!in.ReadObjectRef(object)) return false;
        if (!object) {
            out = nullptr;
            return true;
        }
        auto* c = dynamic_cast<T*>(FindComponentWhere(
            object, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; }));
        if (!c) {
            in.Fail("the referenced object has no component of the field's kind");
            return false;
        }
        out = ComponentRef<T>(c);
        return true;
    }
    static void Remap(ComponentRef<T>& ref, const RefRemap& map) {
        ref = ComponentRef<T>(dynamic_cast<T*>(map.MapComponent(ref)));
    }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static constexpr const char* kTypeName = "list";
    static constexpr bool kHasReferences = FieldCodec<V>::kHasReferences;
    static bool Read(std::vector<V>& out, const FieldReader& in) {
        long n = in.ListSize();
        if (n < 0) {
            in.Fail("expected a list");
            return false;
        }
        out.clear();
        out.resize(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < out.size(); ++i) {
            auto element = in.Element(i);
            if (!FieldCodec<V>::Read(out[i], *element)) return false;
        }
        return true;
    }
    static void Remap(std::vector<V>& values, const RefRemap& map) {
        for (auto& v : values) FieldCodec<V>::Remap(v, map);
    }
};
