// Content file world.json: the models and textures of the world, each file it names read and
// checked. Any bytes are read or refused with one ContentError, never a fault.
#include <cstdint>
#include <string_view>

#include "content/content_files.h"
#include "scene/world_content_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const MissingFields missing : {MissingFields::AreErrors, MissingFields::KeepDefaults}) {
        try {
            ReadWorldContent(text, "content/fuzz.json", missing);
        } catch (const platform::ContentError&) {
        }
    }
    return 0;
}
