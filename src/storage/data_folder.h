// Where the game keeps its saved data: the data folder and the store file inside it. The rule is
// a pure function of its inputs; one thin wrapper reads them from the environment.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

inline constexpr std::string_view kSaveFileName = "save.db";

// The inputs, most specific first. Empty texts count as not set.
struct DataFolderSources {
    std::optional<std::filesystem::path> override;  // a setting or command-line flag
    std::string_view xdgDataHome;                   // $XDG_DATA_HOME
    std::string_view home;                          // $HOME
};

// The override when given, else "<XDG_DATA_HOME>/icefishing", else
// "<HOME>/.local/share/icefishing". Relative XDG_DATA_HOME and HOME values are ignored, as the
// XDG rules ask. Nothing when no folder can be had: the caller then keeps data in memory.
std::optional<std::filesystem::path> ResolveDataFolder(const DataFolderSources& sources);

// ResolveDataFolder with XDG_DATA_HOME and HOME read from the environment.
std::optional<std::filesystem::path> GameDataFolder(
    const std::optional<std::filesystem::path>& override = std::nullopt);

// "<folder>/save.db".
std::filesystem::path SaveFilePath(const std::filesystem::path& dataFolder);

}  // namespace platform
