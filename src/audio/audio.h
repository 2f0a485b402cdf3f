// The engine's sound facade, a service (Engine::Service<Audio>()): the game asks for sounds by
// asset name, one-shot effects and loops (wind, music) in two channel groups with a volume each.
// The sound switch silences the effects group, the music switch the music group; what a switch
// silences never reaches the backend, and loops of a group switched back on start again.
// Without a backend of its own it uses the headless one, which records every request.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_request.h"

namespace platform {

class Engine;

class Audio {
  public:
    explicit Audio(Engine& engine);
    // Stops the loops it started, so that a backend that outlives the engine goes quiet.
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // ---- Sounds ----
    // Plays the effect `sound` once.
    void Play(std::string_view sound);
    // Loops `sound` in `group` until StopLoop; a loop already running goes on undisturbed.
    void StartLoop(std::string_view sound, SoundGroup group);
    void StopLoop(std::string_view sound);
    bool IsLooping(std::string_view sound) const;

    // ---- Volumes ---- [Limit: 0 to 1; values outside are clamped]
    float Volume(SoundGroup group) const;
    void SetVolume(SoundGroup group, float volume);

    // ---- The switches (audio/sound_switches.h), read from and written to the store ----
    bool SoundOn() const;
    void SetSoundOn(bool on);
    bool MusicOn() const;
    void SetMusicOn(bool on);

    // ---- Backend ----
    // Plays through `backend` from now on; empty: the headless backend again. Loops running are
    // moved over.
    void UseBackend(std::shared_ptr<SoundBackend> backend);
    // What the headless backend was asked, in order.
    const std::vector<SoundRequest>& HeadlessRecord() const { return _headless->Requests(); }

  private:
    bool GroupOn(SoundGroup group) const;
    void Send(SoundAction action, std::string_view name, SoundGroup group);
    // Starts (on) or stops (off) the running loops of `group` on the backend.
    void SwitchLoops(SoundGroup group, bool on);

    Engine& _engine;
    std::shared_ptr<RecordingSoundBackend> _headless = std::make_shared<RecordingSoundBackend>();
    std::shared_ptr<SoundBackend> _backend = _headless;
    std::map<std::string, SoundGroup, std::less<>> _loops;  // asked for and not stopped
    float _volumes[2] = {1.0f, 1.0f};                       // by SoundGroup
};

}  // namespace platform
