// The skinning matrices of a frame's posed instances in one float texture: matrix i is the four
// texels from 4 i on, rows of kPoseTextureWidth texels, read in the vertex shader with texelFetch.
#pragma once

#include <vector>

namespace window {

// Texels per row: a multiple of four, so that no matrix straddles two rows.
inline constexpr int kPoseTextureWidth = 1024;

class GlPoseTexture {
  public:
    GlPoseTexture();
    ~GlPoseTexture();
    GlPoseTexture(const GlPoseTexture&) = delete;
    GlPoseTexture& operator=(const GlPoseTexture&) = delete;

    // Uploads `matrices` (16 floats each, column by column) and binds the texture to `unit`.
    void Upload(const std::vector<float>& matrices, unsigned unit);

  private:
    unsigned _texture = 0;
    int _rows = 0;  // rows allocated so far
    std::vector<float> _padded;
};

}  // namespace window
