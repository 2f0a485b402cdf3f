// The text-fit table: every label of the game scene's screens (the HUD with its objective panel
// and hint, the big objective bubble, the tutorial, the level-completed screen, the sub-level
// row, the transition, the parameter editor), and every objective text of the content in the
// labels that show it, laid out as the renderer lays it out (LayOutText) at three window sizes.
// No glyph may fall outside its label's panel (the nearest ancestor drawn with an image or a
// button face, else the screen), and no label may overlap a field beside it (editor rows).
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/scenario_runner.h"
#include "sim/scene_lookup.h"
#include "sim/simulator.h"
#include "support/temp_folder.h"
#include "ui/big_objective_bubble.h"
#include "ui/small_objective_panel.h"
#include "widgets/button.h"
#include "widgets/image.h"
#include "widgets/slider.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"
#include "widgets/toggle.h"
#include "window/display_scale.h"
#include "window/gl_ui_renderer.h"
#include "window/ui_text_layout.h"

namespace {

using platform::GameObject;
using platform::PixelRect;

// Glyphs may touch their panel's edge by this much (rounding of the layout). [Units: display px]
constexpr float kSlack = 0.5f;

// A failure of the table.
struct Misfit {
    std::string screen;  // the label's place: its parent's path
    std::string size;    // the window
    std::string text;
    std::string problem;  // "outside its panel" or "over the field <name>"
    float by = 0.0f;      // how far the worst glyph goes past [Units: display pixels]

    std::string Key() const { return screen + " | " + size + " | " + text + " | " + problem; }
};

// The three faces, baked once for every test here.
const window::UiFaces& Faces() {
    static const window::UiFontFiles files;
    static const window::UiFontFace regular(files.regular);
    static const window::UiFontFace bold(files.bold);
    static const window::UiFontFace italic(files.italic);
    static const window::UiFaces faces{regular, bold, italic};
    return faces;
}

std::string Printable(std::string text) {
    std::replace(text.begin(), text.end(), '\n', '/');
    return text;
}

// Where `object` is: the path of its parent's names from the root ("UI/TutorialScreen/...").
std::string Place(const GameObject& object) {
    std::string path;
    for (const platform::Transform* at = object.transform().Parent(); at != nullptr;
         at = at->Parent()) {
        path = at->gameObject().Name() + (path.empty() ? "" : "/" + path);
    }
    return path.empty() ? object.Name() : path;
}

// Whether `object` draws a face under its children: a visible image, or a button without one.
bool DrawsAFace(const GameObject& object) {
    if (const auto* image = object.GetComponent<platform::Image>()) {
        return image->Color().a > 0.0f;
    }
    return object.GetComponent<platform::Button>() != nullptr;
}

PixelRect PanelOf(const GameObject& label, glm::vec2 screen) {
    for (const platform::Transform* at = label.transform().Parent(); at != nullptr;
         at = at->Parent()) {
        const auto* rect = at->gameObject().GetComponent<platform::UiRect>();
        if (rect != nullptr && DrawsAFace(at->gameObject())) {
            return rect->ScreenRect();
        }
    }
    return {{0.0f, 0.0f}, screen};
}

// How far `glyph` reaches outside `panel`; 0 inside. [Units: display pixels]
float Outside(const window::GlyphQuad& glyph, const PixelRect& panel) {
    const glm::vec2 low = panel.min - glyph.min;
    const glm::vec2 high = glyph.max - panel.max;
    return std::max({0.0f, low.x, low.y, high.x, high.y});
}

// How deep `glyph` reaches into `field`; 0 apart. [Units: display pixels]
float Into(const window::GlyphQuad& glyph, const PixelRect& field) {
    const glm::vec2 overlap = glm::min(glyph.max, field.max) - glm::max(glyph.min, field.min);
    return std::max(0.0f, std::min(overlap.x, overlap.y));
}

bool IsField(const GameObject& object) {
    return object.GetComponent<platform::TextInput>() != nullptr ||
           object.GetComponent<platform::Toggle>() != nullptr ||
           object.GetComponent<platform::Slider>() != nullptr;
}

// One window size: its name and the display it gives.
struct WindowSize {
    const char* name;
    glm::vec2 pixels;

    glm::ivec2 Display() const { return glm::round(pixels / window::UiScaleFor(pixels)); }
};

constexpr WindowSize kSizes[] = {{"540x960", {540.0f, 960.0f}},
                                 {"1080x1920", {1080.0f, 1920.0f}},
                                 {"720x1600", {720.0f, 1600.0f}}};

class TextFitTest : public ::testing::Test {
  protected:
    // Starts the game on a display of `size` and runs `lines` (scenario commands).
    Simulator& Start(const WindowSize& size, const std::string& lines) {
        SimOptions options;
        options.dataDir = _data.Path();
        options.screenWidth = size.Display().x;
        options.screenHeight = size.Display().y;
        _sim.reset();  // one engine at a time
        _sim = std::make_unique<Simulator>(options);
        std::istringstream in(lines);
        std::ostringstream out;
        std::ostringstream errors;
        EXPECT_EQ(RunScenario(*_sim, in, out, errors), kExitDone) << errors.str();
        return *_sim;
    }

    // Checks the labels of `scene` (every one, or those under `only`) as laid out now.
    void CheckLabels(const WindowSize& size, const GameObject* only = nullptr) {
        const platform::Scene& scene = _sim->GetEngine().GetScene();
        const glm::vec2 screen = _sim->GetEngine().GetDisplay().Size();
        ForEachObject(scene, [&](GameObject& object) {
            const auto* label = object.GetComponent<platform::TextLabel>();
            // A disabled label draws nothing (the editor's list turns off rows out of view).
            if (label == nullptr || !label->Enabled() || label->Rect() == nullptr ||
                (only != nullptr && !IsWithin(object, *only))) {
                return;
            }
            const std::vector<window::UiGlyph> glyphs =
                window::LayOutText(label->Runs(), label->Rect()->ScreenRect(), label->Alignment(),
                                   label->FontSize(), Faces());
            const PixelRect panel = PanelOf(object, screen);
            float outside = 0.0f;
            for (const window::UiGlyph& glyph : glyphs) {
                if (glyph.quad.max.x > glyph.quad.min.x) {
                    outside = std::max(outside, Outside(glyph.quad, panel));
                }
            }
            Note(object, *label, size, "outside its panel", outside);
            const platform::Transform* parent = object.transform().Parent();
            if (parent == nullptr) {
                return;
            }
            for (const platform::Transform* sibling : parent->Children()) {
                const GameObject& other = sibling->gameObject();
                const auto* field = other.GetComponent<platform::UiRect>();
                if (&other == &object || field == nullptr || !IsField(other)) {
                    continue;
                }
                float into = 0.0f;
                for (const window::UiGlyph& glyph : glyphs) {
                    if (glyph.quad.max.x > glyph.quad.min.x) {
                        into = std::max(into, Into(glyph.quad, field->ScreenRect()));
                    }
                }
                Note(object, *label, size, "over the field " + other.Name(), into);
            }
        });
    }

    // Fails (and lists) every misfit not in `stillToMend`, and every one there that fits now.
    void Report() {
        std::ostringstream table;
        for (const Misfit& misfit : _misfits) {
            table << std::left << std::setw(56) << misfit.screen << std::setw(10) << misfit.size
                  << std::right << std::fixed << std::setprecision(1) << std::setw(7) << misfit.by
                  << "  " << misfit.problem << ": \"" << Printable(misfit.text) << "\"\n";
            ADD_FAILURE() << "does not fit: " << misfit.Key() << " by " << misfit.by;
        }
        if (!_misfits.empty()) {
            std::cout << std::left << std::setw(56) << "screen" << std::setw(10) << "window"
                      << "     by  problem\n"
                      << table.str();
        }
    }

    Simulator& sim() { return *_sim; }
    const std::vector<Misfit>& Misfits() const { return _misfits; }
    void ClearMisfits() { _misfits.clear(); }

  private:
    static bool IsWithin(const GameObject& object, const GameObject& ancestor) {
        for (const platform::Transform* at = &object.transform(); at != nullptr;
             at = at->Parent()) {
            if (&at->gameObject() == &ancestor) {
                return true;
            }
        }
        return false;
    }

    void Note(const GameObject& object, const platform::TextLabel& label, const WindowSize& size,
              const std::string& problem, float by) {
        if (by > kSlack) {
            std::string text;
            for (const platform::TextRun& run : label.Runs()) {
                text += run.text;
            }
            _misfits.push_back({Place(object), size.name, text, problem, by});
        }
    }

    TempFolder _data;
    std::unique_ptr<Simulator> _sim;
    std::vector<Misfit> _misfits;
};

TEST_F(TextFitTest, EveryScreensTextsStayInTheirPanels) {
    for (const WindowSize& size : kSizes) {
        Start(size, "start\nframes 2\n");
        CheckLabels(size);
    }
    Report();
}

TEST_F(TextFitTest, EveryObjectiveTextOfTheContentFitsTheLabelsThatShowIt) {
    for (const WindowSize& size : kSizes) {
        Start(size, "start\nframes 2\n");
        const platform::Scene& scene = sim().GetEngine().GetScene();
        auto* bubble = FindAnyComponent<BigObjectiveBubble>(scene);
        auto* small = FindAnyComponent<SmallObjectivePanel>(scene);
        ASSERT_NE(bubble, nullptr);
        ASSERT_NE(small, nullptr);
        const LevelsContent& levels = sim().Content().levels;
        std::vector<const LevelObjective*> objectives;
        for (const Sublevel& level : levels.levelsData.levels) {
            for (const auto& objective : level.objectives) {
                objectives.push_back(&*objective);
            }
        }
        for (const auto& objective : levels.randomObjectives.objectives) {
            objectives.push_back(&*objective);
        }
        ASSERT_FALSE(objectives.empty());
        for (const LevelObjective* objective : objectives) {
            bubble->ChangeObjectiveText(objective->objectiveLongDescription);
            // The counter at its widest: the whole count reached.
            small->ChangeObjectiveText(objective->objectiveShortDescription, objective->fishCount,
                                       objective->fishCount);
            CheckLabels(size, &bubble->gameObject());
            CheckLabels(size, &small->gameObject());
        }
    }
    Report();
}

TEST_F(TextFitTest, TheParameterEditorsLabelsKeepClearOfTheirFields) {
    for (const WindowSize& size : kSizes) {
        Start(size,
              "store int DEVELOPER_PARAMETER_EDITOR 1\nstart\nframes 2\nclick ParametersButton\n"
              "frames 2\n");
        CheckLabels(size);
    }
    Report();
}

// The checks themselves, on a small panel made here: a label running out of its panel and into
// the field beside it is found, by how much; a short one is not.
TEST_F(TextFitTest, ALabelPastItsPanelOrOverItsFieldIsFound) {
    constexpr float kPanelWidth = 300.0f;
    constexpr float kFontSize = 36.0f;
    struct Case {
        const char* text;
        std::set<std::string> problems;
    };
    const Case cases[] = {
        {"Fits", {}},
        {"Runs into it", {"over the field Field"}},
        {"Averyveryverylongword", {"outside its panel", "over the field Field"}},
    };
    for (const Case& test : cases) {
        Start(kSizes[1], "start\nframes 1\n");
        platform::Scene& scene = sim().GetEngine().GetScene();
        GameObject& panel = scene.CreateObject("Panel");
        auto& panelRect = panel.AddComponent<platform::UiRect>();
        panelRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        panelRect.SetPivot({0.0f, 0.0f});
        panelRect.SetSizeDelta({kPanelWidth, 100.0f});
        panel.AddComponent<platform::Image>();
        GameObject& text = scene.CreateObject("Text", &panel.transform());
        auto& textRect = text.AddComponent<platform::UiRect>();
        textRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        textRect.SetSizeDelta({0.0f, 0.0f});
        auto& label = text.AddComponent<platform::TextLabel>();
        label.SetFontSize(kFontSize);
        label.SetText(test.text);
        GameObject& field = scene.CreateObject("Field", &panel.transform());
        // The field takes the right half, or only its last sixth where the text should fit.
        const float fieldStart = std::string(test.text) == "Fits" ? 0.84f : 0.5f;
        auto& fieldRect = field.AddComponent<platform::UiRect>();
        fieldRect.SetAnchors({fieldStart, 0.0f}, {1.0f, 1.0f});
        fieldRect.SetSizeDelta({0.0f, 0.0f});
        field.AddComponent<platform::TextInput>();

        CheckLabels(kSizes[1], &panel);
        std::set<std::string> problems;
        for (const Misfit& misfit : Misfits()) {
            problems.insert(misfit.problem);
            EXPECT_EQ(misfit.screen, "Panel");
            if (misfit.problem == "outside its panel") {
                const float width = Faces().regular.Measure(test.text, kFontSize);
                EXPECT_NEAR(misfit.by, width - kPanelWidth, 6.0f) << test.text;
            }
        }
        EXPECT_EQ(problems, test.problems) << test.text;
        ClearMisfits();
    }
}

}  // namespace
