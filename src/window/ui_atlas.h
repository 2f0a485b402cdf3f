// The interface's sprites: one RGBA atlas (content/assets/ui_atlas.png) and its index
// (ui_atlas.txt: each sprite's rectangle, nine-slice borders and the track a filled image of it
// is drawn over), read through the content source. No GL.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/content_files.h"

namespace window {

// A missing or malformed atlas: content the game cannot start without. The message names the
// file and what is wrong with it.
class UiAtlasError : public platform::ContentError {
  public:
    using platform::ContentError::ContentError;
};

struct UiSprite {
    // Texture corners of the bottom-left and the top-right (the texture's rows run from the top).
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    // Its size as drawn at the reference screen. [Units: display pixels]
    glm::vec2 size{0.0f};
    // Nine-slice borders (left, bottom, right, top) kept unstretched, in display pixels;
    // all zero for a sprite stretched whole.
    glm::vec4 borders{0.0f};
    // The sprite a filled image of this one is drawn over; empty for none.
    std::string track;

    bool NineSlice() const { return borders != glm::vec4(0.0f); }
};

class UiAtlas {
  public:
    static constexpr const char* kImagePath = "assets/ui_atlas.png";
    static constexpr const char* kIndexPath = "assets/ui_atlas.txt";

    // Reads both files through the content source. Throws UiAtlasError.
    static UiAtlas Load();
    // From the files' bytes. Throws UiAtlasError.
    UiAtlas(std::string_view png, std::string_view index);

    int Size() const { return _size; }
    // RGBA, rows from the top.
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // The sprite of that name, or null.
    const UiSprite* Find(std::string_view name) const;

  private:
    int _size = 0;
    std::vector<std::uint8_t> _pixels;
    std::map<std::string, UiSprite, std::less<>> _sprites;
};

}  // namespace window
