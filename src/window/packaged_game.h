// Where a packaged game (the Android app) finds its content, fonts and save folder: on Android
// the content and fonts are the package's assets, read through SDL's file streams, and saves go
// to the app's own storage folder. On desktops nothing changes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace window {

// ---- Files through SDL ----

// The whole file at `path` read through SDL's file streams: a package asset on Android (a path
// relative to the assets), a plain file elsewhere. Nothing when it cannot be opened or read.
std::optional<std::string> ReadFileThroughSdl(const std::string& path);

// ---- Packaged platforms ----

// On Android, content is read from the assets' "content/" folder from now on; elsewhere this
// does nothing (content stays under the content root).
void UsePackagedContent();

// On Android, the app's own storage folder for saves; elsewhere nothing (the usual data folder).
std::optional<std::filesystem::path> PackagedDataFolder();

}  // namespace window
