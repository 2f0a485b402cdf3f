/*
 * Keeps skinning matrices in a float texture whose storage grows with the largest upload and is
 * otherwise reused.
 */
#include "window/gl_pose_texture.h"

#include <algorithm>

#include <GLES3/gl3.h>

namespace window {

GlPoseTexture::GlPoseTexture() {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Matrix values must not be blended, and the default mipmapped filter would leave this
    // single-level texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlPoseTexture::~GlPoseTexture() {
    glDeleteTextures(1, &_texture);
}

void GlPoseTexture::Upload(const std::vector<float>& matrices, unsigned unit) {
    constexpr std::size_t kRowFloats = kPoseTextureWidth * 4;
    // Rounds up to whole rows of 4096 floats: 300 matrices are 4800 floats, so 2 rows. No matrices
    // still give 1.
    const int rows = std::max(1, static_cast<int>((matrices.size() + kRowFloats - 1) / kRowFloats));
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _texture);
    if (rows > _rows) {
        _rows = rows;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPoseTextureWidth, _rows, 0, GL_RGBA, GL_FLOAT,
                     nullptr);
    }
    if (!matrices.empty()) {
        _padded.assign(matrices.begin(), matrices.end());
        // The upload reads whole rows, so the last one is filled with zeros.
        _padded.resize(static_cast<std::size_t>(rows) * kRowFloats, 0.0f);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPoseTextureWidth, rows, GL_RGBA, GL_FLOAT,
                        _padded.data());
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace window
