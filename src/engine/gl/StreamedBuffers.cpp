/*
 * Replaces the contents of one vertex and one index buffer on each upload, creating the GL objects
 * and their attribute layout on the first.
 */
#include "engine/gl/StreamedBuffers.h"

#include <epoxy/gl.h>

void StreamedBuffers::Upload(const void* vertices, std::size_t bytes, std::size_t stride,
                             const std::vector<std::uint32_t>& indices,
                             std::initializer_list<Attribute> layout) {
    // Stride and layout are read only here; later uploads must use the same vertex format until
    // Release.
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The vertex array records this binding, and each attribute pointer below records the
        // array buffer bound at that moment, so both buffers are bound first.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        GLuint location = 0;
        for (const Attribute& a : layout) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, a.floats, GL_FLOAT, GL_FALSE,
                                  static_cast<GLsizei>(stride), reinterpret_cast<void*>(a.offset));
            ++location;
        }
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Giving the buffer new storage lets the driver keep the old data for draws still in flight.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
}

// Zeroing the ids makes a second call harmless.
void StreamedBuffers::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    vao_ = vbo_ = ebo_ = 0;
}
