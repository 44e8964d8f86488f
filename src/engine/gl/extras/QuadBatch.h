#pragma once
// A dynamic vertex buffer of quads (four corners each, two triangles) that text, sprites and
// particles refill and draw every time they are drawn: their geometry is small and changes often.
#include <cstdint>
#include <vector>

#include "engine/gl/StreamedBuffers.h"
#include "platform/Math.h"

struct QuadVertex {
    Vector3 position;
    Vector2 uv;
    Vector4 color;
};

class QuadBatch {
public:
    QuadBatch() = default;
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Adds a quad from corners in order top-left, top-right, bottom-right, bottom-left.
    void Add(const QuadVertex& topLeft, const QuadVertex& topRight, const QuadVertex& bottomRight,
             const QuadVertex& bottomLeft);
    void Clear() { vertices_.clear(); }
    bool empty() const { return vertices_.empty(); }
    /// Uploads and draws the quads with the bound program (position 0, uv 1, colour 2).
    void Draw();
    /// Frees the GL objects (the context must still be current).
    void Release();

private:
    std::vector<QuadVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    StreamedBuffers buffers_;
};
