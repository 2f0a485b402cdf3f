/*
 * Turns lines of text into calls on a Simulator. RunScenario reads a line, splits it into words
 * and hands them to RunCommand, which looks the first word up in the table of Commands() and runs
 * that row's function. The row functions check the count and form of their arguments through
 * Arguments, whose Fail throws SimulatorError with the row's usage. RunScenario turns whatever is
 * thrown into a message with the line number and an exit code. The usage text is built from the
 * same table, and a command marked copiedToRecording is passed to the recorder, if there is one,
 * after it has succeeded.
 */
#include "scenario_runner.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "content/content_files.h"
#include "content/invariant_number.h"
#include "content_digest.h"
#include "core/enum_names.h"
#include "dump_difference.h"
#include "help_rows.h"
#include "levels/level_enums.h"
#include "sim_text.h"
#include "simulator.h"
#include "state_dump.h"

namespace {

using Words = std::vector<std::string>;

// The arguments of one command, read in order with checks that name the command.
class Arguments {
  public:
    Arguments(const Words& words, std::string usage) : _words(words), _usage(std::move(usage)) {}

    // Throws unless the command has exactly `count` arguments (or at least, with `orMore`).
    void Expect(std::size_t count, bool orMore = false) const {
        // Word 0 is the command's own name and does not count: "tap 3 4" has three words, so given
        // is 2. The list must not be empty, or the subtraction would wrap.
        const std::size_t given = _words.size() - 1;
        if (given < count || (!orMore && given > count)) {
            Fail("expects " + std::to_string(count) + (orMore ? " or more" : "") +
                 (count == 1 ? " argument" : " arguments"));
        }
    }
    const Words& All() const { return _words; }
    // at() throws std::out_of_range for a missing word, which RunScenario would report as an
    // unexpected fault instead of bad input. Commands therefore call Expect before they read a
    // word.
    const std::string& Word(std::size_t index) const { return _words.at(index); }
    float Number(std::size_t index) const {
        const auto value = ParseFiniteFloat(Word(index));
        if (!value) {
            Fail("expects a number, not '" + Word(index) + "'");
        }
        return *value;
    }
    // The minimum is inclusive: frames passes 0 and accepts "frames 0", while draw-loop passes 3
    // and refuses 2 points.
    int Whole(std::size_t index, int minimum) const {
        const auto value = platform::ParseInt(Word(index));
        if (!value || *value < minimum) {
            Fail("expects a whole number >= " + std::to_string(minimum) + ", not '" + Word(index) +
                 "'");
        }
        return *value;
    }
    template <platform::NamedEnum E>
    E Name(std::size_t index) const {
        const auto value = platform::FromName<E>(Word(index));
        if (!value) {
            Fail("expects one of " + platform::NameList<E>() + ", not '" + Word(index) + "'");
        }
        return *value;
    }
    // Checks the count itself, so commands that take just X and Y need no Expect of their own. The
    // joystick command reads its axes this way too, so the two numbers are not always pixels.
    glm::vec2 Pixel() const {
        Expect(2);
        return {Number(1), Number(2)};
    }
    // Every argument from `index` on, joined by single spaces.
    std::string Rest(std::size_t index) const {
        // Rest(0) includes the command's name, which is how RunCommand rebuilds a whole line for
        // the recorder. An index past the last word gives an empty text.
        std::string text;
        for (std::size_t i = index; i < _words.size(); ++i) {
            text += (i == index ? "" : " ") + _words[i];
        }
        return text;
    }
    // Being noreturn lets callers dereference an optional right after the check that ends here,
    // and lets JsonArgument end in it without returning a value.
    [[noreturn]] void Fail(const std::string& problem) const {
        throw SimulatorError(_words.front() + " " + problem + " (usage: " + _usage + ")");
    }

  private:
    // A reference, not a copy: the words must outlive this object, so it should not be kept beyond
    // the command it was made for.
    const Words& _words;
    std::string _usage;
};

// Writes the int or float VALUE (argument 3) of a store command under `key`.
void StoreNumber(platform::KeyValueStore& store, const Arguments& args, const std::string& key,
                 std::optional<float> (*parseFloat)(std::string_view)) {
    // Store lets more than three arguments through for the sake of text, so the exact count is
    // enforced here: "store int KEY 1 2" fails.
    args.Expect(3);
    const std::string& kind = args.Word(1);
    if (kind == "int") {
        const auto value = platform::ParseInt(args.Word(3));
        if (!value) {
            args.Fail("int expects a whole number, not '" + args.Word(3) + "'");
        }
        store.SetInt(key, *value);
    } else if (kind == "float") {
        // The parser is the caller's choice: Store passes ParseFiniteFloat, StoreExact passes
        // platform::ParseFloat. An int is read the same way for both.
        const auto value = parseFloat(args.Word(3));
        if (!value) {
            args.Fail("float expects a number, not '" + args.Word(3) + "'");
        }
        store.SetFloat(key, *value);
    } else {
        // Both callers deal with text before they come here, but the message still lists it
        // because it is a valid kind for the user.
        args.Fail("expects the kind int, float or text, not '" + kind + "'");
    }
}

// A text takes every word from the third argument on, so "store text name Big Fish" stores "Big
// Fish" under name. For a number the lower bound of three is not enough, and StoreNumber narrows
// it to exactly three.
void Store(Simulator& simulator, const Arguments& args) {
    args.Expect(3, true);
    platform::KeyValueStore& store = simulator.GetEngine().Store();
    if (args.Word(1) == "text") {
        store.SetString(args.Word(2), args.Rest(3));
    } else {
        StoreNumber(store, args, args.Word(2), ParseFiniteFloat);
    }
}

// store-exact: the key and a text in quoted words, floats NaN and infinite too.
void StoreExact(Simulator& simulator, const Arguments& args) {
    args.Expect(3);
    // The key goes through the same reader as a text, so a key with spaces in it can travel as one
    // word. The fixed count of three arguments relies on that.
    const auto unquote = [&](std::size_t index) {
        auto bytes = UnquoteWord(args.Word(index));
        if (!bytes) {
            args.Fail("expects a quoted word, not '" + args.Word(index) + "'");
        }
        // Moving the optional makes the dereference an rvalue, so the bytes are moved out instead
        // of copied.
        return *std::move(bytes);
    };
    platform::KeyValueStore& store = simulator.GetEngine().Store();
    const std::string key = unquote(2);
    if (args.Word(1) == "text") {
        store.SetString(key, unquote(3));
    } else {
        StoreNumber(store, args, key, platform::ParseFloat);
    }
}

// A raw finger event: finger down|move|up ID X Y.
void Finger(Simulator& simulator, const Arguments& args) {
    args.Expect(4);
    using Kind = platform::InputEvent::Kind;
    const std::string& action = args.Word(1);
    // The starting value stands for "down"; the last branch below only has to refuse words that
    // are none of the three.
    Kind kind = Kind::PointerDown;
    if (action == "move") {
        kind = Kind::PointerMove;
    } else if (action == "up") {
        kind = Kind::PointerUp;
    } else if (action != "down") {
        args.Fail("expects down, move or up, not '" + action + "'");
    }
    const auto id = platform::ParseInt(args.Word(2));
    if (!id) {
        args.Fail("expects a whole number as the finger's id, not '" + args.Word(2) + "'");
    }
    // This only queues the event and runs no frame, so several finger lines, such as two fingers
    // going down, can fall into the same frame.
    simulator.QueueInput({kind, *id, {args.Number(3), args.Number(4)}, {}});
}

// The JSON value of the command's one argument.
nlohmann::ordered_json JsonArgument(const Arguments& args) {
    // The JSON has to be a single word, since a second one is refused here. That is why the
    // recorder writes its JSON through SpacelessJson.
    args.Expect(1);
    try {
        return nlohmann::ordered_json::parse(args.Word(1));
    } catch (const nlohmann::json::exception&) {
        args.Fail("expects JSON without spaces, not '" + args.Word(1) + "'");
    }
}

void Editor(Simulator& simulator, const Arguments& args) {
    args.Expect(1);
    const std::string& what = args.Word(1);
    if (what == "show" || what == "hide") {
        // Only show and hide get here, so the comparison alone gives the flag.
        simulator.ShowParameterEditor(what == "show");
    } else if (what == "close-list") {
        simulator.CloseParameterEditorList();
    } else {
        args.Fail("expects show, hide or close-list, not '" + what + "'");
    }
}

// The bare command toggles, so its effect depends on whether the panel is open at that moment;
// "pause open" takes a separate call that does not toggle. Any further word is refused by Expect.
void Pause(Simulator& simulator, const Arguments& args) {
    if (args.All().size() == 1) {
        simulator.TogglePause();
        return;
    }
    args.Expect(1);
    if (args.Word(1) != "open") {
        args.Fail("expects nothing or open, not '" + args.Word(1) + "'");
    }
    simulator.OpenPause();
}

// Throws SimulatorError and not StateMismatch, so a recording made with other content ends with
// kExitBadInput and can be told apart from a replay that went differently. The digests are
// compared as text, so the case of the hex digits matters.
void ExpectContent(const Arguments& args) {
    args.Expect(1);
    const std::string digest = ContentDigest();
    if (args.Word(1) != digest) {
        throw SimulatorError("content: the recording was made with content of digest " +
                             args.Word(1) + ", this content's digest is " + digest);
    }
}

// An empty result from FirstDifference means the states agree and the command passes silently.
// Otherwise StateMismatch takes the path in RunScenario that ends with kExitFailure.
void ExpectDump(Simulator& simulator, const Arguments& args) {
    if (const auto difference = FirstDifference(JsonArgument(args), DumpState(simulator))) {
        throw StateMismatch("the replayed state differs from the recorded one at " + *difference);
    }
}

// One row of the command table, read both to run a command and to print the usage, so a new
// command needs only a new row.
struct Command {
    std::string name;
    std::string usage;
    // What it does, in one line of the usage text.
    std::string summary;
    // The stream is the run's output; dump is the one command that writes to it, the others leave
    // the parameter unnamed.
    std::function<void(Simulator&, const Arguments&, std::ostream&)> run;
    // Changes the game outside its input, so a recording keeps the line as it is.
    bool copiedToRecording = false;
};

// The commands in the order the usage lists them.
const std::vector<Command>& Commands() {
    // Built on the first call and kept until the program ends, so the iterator RunCommand holds
    // into it stays valid while a command runs.
    static const std::vector<Command> commands{
        {"config", "config NAME VALUE...",
         "set a tuning field and store it, as the parameter editor does",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             // Needs a name and at least one value. Everything from word 2 on goes along as a
             // list, so "config size 1 2" sets size from the two words 1 and 2.
             a.Expect(2, true);
             s.SetConfig(a.Word(1), {a.All().begin() + 2, a.All().end()});
         },
         true},
        {"store", "store int|float|text KEY VALUE", "write a value to the save store",
         [](Simulator& s, const Arguments& a, std::ostream&) { Store(s, a); }, true},
        {"store-exact", "store-exact int|float|text \"KEY\" VALUE",
         "write a value to the save store, the key and a text quoted (spaces, controls and % as "
         "%HH)",
         [](Simulator& s, const Arguments& a, std::ostream&) { StoreExact(s, a); }, true},
        {"start", "start", "build the game scene and run its first frame",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(0);
             s.Start();
         }},
        {"restart", "restart", "close the game and start it again; only the save store stays",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(0);
             s.Restart();
         }},
        {"frame-time", "frame-time SECONDS",
         "the frame time of start, restart, frames, wait and input commands from now on",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(1);
             s.SetFrameTime(a.Number(1));
         },
         true},
        {"frames", "frames N", "run N frames",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(1);
             s.Frames(a.Whole(1, 0));
         }},
        {"wait", "wait SECONDS", "run frames until SECONDS of game time have passed",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(1);
             const float seconds = a.Number(1);
             if (seconds < 0.0f) {
                 a.Fail("expects a time >= 0");
             }
             s.Wait(seconds);
         }},
        {"press", "press X Y", "put the finger down at (X, Y), then a frame",
         [](Simulator& s, const Arguments& a, std::ostream&) { s.Press(a.Pixel()); }},
        {"move", "move X Y", "move the finger to (X, Y), then a frame",
         [](Simulator& s, const Arguments& a, std::ostream&) { s.Move(a.Pixel()); }},
        {"release", "release X Y", "lift the finger at (X, Y), then a frame",
         [](Simulator& s, const Arguments& a, std::ostream&) { s.Release(a.Pixel()); }},
        {"tap", "tap X Y", "press and release at (X, Y)",
         [](Simulator& s, const Arguments& a, std::ostream&) { s.Tap(a.Pixel()); }},
        {"click", "click NAME", "tap the centre of the first active widget named NAME",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(1);
             s.Click(a.Word(1));
         }},
        {"joystick", "joystick X Y", "hold the on-screen joystick at axes X, Y (each -1 to 1)",
         [](Simulator& s, const Arguments& a, std::ostream&) { s.HoldJoystick(a.Pixel()); }},
        {"draw-loop", "draw-loop CX CZ R N",
         "draw a loop of N points, radius R, around ice point (CX, CZ)",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(4);
             // Three points are the fewest that can enclose an area, hence the minimum for N.
             s.DrawLoop({a.Number(1), a.Number(2)}, a.Number(3), a.Whole(4, 3));
         }},
        {"fish", "fish COLOR SIZE X Z",
         "a fish at (X, Z): COLOR " + platform::NameList<FishColor>("|") + ", SIZE " +
             platform::NameList<FishSize>("|"),
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(4);
             // The names are looked up in the same enums from which the usage above builds its
             // lists, so the usage and the accepted words agree.
             s.AddFish(a.Name<FishColor>(1), a.Name<FishSize>(2), {a.Number(3), a.Number(4)});
         },
         true},
        {"dump", "dump", "print the game's observable state as one JSON line",
         [](Simulator& s, const Arguments& a, std::ostream& out) {
             a.Expect(0);
             // std::endl flushes, so a tool that reads over a pipe gets the dump at once and can
             // decide on its next command.
             out << DumpState(s).dump() << std::endl;
         }},
        // The commands of a recording (icefishing --record).
        {"seed", "seed N", "seed the game's random source anew (before start)",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(1);
             s.SetSeed(static_cast<std::uint64_t>(a.Whole(1, 0)));
         }},
        {"content", "content DIGEST",
         "stop (exit 2) unless the content's digest is DIGEST (16 hex digits)",
         [](Simulator&, const Arguments& a, std::ostream&) { ExpectContent(a); }},
        {"screen", "screen W H", "the display's size in pixels from now on",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(2);
             s.SetScreen(a.Whole(1, 1), a.Whole(2, 1));
         }},
        {"finger", "finger down|move|up ID X Y",
         "queue a raw event of finger ID at (X, Y) for the next frame",
         [](Simulator& s, const Arguments& a, std::ostream&) { Finger(s, a); }},
        {"text", "text \"UTF8\"",
         "queue typed text (a JSON string, spaces as \\u0020) for the next frame",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             const auto text = JsonArgument(a);
             // A number or an object is valid JSON too and passes JsonArgument. Without this check
             // get<std::string>() would throw a JSON type error, which RunScenario reports as an
             // unexpected fault instead of bad input.
             if (!text.is_string()) {
                 a.Fail("expects a JSON string");
             }
             s.QueueInput({platform::InputEvent::Kind::Text, 0, {}, text.get<std::string>()});
         }},
        {"backspace", "backspace", "queue the backspace key for the next frame",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(0);
             s.QueueInput({platform::InputEvent::Kind::Backspace, 0, {}, {}});
         }},
        {"editor", "editor show|hide|close-list",
         "show or hide the parameter editor for this run, or close its list (Escape)",
         [](Simulator& s, const Arguments& a, std::ostream&) { Editor(s, a); }},
        {"pause", "pause [open]",
         "open the pause panel, or close it when open (Escape); with open, only open it "
         "(going to the background)",
         [](Simulator& s, const Arguments& a, std::ostream&) { Pause(s, a); }},
        {"frame", "frame SECONDS", "run one frame that lasted SECONDS",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(1);
             const float seconds = a.Number(1);
             if (seconds < 0.0f) {
                 a.Fail("expects a time >= 0");
             }
             // The length comes with the command and not from frame-time, so a replay can repeat a
             // session whose frames were of uneven length.
             s.Frame(seconds);
         }},
        {"expect-dump", "expect-dump JSON",
         "exit 1, naming the first field that differs, unless the state is JSON (a dump)",
         [](Simulator& s, const Arguments& a, std::ostream&) { ExpectDump(s, a); }},
    };
    return commands;
}

}  // namespace

// The words must not be empty, since front() is read at once; RunScenario skips blank lines before
// it calls. Names are compared whole and with their case, so "Tap" is unknown.
void RunCommand(Simulator& simulator, const Words& words, std::ostream& out) {
    const auto& commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const Command& command) {
        return command.name == words.front();
    });
    if (found == commands.end()) {
        // Collected from the table only when the lookup fails, so the message names the commands
        // that really exist, in the order of the usage.
        std::string known;
        for (const Command& command : commands) {
            known += (known.empty() ? "" : ", ") + command.name;
        }
        throw SimulatorError("unknown command '" + words.front() + "'; the commands are " + known);
    }
    // The temporary Arguments lives until the end of this statement, which covers the whole run of
    // the command.
    found->run(simulator, Arguments(words, found->usage), out);
    // Comes after the run, so a command that throws leaves no line in the recording. Commands such
    // as press or frames are not marked, because the recorder writes the input and the frames they
    // cause itself, and copying them as well would replay them twice.
    if (found->copiedToRecording && simulator.Recorder() != nullptr) {
        simulator.Recorder()->Command(Arguments(words, found->usage).Rest(0));
    }
}

std::string ScenarioCommandsHelp() {
    std::vector<HelpRow> rows;
    for (const Command& command : Commands()) {
        rows.push_back({command.usage, command.summary});
    }
    return "scenario commands, one a line (X Y: screen pixels from the bottom-left corner; blank\n"
           "lines and lines starting with # are skipped):\n" +
           FormatHelpRows(rows);
}

int RunScenario(Simulator& simulator, std::istream& in, std::ostream& out, std::ostream& errors) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const Words words = SplitWords(line);
        // The test for an empty list has to come first, since front() on an empty vector is
        // undefined. Only a # that starts the first word makes a comment; one further along the
        // line is passed on to the command.
        if (words.empty() || words.front().starts_with('#')) {
            continue;
        }
        try {
            RunCommand(simulator, words, out);
        } catch (const SimulatorError& error) {
            errors << "line " << number << ": " << error.what() << std::endl;
            // The first error ends the run, and the lines after it are not read.
            return kExitBadInput;
        } catch (const platform::ContentError& error) {
            errors << "line " << number << ": " << error.what() << std::endl;
            return kExitBadInput;
        } catch (const StateMismatch& error) {
            // The line itself was well formed but the game ended up elsewhere, so this counts as a
            // failure and not as bad input.
            errors << "line " << number << ": " << error.what() << std::endl;
            return kExitFailure;
        } catch (const std::exception& error) {
            errors << "line " << number << ": unexpected fault: " << error.what() << std::endl;
            return kExitFailure;
        }
    }
    // Reached when the input ends, also when it held no command at all.
    return kExitDone;
}
