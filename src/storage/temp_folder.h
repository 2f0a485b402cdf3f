// A fresh folder under the system's temporary folder (or another base folder), removed with
// everything in it when the object goes: the save folder of a scripted run, a test's files.
#pragma once

#include <filesystem>

namespace platform {

class TempFolder {
  public:
    // Makes "<base>/icefishing-XXXXXX". Throws std::system_error when it cannot.
    explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path());
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

}  // namespace platform
