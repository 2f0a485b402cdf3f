/*
 * Creates a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "storage/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace platform {

TempFolder::TempFolder(const std::filesystem::path& base) {
    std::string pattern = (base / "icefishing-XXXXXX").string();
    // mkdtemp overwrites the X characters in pattern itself, which then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    _path = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace platform
