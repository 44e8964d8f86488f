#pragma once
// Registering component kinds. Include this only in the files that register kinds.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/TypeRegistry.h"

namespace detail {
template <typename T, typename = void>
struct HasDescribe : std::false_type {};
template <typename T>
struct HasDescribe<T, std::void_t<decltype(T::Describe(std::declval<TypeBuilder<T>&>()))>>
    : std::true_type {};

// A kind overrides a step when the member it inherits is not Component's own.
template <typename T>
unsigned OverriddenSteps() {
    unsigned steps = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>)
        steps |= kStepFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>)
        steps |= kStepLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
        steps |= kStepPhysics;
    return steps;
}
}  // namespace detail

template <typename T, typename Base>
TypeInfo& TypeRegistry::Register(const char* name) {
    static_assert(std::is_base_of_v<Component, T> && std::is_base_of_v<Base, T>);
    TypeInfo& info = Add(name, typeid(T), typeid(Base));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.steps = detail::OverriddenSteps<T>();
    if constexpr (detail::HasDescribe<T>::value) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
    return info;
}
