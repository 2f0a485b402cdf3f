// A fresh folder for one test (the engine's TempFolder), removed with everything in it when the
// test ends, and a base folder in memory for tests that write a great deal.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "storage/temp_folder.h"

using TempFolder = platform::TempFolder;

// A base folder in memory (/dev/shm) when the system has one, else the temporary folder: for
// tests that kill processes by the thousand, where waiting for the disk is all the time spent
// and a killed process loses nothing the system has cached either way.
inline std::filesystem::path MemoryBackedTempBase() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm, error) && access(shm.c_str(), W_OK) == 0) {
        return shm;
    }
    return std::filesystem::temp_directory_path();
}
