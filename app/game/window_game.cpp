#include "game/window_game.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/haptics.h"
#include "engine/engine.h"
#include "game/frame_report.h"
#include "game/mouse_route.h"
#include "game/sprite_looks.h"
#include "sim/autoplay.h"
#include "sim/scenario_runner.h"
#include "sim/simulator.h"
#include "ui/pause_menu.h"
#include "window/frame_pacer.h"
#include "window/game_view.h"
#include "window/packaged_game.h"
#include "window/sdl_haptics.h"
#include "window/sdl_sound.h"
#include "window/sdl_window.h"

namespace {

// Why the file opened last could not be.
std::string OpenFailure() {
    return errno != 0 ? std::strerror(errno) : "cannot open it";
}

// Holds a replay to its recorded pace: after each frame, waits until as much real time has passed
// as the recorded frames lasted (a replay that falls behind goes on at once).
void PaceAsRecorded(Simulator& simulator) {
    simulator.OnFrameDone([&simulator, due = -1.0]() mutable {
        const double now = window::SdlWindow::Now();
        due = std::max(due < 0.0 ? now : due, now - window::FramePacer::kMaximumFrameTime) +
              simulator.GetEngine().Clock().UnscaledDeltaTime();
        window::SdlWindow::Sleep(std::max(0.0, due - now));
    });
}

// Plays until the window closes or the player quits: the window's events as input (taken in each
// frame's input phase), the keys as the joystick, frames as long as they really took.
void Play(Simulator& simulator, window::SdlWindow& window, window::GameView& view) {
    bool quit = false;
    const platform::Connection quitting = PauseMenu::OnQuit.Connect([&quit] { quit = true; });
    simulator.Start();
    window::FramePacer pacer;
    while (!quit) {
        platform::Engine& engine = simulator.GetEngine();
        const double frameStart = window::SdlWindow::Now();
        const int targetRate = engine.Settings().TargetFrameRate();
        const float delta = pacer.FrameEnded(frameStart, targetRate);
        window.ApplySettings(engine.Settings());
        view.UpdateDisplay();
        simulator.Frame(delta);
        const window::WindowRequests requests = view.TakeRequests();
        if (requests.close) {
            return;
        }
        // Going to the background pauses the game, so the pause panel is up on return; no
        // frames run meanwhile, and the pacer cuts the first frame after it to its longest step.
        if (requests.background) {
            simulator.OpenPause();
            if (!window.WaitForForeground()) {
                return;
            }
        }
        if (requests.back) {
            simulator.Back();
        }
        if (requests.toggleEditor) {
            simulator.ToggleParameterEditor();
            continue;
        }
        simulator.HoldJoystick(requests.keyJoystick);
        window::SdlWindow::Sleep(window::FramePacer::WaitBeforeNextFrame(
            frameStart, window::SdlWindow::Now(), targetRate));
    }
}

int RunScripted(const WindowGameOptions& options, Simulator& simulator, std::ostream& out,
                std::ostream& errors) {
    if (options.game.autoplay) {
        const AutoplayResult result = RunAutoplay(simulator, *options.game.autoplay, out);
        return result.subLevelsCompleted >= *options.game.autoplay ? kExitDone : kExitFailure;
    }
    std::ifstream file(*options.game.scenario);
    if (!file) {
        errors << "icefishing: cannot open scenario file '" << *options.game.scenario << "'"
               << std::endl;
        return kExitBadInput;
    }
    return RunScenario(simulator, file, out, errors);
}

// Throws SimulatorError when `file` cannot be written, so that a run never ends without the
// screenshot it was made for. A file that was not there is not left behind.
void RequireWritable(const std::filesystem::path& file) {
    std::error_code ignored;
    const bool existed = std::filesystem::exists(file, ignored);
    errno = 0;
    if (!std::ofstream(file, std::ios::app | std::ios::binary)) {
        throw SimulatorError("--screenshot: cannot write '" + file.string() + "' (" +
                             OpenFailure() + ")");
    }
    if (!existed) {
        std::filesystem::remove(file, ignored);
    }
}

// `file` with "-<number>" before its extension.
std::filesystem::path NumberedFile(const std::filesystem::path& file, int number) {
    std::filesystem::path numbered = file;
    numbered.replace_filename(file.stem().string() + "-" + std::to_string(number) +
                              file.extension().string());
    return numbered;
}

// Saves a drawn frame every `seconds` of game time, the first at the first drawn frame.
void SaveFramesEvery(double seconds, const std::filesystem::path& file, Simulator& simulator,
                     window::GameView& view) {
    view.OnFrameDrawn([seconds, file, &simulator, &view, next = 0.0, count = 0]() mutable {
        const double now = simulator.GetEngine().Clock().Time();
        if (now + 1e-6 >= next) {
            view.SaveDrawnFrame(NumberedFile(file, ++count));
            next = now + seconds;
        }
    });
}

}  // namespace

int RunWindowGame(const WindowGameOptions& options, std::ostream& out, std::ostream& errors) {
    if (options.screenshot) {
        RequireWritable(*options.screenshot);
    }
    std::ofstream recording;
    if (options.record) {
        errno = 0;
        recording.open(*options.record, std::ios::trunc | std::ios::binary);
        if (!recording) {
            throw SimulatorError("--record: cannot write '" + options.record->string() + "' (" +
                                 OpenFailure() + ")");
        }
    }
    const bool scripted = ScriptedRun(options.game);
    window::WindowOptions windowOptions;
    windowOptions.width = options.game.screenWidth;
    windowOptions.height = options.game.screenHeight;
    windowOptions.fitToDisplay = !options.exactSize && !scripted;
    // Scripted runs draw without a display too, through SDL's offscreen driver.
    windowOptions.requireDisplay = !scripted;
    window::SdlWindow window(windowOptions);
    // The interface's atlas is content too: read from where the game's content is, the package's
    // or the folder --content names (which the simulator also sets when it starts).
    window::UsePackagedContent();
    if (options.game.contentDir) {
        setenv("ICEFISHING_CONTENT_DIR", options.game.contentDir->c_str(), 1);
    }
    window::GameView view(window, GameSpriteLooks());
    // Sound and vibration start with the window; a player is told once when there is no sound.
    const auto sound = std::make_shared<window::SdlSound>();
    const auto haptics = std::make_shared<window::SdlHaptics>();
    if (!sound->IsOpen() && !scripted) {
        errors << "icefishing: playing without sound (" << sound->Problem() << ")" << std::endl;
    }
    SimOptions game = options.game;
    // Scripted runs keep to the simulator's temporary folder; play by hand keeps the player's.
    if (!game.dataDir && !scripted) {
        game.dataDir = window::PackagedDataFolder();
    }
    Simulator simulator(game);
    simulator.OnSaveNotice([&errors](const platform::SaveNotice& notice) {
        errors << "icefishing: " << notice.message << std::endl;
    });
    simulator.OnEngineMade([&view, &sound, &haptics](platform::Engine& engine) {
        view.Attach(engine);
        engine.Settings().SetFramesDrawn(true);
        engine.Service<platform::Audio>().UseBackend(sound);
        engine.Service<platform::Haptics>().UseBackend(haptics);
    });
    SessionRecorder recorder(recording);
    if (options.record) {
        simulator.Record(&recorder);
    }
    if (options.editor) {
        simulator.ShowParameterEditor(true);
    }
    // Scripted runs press and drag with the window's mouse, as a player does.
    MouseRoute mouse(window, simulator);
    int code = kExitDone;
    if (options.replay) {
        // A recording holds the input the engine took: it goes straight to the engine.
        PaceAsRecorded(simulator);
        code = RunScripted(options, simulator, out, errors);
    } else if (scripted) {
        simulator.RouteInput(&mouse);
        if (options.screenshotEvery) {
            SaveFramesEvery(*options.screenshotEvery, *options.screenshot, simulator, view);
        }
        code = RunScripted(options, simulator, out, errors);
        if (options.screenshot) {
            view.SaveScreenshot(*options.screenshot);
        }
    } else {
        Play(simulator, window, view);
    }
    if (options.record) {
        recorder.End(simulator);
    }
    if (options.frameTimes) {
        out << FrameReport(view.FrameTimes(), view.SceneCounts(), view.UiCounts()) << std::endl;
    }
    return code;
}
