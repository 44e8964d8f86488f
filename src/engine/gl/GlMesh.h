#pragma once
// One procedural mesh uploaded to GL (vertex array, vertex and index buffers), drawn instanced
// with the instance attributes read from a shared buffer at a given offset.
#include <cstddef>
#include <cstdint>

struct MeshData;

/// Per-instance data as the mesh shaders read it (attribute locations 3..8).
struct InstanceData {
    float model[16];
    float color[4];
    float uvTransform[4];  // tiling xy, offset zw
};

class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Draws count instances whose data starts at byteOffset in instanceBuffer.
    void DrawInstanced(std::uint32_t instanceBuffer, std::size_t byteOffset, int count) const;

private:
    std::uint32_t vao_ = 0;
    std::uint32_t vertexBuffer_ = 0;
    std::uint32_t indexBuffer_ = 0;
    int indexCount_ = 0;
};
