#include "engine/gl/FrameCopy.h"

#include <epoxy/gl.h>

namespace {
// A triangle that covers the screen, made from the vertex number alone. Drawing it costs the
// software rasteriser no more than a blit, but a blit made llvmpipe compile its own blit shader
// on every start (60-120 ms), where these programs' compiled forms come from Mesa's cache.
const char* const kVertex = R"(
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
// Each pixel takes the same pixel of the picture.
const char* const kExactFragment = R"(
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texelFetch(uFrame, ivec2(gl_FragCoord.xy), 0);
}
)";
// Each pixel's centre maps to its place in the smaller picture, filtered between four pixels.
const char* const kScaledFragment = R"(
uniform sampler2D uFrame;
uniform vec2 uInverseSize;
out vec4 fragColor;
void main() {
    fragColor = texture(uFrame, gl_FragCoord.xy * uInverseSize);
}
)";
}  // namespace

bool FrameCopy::Ready(bool exact) {
    GlShader& program = exact ? exact_ : scaled_;
    if (program.ok()) return true;
    if (!program.Build(exact ? "copy to window" : "scale to window", kVertex,
                       exact ? kExactFragment : kScaledFragment))
        return false;
    program.Use();
    program.Set("uFrame", 0);
    if (!exact) scaledInverseSize_ = program.Locate("uInverseSize");
    return true;
}

void FrameCopy::BuildPrograms(bool withExact) {
    if (withExact) Ready(true);
    Ready(false);
}

bool FrameCopy::Draw(std::uint32_t texture, int width, int height, int toWidth, int toHeight) {
    const bool exact = width == toWidth && height == toHeight;
    GlShader& program = exact ? exact_ : scaled_;
    if (!Ready(exact)) return false;
    if (!vertexArray_) glGenVertexArrays(1, &vertexArray_);
    const GLenum switches[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST};
    GLboolean was[4];
    for (int i = 0; i < 4; ++i) {
        was[i] = glIsEnabled(switches[i]);
        glDisable(switches[i]);
    }
    GLint unit = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glViewport(0, 0, toWidth, toHeight);
    program.Use();
    if (!exact)
        program.Set(scaledInverseSize_, Vector2(1.0f / static_cast<float>(toWidth),
                                                1.0f / static_cast<float>(toHeight)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(static_cast<GLenum>(unit));
    for (int i = 0; i < 4; ++i)
        if (was[i]) glEnable(switches[i]);
    return true;
}

void FrameCopy::Release() {
    exact_.Release();
    scaled_.Release();
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    vertexArray_ = 0;
}
