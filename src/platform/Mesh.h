#pragma once
// The procedural meshes renderers draw, by name: "cube", "sphere", "cylinder", "capsule",
// "plane", "quad" (the sizes of a unit cube, a sphere of diameter 1, a cylinder and a capsule
// 2 high and 1 across, a 10 x 10 floor plane facing up and a 1 x 1 quad facing -z).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bounds.h"

class Mesh {
public:
    /// True for a mesh name the renderer can draw.
    static bool Exists(std::string_view name);
    /// The box around the mesh in its own space (an empty box for an unknown name).
    static Bounds LocalBounds(std::string_view name);
    /// Every mesh name, for error lines.
    static const std::vector<std::string>& Names();
};
