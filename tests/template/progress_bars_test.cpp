// The progress-bar modules on the game context: level labels, the slider following
// "Completion", the steps bar's markers, width and stars, the order of their context writes, and
// the failures on missing, wrong-kind or non-positive context values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/game_object.h"
#include "state_machine_fixture.h"
#include "template/slider_handler.h"
#include "template/steps_bar_handler.h"
#include "widgets/grid_layout.h"
#include "widgets/slider.h"
#include "widgets/text_label.h"
#include "widgets/ui_rect.h"

namespace template_test {
namespace {

using Names = std::vector<std::string>;

// Plain, editable form of one context property. StartContext turns each entry into a real property
// through Declare, so a test can change, retype or remove entries before the manager sees them.
struct Declaration {
    std::string id;
    ValueType type;
    std::string text;
};

// The progress properties of a level of 10 steps at level 0.
std::vector<Declaration> ProgressDeclarations() {
    // The order is part of the contract: tests edit entries by position, as d[0] for CurrentLevel,
    // d[1] for StepsInLevel and d[3] for Completion, and the failure table stores the same
    // indices. A new property belongs at the end.
    return {{"CurrentLevel", ValueType::Int, "0"},
            {"StepsInLevel", ValueType::Int, "10"},
            {"StepIndex", ValueType::Int, "0"},
            {"Completion", ValueType::Float, "0"},
            {"Stars", ValueType::Int, "0"}};
}

// Tests build the context first, then place a module and call its methods directly, and read the
// results back through Context(). LogWrites and Context() need the manager, so they come after
// StartContext.
class ProgressBarsTest : public StateMachineTest {
  protected:
    // Starts the game manager with the progress properties, changed first by `edit`.
    void StartContext(const std::function<void(std::vector<Declaration>&)>& edit = {}) {
        // A fresh list on each call, so an edit made in one round of a looping test does not leak
        // into the next.
        std::vector<Declaration> declarations = ProgressDeclarations();
        // The default argument is an empty std::function, which would throw std::bad_function_call
        // if called.
        if (edit) {
            edit(declarations);
        }
        GameContextPropertiesCollection::PropertyList properties;
        for (const Declaration& d : declarations) {
            properties.push_back(Declare(d.id, d.type, d.text));
        }
        // Assigning the whole list drops the base fixture's "score", "speed" and "title", and
        // keeps collections from piling up when a test calls this once per case.
        states->PropertiesCollections = {Collection(std::move(properties))};
        PlaceManager();
        Manager();
    }

    // The slider module with a slider and both labels; started by the next frame.
    SliderHandler& PlaceSliderModule() {
        // The scope stays open until the function returns, so the slider and both labels are
        // assigned before it closes.
        platform::Scene::BuildScope scope(scene());
        platform::GameObject& object = Create("ProgressSlider");
        auto& module = object.AddComponent<SliderHandler>();
        module.slider = &Create("Slider", &object.transform()).AddComponent<platform::Slider>();
        module.currentLevelText =
            &Create("Current", &object.transform()).AddComponent<platform::TextLabel>();
        module.nextLevelText =
            &Create("Next", &object.transform()).AddComponent<platform::TextLabel>();
        return module;
    }

    // The steps module: its own rectangle and a grid of 40-pixel cells, 5 pixels apart, with a
    // left padding of 10 and a right padding of 99 (which must not count).
    StepsBarHandler& PlaceStepsModule() {
        platform::Scene::BuildScope scope(scene());
        platform::GameObject& object = Create("StepsBar");
        // The starting width of 300 differs from the widths the width test expects (470, 155 and
        // 20), so an untouched rectangle cannot pass there. The height of 60 is what must survive.
        object.AddComponent<platform::UiRect>().SetSizeDelta({300.0f, 60.0f});
        auto& module = object.AddComponent<StepsBarHandler>();
        platform::GameObject& gridObject = Create("Grid", &object.transform());
        gridObject.AddComponent<platform::UiRect>();
        auto& grid = gridObject.AddComponent<platform::GridLayout>();
        grid.SetCellSize({40.0f, 40.0f});
        // Horizontal and vertical values differ on purpose for the width check: using the vertical
        // spacing of 3 would give 43 pixels per step instead of 45.
        grid.SetSpacing({5.0f, 3.0f});
        // Adding left and right padding would give 450 + 109 = 559 for 10 steps, where twice the
        // left padding gives 470.
        grid.SetPadding({.left = 10.0f, .right = 99.0f, .top = 7.0f, .bottom = 0.0f});
        module.stepsGrid = &grid;
        // The prefab names are what Markers() reads back, so they stand for the outcome of each
        // step in the expected lists.
        module.stepGood = Marker("Good");
        module.stepBad = Marker("Bad");
        module.currentLevelText =
            &Create("Current", &object.transform()).AddComponent<platform::TextLabel>();
        module.nextLevelText =
            &Create("Next", &object.transform()).AddComponent<platform::TextLabel>();
        return module;
    }
    static platform::Prefab Marker(const char* name) {
        return platform::Prefab(
            name, [](platform::GameObject& root) { root.AddComponent<platform::UiRect>(); });
    }
    // Names of the grid's children, in order.
    static Names Markers(const StepsBarHandler& module) {
        // Reads the live child list, so markers already cleared by a level start still appear
        // until the frame ends.
        Names names;
        for (const platform::Transform* child : module.stepsGrid->transform().Children()) {
            names.push_back(child->gameObject().Name());
        }
        return names;
    }

    // Logs the id of each of these properties when it is written.
    void LogWrites(const Names& ids) {
        // The subscriptions stay in place, so call this once per test, after the setup writes that
        // should not be logged. Each id must be declared, as the property is used without a null
        // check.
        for (const std::string& id : ids) {
            Context().GetProperty(id)->OnPropertyChanged.Subscribe(
                [this](GameContextProperty& property) { writes.push_back(property.Id()); });
        }
    }

    // One list shared by the logged properties, which is what lets a test compare the order of
    // writes between them.
    Names writes;
};

// ---- Labels ----

TEST_F(ProgressBarsTest, LevelLabelsShowTheNextTwoLevelNumbers) {
    // The two modules format differently: the slider's current label has a "Level " prefix, while
    // its next label and both labels of the steps bar are bare numbers.
    struct Case {
        const char* level;
        const char* sliderCurrent;
        const char* sliderNext;
        const char* stepsCurrent;
        const char* stepsNext;
    };
    // Levels are stored from 0 and shown from 1, so a stored 4 gives 5 and 6. The last row stores
    // the largest 32-bit integer: adding 1 or 2 must happen in a wider type to reach 2147483648
    // and 2147483649.
    const Case cases[] = {
        {"0", "Level 1", "2", "1", "2"},
        {"4", "Level 5", "6", "5", "6"},
        {"2147483647", "Level 2147483648", "2147483649", "2147483648", "2147483649"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        StartContext([&](auto& d) { d[0].text = c.level; });
        SliderHandler& slider = PlaceSliderModule();
        StepsBarHandler& steps = PlaceStepsModule();
        // No frame runs before this, so the labels must be filled by On_LevelStart itself and not
        // by the modules' start.
        slider.On_LevelStart();
        steps.On_LevelStart();
        EXPECT_EQ(slider.currentLevelText->Text(), c.sliderCurrent);
        EXPECT_EQ(slider.nextLevelText->Text(), c.sliderNext);
        EXPECT_EQ(steps.currentLevelText->Text(), c.stepsCurrent);
        EXPECT_EQ(steps.nextLevelText->Text(), c.stepsNext);
        // Each round places a new manager and new modules, so the old ones are removed first.
        scene().Clear();
    }
}

TEST_F(ProgressBarsTest, TheSliderModuleWorksWithoutItsLabels) {
    StartContext();
    SliderHandler& module = PlaceSliderModule();
    // Only the labels are removed; the slider stays assigned. Both the level start and a step must
    // accept null labels.
    module.currentLevelText = nullptr;
    module.nextLevelText = nullptr;
    module.On_LevelStart();
    module.AddProgress(true);
    EXPECT_TRUE(engine->Errors().Empty());
}

// ---- Slider module ----

TEST_F(ProgressBarsTest, TheSliderFollowsCompletionThroughTheSteps) {
    // Four steps give quarters, which floats hold exactly, so the values can be compared with
    // plain equality.
    StartContext([](auto& d) { d[1].text = "4"; });
    SliderHandler& module = PlaceSliderModule();
    EXPECT_EQ(&SliderHandler::Instance(), &module);
    Step();  // start: follows the context from now on
    module.On_LevelStart();
    for (const float expected : {0.25f, 0.5f, 0.75f, 1.0f}) {
        module.AddProgress(true);
        EXPECT_EQ(Context().GetFloat("Completion"), expected);
        EXPECT_EQ(module.slider->Value(), expected);
    }
    EXPECT_EQ(Context().GetInt("StepIndex"), 4);
    EXPECT_EQ(module.roundGoodSteps, 4);
}

TEST_F(ProgressBarsTest, TheSliderMovesOnAnyContextWriteOnceStarted) {
    // The authored 0.4 is overwritten with 0.6 before the start, so a slider at 0.6 shows that the
    // start reads the current value and not the authored one.
    StartContext([](auto& d) { d[3].text = "0.4"; });
    SliderHandler& module = PlaceSliderModule();
    Context().SetValue("Completion", 0.6f);
    EXPECT_EQ(module.slider->Value(), 0.0f);  // not started yet
    Step();
    EXPECT_EQ(module.slider->Value(), 0.6f);  // the start reads it once
    Context().SetValue("Completion", 0.2f);
    EXPECT_EQ(module.slider->Value(), 0.2f);
    // The object is gone after the next frame, so `module` and its slider must not be used from
    // here on. The checks go through the write's result and the error log instead.
    scene().Destroy(module.gameObject());
    Step();
    EXPECT_TRUE(Context().SetValue("Completion", 0.9f));  // a destroyed module is not called
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(ProgressBarsTest, SliderLevelStartResetsCompletionStepIndexAndStarsInThatOrder) {
    StartContext();
    SliderHandler& module = PlaceSliderModule();
    Step();
    // One good and one bad step leave StepIndex at 2 and roundGoodSteps at 1. Stars is set by hand
    // because this module's steps do not write it, so each value has something to lose in the
    // reset.
    module.AddProgress(true);
    module.AddProgress(false);
    Context().SetValue("Stars", 2);
    LogWrites({"Completion", "StepIndex", "Stars"});
    module.On_LevelStart();
    EXPECT_EQ(writes, (Names{"Completion", "StepIndex", "Stars"}));
    EXPECT_EQ(Context().GetFloat("Completion"), 0.0f);
    EXPECT_EQ(Context().GetInt("StepIndex"), 0);
    EXPECT_EQ(Context().GetInt("Stars"), 0);
    EXPECT_EQ(module.roundGoodSteps, 0);
    EXPECT_EQ(module.slider->Value(), 0.0f);
}

TEST_F(ProgressBarsTest, SliderStepsCountOnlyGoodOnesAndWriteStepIndexThenCompletion) {
    StartContext();
    SliderHandler& module = PlaceSliderModule();
    module.On_LevelStart();
    // Subscribed after the level start so that its resets stay out of the log. Stars is watched to
    // show that a slider step leaves it alone.
    LogWrites({"StepIndex", "Completion", "Stars"});
    module.AddProgress(false);
    module.AddProgress(true);
    EXPECT_EQ(writes, (Names{"StepIndex", "Completion", "StepIndex", "Completion"}));
    EXPECT_EQ(module.roundGoodSteps, 1);
    // Completion counts bad steps too: one bad and one good step out of 10 give 2 / 10, while
    // roundGoodSteps is 1.
    EXPECT_EQ(Context().GetFloat("Completion"), 0.2f);
}

// ---- Steps module ----

TEST_F(ProgressBarsTest, StarsRoundUpTheShareOfGoodStepsInFloats) {
    struct Case {
        const char* name;
        const char* steps;
        std::vector<bool> good;
        std::vector<int> stars;  // after each step
    };
    // Stars are the good steps divided by the level's steps, times 3, rounded up. With 10 steps, 3
    // good give 0.9 and 1 star, 4 give 1.2 and 2 stars, and 7 give 2.1 and 3 stars. A bad first
    // step gives 0.
    const Case cases[] = {
        {"10 good", "10", std::vector<bool>(10, true), {1, 1, 1, 2, 2, 2, 3, 3, 3, 3}},
        {"bad then good", "10", {false, true, true}, {0, 1, 1}},
        // 1/3 x 3 is exactly 1 in floats (the float 1/3 times 3 in doubles rounds up to 2).
        {"thirds", "3", {true, true, true}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartContext([&](auto& d) { d[1].text = c.steps; });
        StepsBarHandler& module = PlaceStepsModule();
        module.On_LevelStart();
        std::vector<int> stars;
        for (const bool good : c.good) {
            module.AddProgress(good);
            stars.push_back(Context().GetInt("Stars"));
        }
        EXPECT_EQ(stars, c.stars);
        // StepIndex advances on bad steps as well, so "bad then good" ends at 3 with two good
        // steps.
        EXPECT_EQ(Context().GetInt("StepIndex"), static_cast<int>(c.good.size()));
        scene().Clear();
    }
}

TEST_F(ProgressBarsTest, MarkersAreAppendedInStepOrderBeforeTheStepIsCounted) {
    StartContext();
    StepsBarHandler& module = PlaceStepsModule();
    EXPECT_EQ(&StepsBarHandler::Instance(), &module);
    module.On_LevelStart();
    std::vector<std::size_t> markersAtWrite;
    // Records how many markers the grid holds at the moment StepIndex is written. The sizes 1, 2,
    // 3 mean the marker is already there; counting the step first would give 0, 1, 2. Subscribing
    // after the level start keeps its own StepIndex write out.
    Context().GetProperty("StepIndex")->OnPropertyChanged.Subscribe([&](GameContextProperty&) {
        markersAtWrite.push_back(Markers(module).size());
    });
    LogWrites({"StepIndex", "Stars"});
    module.AddProgress(true);
    module.AddProgress(false);
    module.AddProgress(true);
    EXPECT_EQ(Markers(module), (Names{"Good", "Bad", "Good"}));
    EXPECT_EQ(markersAtWrite, (std::vector<std::size_t>{1, 2, 3}));
    // Stars is written after the bad second step too, even though its share of good steps has not
    // grown.
    EXPECT_EQ(writes, (Names{"StepIndex", "Stars", "StepIndex", "Stars", "StepIndex", "Stars"}));
    EXPECT_EQ(module.roundGoodSteps, 2);
}

TEST_F(ProgressBarsTest, StepsLevelStartClearsTheMarkersAtTheEndOfTheFrameAndKeepsStars) {
    StartContext();
    StepsBarHandler& module = PlaceStepsModule();
    module.On_LevelStart();
    module.AddProgress(true);
    module.AddProgress(false);
    Step();
    LogWrites({"StepIndex", "Stars", "Completion"});
    module.On_LevelStart();
    EXPECT_EQ(writes, (Names{"StepIndex"}));
    // One good step of 10 earned 1 star, and this module's level start leaves it. The slider
    // module's level start is the one that resets Stars.
    EXPECT_EQ(Context().GetInt("Stars"), 1);
    EXPECT_EQ(module.roundGoodSteps, 0);
    module.AddProgress(false);  // the new level's first marker, in the same frame
    // The old "Good" and "Bad" are still in the grid beside the new "Bad". After the frame just
    // the new one remains, so clearing must cover the markers present at the level start and spare
    // later ones.
    EXPECT_EQ(Markers(module), (Names{"Good", "Bad", "Bad"}));
    Step();
    EXPECT_EQ(Markers(module), (Names{"Bad"}));
}

TEST_F(ProgressBarsTest, TheBarIsAsWideAsItsCellsWithTwiceTheLeftPadding) {
    // Zero steps is a valid width: the level start accepts it and leaves the padding alone, unlike
    // AddProgress, which throws on it.
    for (const char* steps : {"10", "3", "0"}) {
        SCOPED_TRACE(steps);
        StartContext([&](auto& d) { d[1].text = steps; });
        StepsBarHandler& module = PlaceStepsModule();
        module.On_LevelStart();
        const platform::UiRect& rect = *module.gameObject().GetComponent<platform::UiRect>();
        // Each step takes a cell plus a spacing, including the last one: 45 x 10 + 20 = 470, 45 x
        // 3 + 20 = 155, and 20 for no steps.
        const float expected = (40.0f + 5.0f) * std::stof(steps) + 10.0f + 10.0f;
        EXPECT_EQ(rect.Size().x, expected);
        EXPECT_EQ(rect.Size().y, 60.0f);  // the height stays
        scene().Clear();
    }
}

// ---- Failures ----

// What an operation threw: "none", "EmptyReferenceError", "InvalidConversionError" or "other".
std::string Thrown(const std::function<void()>& operation) {
    // Returning the type's name lets the case table hold expected errors as text, and a mismatch
    // prints what was really thrown.
    try {
        operation();
    } catch (const platform::EmptyReferenceError&) {
        return "EmptyReferenceError";
    } catch (const platform::InvalidConversionError&) {
        return "InvalidConversionError";
    } catch (...) {
        return "other";
    }
    return "none";
}

TEST_F(ProgressBarsTest, MissingOrWrongKindPropertiesFailWithTheStrictReadError) {
    using Operation = std::function<void(SliderHandler&, StepsBarHandler&)>;
    // Each operation takes both modules and uses one, so slider and steps cases fit in the same
    // table.
    const Operation sliderStart = [](SliderHandler& s, StepsBarHandler&) { s.On_LevelStart(); };
    const Operation sliderStep = [](SliderHandler& s, StepsBarHandler&) { s.AddProgress(true); };
    const Operation sliderUpdate = [](SliderHandler& s, StepsBarHandler&) { s.UpdateSlider(); };
    const Operation stepsStart = [](SliderHandler&, StepsBarHandler& b) { b.On_LevelStart(); };
    const Operation stepsStep = [](SliderHandler&, StepsBarHandler& b) { b.AddProgress(true); };
    struct Case {
        const char* name;
        std::size_t declaration;  // index in ProgressDeclarations
        bool missing;             // removed, else declared with the other numeric kind
        Operation operation;
        const char* error;
    };
    const Case cases[] = {
        {"slider start, no CurrentLevel", 0, true, sliderStart, "EmptyReferenceError"},
        {"slider start, float CurrentLevel", 0, false, sliderStart, "InvalidConversionError"},
        {"slider step, no StepsInLevel", 1, true, sliderStep, "EmptyReferenceError"},
        {"slider step, float StepsInLevel", 1, false, sliderStep, "InvalidConversionError"},
        {"slider step, float StepIndex", 2, false, sliderStep, "InvalidConversionError"},
        {"slider update, no Completion", 3, true, sliderUpdate, "EmptyReferenceError"},
        {"slider update, integer Completion", 3, false, sliderUpdate, "InvalidConversionError"},
        {"steps start, no CurrentLevel", 0, true, stepsStart, "EmptyReferenceError"},
        {"steps start, float StepsInLevel", 1, false, stepsStart, "InvalidConversionError"},
        {"steps step, no StepsInLevel", 1, true, stepsStep, "EmptyReferenceError"},
        {"steps step, float StepIndex", 2, false, stepsStep, "InvalidConversionError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartContext([&](std::vector<Declaration>& d) {
            if (c.missing) {
                // One entry is removed per case from a fresh list, so the shift of later entries
                // does not disturb the index.
                d.erase(d.begin() + static_cast<std::ptrdiff_t>(c.declaration));
            } else {
                // Just the kind is swapped. The texts "0" and "10" read as either kind of number,
                // so the failure comes from the kind and not from the text.
                Declaration& retyped = d[c.declaration];
                retyped.type = retyped.type == ValueType::Int ? ValueType::Float : ValueType::Int;
            }
        });
        // No frame runs after placing the modules, so their own start cannot fail first. The error
        // must come straight out of the operation.
        SliderHandler& slider = PlaceSliderModule();
        StepsBarHandler& steps = PlaceStepsModule();
        EXPECT_EQ(Thrown([&] { c.operation(slider, steps); }), c.error);
        scene().Clear();
    }
}

TEST_F(ProgressBarsTest, AnIntegerCompletionBreaksTheSliderAtTheNextWrite) {
    StartContext([](auto& d) { d[3].type = ValueType::Int; });
    PlaceSliderModule();
    Step();  // the start's first read fails and is logged
    EXPECT_TRUE(engine->Errors().Contains("Completion"));
    // The write itself is valid, but the slider reads Completion while being notified, so its
    // error reaches the writer. It also shows that the module follows the context even though its
    // first read failed.
    EXPECT_THROW(Context().SetValue("StepIndex", 3), platform::InvalidConversionError);
}

TEST_F(ProgressBarsTest, ANonPositiveStepCountStopsAStepBeforeItIsCounted) {
    for (const char* steps : {"0", "-2"}) {
        SCOPED_TRACE(steps);
        StartContext([&](auto& d) { d[1].text = steps; });
        SliderHandler& slider = PlaceSliderModule();
        StepsBarHandler& bar = PlaceStepsModule();
        // The level start is skipped on purpose, so the values below are still the authored ones.
        // The step count must be checked before the first write or marker, or the zeros and the
        // empty grid would not hold.
        EXPECT_THROW(slider.AddProgress(true), platform::EngineError);
        EXPECT_THROW(bar.AddProgress(true), platform::EngineError);
        EXPECT_EQ(Context().GetInt("StepIndex"), 0);
        EXPECT_EQ(Context().GetFloat("Completion"), 0.0f);
        EXPECT_EQ(Context().GetInt("Stars"), 0);
        EXPECT_TRUE(Markers(bar).empty());
        scene().Clear();
    }
}

}  // namespace
}  // namespace template_test
