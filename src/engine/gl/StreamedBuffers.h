#pragma once
// Vertices and indices written anew for every draw (canvas quads, sprite and particle quads): one
// vertex array with its two buffers, made on first use. Every attribute is a run of floats.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class StreamedBuffers {
public:
    struct Attribute {
        int floats;          // per vertex
        std::size_t offset;  // bytes into the vertex
    };

    /// Binds the vertex array (made first, with layout's attributes at locations 0, 1, ...) and
    /// uploads the vertices and indices; the array stays bound for the draw calls.
    template <typename Vertex>
    void Upload(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices,
                std::initializer_list<Attribute> layout) {
        Upload(vertices.data(), vertices.size() * sizeof(Vertex), sizeof(Vertex), indices, layout);
    }
    /// Frees the GL objects (the context must still be current); the next upload makes them again.
    void Release();

private:
    void Upload(const void* vertices, std::size_t bytes, std::size_t stride,
                const std::vector<std::uint32_t>& indices, std::initializer_list<Attribute> layout);

    std::uint32_t vao_ = 0, vbo_ = 0, ebo_ = 0;
};
