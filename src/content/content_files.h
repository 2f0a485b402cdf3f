// Reads the game's authored content (tuning record, levels) by a path relative to the content
// root: the folder named by the environment variable ICEFISHING_CONTENT_DIR when it is set and
// not empty, else the repository's content/ folder as it was when the game was built.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace platform {

// Missing, unreadable or malformed content. The message names the file and, where it applies,
// the field and what was expected.
class ContentError : public EngineError {
  public:
    using EngineError::EngineError;
};

// ---- Content root ----

// The folder every content path is relative to.
std::filesystem::path ContentRoot();

// ---- Where content comes from ----

// Gives the whole text of the content file at a checked relative path, or nothing when the file
// is not there. Platforms that package the game (Android's assets) install one; without one,
// files are read from ContentRoot().
using ContentSource = std::function<std::optional<std::string>(const std::string& relativePath)>;

// Installs `source` for every later read; an empty source reads from ContentRoot() again.
void SetContentSource(ContentSource source);

// ---- Reading ----

// The whole text of the content file at `relativePath` (e.g. "levels.json"). Throws ContentError
// for an empty or absolute path, a path with a ".." part, a missing file or a read failure.
std::string ReadContentFile(std::string_view relativePath);

// How messages name a content file: "content/<relativePath>".
std::string ContentDisplayName(std::string_view relativePath);

}  // namespace platform
