// The sound backend of the window: SDL's audio subsystem and SDL2_mixer, 16-bit stereo at
// 44,100 Hz. Sounds are read through the content source (content/sounds/<name>.wav, so a packaged
// game serves them from its package) and decoded from memory on first use. Without an audio
// device the backend stays silent and says why once.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "audio/sound_request.h"

struct Mix_Chunk;

namespace window {

class SdlSound final : public platform::SoundBackend {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // Starts the audio subsystem and opens the default device when the driver lists one.
    SdlSound();
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Plays, loops, stops and sets volumes as asked. A sound whose file is missing or cannot be
    // decoded throws platform::ContentError the first time and is skipped afterwards.
    void Handle(const platform::SoundRequest& request) override;

    // Whether a device is open; when not, why ("no audio device", what SDL answered).
    bool IsOpen() const { return _open; }
    const std::string& Problem() const { return _problem; }
    // Sample frames the mixer has handed to the device since it opened.
    std::int64_t MixedFrames() const { return _mixedFrames.load(); }

  private:
    struct Loop {
        int channel = -1;
        platform::SoundGroup group = platform::SoundGroup::Effects;
    };

    static void CountMixed(void* self, std::uint8_t* stream, int length);
    Mix_Chunk* Chunk(const std::string& name);
    void Start(const platform::SoundRequest& request, int loops);

    bool _open = false;
    std::string _problem;
    std::atomic<std::int64_t> _mixedFrames{0};
    std::map<std::string, Mix_Chunk*> _chunks;  // nullptr: missing or undecodable
    std::map<std::string, Loop> _loops;
};

}  // namespace window
