#include "window/ui_atlas.h"

#include <memory>
#include <sstream>

#include <glm/vector_relational.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace window {

namespace {

[[noreturn]] void Fail(const char* path, const std::string& problem) {
    throw UiAtlasError(platform::ContentDisplayName(path) + ": " + problem);
}

std::string Read(const char* path) {
    try {
        return platform::ReadContentFile(path);
    } catch (const platform::ContentError& error) {
        throw UiAtlasError(error.what());
    }
}

}  // namespace

UiAtlas UiAtlas::Load() {
    const std::string png = Read(kImagePath);
    const std::string index = Read(kIndexPath);
    return UiAtlas(png, index);
}

UiAtlas::UiAtlas(std::string_view png, std::string_view index) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                              static_cast<int>(png.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        Fail(kImagePath, std::string("not a PNG image (") + stbi_failure_reason() + ")");
    }
    if (width != height) {
        Fail(kImagePath, "the atlas is not square");
    }
    _size = width;
    _pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);

    std::istringstream lines{std::string(index)};
    std::string line;
    int scale = 0;
    int size = 0;
    std::string word;
    if (!std::getline(lines, line) || !(std::istringstream(line) >> word >> size >> scale) ||
        word != "atlas" || scale <= 0) {
        Fail(kIndexPath, "line 1: expected \"atlas <edge> <pixels per display pixel>\"");
    }
    if (size != _size) {
        Fail(kIndexPath, "the atlas is " + std::to_string(size) + " pixels wide here, " +
                             std::to_string(_size) + " in " + kImagePath);
    }
    for (int number = 2; std::getline(lines, line); ++number) {
        std::istringstream fields(line);
        std::string name;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        glm::ivec4 borders(0);
        if (!(fields >> name >> x >> y >> w >> h >> borders.x >> borders.y >> borders.z >>
              borders.w) ||
            x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > _size || y + h > _size ||
            glm::any(glm::lessThan(borders, glm::ivec4(0))) || borders.x + borders.z > w ||
            borders.y + borders.w > h) {
            Fail(kIndexPath, "line " + std::to_string(number) +
                                 ": expected a sprite inside the atlas as \"<name> <x> <y> "
                                 "<width> <height> <left> <bottom> <right> <top> [<track>]\"");
        }
        UiSprite sprite;
        const auto edge = static_cast<float>(_size);
        sprite.uvMin = {static_cast<float>(x) / edge, static_cast<float>(y + h) / edge};
        sprite.uvMax = {static_cast<float>(x + w) / edge, static_cast<float>(y) / edge};
        sprite.size = glm::vec2(w, h) / static_cast<float>(scale);
        sprite.borders = glm::vec4(borders) / static_cast<float>(scale);
        fields >> sprite.track;
        _sprites[name] = std::move(sprite);
    }
    for (const auto& [name, sprite] : _sprites) {
        if (!sprite.track.empty() && !_sprites.contains(sprite.track)) {
            Fail(kIndexPath, name + "'s track " + sprite.track + " is not in the atlas");
        }
    }
}

const UiSprite* UiAtlas::Find(std::string_view name) const {
    const auto found = _sprites.find(name);
    return found != _sprites.end() ? &found->second : nullptr;
}

}  // namespace window
