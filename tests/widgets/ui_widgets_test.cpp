// Widgets under the pointer: clicks, which widget a press reaches (drawing order, blocking images,
// inactive and disabled widgets), and the slider, check box and text input.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui_fixture.h"
#include "widgets/button.h"
#include "widgets/image.h"
#include "widgets/slider.h"
#include "widgets/text_input.h"
#include "widgets/text_label.h"
#include "widgets/toggle.h"

namespace {

using platform::Button;
using platform::Image;
using platform::PixelRect;

// Counts a button's clicks.
struct ClickCounter {
    // The handler captures this, so a counter must stay where it was built and outlive any click
    // its button can still raise.
    explicit ClickCounter(Button& button) {
        button.OnClick.Subscribe([this] { ++clicks; });
    }
    int clicks = 0;
};

// The box is 200 x 100 px. kInside is its centre and kOutside lies 100 px beyond its right edge.
const PixelRect kBox{{100, 100}, {300, 200}};
const glm::vec2 kInside{200, 150};
const glm::vec2 kOutside{400, 150};

// ---- Buttons and clicks ---------------------------------------------------------------------

TEST_F(UiTest, ButtonClickNeedsPressAndReleaseInside) {
    struct Case {
        const char* name;
        std::vector<glm::vec2> path;  // press, then drags; the last point is the release
        int clicks;
    };
    // What counts is where the pointer goes down and where it comes up, not the way between. The
    // edge case uses two opposite corners, both of which belong to the rectangle.
    const Case cases[] = {
        {"inside", {kInside, kInside}, 1},
        {"released outside", {kInside, kOutside}, 0},
        {"pressed outside", {kOutside, kInside}, 0},
        {"dragged out and back", {kInside, kOutside, kInside}, 1},
        {"on the edge", {{100, 100}, {300, 200}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& button = Add<Button>("button", kBox);
        ClickCounter counter(button);
        Press(c.path.front());
        // Visits only the points between the press and the release: none for a two-point path, one
        // for a path of three.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) {
            Drag(c.path[i]);
        }
        EXPECT_EQ(counter.clicks, 0);  // nothing on the press itself
        Release(c.path.back());
        EXPECT_EQ(counter.clicks, c.clicks);
        // The button goes at once, so the next case starts without it on the same spot and nothing
        // is left that could call this pass's counter.
        scene().DestroyImmediate(button.gameObject());
    }
}

TEST_F(UiTest, TopmostWidgetInDrawingOrderTakesThePress) {
    // Drawing order is depth first: A, its child A1, then B; B draws over A1.
    auto& a = Add<Button>("A", {{0, 0}, {500, 500}});
    auto& a1 = Add<Button>("A1", {{100, 100}, {400, 400}}, &a.gameObject());
    auto& b = Add<Button>("B", {{300, 300}, {600, 600}});
    ClickCounter clicksA(a), clicksA1(a1), clicksB(b);
    // The three points lie in one, two and all three rectangles. Each counter ending at exactly
    // one also shows that a click on A1 is not passed on to its parent A.
    Click({50, 50});    // only A
    Click({200, 200});  // A1 over its parent
    Click({350, 350});  // B over A1
    EXPECT_EQ(clicksA.clicks, 1);
    EXPECT_EQ(clicksA1.clicks, 1);
    EXPECT_EQ(clicksB.clicks, 1);
}

TEST_F(UiTest, InactiveAndDisabledWidgetsAreIgnored) {
    auto& below = Add<Button>("below", kBox);
    auto& disabled = Add<Button>("disabled", kBox);
    auto& inactive = Add<Button>("inactive", kBox);
    auto& hiddenImage = Add<Image>("hidden image", kBox);
    ClickCounter clicksBelow(below), clicksDisabled(disabled), clicksInactive(inactive);
    // Three ways to be out of play, all stacked over the button below: a disabled widget, an
    // inactive object and a disabled image. If any of them took the press, the lowest button would
    // count nothing.
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    hiddenImage.SetEnabled(false);  // not drawn: not hit either
    Click(kInside);
    EXPECT_EQ(clicksBelow.clicks, 1);
    EXPECT_EQ(clicksDisabled.clicks, 0);
    EXPECT_EQ(clicksInactive.clicks, 0);
}

TEST_F(UiTest, ImagesBlockPressesUnlessToldNotTo) {
    auto& button = Add<Button>("button", kBox);
    ClickCounter counter(button);
    // Created after the button as another root, so it is drawn over it, and it blocks presses by
    // default.
    auto& cover = Add<Image>("cover", {{0, 0}, {1080, 1920}});
    Click(kInside);
    EXPECT_EQ(counter.clicks, 0);
    cover.SetBlocksHits(false);
    Click(kInside);
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(UiTest, PressOnAWidgetThatIsNotSelectableGoesToTheSelectableAboveIt) {
    auto& button = Add<Button>("button", kBox);
    auto& icon = Add<Image>("icon", {{150, 120}, {250, 180}}, &button.gameObject());
    ClickCounter counter(button);
    // The icon is hit first, but an image is not selectable, so the press goes up the parents to
    // the button.
    Click(kInside);  // over the icon
    EXPECT_EQ(counter.clicks, 1);
    auto& free = Add<Image>("free image", kBox);  // belongs to no selectable: takes the press
    Click(kInside);
    EXPECT_EQ(counter.clicks, 1);
    (void)icon;
    (void)free;
}

TEST_F(UiTest, ButtonThatIsNotInteractableCatchesPressesButIgnoresThem) {
    auto& below = Add<Button>("below", kBox);
    auto& greyed = Add<Button>("greyed", kBox);
    ClickCounter clicksBelow(below), clicksGreyed(greyed);
    // Unlike a disabled widget, this one is still hit. It swallows the press, so the button
    // underneath gets no click either.
    greyed.SetInteractable(false);
    Click(kInside);
    EXPECT_EQ(clicksGreyed.clicks, 0);
    EXPECT_EQ(clicksBelow.clicks, 0);
    greyed.SetInteractable(true);
    Click(kInside);
    EXPECT_EQ(clicksGreyed.clicks, 1);
}

TEST_F(UiTest, PressOverAWidgetIsStillAPointerPress) {
    auto& button = Add<Button>("button", kBox);
    input().QueuePointerDown(0, kInside);
    Step();
    // Checked right after the frame that applied the press, because this state holds for that
    // frame only.
    EXPECT_TRUE(input().PointerPressedThisFrame());
    EXPECT_EQ(input().Ui().PressTarget(kInside), &button);
}

TEST_F(UiTest, FingersPressButtonsIndependently) {
    auto& left = Add<Button>("left", {{0, 0}, {100, 100}});
    auto& right = Add<Button>("right", {{200, 0}, {300, 100}});
    ClickCounter clicksLeft(left), clicksRight(right);
    // The presses overlap and end in the opposite order. Each finger has to remember its own
    // pressed widget, or the second press would replace the first.
    Press({50, 50}, 1);
    Press({250, 50}, 2);
    Release({250, 50}, 2);
    EXPECT_EQ(clicksRight.clicks, 1);
    EXPECT_EQ(clicksLeft.clicks, 0);
    Release({50, 50}, 1);
    EXPECT_EQ(clicksLeft.clicks, 1);
}

TEST_F(UiTest, ButtonHiddenOrDestroyedWhilePressedIsNotClicked) {
    auto& hidden = Add<Button>("hidden", kBox);
    ClickCounter counter(hidden);
    Press(kInside);
    // Hidden between press and release, so the release still falls inside the rectangle and only
    // the object's state prevents the click.
    hidden.gameObject().SetActive(false);
    Release(kInside);
    EXPECT_EQ(counter.clicks, 0);
    auto& doomed = Add<Button>("doomed", kBox);
    Press(kInside);
    // The pressed widget no longer exists when the release arrives, so the remembered press must
    // not lead back to it.
    scene().DestroyImmediate(doomed.gameObject());
    Release(kInside);
    EXPECT_TRUE(engine->Errors().Empty());
}

TEST_F(UiTest, FailingClickHandlerIsLoggedAndInputGoesOn) {
    auto& failing = Add<Button>("failing", {{0, 0}, {100, 100}});
    auto& other = Add<Button>("other", {{200, 0}, {300, 100}});
    failing.OnClick.Subscribe([] { throw std::runtime_error("click broke"); });
    ClickCounter counter(other);
    // All four events are queued before a single frame. The handler throws partway through that
    // frame's input, and the second finger's events must still be applied after it.
    input().QueuePointerDown(1, {50, 50});
    input().QueuePointerUp(1, {50, 50});
    input().QueuePointerDown(2, {250, 50});
    input().QueuePointerUp(2, {250, 50});
    Step();
    EXPECT_TRUE(engine->Errors().Contains("click broke"));
    EXPECT_EQ(counter.clicks, 1);
}

// ---- Slider ---------------------------------------------------------------------------------

struct ValueLog {
    // Records only changes made after it is attached, so tests create it once the slider is set
    // up.
    explicit ValueLog(platform::Slider& slider) {
        slider.OnValueChanged.Subscribe([this](float v) { values.push_back(v); });
    }
    std::vector<float> values;
};

TEST_F(UiTest, SliderHoldsItsValueWithinTheRange) {
    auto& slider = Add<platform::Slider>("slider", kBox);
    struct Case {
        float set;
        float held;
    };
    // A new slider ranges from 0 to 1, so -1 is held at 0 and 2.5 at 1.
    for (const Case c : {Case{-1, 0}, Case{0.5f, 0.5f}, Case{2.5f, 1}}) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.Value(), c.held) << "set " << c.set;
    }
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

TEST_F(UiTest, SliderRaisesItsEventOnlyWhenTheValueChanges) {
    auto& slider = Add<platform::Slider>("slider", kBox);
    ValueLog log(slider);
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(3);  // held at 1
    // The comparison is made after limiting to the range: 4 becomes 1, which is already the value,
    // so no event is raised.
    slider.SetValue(4);  // still 1: no change
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(log.values, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(slider.Value(), 0.25f);
}

TEST_F(UiTest, SliderBoundsBringTheValueBackIntoRange) {
    auto& slider = Add<platform::Slider>("slider", kBox);
    // The maximum has to be raised first, or the 8 below would be held at 1.
    slider.SetMaxValue(10);
    slider.SetValue(8);
    ValueLog log(slider);
    slider.SetMaxValue(5);   // 8 -> 5
    slider.SetMinValue(6);   // bounds crossed: the value sits at the minimum
    slider.SetMaxValue(20);  // 6 is within 6..20: no change
    EXPECT_EQ(log.values, (std::vector<float>{5, 6}));
    // Neither a NaN value nor an infinite bound is taken over. Value and minimum both stay at 6,
    // and the refusal is logged.
    slider.SetValue(std::nanf(""));
    slider.SetMinValue(INFINITY);
    EXPECT_EQ(slider.Value(), 6);
    EXPECT_EQ(slider.MinValue(), 6);
    EXPECT_TRUE(engine->Errors().Contains("not a finite number"));
}

TEST_F(UiTest, SliderFollowsThePointerAlongItsWidth) {
    auto& slider = Add<platform::Slider>("slider", {{100, 100}, {500, 140}});
    slider.SetMinValue(10);
    slider.SetMaxValue(20);
    // Attached after the bounds, since raising the minimum to 10 already moves the value and would
    // add an entry.
    ValueLog log(slider);
    // x = 200 is (200 - 100) / 400 = 0.25 of the width, which gives 10 + 0.25 * 10 = 12.5. At x =
    // 400 the fraction is 0.75 and the value 17.5.
    Press({200, 120});  // a quarter along: the press itself moves the value
    EXPECT_FLOAT_EQ(slider.Value(), 12.5f);
    Drag({400, 300});  // three quarters; leaving the rectangle vertically does not matter
    EXPECT_FLOAT_EQ(slider.Value(), 17.5f);
    Drag({900, 120});  // beyond the right end
    EXPECT_FLOAT_EQ(slider.Value(), 20);
    Release({900, 120});
    // A move without a press would give 10 if the slider still followed the finger; the log below
    // shows that nothing was added.
    Drag({100, 120});  // released: no longer dragged
    EXPECT_EQ(log.values, (std::vector<float>{12.5f, 17.5f, 20}));
    slider.SetInteractable(false);
    // A press at the left end would set 10 if the slider reacted, so staying at 20 shows that it
    // is ignored.
    Press({100, 120});
    EXPECT_FLOAT_EQ(slider.Value(), 20);
}

TEST_F(UiTest, SliderKeepsFillAndHandleAtItsValue) {
    auto& slider = Add<platform::Slider>("slider", kBox);
    auto& fill = *Place("fill", kBox, &slider.gameObject()).GetComponent<platform::UiRect>();
    auto& handle = *Place("handle", kBox, &slider.gameObject()).GetComponent<platform::UiRect>();
    // Starts with a left anchor other than 0, so the slider has to rewrite both ends: the fill
    // runs from 0 to the value.
    fill.SetAnchors({0.3f, 0}, {0.3f, 1});
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetValueWithoutNotify(0.75f);
    EXPECT_EQ(fill.AnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(fill.AnchorMax(), glm::vec2(0.75f, 1));
    // Both horizontal anchors of the handle sit at the value, so it moves along the slider without
    // being stretched.
    EXPECT_EQ(handle.AnchorMin().x, 0.75f);
    EXPECT_EQ(handle.AnchorMax().x, 0.75f);
}

// ---- Check box ------------------------------------------------------------------------------

TEST_F(UiTest, CheckBoxChangesOnClickAndFromCode) {
    auto& box = Add<platform::Toggle>("box", kBox);
    auto& checkmark = Add<Image>("checkmark", kBox, &box.gameObject());
    box.SetCheckmark(&checkmark);
    // Handing over the check mark already brings it in line with the box, which starts off; no
    // change of value is needed.
    EXPECT_FALSE(checkmark.Enabled());
    std::vector<bool> changes;
    box.OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    Click(kInside);  // through the check mark to the box
    EXPECT_TRUE(box.IsOn());
    EXPECT_TRUE(checkmark.Enabled());
    box.SetIsOn(true);  // no change
    box.SetIsOn(false);
    // Raises no event but still updates the check mark, which is why the log ends with false while
    // the image is shown.
    box.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(checkmark.Enabled());
    // The box is on at this point, so a click that got through would turn it off.
    box.SetInteractable(false);
    Click(kInside);
    EXPECT_TRUE(box.IsOn());
}

// ---- Text input -----------------------------------------------------------------------------

struct TextLog {
    explicit TextLog(platform::TextInput& input) {
        input.OnValueChanged.Subscribe([this](const std::string& t) { texts.push_back(t); });
    }
    std::vector<std::string> texts;
};
using Texts = std::vector<std::string>;

TEST_F(UiTest, TextInputReportsEveryTypedCharacterAndBackspace) {
    auto& field = Add<platform::TextInput>("field", kBox);
    TextLog log(field);
    Click(kInside);
    EXPECT_TRUE(field.IsFocused());
    // Both characters arrive in one piece of text, yet each is applied and reported as its own
    // edit.
    Type("-5");
    Backspace();
    Type("\n7");  // a line break is not typed into a one-line input
    EXPECT_EQ(log.texts, (Texts{"-", "-5", "-", "-7"}));
    // From "-7" the first backspace leaves "-", the second an empty text, and the third reports
    // nothing: 4 + 2 = 6 entries.
    Backspace();
    Backspace();
    Backspace();  // already empty: nothing changes
    EXPECT_EQ(field.Text(), "");
    EXPECT_EQ(log.texts.size(), 6u);
}

TEST_F(UiTest, BackspaceRemovesAWholeCharacter) {
    auto& field = Add<platform::TextInput>("field", kBox);
    Click(kInside);
    // The last character takes two bytes in UTF-8. Removing only one byte would leave an
    // incomplete sequence after the a.
    Type("a\xC3\xA9");  // a, e-acute
    Backspace();
    EXPECT_EQ(field.Text(), "a");
}

TEST_F(UiTest, TextGoesOnlyToTheFocusedInput) {
    auto& first = Add<platform::TextInput>("first", {{0, 0}, {100, 100}});
    auto& second = Add<platform::TextInput>("second", {{200, 0}, {300, 100}});
    // Text typed with no focus is dropped, not kept for later, which is why the first input ends
    // with "a" and not "xa".
    Type("x");  // nothing focused yet
    Click({50, 50});
    Type("a");
    Click({250, 50});
    Type("b");
    EXPECT_EQ(first.Text(), "a");
    EXPECT_EQ(second.Text(), "b");
    Click({600, 600});  // a press elsewhere clears the focus
    Type("c");
    EXPECT_EQ(second.Text(), "b");
    EXPECT_EQ(input().Ui().Focused(), nullptr);
}

TEST_F(UiTest, HiddenInputLosesTheFocus) {
    auto& field = Add<platform::TextInput>("field", kBox);
    Click(kInside);
    // Hidden and shown again with no frame in between. By the time the next frame runs the object
    // looks active, so a check made only then would miss that it was hidden.
    field.gameObject().SetActive(false);
    field.gameObject().SetActive(true);
    Type("a");
    EXPECT_EQ(field.Text(), "");
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(UiTest, TextSetByCodeReportsOnlyChanges) {
    auto& field = Add<platform::TextInput>("field", kBox);
    TextLog log(field);
    field.SetText("12");
    field.SetText("12");
    // The text changes but nothing is logged, so the log holds one entry although the text was
    // replaced twice.
    field.SetTextWithoutNotify("3");
    EXPECT_EQ(log.texts, (Texts{"12"}));
    EXPECT_EQ(field.Text(), "3");
}

TEST_F(UiTest, TextInputShowsItsTextInALabelWithoutTags) {
    auto& field = Add<platform::TextInput>("field", kBox);
    auto& label = Add<platform::TextLabel>("label", kBox, &field.gameObject());
    field.SetText("<b>");
    // The text was set before the label was known, so attaching the label has to copy the current
    // text into it. If tags were parsed, this lone opening tag would leave the plain text empty.
    field.SetTextLabel(&label);
    EXPECT_EQ(label.PlainText(), "<b>");
    // The label covers the whole field, so the press has to reach the input beneath it for the
    // typing to arrive.
    Click(kInside);
    Type("x");
    EXPECT_EQ(label.Text(), "<b>x");
}

TEST_F(UiTest, FailingTextHandlerDoesNotLoseTheNextCharacters) {
    auto& field = Add<platform::TextInput>("field", kBox);
    field.OnValueChanged.Subscribe([](const std::string& text) {
        if (text == "a") {
            throw std::runtime_error("edit broke");
        }
    });
    Click(kInside);
    // Both characters come in one piece of text. The handler throws on the edit that gives "a",
    // and the edit for b must still follow in the same frame.
    Type("ab");
    EXPECT_EQ(field.Text(), "ab");
    EXPECT_TRUE(engine->Errors().Contains("edit broke"));
}

}  // namespace
