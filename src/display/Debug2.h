#pragma once
// A logger that stays silent unless the build is marked as a debug build.
#include <string_view>

#include "platform/Math.h"

class GameObject;

class Debug2 {
public:
    static void Log(std::string_view message);
    static void Log(std::string_view message, const GameObject* context);
    static void LogError(std::string_view message, const GameObject* context = nullptr);
    static void LogWarning(std::string_view message, const GameObject* context = nullptr);
    /// Debug lines have no drawing here: the line is written to the log.
    static void DrawLine(const Vector3& start, const Vector3& end,
                         const Color& color = Color{1, 1, 1, 1}, float duration = 0,
                         bool depthTest = true);

    static bool isDebugBuild;
    static void ResetStatics() { isDebugBuild = false; }
};
