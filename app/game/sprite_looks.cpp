#include "game/sprite_looks.h"

window::SpriteLooks GameSpriteLooks() {
    using window::SpriteShape;
    return {
        {"blocker", {SpriteShape::RoundedRect, 0.0f, {0.05f, 0.16f, 0.32f, 1.0f}}},
        {"transition", {SpriteShape::RoundedRect, 0.2f, {0.12f, 0.42f, 0.75f, 1.0f}}},
        {"editor_background", {SpriteShape::RoundedRect, 0.03f, {0.1f, 0.12f, 0.16f, 0.9f}}},
    };
}
