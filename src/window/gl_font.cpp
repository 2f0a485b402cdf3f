/*
 * Bakes a font face and copies its bitmap into a texture that lives as long as the object, so a GL
 * context must be current at construction and destruction.
 */
#include "window/gl_font.h"

#include <GLES3/gl3.h>

namespace window {

GlFont::GlFont(const FontFile& file) : _face(file) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are one byte per texel without padding; the default alignment of 4 would misread widths
    // not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, UiFontFace::kBitmapSize, UiFontFace::kBitmapSize, 0,
                 GL_RED, GL_UNSIGNED_BYTE, _face.Bitmap().data());
    // Mipmapped, so that small text stays smooth and whole rather than sparkling.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlFont::~GlFont() {
    glDeleteTextures(1, &_texture);
}

}  // namespace window
