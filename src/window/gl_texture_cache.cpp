/*
 * Turns content paths into GL texture names. Get answers from the map where it can; a new path
 * goes through Load, which reads and decodes the file, and Upload, which makes the texture.
 * Failures are stored too, as the shared white texture. The constructor, Get and the destructor
 * all call GL, so each needs the context current.
 */
#include "window/gl_texture_cache.h"

#include <iostream>
#include <memory>

#include <GLES3/gl3.h>

#include "content/content_files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace window {

namespace {

unsigned Upload(int width, int height, const unsigned char* rgba) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter set below reads mipmaps; without this chain the texture would be
    // incomplete and sample black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

// The decoded PNG uploaded, or 0 with the reason on standard error.
unsigned Load(const std::string& contentPath) {
    std::string bytes;
    try {
        bytes = platform::ReadContentFile(contentPath);
    } catch (const platform::ContentError& error) {
        std::cerr << "icefishing: texture not drawn: " << error.what() << std::endl;
        return 0;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, matching the GL_RGBA
    // upload. The deleter returns the pixels to stb on every path out.
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        std::cerr << "icefishing: texture not drawn: " << platform::ContentDisplayName(contentPath)
                  << " is not a PNG image (" << stbi_failure_reason() << ")" << std::endl;
        return 0;
    }
    return Upload(width, height, pixels.get());
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const unsigned char white[4] = {255, 255, 255, 255};
    _white = Upload(1, 1, white);
}

GlTextureCache::~GlTextureCache() {
    for (const auto& [path, texture] : _textures) {
        // Failed paths share _white, which is deleted once after the loop.
        if (texture != _white) {
            glDeleteTextures(1, &texture);
        }
    }
    glDeleteTextures(1, &_white);
}

unsigned GlTextureCache::Get(const std::string& contentPath) {
    if (contentPath.empty()) {
        return _white;
    }
    const auto found = _textures.find(contentPath);
    if (found != _textures.end()) {
        return found->second;
    }
    const unsigned texture = Load(contentPath);
    // Storing white for a failed load makes later calls find an entry, so the file is neither read
    // nor reported again.
    return _textures.emplace(contentPath, texture != 0 ? texture : _white).first->second;
}

}  // namespace window
