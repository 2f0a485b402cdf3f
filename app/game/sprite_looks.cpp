#include "game/sprite_looks.h"

window::SpriteLooks GameSpriteLooks() {
    using window::SpriteShape;
    return {
        {"joystick_bg", {SpriteShape::Ring, 0.0f, {1.0f, 1.0f, 1.0f, 0.7f}}},
        {"joystick_handle", {SpriteShape::Circle, 0.0f, {1.0f, 1.0f, 1.0f, 0.85f}}},
        {"sublevel_done", {SpriteShape::Circle, 0.0f, {1.0f, 0.78f, 0.15f, 1.0f}}},
        {"sublevel_todo", {SpriteShape::Ring, 0.0f, {1.0f, 1.0f, 1.0f, 0.9f}}},
        {"bubble", {SpriteShape::RoundedRect, 0.2f, {0.09f, 0.32f, 0.62f, 0.94f}}},
        {"gauge_fill",
         {SpriteShape::RoundedRect, 0.5f, {1.0f, 1.0f, 1.0f, 1.0f}, {0.05f, 0.16f, 0.32f, 0.75f}}},
        {"blocker", {SpriteShape::RoundedRect, 0.0f, {0.05f, 0.16f, 0.32f, 1.0f}}},
        {"transition", {SpriteShape::RoundedRect, 0.2f, {0.12f, 0.42f, 0.75f, 1.0f}}},
        // Until the interface atlas holds them: the pause panel's face and buttons, the words'
        // backing (tinted by the words).
        {"panel", {SpriteShape::RoundedRect, 0.08f, {0.09f, 0.32f, 0.62f, 0.96f}}},
        {"button", {SpriteShape::RoundedRect, 0.3f, {0.98f, 0.55f, 0.16f, 1.0f}}},
        {"button_secondary", {SpriteShape::RoundedRect, 0.3f, {0.2f, 0.5f, 0.85f, 1.0f}}},
        {"toast", {SpriteShape::RoundedRect, 0.5f, {1.0f, 1.0f, 1.0f, 1.0f}}},
        {"editor_background", {SpriteShape::RoundedRect, 0.03f, {0.1f, 0.12f, 0.16f, 0.9f}}},
    };
}
