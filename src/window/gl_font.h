// A face of the interface's font on the GPU: its baked bitmap as a mipmapped single-channel
// texture beside the face's metrics.
#pragma once

#include "window/ui_font_face.h"

namespace window {

class GlFont {
  public:
    // Reads, bakes and uploads `file`. Throws FontError.
    explicit GlFont(const FontFile& file);
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    const UiFontFace& Face() const { return _face; }
    unsigned Texture() const { return _texture; }

  private:
    UiFontFace _face;
    unsigned _texture = 0;
};

}  // namespace window
