/*
 * Stages one game per test on an offscreen window and turns what it draws into pixel queries.
 * SetUp has to run first, because the other fixture methods use the window, view and simulator it
 * creates. Scenario text moves the simulated state on, Draw renders that state and copies the
 * pixels into a DrawnFrame, and such copies can be compared after later draws. Queries take
 * display units with y upwards and convert them through the frame's scale to a top-row-first RGBA
 * buffer.
 */
#include "render_fixture.h"

#include <cmath>
#include <cstdlib>

#include "game/sprite_looks.h"
#include "render_model/camera.h"
#include "render_model/particle_effect.h"
#include "sim/scenario_runner.h"
#include "sim/scene_lookup.h"

glm::vec4 DrawnFrame::At(glm::vec2 displayPoint) const {
    const int x = std::clamp(static_cast<int>(displayPoint.x * _scale), 0, _size.x - 1);
    // Display y grows upwards while rows are stored from the top: at height 960 and scale 2, y =
    // 10 reads row 960 - 1 - 20 = 939. Points off the frame clamp to its edge.
    const int row =
        std::clamp(_size.y - 1 - static_cast<int>(displayPoint.y * _scale), 0, _size.y - 1);
    const std::size_t at = (static_cast<std::size_t>(row) * _size.x + x) * 4;
    return glm::vec4(_rgba[at], _rgba[at + 1], _rgba[at + 2], _rgba[at + 3]) / 255.0f;
}

int DrawnFrame::CountNear(const platform::PixelRect& rect, glm::vec3 color, float tolerance) const {
    int count = 0;
    const float step = 1.0f / _scale;
    // Steps one drawing pixel at a time, 0.5 units at scale 2. Keep the rectangle inside the
    // frame, as At clamps and would count edge pixels again.
    for (float y = rect.min.y; y < rect.max.y; y += step) {
        for (float x = rect.min.x; x < rect.max.x; x += step) {
            const glm::vec3 seen(At({x, y}));
            const glm::vec3 gap = glm::abs(seen - color);
            count += (gap.r <= tolerance && gap.g <= tolerance && gap.b <= tolerance) ? 1 : 0;
        }
    }
    return count;
}

int DrawnFrame::CountDifferent(const DrawnFrame& other, float tolerance) const {
    return CountDifferentOutside(other, platform::PixelRect{}, tolerance);
}

int DrawnFrame::CountDifferentOutside(const DrawnFrame& other, const platform::PixelRect& kept,
                                      float tolerance) const {
    int count = 0;
    // Truncates to a whole byte step: a tolerance of 0.1 gives 25, so a channel has to differ by
    // 26 to count.
    const int limit = static_cast<int>(tolerance * 255.0f);
    for (std::size_t at = 0; at + 3 < _rgba.size() && at + 3 < other._rgba.size(); at += 4) {
        const std::size_t pixel = at / 4;
        // Tests the pixel's centre: in a frame 270 wide and 480 high at scale 1, pixel 270 starts
        // the second row, at (0.5, 478.5).
        const glm::vec2 displayPoint(
            (static_cast<float>(pixel % static_cast<std::size_t>(_size.x)) + 0.5f) / _scale,
            (static_cast<float>(_size.y) - 0.5f -
             static_cast<float>(pixel / static_cast<std::size_t>(_size.x))) /
                _scale);
        if (kept.Contains(displayPoint)) {
            continue;
        }
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (std::abs(_rgba[at + channel] - other._rgba[at + channel]) > limit) {
                ++count;
                break;
            }
        }
    }
    return count;
}

void RenderTest::SetUp() {
    // SDL picks its driver when video starts, so this has to come before the window is made.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.fitToDisplay = false;
    _window = std::make_unique<window::SdlWindow>(options);
    _view = std::make_unique<window::GameView>(*_window, GameSpriteLooks());
    SimOptions simOptions;
    simOptions.dataDir = _data.Path();
    _sim = std::make_unique<Simulator>(simOptions);
    _sim->OnEngineMade([this](platform::Engine& engine) { _view->Attach(engine, false); });
}

void RenderTest::Run(const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out;
    std::ostringstream errors;
    // A failed ASSERT leaves just this function; the calling test goes on.
    ASSERT_EQ(RunScenario(*_sim, in, out, errors), kExitDone) << errors.str();
}

DrawnFrame RenderTest::Draw() {
    _view->DrawFrame();
    return DrawnFrame(_window->ReadPixels(), _window->DrawableSize(), _window->UiScale());
}

void RenderTest::Present(int count) {
    for (int i = 0; i < count; ++i) {
        _view->Render();
    }
}

glm::vec2 RenderTest::OnScreen(glm::vec3 world) {
    const platform::Camera* camera = platform::Camera::Main(_sim->GetEngine().GetScene());
    // ASSERT needs a void function, so a missing camera is recorded here and the origin returned.
    EXPECT_NE(camera, nullptr);
    return camera != nullptr ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(0.0f);
}

platform::PixelRect RenderTest::RectOf(const std::string& name) {
    platform::PixelRect found;
    bool seen = false;
    ForEachObject(_sim->GetEngine().GetScene(), [&](platform::GameObject& object) {
        if (!seen && object.Name() == name) {
            if (const auto* rect = object.GetComponent<platform::UiRect>()) {
                found = rect->ScreenRect();
                seen = true;
            }
        }
    });
    EXPECT_TRUE(seen) << "no rectangle named " << name;
    return found;
}

void RenderTest::StopTheSnow() {
    bool seen = false;
    ForEachObject(_sim->GetEngine().GetScene(), [&](platform::GameObject& object) {
        if (auto* snow = object.GetComponent<platform::ParticleEffect>();
            snow != nullptr && object.Name() == "SnowFall") {
            snow->SetEnabled(false);
            seen = true;
        }
    });
    EXPECT_TRUE(seen) << "no snow falls";
}
