/*
 * Keeps one track per touching finger and turns Input's calls into finger events. Down adds a
 * track, Move only records the position, and Up removes the track and raises the closing events.
 * EndFrame then raises one update for each finger still down, so several moves in a frame give a
 * single update.
 */
#include "input/touch_input.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/engine_core.h"

namespace platform {

std::vector<Finger> TouchInput::Fingers() const {
    std::vector<Finger> fingers;
    fingers.reserve(_tracks.size());
    for (const Track& track : _tracks) {
        fingers.push_back(track.finger);
    }
    return fingers;
}

void TouchInput::Down(int index, glm::vec2 position, double now) {
    Track track;
    track.finger.index = index;
    track.finger.screenPosition = position;
    track.finger.startScreenPosition = position;
    track.finger.lastScreenPosition = position;
    track.downTime = now;
    _tracks.push_back(track);
    // The track is already stored, so a handler that calls Fingers() finds the new finger in it.
    Raise(OnFingerDown, track.finger, "input: finger down");
}

void TouchInput::Move(int index, glm::vec2 position) {
    if (Track* track = Find(index)) {
        track->finger.screenPosition = position;
        // The maximum is kept, so a finger that strays 30 pixels and comes back is no tap under
        // the default limit of 25.
        track->farthest =
            std::max(track->farthest, glm::distance(position, track->finger.startScreenPosition));
    }
}

void TouchInput::Up(int index, glm::vec2 position, double now) {
    const auto found = std::find_if(_tracks.begin(), _tracks.end(), [&](const Track& track) {
        return track.finger.index == index;
    });
    if (found == _tracks.end()) {
        return;
    }
    // The lifting position counts towards the farthest distance too.
    Move(index, position);
    Track track = *found;
    // The copy outlives the erased track, and up handlers no longer see this finger in Fingers().
    _tracks.erase(found);
    // Also sets the final age, which the tap test below reads.
    RaiseUpdate(track, now);
    Raise(OnFingerUp, track.finger, "input: finger up");
    if (track.finger.age <= _settings.tapThreshold &&
        track.farthest <= _settings.tapMovementThreshold) {
        Raise(OnFingerTap, track.finger, "input: finger tap");
    }
}

void TouchInput::EndFrame(double now) {
    // Handlers cannot change the list: input they queue waits for the next frame.
    for (Track& track : _tracks) {
        RaiseUpdate(track, now);
        // Moved on only after the update, so handlers can take the difference of the two positions
        // as this frame's movement.
        track.finger.lastScreenPosition = track.finger.screenPosition;
    }
}

TouchInput::Track* TouchInput::Find(int index) {
    const auto found = std::find_if(_tracks.begin(), _tracks.end(), [&](const Track& track) {
        return track.finger.index == index;
    });
    return found == _tracks.end() ? nullptr : &*found;
}

void TouchInput::RaiseUpdate(Track& track, double now) {
    track.finger.age = static_cast<float>(now - track.downTime);
    Raise(OnFingerUpdate, track.finger, "input: finger update");
}

void TouchInput::Raise(const Event<const Finger&>& event, const Finger& finger, const char* where) {
    // The handlers see a copy, so nothing they do can move the finger under them.
    const Finger copy = finger;
    _engineCore.Guard(where, [&] { event.Raise(copy); });
}

}  // namespace platform
