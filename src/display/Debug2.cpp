/*
 * Forwards debugging messages to the log while isDebugBuild is true and drops them otherwise.
 */
#include "display/Debug2.h"

#include <fmt/core.h>

#include "platform/GameObject.h"
#include "platform/Log.h"

bool Debug2::isDebugBuild = false;

namespace {
std::string WithContext(std::string_view message, const GameObject* context) {
    if (!context) return std::string(message);
    return fmt::format("{} ({})", message, context->path());
}
}  // namespace

void Debug2::Log(std::string_view message) {
    // The leading :: is needed, since inside this class plain Log means the member function.
    if (isDebugBuild) ::Log::Info("MYLOG:{}", message);
}
void Debug2::Log(std::string_view message, const GameObject* context) {
    // The text is passed as an argument, so braces in it are not read as format fields.
    if (isDebugBuild) ::Log::Info("{}", WithContext(message, context));
}
void Debug2::LogError(std::string_view message, const GameObject* context) {
    if (isDebugBuild) ::Log::Error("{}", WithContext(message, context));
}
void Debug2::LogWarning(std::string_view message, const GameObject* context) {
    if (isDebugBuild) ::Log::Warning("{}", WithContext(message, context));
}
// Writes the end points and duration to the log and draws nothing; the colour and the last flag
// are ignored.
void Debug2::DrawLine(const Vector3& start, const Vector3& end, const Color&, float duration,
                      bool) {
    if (isDebugBuild)
        ::Log::Debug("line ({}, {}, {}) to ({}, {}, {}) for {} s", start.x, start.y, start.z, end.x,
                     end.y, end.z, duration);
}
