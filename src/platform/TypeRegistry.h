#pragma once
// The registry of component kinds: name, base kind, factory, fields (for scene files and copies)
// and operations callable by name. Each kind describes itself once in a static Describe().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/FieldCodec.h"
#include "platform/MessageArg.h"
#include "platform/OpName.h"

class Component;

/// One field of a component kind as scene files and copies see it.
struct FieldInfo {
    using Read = std::function<bool(Component&, const FieldReader&)>;
    using Copy = std::function<void(Component&, const Component&)>;
    using Remap = std::function<void(Component&, const RefRemap&)>;
    std::string name;
    std::string typeName;
    Read read;
    Copy copy;
    Remap remap;  // empty when it holds no reference
};

/// One operation callable by name; returns false and sets error when the argument is wrong.
struct OperationInfo {
    using Invoke = std::function<bool(Component&, const MessageArg&, std::string& error)>;
    std::string name;
    Invoke invoke;
};

/// Which engine steps a kind overrides, so the frame skips kinds that do nothing in a step.
enum StepFlags : unsigned {
    kStepFrame = 1u << 0,
    kStepLateFrame = 1u << 1,
    kStepPhysics = 1u << 2,
    kStepAll = ~0u,
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::uint64_t, OperationInfo> operations;
    unsigned steps = kStepAll;

    /// Field by name, this kind first, then its bases.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Operation by hashed name, this kind first, then its bases.
    const OperationInfo* FindOperation(std::uint64_t hash) const;
    /// True when this kind is other or derives from it.
    bool IsA(const TypeInfo& other) const;

    void AddField(const char* fieldName, const char* typeName, FieldInfo::Read read,
                  FieldInfo::Copy copy, FieldInfo::Remap remap);
    void AddOperation(const char* operationName, OperationInfo::Invoke invoke);
};

namespace detail {
template <typename A>
bool ArgAs(const MessageArg& arg, A& out);
template <>
bool ArgAs<bool>(const MessageArg& arg, bool& out);
template <>
bool ArgAs<int>(const MessageArg& arg, int& out);
template <>
bool ArgAs<float>(const MessageArg& arg, float& out);
template <>
bool ArgAs<std::string>(const MessageArg& arg, std::string& out);
template <>
bool ArgAs<ObjectRef>(const MessageArg& arg, ObjectRef& out);
template <>
bool ArgAs<GameObject*>(const MessageArg& arg, GameObject*& out);
template <typename A>
constexpr const char* ArgKindName() {
    if constexpr (std::is_same_v<A, bool>)
        return "bool";
    else if constexpr (std::is_same_v<A, int>)
        return "int";
    else if constexpr (std::is_same_v<A, float>)
        return "float";
    else if constexpr (std::is_same_v<A, std::string>)
        return "string";
    else
        return "object";
}
template <typename F>
struct MethodTraits;
template <typename C, typename R>
struct MethodTraits<R (C::*)()> {
    static constexpr int arity = 0;
    using Arg = void;
};
template <typename C, typename R, typename A>
struct MethodTraits<R (C::*)(A)> {
    static constexpr int arity = 1;
    using Arg = std::remove_cvref_t<A>;
};
template <typename C, typename R>
struct MethodTraits<R (C::*)() const> : MethodTraits<R (C::*)()> {};
template <typename C, typename R, typename A>
struct MethodTraits<R (C::*)(A) const> : MethodTraits<R (C::*)(A)> {};
}  // namespace detail

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Only the lambdas depend on the kind and the member's type; everything else is in
    // AddField and AddOperation, written once, so the many instances of field() and call() stay
    // small.

    /// A field that scene files may set and copies carry over.
    template <typename Owner, typename M>
    TypeBuilder& field(const char* name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo::Remap remap;
        if constexpr (FieldCodec<M>::kHasReferences) {
            remap = [member](Component& c, const RefRemap& map) {
                FieldCodec<M>::Remap(static_cast<T&>(c).*member, map);
            };
        }
        info_.AddField(
            name, FieldCodec<M>::kTypeName,
            [member](Component& c, const FieldReader& in) {
                return FieldCodec<M>::Read(static_cast<T&>(c).*member, in);
            },
            [member](Component& dst, const Component& src) {
                static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
            },
            std::move(remap));
        return *this;
    }

    /// An operation callable by name (messages, scheduled calls, tween callbacks).
    template <typename Method>
    TypeBuilder& call(const char* name, Method method) {
        using Traits = detail::MethodTraits<Method>;
        info_.AddOperation(name, [method](Component& c, const MessageArg& arg, std::string& error) {
            auto& self = static_cast<T&>(c);
            if constexpr (Traits::arity == 0) {
                (void)arg;
                (void)error;
                (self.*method)();
                return true;
            } else {
                typename Traits::Arg value{};
                if (!detail::ArgAs(arg, value)) {
                    error = std::string("expects ") + detail::ArgKindName<typename Traits::Arg>() +
                            ", got " + MessageArgKindName(arg);
                    return false;
                }
                (self.*method)(value);
                return true;
            }
        });
        return *this;
    }

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    /// Registers kind T under name with base kind Base (Component for a root kind).
    template <typename T, typename Base>
    static TypeInfo& Register(const char* name);

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    template <typename T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    static std::vector<const TypeInfo*> All();

private:
    static TypeInfo& Add(std::string name, std::type_index type, std::type_index base);
};
