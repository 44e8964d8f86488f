#pragma once
// The vertices and triangles of the procedural meshes, built on the CPU. Triangles wind
// counter-clockwise seen from outside in a right-handed sense (the camera's z mirror turns that
// clockwise on screen, which is what GlRenderer culls by).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    /// The mesh of that name (empty for an unknown name).
    static MeshData Build(std::string_view name);
};
