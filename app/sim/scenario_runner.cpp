#include "scenario_runner.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "content/content_files.h"
#include "content/invariant_number.h"
#include "core/enum_names.h"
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
        const std::size_t given = _words.size() - 1;
        if (given < count || (!orMore && given > count)) {
            Fail("expects " + std::to_string(count) + (orMore ? " or more" : "") +
                 (count == 1 ? " argument" : " arguments"));
        }
    }
    const Words& All() const { return _words; }
    const std::string& Word(std::size_t index) const { return _words.at(index); }
    float Number(std::size_t index) const {
        const auto value = ParseFiniteFloat(Word(index));
        if (!value) {
            Fail("expects a number, not '" + Word(index) + "'");
        }
        return *value;
    }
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
    glm::vec2 Pixel() const {
        Expect(2);
        return {Number(1), Number(2)};
    }
    // Every argument from `index` on, joined by single spaces.
    std::string Rest(std::size_t index) const {
        std::string text;
        for (std::size_t i = index; i < _words.size(); ++i) {
            text += (i == index ? "" : " ") + _words[i];
        }
        return text;
    }
    [[noreturn]] void Fail(const std::string& problem) const {
        throw SimulatorError(_words.front() + " " + problem + " (usage: " + _usage + ")");
    }

  private:
    const Words& _words;
    std::string _usage;
};

void Store(Simulator& simulator, const Arguments& args) {
    args.Expect(3, true);
    const std::string& kind = args.Word(1);
    const std::string& key = args.Word(2);
    platform::KeyValueStore& store = simulator.GetEngine().Store();
    if (kind == "text") {
        store.SetString(key, args.Rest(3));
        return;
    }
    args.Expect(3);
    if (kind == "int") {
        const auto value = platform::ParseInt(args.Word(3));
        if (!value) {
            args.Fail("int expects a whole number, not '" + args.Word(3) + "'");
        }
        store.SetInt(key, *value);
    } else if (kind == "float") {
        store.SetFloat(key, args.Number(3));
    } else {
        args.Fail("expects the kind int, float or text, not '" + kind + "'");
    }
}

struct Command {
    std::string name;
    std::string usage;
    // What it does, in one line of the usage text.
    std::string summary;
    std::function<void(Simulator&, const Arguments&, std::ostream&)> run;
};

// The commands in the order the usage lists them.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands{
        {"config", "config NAME VALUE...",
         "set a tuning field and store it, as the parameter editor does",
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(2, true);
             s.SetConfig(a.Word(1), {a.All().begin() + 2, a.All().end()});
         }},
        {"store", "store int|float|text KEY VALUE", "write a value to the save store",
         [](Simulator& s, const Arguments& a, std::ostream&) { Store(s, a); }},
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
             s.DrawLoop({a.Number(1), a.Number(2)}, a.Number(3), a.Whole(4, 3));
         }},
        {"fish", "fish COLOR SIZE X Z",
         "a fish at (X, Z): COLOR " + platform::NameList<FishColor>("|") + ", SIZE " +
             platform::NameList<FishSize>("|"),
         [](Simulator& s, const Arguments& a, std::ostream&) {
             a.Expect(4);
             s.AddFish(a.Name<FishColor>(1), a.Name<FishSize>(2), {a.Number(3), a.Number(4)});
         }},
        {"dump", "dump", "print the game's observable state as one JSON line",
         [](Simulator& s, const Arguments& a, std::ostream& out) {
             a.Expect(0);
             out << DumpState(s).dump() << std::endl;
         }},
    };
    return commands;
}

}  // namespace

void RunCommand(Simulator& simulator, const Words& words, std::ostream& out) {
    const auto& commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(), [&](const Command& command) {
        return command.name == words.front();
    });
    if (found == commands.end()) {
        std::string known;
        for (const Command& command : commands) {
            known += (known.empty() ? "" : ", ") + command.name;
        }
        throw SimulatorError("unknown command '" + words.front() + "'; the commands are " + known);
    }
    found->run(simulator, Arguments(words, found->usage), out);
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
        if (words.empty() || words.front().starts_with('#')) {
            continue;
        }
        try {
            RunCommand(simulator, words, out);
        } catch (const SimulatorError& error) {
            errors << "line " << number << ": " << error.what() << std::endl;
            return kExitBadInput;
        } catch (const platform::ContentError& error) {
            errors << "line " << number << ": " << error.what() << std::endl;
            return kExitBadInput;
        } catch (const std::exception& error) {
            errors << "line " << number << ": unexpected fault: " << error.what() << std::endl;
            return kExitFailure;
        }
    }
    return kExitDone;
}
