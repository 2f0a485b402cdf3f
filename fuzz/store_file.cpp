// Opening a save file of arbitrary bytes, as the engine does: the first four bytes (little end
// first) say how many of the rest go to the main file, the others go to its write-ahead log. The
// engine must start, and keep the progress it writes whatever the file holds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/engine.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("icefishing-fuzz-" + std::to_string(getpid()));
        fs::create_directories(made);
        return made;
    }();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "save.db";
    constexpr std::size_t kSplitBytes = 4;
    if (size >= kSplitBytes) {
        const std::string_view rest(reinterpret_cast<const char*>(data) + kSplitBytes,
                                    size - kSplitBytes);
        const std::size_t split =
            data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::size_t>(data[3]) << 24;
        const std::size_t mainSize = std::min(split, rest.size());
        Write(file, rest.substr(0, mainSize));
        if (mainSize < rest.size()) {
            Write(fs::path(file) += "-wal", rest.substr(mainSize));
        }
    }
    platform::EngineOptions options;
    options.saveFile = file;
    platform::Engine engine(options);
    platform::KeyValueStore& store = engine.Store();
    const int level = store.GetInt("CURRENT_LEVEL", 0);
    store.GetString("fishSpeed", "");
    store.SetInt("CURRENT_LEVEL", level + 1);
    if (store.GetInt("CURRENT_LEVEL", 0) != level + 1) {
        std::abort();
    }
    return 0;
}
