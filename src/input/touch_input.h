// The touch facade: every finger on the screen, with global finger-down, finger-update, finger-up
// and tap events. Input (input.h) feeds it from the queued pointer events in frame phase 2.
//
// Event order for one finger: OnFingerDown when it touches; one OnFingerUpdate in every frame in
// which it touches, the frame it went down and the frame it lifts included; then OnFingerUp and,
// when the touch was short and still, OnFingerTap. Down, up and tap are raised in the order of the
// queued events; a lifting finger's last update just before its up; the updates of fingers still
// touching after the frame's last queued event, in the order the fingers went down.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "core/event.h"

namespace platform {

class EngineCore;

// One finger on the screen. Positions in pixels, origin at the bottom left, y up.
struct Finger {
    int index = 0;                        // the backend's finger id (a mouse uses its own)
    glm::vec2 screenPosition{0.0f};       // where it is now
    glm::vec2 startScreenPosition{0.0f};  // where it went down
    glm::vec2 lastScreenPosition{0.0f};   // where it was at the previous update (start at first)
    float age = 0.0f;                     // since it went down [Units: seconds, unscaled time]
};

struct TouchSettings {
    // Longest touch that still counts as a tap. [Units: seconds of unscaled time] [Limit: >= 0]
    float tapThreshold = 0.25f;
    // Farthest a finger may stray from where it went down and still tap. [Units: pixels]
    // [Limit: >= 0]
    float tapMovementThreshold = 25.0f;
};

class TouchInput {
  public:
    explicit TouchInput(EngineCore& engineCore) : _engineCore(engineCore) {}
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    // ---- Events ----
    // A handler's error is logged and, as for any event, ends that one raise; the rest of the
    // frame's input goes on.
    Event<const Finger&> OnFingerDown;
    Event<const Finger&> OnFingerUpdate;
    Event<const Finger&> OnFingerUp;
    Event<const Finger&> OnFingerTap;

    // ---- State ----
    TouchSettings& Settings() { return _settings; }
    // The fingers touching now, in the order they went down.
    std::vector<Finger> Fingers() const;

  private:
    friend class Input;

    struct Track {
        Finger finger;
        double downTime = 0.0;  // unscaled time it went down [Units: seconds]
        float farthest = 0.0f;  // greatest distance from the start so far [Units: pixels]
    };

    // Called by Input while it applies the queue; `now` is the unscaled time.
    void Down(int index, glm::vec2 position, double now);
    void Move(int index, glm::vec2 position);
    void Up(int index, glm::vec2 position, double now);
    // Raises this frame's updates of the fingers still touching.
    void EndFrame(double now);

    Track* Find(int index);
    void RaiseUpdate(Track& track, double now);
    void Raise(const Event<const Finger&>& event, const Finger& finger, const char* where);

    EngineCore& _engineCore;
    TouchSettings _settings;
    std::vector<Track> _tracks;  // in the order the fingers went down
};

}  // namespace platform
