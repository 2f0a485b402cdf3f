/*
 * Plays sound requests through SDL_mixer, with decoded chunks cached by name and running loops
 * remembered by name with their channel and group. Handle turns a request into a start, a stop or
 * a volume change, and Start fetches the chunk through Chunk. When no device opens, the
 * constructor records the reason in `_problem` and requests are ignored. A callback counts the
 * frames mixed.
 */
#include "window/sdl_sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>
#include <vector>

#include "content/content_files.h"
#include "window/audio_drivers.h"

namespace window {

namespace {

// Mixer channels: enough for the loops and the effects that overlap (footsteps, fireworks).
constexpr int kMixerChannels = 24;
// Frames per device buffer: about 23 ms at 44,100 Hz.
constexpr int kBufferFrames = 1024;

// Leaves SDL's PulseAudio driver out when no PulseAudio server can be reached, unless
// SDL_AUDIODRIVER names the drivers to try.
void SkipUnreachablePulse() {
    if (SDL_getenv("SDL_AUDIODRIVER") != nullptr) {
        return;
    }
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        drivers.emplace_back(SDL_GetAudioDriver(i));
    }
    if (const auto hint = AudioDriverHint(drivers, CurrentPulseEnvironment())) {
        // Must be set before the audio subsystem starts, which is when SDL picks its driver.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, hint->c_str());
    }
}

int MixerVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: 0.7 * 128 = 89.6 gives 90, not 89.
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlSound::SdlSound() {
    SkipUnreachablePulse();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _problem = std::string("the audio system did not start: ") + SDL_GetError();
        return;
    }
    // A driver that lists no device (ALSA without a sound card) is not asked to open one: it
    // would only complain on standard error.
    if (SDL_GetNumAudioDevices(0) <= 0) {
        _problem = "no audio device";
    } else if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr,
                                   0) != 0) {
        _problem = std::string("the audio device did not open: ") + Mix_GetError();
    } else {
        _open = true;
        Mix_AllocateChannels(kMixerChannels);
        Mix_SetPostMix(&SdlSound::CountMixed, this);
        // Leaves the subsystem running for the destructor to close; the two failed branches fall
        // through and shut it down here.
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlSound::~SdlSound() {
    if (!_open) {
        return;
    }
    // Playback stops and the callback, which holds a pointer to this object, is detached before
    // the chunks are freed and the device closes.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (const auto& [name, chunk] : _chunks) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_mixer calls this with each mixed buffer, whose length is in bytes; dividing by the bytes of
// one sample per channel gives frames.
void SdlSound::CountMixed(void* self, std::uint8_t* /*stream*/, int length) {
    static_cast<SdlSound*>(self)->_mixedFrames +=
        length / static_cast<int>(kChannels * sizeof(std::int16_t));
}

void SdlSound::Handle(const platform::SoundRequest& request) {
    if (!_open) {
        return;
    }
    switch (request.action) {
        case platform::SoundAction::Play:
            // The mixer counts repeats: 0 plays once, -1 repeats until halted.
            Start(request, 0);
            break;
        case platform::SoundAction::StartLoop:
            Start(request, -1);
            break;
        case platform::SoundAction::StopLoop:
            if (const auto loop = _loops.find(request.name); loop != _loops.end()) {
                Mix_HaltChannel(loop->second.channel);
                _loops.erase(loop);
            }
            break;
        case platform::SoundAction::SetVolume:
            // Only running loops change; an effect already playing keeps the volume it started
            // with.
            for (const auto& [name, loop] : _loops) {
                if (loop.group == request.group) {
                    Mix_Volume(loop.channel, MixerVolume(request.volume));
                }
            }
            break;
    }
}

void SdlSound::Start(const platform::SoundRequest& request, int loops) {
    Mix_Chunk* chunk = Chunk(request.name);
    // A loop already running under this name is not started again, as a second one would overwrite
    // its channel and leave the first impossible to stop.
    if (chunk == nullptr || (loops != 0 && _loops.count(request.name) != 0)) {
        return;
    }
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        return;  // every channel busy: the effect is dropped
    }
    Mix_Volume(channel, MixerVolume(request.volume));
    if (loops != 0) {
        _loops[request.name] = {channel, request.group};
    }
}

Mix_Chunk* SdlSound::Chunk(const std::string& name) {
    if (const auto found = _chunks.find(name); found != _chunks.end()) {
        return found->second;
    }
    // The null entry marks the name as tried: if loading throws, later requests find it and are
    // dropped without reading the file again.
    _chunks[name] = nullptr;
    const std::string path = "sounds/" + name + ".wav";
    const std::string bytes = platform::ReadContentFile(path);
    // The stream only borrows `bytes`, which outlive the decoding; the final 1 has the mixer close
    // the stream.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        throw platform::ContentError(platform::ContentDisplayName(path) +
                                     ": not a sound SDL_mixer can decode (" + Mix_GetError() + ")");
    }
    _chunks[name] = chunk;
    return chunk;
}

}  // namespace window
