// An image widget: a sprite by name, a tint and a fill amount for gauges. The component's enabled
// flag is its drawing: a disabled image is neither drawn nor hit.
#pragma once

#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "widgets/ui_widget.h"

namespace platform {

// How the fill amount cuts the image.
enum class ImageFill {
    None,        // drawn whole; the fill amount is kept but not shown
    Horizontal,  // from the left edge rightwards
    Vertical,    // from the bottom edge upwards
};

class Image : public UiWidget {
  public:
    // ---- Look ----
    // Name of the sprite in the game's content; empty draws a plain rectangle of the colour.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    // Tint, red, green, blue and alpha. [Limit: 0..1 each]
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    // Part of the image drawn by the fill. [Limit: 0..1; other values are clamped]
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    ImageFill Fill() const { return _fill; }
    void SetFill(ImageFill fill) { _fill = fill; }

    // ---- Hits ----
    // Whether presses on it stop here (true by default).
    bool BlocksHits() const { return _blocksHits; }
    void SetBlocksHits(bool blocks) { _blocksHits = blocks; }
    bool IsHitTarget() const override { return _blocksHits; }

  private:
    std::string _sprite;
    glm::vec4 _color{1.0f};
    float _fillAmount = 1.0f;
    ImageFill _fill = ImageFill::None;
    bool _blocksHits = true;
};

}  // namespace platform
