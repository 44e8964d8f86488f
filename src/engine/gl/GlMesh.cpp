/*
 * Uploads a mesh once into static buffers and records its vertex layout in a vertex array. The
 * per-instance attributes are only enabled there; their pointers are set at draw time, because the
 * instance buffer and offset are arguments of the draw. A GL context must be current from
 * construction to destruction.
 */
#include "engine/gl/GlMesh.h"

#include <epoxy/gl.h>

#include "engine/gl/MeshData.h"

namespace {
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

GlMesh::GlMesh(const MeshData& data) : indexCount_(static_cast<int>(data.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The element buffer binding is stored in the bound vertex array, so vao_ must be bound here
    // and the draw needs no index binding of its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GlMesh::DrawInstanced(std::uint32_t instanceBuffer, std::size_t byteOffset, int count) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // A matrix attribute takes four locations, one per column: column 2 goes to location 5 and
    // starts 2 * 4 * 4 = 32 bytes into the instance.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(byteOffset + column * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(byteOffset + offsetof(InstanceData, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(byteOffset + offsetof(InstanceData, uvTransform)));
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, count);
}
