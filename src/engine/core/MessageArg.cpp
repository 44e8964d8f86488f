/*
 * Turns a message argument, which is a variant, into the type a receiver asks for. On a match
 * ArgAs writes out and returns true; otherwise out keeps its value.
 */
#include "platform/MessageArg.h"

#include "platform/TypeRegistry.h"

const char* MessageArgKindName(const MessageArg& arg) {
    // Indexed by the variant's active alternative, so the order here must follow the order of its
    // types.
    static const char* names[] = {"nothing", "bool", "int", "float", "string", "object"};
    return names[arg.index()];
}

namespace detail {
// Exact kinds only, except that an int is accepted where a float is expected.
template <>
bool ArgAs<bool>(const MessageArg& arg, bool& out) {
    if (auto* v = std::get_if<bool>(&arg)) return out = *v, true;
    return false;
}
template <>
bool ArgAs<int>(const MessageArg& arg, int& out) {
    if (auto* v = std::get_if<int>(&arg)) return out = *v, true;
    return false;
}
template <>
bool ArgAs<float>(const MessageArg& arg, float& out) {
    if (auto* v = std::get_if<float>(&arg)) return out = *v, true;
    if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
    return false;
}
template <>
bool ArgAs<std::string>(const MessageArg& arg, std::string& out) {
    if (auto* v = std::get_if<std::string>(&arg)) return out = *v, true;
    return false;
}
template <>
bool ArgAs<ObjectRef>(const MessageArg& arg, ObjectRef& out) {
    if (auto* v = std::get_if<ObjectRef>(&arg)) return out = *v, true;
    return false;
}
template <>
bool ArgAs<GameObject*>(const MessageArg& arg, GameObject*& out) {
    // A reference that resolves to nothing still matches, so out can be null although the result
    // is true.
    if (auto* v = std::get_if<ObjectRef>(&arg)) return out = v->Get(), true;
    return false;
}
}  // namespace detail
