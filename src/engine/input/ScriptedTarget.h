#pragma once
// Scripted input may name what it taps instead of giving pixels: the object is found by name or
// path and its point on the screen taken through the camera that draws it (or the canvas that
// lays it out). A tap reaches it only when the object is shown, on the screen and the topmost
// thing under that point; otherwise the reason says why not.
#include <string>
#include <string_view>

#include "platform/Math.h"

class GameObject;

struct TargetPoint {
    GameObject* object = nullptr;
    Vector2 point{0};
    /// True when the object is shown and point lies on the screen.
    bool located = false;
    /// True when a press at point lands on the object (or on a part of it).
    bool clickable = false;
    /// Why not, when not clickable: "not found", "hidden", "off screen", "covered by A/B", ...
    std::string why;
};

class ScriptedTarget {
public:
    /// A scene object whose path is path or ends in "/" + path (so "Options/CloseButton" picks
    /// one of several "CloseButton"s); active objects first, then in scene order.
    static GameObject* Find(std::string_view path);
    /// Finds and locates the object; see TargetPoint.
    static TargetPoint Resolve(std::string_view path);
};
