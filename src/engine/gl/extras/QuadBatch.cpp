/*
 * Collects quads as vertices and indices on the CPU and sends them to GL in one draw call, after
 * which both lists are empty for the next round.
 */
#include "engine/gl/extras/QuadBatch.h"

#include <cstddef>

#include <epoxy/gl.h>

void QuadBatch::Add(const QuadVertex& topLeft, const QuadVertex& topRight,
                    const QuadVertex& bottomRight, const QuadVertex& bottomLeft) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), {topLeft, topRight, bottomRight, bottomLeft});
    // Indices count from the quad's own first vertex: the second quad has base 4 and gives
    // triangles 4, 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void QuadBatch::Draw() {
    if (vertices_.empty()) return;
    buffers_.Upload(vertices_, indices_,
                    {{3, offsetof(QuadVertex, position)},
                     {2, offsetof(QuadVertex, uv)},
                     {4, offsetof(QuadVertex, color)}});
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    vertices_.clear();
    indices_.clear();
}

void QuadBatch::Release() {
    buffers_.Release();
}
