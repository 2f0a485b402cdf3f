// Textures on the GPU by content path: each PNG read once through the content source (so that a
// packaged game's assets serve it), decoded, uploaded with mipmaps and repeating at its edges.
// The empty path is plain white, so that an untextured material samples its tint unchanged.
#pragma once

#include <map>
#include <string>

namespace window {

class GlTextureCache {
  public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of the PNG at `contentPath`, loaded now when it is new. A file that is missing
    // or does not decode is reported once on standard error and drawn white.
    unsigned Get(const std::string& contentPath);

  private:
    unsigned _white = 0;
    std::map<std::string, unsigned, std::less<>> _textures;
};

}  // namespace window
