#pragma once
// The one optional argument of a message, scheduled call or tween callback.
#include <string>
#include <variant>

#include "platform/ObjectRef.h"

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

/// Name of the kind an argument holds, for log lines.
const char* MessageArgKindName(const MessageArg& arg);
