// Writes a played session as a scenario that replays it: a header (seed, content digest, screen,
// and every entry of the save store as `store-exact`, so a replay on a fresh store starts from the
// same save), then every command that changed the game outside its input, every input event the
// engine took in the frame it took it, each frame's length, and at the end the state as
// `expect-dump`. Every line is flushed as it is written, so a session that crashes keeps what was
// played.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "input/input.h"

class Simulator;

class SessionRecorder {
  public:
    // How a frame came about: a plain frame, or the first frame of `start` or `restart`.
    enum class FrameKind { Frame, Start, Restart };

    explicit SessionRecorder(std::ostream& out) : _out(out) {}

    // Writes the header for `simulator` (not started yet).
    void Begin(Simulator& simulator);
    // Writes one command line as it is.
    void Command(std::string_view line);
    // Before a frame: the display size and, when the game holds the joystick as a tool does, its
    // axes, each written when it changed.
    void FrameBegins(glm::ivec2 screen, std::optional<glm::vec2> heldJoystick);
    // An input event the engine applied in the running frame.
    void InputTaken(const platform::InputEvent& event);
    // After a frame: its input events, then the command that ran it.
    void FrameEnded(FrameKind kind, float seconds);
    // Writes the state `simulator` ended in.
    void End(Simulator& simulator);

  private:
    void Line(const std::string& line);

    std::ostream& _out;
    std::vector<std::string> _frameInput;
    glm::ivec2 _screen{0};
    glm::vec2 _joystick{0.0f};
};

// The scenario line of an input event: "finger down ID X Y", "text \"...\"", "backspace".
std::string InputEventLine(const platform::InputEvent& event);
