// The value widgets driven as a player would: what Init shows (and that it reports nothing),
// then taps, typing and drags on the controls and the values each edit reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"
#include "widget_templates.h"
#include "widgets/ui_fixture.h"

namespace editor_test {
namespace {

// Builds widgets from the same templates the panel uses and collects what they report, so that
// Init and the controls can be tested without a panel or a store.
class ValueWidgetTest : public UiTest {
  protected:
    // A copy of the template in a row across the display, 100 pixels high.
    template <class Widget>
    Widget& Make(const platform::Prefab& widgetTemplate) {
        // The row has a fixed place on the display because clicks and drags are aimed at screen
        // positions taken from the laid-out controls.
        platform::GameObject& row = Place("Row", {{0.0f, 800.0f}, {1080.0f, 900.0f}});
        // The widget must be on the root of the template, since the result of GetComponent is used
        // directly. The scene owns it, so the reference must not be used after the scene is
        // cleared.
        return *scene().Instantiate(widgetTemplate, &row.transform()).GetComponent<Widget>();
    }

    // Handler gives the callback to pass to Init, and each reported value is appended to values in
    // order.
    Reports reports;
};

// ---- Check box ----

TEST_F(ValueWidgetTest, BoolValueShowsTheStateAndReportsEachTap) {
    auto& widget = Make<BoolValue>(BoolRow());
    widget.Init("Show joystick", reports.Handler(), true, BoolFromConfiguratorAttribute{});
    EXPECT_EQ(widget.title->Text(), "Show joystick");
    EXPECT_TRUE(widget.inputField->IsOn());
    Step();
    // Setting the box to its initial state must not count as an edit. The step before this gives a
    // report delayed to the next frame the chance to show up.
    EXPECT_TRUE(reports.values.empty());
    Click(Middle(*widget.inputField));
    Click(Middle(*widget.inputField));
    // The box starts on, so the first tap reports false and the second true: the new state, not
    // the old.
    EXPECT_EQ(reports.values, (Values{false, true}));
}

// ---- Integer input ----

TEST_F(ValueWidgetTest, IntValueShowsPlainDecimals) {
    auto& widget = Make<IntValue>(IntRow());
    widget.Init("count", reports.Handler(), std::int32_t{-42}, IntFromConfiguratorAttribute{});
    EXPECT_EQ(widget.title->Text(), "count");
    EXPECT_EQ(widget.inputField->Text(), "-42");
    Step();
    EXPECT_TRUE(reports.values.empty());
}

TEST_F(ValueWidgetTest, IntValueReportsEveryEditThatReadsAsAnInteger) {
    struct Case {
        const char* keys;  // typed after the initial "0" ('\b': backspace)
        Values reported;
    };
    // Every keystroke is an edit of its own, and only texts that read as an integer are reported.
    // In the last case 1 is reported, but neither the text with the trailing point nor 1.5 is, so
    // the last good value stands.
    const Case cases[] = {
        {"\b12", {std::int32_t{1}, std::int32_t{12}}},
        {"\b-5", {std::int32_t{-5}}},  // nothing for the lone minus sign
        {"\b 7", {std::int32_t{7}}},   // white space around is allowed
        {"\bx1", {}},
        {"5\b\b", {std::int32_t{5}, std::int32_t{0}}},  // "05", "0", then empty: nothing
        {"\b1.5", {std::int32_t{1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto& widget = Make<IntValue>(IntRow());
        // Cleared before Init and not after it, so that a report made by Init itself would appear
        // in the comparison.
        reports.values.clear();
        widget.Init("count", reports.Handler(), std::int32_t{0}, IntFromConfiguratorAttribute{});
        Edit(*widget.inputField, c.keys);
        EXPECT_EQ(reports.values, c.reported);
        // Each round places its row at the same spot, so the old one has to go before the next is
        // clicked.
        scene().Clear();
    }
}

// ---- Float input ----

TEST_F(ValueWidgetTest, FloatValueShowsAtMostSevenSignificantDigits) {
    struct Case {
        float value;
        const char* shown;
    };
    // One third is cut to seven digits, 2.5 gets no padding zeros, and a large number switches to
    // exponent form.
    for (const Case& c : {Case{1.0f / 3.0f, "0.3333333"}, Case{2.5f, "2.5"}, Case{1e10f, "1E+10"},
                          Case{-0.02f, "-0.02"}}) {
        SCOPED_TRACE(c.shown);
        auto& widget = Make<FloatValue>(FloatRow());
        widget.Init("speed", reports.Handler(), c.value, FloatFromConfiguratorAttribute{});
        EXPECT_EQ(widget.title->Text(), "speed");
        EXPECT_EQ(widget.inputField->Text(), c.shown);
        scene().Clear();
    }
    Step();
    EXPECT_TRUE(reports.values.empty());
}

TEST_F(ValueWidgetTest, FloatValueReportsEveryEditThatReadsAsAFloat) {
    struct Case {
        const char* keys;  // typed after the initial "2.5" ('\b': backspace)
        Values reported;
    };
    // Deleting from 2.5 passes through a text with a trailing point and then 2, both read as 2,
    // before the empty text. A lone minus sign or an unfinished exponent reports nothing. With
    // 1,000 the comma is ignored at each stage, which gives 1, 1, 10, 100 and 1000. Negative zero
    // compares equal to zero, so the sign of those entries is not checked.
    const Case cases[] = {
        // Clearing reports the values on the way and nothing for the empty text.
        {"\b\b\b", {2.0f, 2.0f}},
        {"\b\b\b-", {2.0f, 2.0f}},
        {"\b\b\b-0.5", {2.0f, 2.0f, -0.0f, -0.0f, -0.5f}},
        {"\b\b\b1e3", {2.0f, 2.0f, 1.0f, 1000.0f}},
        {"\b\b\b1,000", {2.0f, 2.0f, 1.0f, 1.0f, 10.0f, 100.0f, 1000.0f}},
        {"x", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto& widget = Make<FloatValue>(FloatRow());
        reports.values.clear();
        widget.Init("speed", reports.Handler(), 2.5f, FloatFromConfiguratorAttribute{});
        Edit(*widget.inputField, c.keys);
        EXPECT_EQ(reports.values, c.reported);
        scene().Clear();
    }
}

// ---- Slider ----

TEST_F(ValueWidgetTest, SliderLabelShowsTheValuePassedInEvenWhenTheSliderClampsIt) {
    auto& widget = Make<SliderFloatValue>(SliderRow());
    // The default marker's range ends at 1, so the slider clamps 2.5 while the label is written
    // from the value passed in. The two agree again after the first move.
    widget.Init("volume", reports.Handler(), 2.5f, SliderFloatFromConfiguratorAttribute{});
    EXPECT_EQ(widget.title->Text(), "volume");
    EXPECT_EQ(widget.slider->Value(), 1.0f);
    EXPECT_EQ(widget.slider->NormalizedValue(), 1.0f);  // the handle at the end
    EXPECT_EQ(widget.text->Text(), "2.5");
    Step();
    EXPECT_TRUE(reports.values.empty());

    // The first move of the handle reports the slider's value and shows it.
    const platform::PixelRect track = widget.slider->Rect()->ScreenRect();
    // A press alone moves the handle: a quarter of the way along a range from 0 to 1 gives 0.25.
    Press({track.min.x + track.Width() * 0.25f, track.Center().y});
    EXPECT_EQ(reports.values, (Values{0.25f}));
    EXPECT_EQ(widget.text->Text(), "0.25");
    Drag({track.min.x, track.Center().y});
    EXPECT_EQ(reports.values, (Values{0.25f, 0.0f}));
    EXPECT_EQ(widget.text->Text(), "0");
}

TEST_F(ValueWidgetTest, SliderTakesItsRangeFromTheMarker) {
    auto& widget = Make<SliderFloatValue>(SliderRow());
    // The empty braces leave the name unset; 2 and 4 are the minimum and maximum.
    widget.Init("depth", reports.Handler(), 3.0f, SliderFloatFromConfiguratorAttribute{{}, 2, 4});
    EXPECT_EQ(widget.slider->MinValue(), 2.0f);
    EXPECT_EQ(widget.slider->MaxValue(), 4.0f);
    // The range has to be in place before the value. Under a range of 0 to 1, the 3 would be
    // clamped to 1.
    EXPECT_EQ(widget.slider->Value(), 3.0f);
    EXPECT_TRUE(reports.values.empty());
}

TEST_F(ValueWidgetTest, SliderWithoutASliderMarkerFails) {
    auto& widget = Make<SliderFloatValue>(SliderRow());
    EXPECT_THROW(widget.Init("depth", reports.Handler(), 3.0f, FloatFromConfiguratorAttribute{}),
                 platform::InvalidConversionError);
    // The marker is checked before anything is displayed, so a refused Init leaves the title as it
    // was.
    EXPECT_EQ(widget.title->Text(), "");
}

// ---- Vector ----

TEST_F(ValueWidgetTest, Vector3ValueShowsEachComponent) {
    auto& widget = Make<Vector3Value>(Vector3Row());
    widget.Init("range", reports.Handler(), glm::vec3(1.0f, 2.5f, 1.0f / 3.0f),
                Vector3FromConfiguratorAttribute{});
    EXPECT_EQ(widget.title->Text(), "range");
    // The inputs stand for x, y and z by their position in the list, each with the same number
    // format as a float field.
    EXPECT_EQ(widget.inputFields[0]->Text(), "1");
    EXPECT_EQ(widget.inputFields[1]->Text(), "2.5");
    EXPECT_EQ(widget.inputFields[2]->Text(), "0.3333333");
    Step();
    EXPECT_TRUE(reports.values.empty());
}

TEST_F(ValueWidgetTest, Vector3ValueAlwaysReportsWithUnreadableComponentsAsZero) {
    auto& widget = Make<Vector3Value>(Vector3Row());
    widget.Init("range", reports.Handler(), glm::vec3(1.0f, 2.5f, -3.0f),
                Vector3FromConfiguratorAttribute{});
    // The y text goes through 2 with its point, then 2, then nothing. Unlike the single-number
    // widgets, this one reports the empty text too, with 0 in its place.
    Edit(*widget.inputFields[1], "\b\b\b");  // clearing y
    EXPECT_EQ(reports.values,
              (Values{glm::vec3(1, 2, -3), glm::vec3(1, 2, -3), glm::vec3(1, 0, -3)}));
    reports.values.clear();
    Edit(*widget.inputFields[1], "7");
    Edit(*widget.inputFields[0], "x");  // "1x" does not read
    // Each report reads all three inputs again, so x stays 0 as long as its text is 1x. The first
    // backspace leaves a lone minus sign and the second an empty text, so z is 0 twice before it
    // becomes 4.
    Edit(*widget.inputFields[2], "\b\b4");
    EXPECT_EQ(reports.values, (Values{glm::vec3(1, 7, -3), glm::vec3(0, 7, -3), glm::vec3(0, 7, 0),
                                      glm::vec3(0, 7, 0), glm::vec3(0, 7, 4)}));
}

TEST_F(ValueWidgetTest, Vector3ValueUsesOnlyTheFirstThreeInputs) {
    auto& widget = Make<Vector3Value>(Vector3Row());
    platform::TextInput& extra = AddPart<platform::TextInput>(widget.gameObject(), "W", 0, 0.1f);
    // A fourth input is tolerated but left alone: Init writes no text into it, and typing there
    // causes no report.
    widget.inputFields.emplace_back(&extra);
    widget.Init("range", reports.Handler(), glm::vec3(1.0f), Vector3FromConfiguratorAttribute{});
    EXPECT_EQ(extra.Text(), "");
    Edit(extra, "5");
    EXPECT_TRUE(reports.values.empty());
}

TEST_F(ValueWidgetTest, Vector3ValueNeedsThreeInputs) {
    auto& widget = Make<Vector3Value>(Vector3Row());
    widget.inputFields.pop_back();
    EXPECT_THROW(widget.Init("range", reports.Handler(), glm::vec3(1.0f),
                             Vector3FromConfiguratorAttribute{}),
                 platform::IndexOutOfRangeError);
    // The missing third input is noticed before the title or the first input is written, so a
    // failed Init leaves no half-filled row.
    EXPECT_EQ(widget.title->Text(), "");
    EXPECT_EQ(widget.inputFields[0]->Text(), "");
}

// ---- Every widget ----

TEST_F(ValueWidgetTest, AnInitialValueOfAnotherKindIsRefusedWithTheWidgetNamed) {
    auto& widget = Make<IntValue>(IntRow());
    try {
        // C++ would turn true into 1, but the widget compares kinds and converts nothing.
        widget.Init("count", reports.Handler(), true, IntFromConfiguratorAttribute{});
        FAIL() << "no error";
    } catch (const platform::InvalidConversionError& error) {
        EXPECT_STREQ(error.what(), "IntValue 'count' takes integer values, not boolean");
    }
    // The input is still blank, so the refusal came before the value was shown.
    EXPECT_EQ(widget.inputField->Text(), "");
}

TEST_F(ValueWidgetTest, ADestroyedWidgetIsNeverCalled) {
    auto& widget = Make<IntValue>(IntRow());
    widget.Init("count", reports.Handler(), std::int32_t{0}, IntFromConfiguratorAttribute{});
    // Kept as a separate reference because the input is a component of its own and outlives the
    // widget that pointed to it.
    platform::TextInput& input = *widget.inputField;
    // Destroys only the widget component, not its object. The step that follows completes the
    // removal.
    scene().Destroy(widget);
    Step();
    // The input still raises its change event. If the widget's subscription were still active, the
    // handler would run on an object that is gone.
    Edit(input, "5");
    EXPECT_EQ(input.Text(), "05");
    EXPECT_TRUE(reports.values.empty());
}

}  // namespace
}  // namespace editor_test
