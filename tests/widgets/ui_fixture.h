// A fixture for user-interface tests: widgets placed at pixel rectangles of the display, and
// pointer and keyboard input queued through the engine's input and applied by stepping frames.
#pragma once

#include <string>

#include "core/component.h"
#include "core/game_object.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "widgets/ui_rect.h"

class UiTest : public EngineTest {
  protected:
    platform::Input& input() { return engine->GetInput(); }

    // An object under `parent` (nullptr: a root) whose rectangle covers `area` of the display.
    platform::GameObject& Place(const char* name, platform::PixelRect area,
                                platform::GameObject* parent = nullptr) {
        auto& object = Create(name, parent != nullptr ? &parent->transform() : nullptr);
        auto& rect = object.AddComponent<platform::UiRect>();
        const platform::PixelRect within = rect.ParentScreenRect();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(area.min - within.min);
        rect.SetSizeDelta(area.Size());
        return object;
    }
    template <class Widget>
    Widget& Add(const char* name, platform::PixelRect area,
                platform::GameObject* parent = nullptr) {
        return Place(name, area, parent).AddComponent<Widget>();
    }

    // Pointer input, each applied in a frame of its own.
    void Press(glm::vec2 at, int finger = 0) {
        input().QueuePointerDown(finger, at);
        Step();
    }
    void Drag(glm::vec2 to, int finger = 0) {
        input().QueuePointerMove(finger, to);
        Step();
    }
    void Release(glm::vec2 at, int finger = 0) {
        input().QueuePointerUp(finger, at);
        Step();
    }
    void Click(glm::vec2 at, int finger = 0) {
        Press(at, finger);
        Release(at, finger);
    }
    void Type(const std::string& text) {
        input().QueueText(text);
        Step();
    }
    void Backspace() {
        input().QueueBackspace();
        Step();
    }
    // Focuses the widget with a tap on its middle, then types: '\b' is a backspace, other
    // characters are typed one edit each.
    void Edit(const platform::Component& widget, const std::string& keys) {
        Click(widget.gameObject().GetComponent<platform::UiRect>()->ScreenRect().Center());
        for (const char key : keys) {
            if (key == '\b') {
                Backspace();
            } else {
                Type(std::string(1, key));
            }
        }
    }
};
