/*
 * Tries the sources for the data folder in order and stops at the first usable one.
 * ResolveDataFolder works only from the values passed in, and GameDataFolder supplies the
 * environment's. The result is a computed path: nothing here checks that the folder exists or
 * creates it.
 */
#include "storage/data_folder.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr std::string_view kGameFolderName = "icefishing";

// The environment value as an absolute folder, or nothing.
std::optional<std::filesystem::path> AbsoluteFolder(std::string_view value) {
    std::filesystem::path folder(value);
    if (value.empty() || !folder.is_absolute()) {
        return std::nullopt;
    }
    return folder;
}

// An unset variable becomes empty text, because a string_view must not be built from a null
// pointer.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataFolder(const DataFolderSources& sources) {
    // An override is used exactly as given, even when relative, and without the game's folder name
    // added.
    if (sources.override && !sources.override->empty()) {
        return sources.override;
    }
    if (const auto dataHome = AbsoluteFolder(sources.xdgDataHome)) {
        return *dataHome / kGameFolderName;
    }
    if (const auto home = AbsoluteFolder(sources.home)) {
        return *home / ".local" / "share" / kGameFolderName;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> GameDataFolder(
    const std::optional<std::filesystem::path>& override) {
    return ResolveDataFolder({override, Environment("XDG_DATA_HOME"), Environment("HOME")});
}

std::filesystem::path SaveFilePath(const std::filesystem::path& dataFolder) {
    return dataFolder / kSaveFileName;
}

}  // namespace platform
