#pragma once
// A developer tool: the G key saves a numbered picture of the screen, never over an existing one.
#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class takeScreenShot : public Component {
public:
    std::string resolution;

    void OnCreate() override;
    void OnFrame() override;
    /// Saves the next frame as ScreenShot-<resolution>-<n>.png; returns the file name ("" when
    /// no picture can be taken).
    std::string Take();
    static void Describe(TypeBuilder<takeScreenShot>& t);
};
