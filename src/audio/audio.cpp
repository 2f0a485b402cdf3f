/*
 * Turns the game's sound calls into requests for the current backend and drops those whose group
 * is switched off. _loops remembers the loops asked for even while their group is silent, which
 * lets SwitchLoops start them again later. The switches live in the engine's store and are read
 * afresh on each call, while the volumes are held here.
 */
#include "audio/audio.h"

#include <algorithm>

#include "audio/sound_switches.h"
#include "engine/engine.h"

namespace platform {

Audio::Audio(Engine& engine) : _engine(engine) {}

Audio::~Audio() {
    for (const auto& [name, group] : _loops) {
        if (GroupOn(group)) {
            Send(SoundAction::StopLoop, name, group);
        }
    }
}

void Audio::Play(std::string_view sound) {
    if (GroupOn(SoundGroup::Effects)) {
        Send(SoundAction::Play, sound, SoundGroup::Effects);
    }
}

void Audio::StartLoop(std::string_view sound, SoundGroup group) {
    if (IsLooping(sound)) {
        return;
    }
    // Recorded before the switch is checked, so a loop asked for while its group is off starts
    // once the group is switched on.
    _loops.emplace(sound, group);
    if (GroupOn(group)) {
        Send(SoundAction::StartLoop, sound, group);
    }
}

void Audio::StopLoop(std::string_view sound) {
    const auto loop = _loops.find(sound);
    if (loop == _loops.end()) {
        return;
    }
    // Copied out first, because erase invalidates the iterator.
    const SoundGroup group = loop->second;
    _loops.erase(loop);
    if (GroupOn(group)) {
        Send(SoundAction::StopLoop, sound, group);
    }
}

bool Audio::IsLooping(std::string_view sound) const {
    return _loops.find(sound) != _loops.end();
}

float Audio::Volume(SoundGroup group) const {
    return _volumes[static_cast<int>(group)];
}

void Audio::SetVolume(SoundGroup group, float volume) {
    // The volume is kept even when the group is off and nothing is sent; later requests still
    // carry it, since Send reads it from here. 1.5 is stored as 1.
    _volumes[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
    if (GroupOn(group)) {
        Send(SoundAction::SetVolume, "", group);
    }
}

bool Audio::SoundOn() const {
    return SwitchOn(_engine.Store(), SoundSwitch::Sound);
}

void Audio::SetSoundOn(bool on) {
    // Acting only on a change keeps running loops from being started a second time on the backend.
    if (on != SoundOn()) {
        SetSwitch(_engine.Store(), SoundSwitch::Sound, on);
        SwitchLoops(SoundGroup::Effects, on);
    }
}

bool Audio::MusicOn() const {
    return SwitchOn(_engine.Store(), SoundSwitch::Music);
}

void Audio::SetMusicOn(bool on) {
    if (on != MusicOn()) {
        SetSwitch(_engine.Store(), SoundSwitch::Music, on);
        SwitchLoops(SoundGroup::Music, on);
    }
}

void Audio::UseBackend(std::shared_ptr<SoundBackend> backend) {
    // The old backend must get its stops before _backend changes. The loops stay in _loops, from
    // which the new backend is started below.
    for (const auto& [name, group] : _loops) {
        if (GroupOn(group)) {
            Send(SoundAction::StopLoop, name, group);
        }
    }
    _backend = backend ? std::move(backend) : _headless;
    // The volume goes out before the loops, so the new backend knows the level when they start.
    for (SoundGroup group : {SoundGroup::Effects, SoundGroup::Music}) {
        if (GroupOn(group)) {
            Send(SoundAction::SetVolume, "", group);
            SwitchLoops(group, true);
        }
    }
}

bool Audio::GroupOn(SoundGroup group) const {
    return group == SoundGroup::Music ? MusicOn() : SoundOn();
}

void Audio::Send(SoundAction action, std::string_view name, SoundGroup group) {
    _backend->Handle({_engine.Clock().Time(), action, std::string(name), group, Volume(group)});
}

void Audio::SwitchLoops(SoundGroup group, bool on) {
    for (const auto& [name, loopGroup] : _loops) {
        if (loopGroup == group) {
            Send(on ? SoundAction::StartLoop : SoundAction::StopLoop, name, group);
        }
    }
}

}  // namespace platform
