/*
 * Reads files through SDL and, on Android only, points content loading and the save folder at the
 * app's own places.
 */
#include "window/packaged_game.h"

#include <SDL.h>

#include "content/content_files.h"

namespace window {

std::optional<std::string> ReadFileThroughSdl(const std::string& path) {
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    std::size_t read = 0;
    // A read of 0 bytes ends the loop, so the file's size need not be known beforehand.
    while ((read = SDL_RWread(stream, buffer, 1, sizeof buffer)) > 0) {
        text.append(buffer, read);
    }
    SDL_RWclose(stream);
    return text;
}

void UsePackagedContent() {
#if defined(__ANDROID__)
    platform::SetContentSource([](const std::string& relativePath) {
        return ReadFileThroughSdl("content/" + relativePath);
    });
#endif
}

std::optional<std::filesystem::path> PackagedDataFolder() {
#if defined(__ANDROID__)
    if (char* folder = SDL_GetPrefPath("", "icefishing")) {
        std::filesystem::path path(folder);
        // SDL allocated the string; `path` has its own copy by now.
        SDL_free(folder);
        return path;
    }
#endif
    return std::nullopt;
}

}  // namespace window
