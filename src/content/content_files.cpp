/*
 * Loads whole content files as text, either through an installed source or from the content folder
 * on disk. Each read checks the path first, so both routes get only relative paths without a ".."
 * part. Failures found here are thrown as ContentError, with the file named by its content path.
 * The installed source is state shared by the whole process.
 */
#include "content/content_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace platform {
namespace {

// The function-local static is built on first use, so a source can be installed even during the
// start-up of other static objects.
ContentSource& InstalledSource() {
    static ContentSource source;
    return source;
}

// The repository's content folder, found from this source file's place in the tree
// (src/content/content_files.cpp).
std::filesystem::path BuiltInContentRoot() {
    return std::filesystem::path(ICEFISHING_DEFAULT_CONTENT_DIR);
}

// Rejects paths that could leave the content root.
void CheckRelativePath(std::string_view relativePath) {
    const std::filesystem::path path(relativePath);
    if (relativePath.empty()) {
        throw ContentError("content file path is empty");
    }
    // An absolute right-hand side would replace the root when ReadContentFile joins the two. Both
    // parts are tested because on Windows "C:x" has a root name but no root directory.
    if (path.has_root_name() || path.has_root_directory()) {
        throw ContentError(std::string(relativePath) +
                           ": expected a path relative to the content folder, not an absolute one");
    }
    // Whole parts are compared: "a..b.json" passes, while "levels/../x.json" is refused even
    // though it would stay inside the folder.
    for (const auto& part : path) {
        if (part == "..") {
            throw ContentError(ContentDisplayName(relativePath) +
                               ": expected a path inside the content folder, without '..'");
        }
    }
}

}  // namespace

std::filesystem::path ContentRoot() {
    const char* configured = std::getenv("ICEFISHING_CONTENT_DIR");
    if (configured != nullptr && *configured != '\0') {
        return configured;
    }
    return BuiltInContentRoot();
}

std::string ContentDisplayName(std::string_view relativePath) {
    return "content/" + std::string(relativePath);
}

void SetContentSource(ContentSource source) {
    InstalledSource() = std::move(source);
}

std::string ReadContentFile(std::string_view relativePath) {
    CheckRelativePath(relativePath);
    if (const ContentSource& source = InstalledSource()) {
        std::optional<std::string> text = source(std::string(relativePath));
        if (!text) {
            throw ContentError(ContentDisplayName(relativePath) + ": no such file in the package");
        }
        return std::move(*text);
    }
    const std::filesystem::path file = ContentRoot() / relativePath;
    std::error_code error;
    // With an error_code this returns false instead of throwing, so a file system error also ends
    // as a ContentError. A directory is refused here too.
    if (!std::filesystem::is_regular_file(file, error)) {
        throw ContentError(ContentDisplayName(relativePath) + ": no such file (looked for " +
                           file.string() + ")");
    }
    std::ifstream stream(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // A failed open sets failbit and not badbit, hence the separate is_open test; without it such
    // a file would read as empty text.
    if (!stream.is_open() || stream.bad()) {
        throw ContentError(ContentDisplayName(relativePath) + ": could not be read from " +
                           file.string());
    }
    return text;
}

}  // namespace platform
