/*
 * Writes what happens in a Simulator as scenario lines. Begin comes first, then each frame goes
 * through FrameBegins, InputTaken for its events and FrameEnded, and End closes the recording.
 * Input lines wait in _frameInput until their frame is over, while other lines go out at once.
 * _screen and _joystick hold the values last written, so only changes are written.
 */
#include "session_recorder.h"

#include "content/invariant_number.h"
#include "content_digest.h"
#include "dump_difference.h"
#include "sim_text.h"
#include "simulator.h"
#include "state_dump.h"

namespace {

std::string Number(float value) {
    return platform::FormatFloat(value);
}

std::string StoreLine(const std::string& key, const platform::StoredValue& value) {
    const std::string quotedKey = QuoteWord(key);
    if (const int* number = std::get_if<int>(&value)) {
        return "store-exact int " + quotedKey + " " + platform::FormatInt(*number);
    }
    if (const float* number = std::get_if<float>(&value)) {
        return "store-exact float " + quotedKey + " " + Number(*number);
    }
    // With int and float ruled out the value must be text; std::get would throw for any other
    // type.
    return "store-exact text " + quotedKey + " " + QuoteWord(std::get<std::string>(value));
}

std::string ScreenLine(glm::ivec2 screen) {
    return "screen " + std::to_string(screen.x) + " " + std::to_string(screen.y);
}

}  // namespace

std::string InputEventLine(const platform::InputEvent& event) {
    using Kind = platform::InputEvent::Kind;
    const auto pointer = [&](std::string_view action) {
        return "finger " + std::string(action) + " " + std::to_string(event.fingerId) + " " +
               Number(event.position.x) + " " + Number(event.position.y);
    };
    switch (event.kind) {
        case Kind::PointerDown:
            return pointer("down");
        case Kind::PointerMove:
            return pointer("move");
        case Kind::PointerUp:
            return pointer("up");
        case Kind::Text:
            // The text command takes exactly one argument, so the typed text must stay a single
            // word.
            return "text " + SpacelessJson(event.text);
        case Kind::Backspace:
            break;
    }
    return "backspace";
}

void SessionRecorder::Line(const std::string& line) {
    _out << line << std::endl;
}

void SessionRecorder::Begin(Simulator& simulator) {
    const platform::Display& display = simulator.GetEngine().GetDisplay();
    // Remembered so that FrameBegins does not repeat the header's size before the first frame.
    _screen = {display.Width(), display.Height()};
    Line("# a recorded session: replay it with icefishing-sim --scenario FILE");
    Line("seed " + std::to_string(simulator.Options().seed));
    Line("content " + ContentDigest());
    Line(ScreenLine(_screen));
    // The first frames of start and restart are as long as this.
    Line("frame-time " + Number(simulator.Options().frameTime));
    // These lines stand before any start line, so the replayed game finds the save in place when
    // it starts.
    for (const auto& [key, value] : simulator.GetEngine().Store().Entries()) {
        Line(StoreLine(key, value));
    }
}

void SessionRecorder::Command(std::string_view line) {
    Line(std::string(line));
}

void SessionRecorder::FrameBegins(glm::ivec2 screen, std::optional<glm::vec2> heldJoystick) {
    if (screen != _screen) {
        _screen = screen;
        Line(ScreenLine(screen));
    }
    if (heldJoystick && *heldJoystick != _joystick) {
        _joystick = *heldJoystick;
        Line("joystick " + Number(_joystick.x) + " " + Number(_joystick.y));
    }
}

void SessionRecorder::InputTaken(const platform::InputEvent& event) {
    _frameInput.push_back(InputEventLine(event));
}

void SessionRecorder::FrameEnded(FrameKind kind, float seconds) {
    // On replay an input command only queues its event for the next frame, so it has to stand
    // before the line that runs that frame.
    for (const std::string& line : _frameInput) {
        Line(line);
    }
    // Without this the next frame would write the same events again.
    _frameInput.clear();
    switch (kind) {
        case FrameKind::Frame:
            Line("frame " + Number(seconds));
            break;
        case FrameKind::Start:
            Line("start");
            break;
        case FrameKind::Restart:
            Line("restart");
            break;
    }
}

void SessionRecorder::End(Simulator& simulator) {
    Line("expect-dump " + SpacelessJson(DumpState(simulator)));
}
