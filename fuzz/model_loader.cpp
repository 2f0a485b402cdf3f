// Model files (.glb): any bytes are read as a model or refused with one ContentError, never a
// fault.
#include <cstdint>
#include <string_view>

#include "content/content_files.h"
#include "model/model_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        platform::LoadModel(std::string_view(reinterpret_cast<const char*>(data), size),
                            "content/assets/fuzz.glb", "assets");
    } catch (const platform::ContentError&) {
    }
    return 0;
}
