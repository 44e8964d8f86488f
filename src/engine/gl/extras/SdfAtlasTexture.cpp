/*
 * Uploads a font's distance field as a one-channel texture and returns its GL name, which the
 * caller must delete; the texture is left bound.
 */
#include "engine/gl/extras/SdfAtlasTexture.h"

#include <epoxy/gl.h>

#include "engine/gl/text/SdfFontAtlas.h"

std::uint32_t UploadSdfAtlas(const SdfFontAtlas& font) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are packed bytes: with an alignment of 4, a 30 pixel wide atlas would be read as 32
    // bytes a row and come out slanted. The earlier value is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 font.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // Linear filtering is what makes a distance field scale: the outline is interpolated.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}
