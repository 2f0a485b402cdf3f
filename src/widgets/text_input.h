// A one-line text input: a text edited by typing while the input has the focus (a press on it
// gives it the focus). OnValueChanged is raised on every edit (each typed character, each
// backspace that removes one) and when code sets a different text. An optional label shows the
// text (without parsing tags).
#pragma once

#include <string>
#include <string_view>

#include "core/event.h"
#include "core/object.h"
#include "widgets/ui_selectable.h"

namespace platform {

class TextLabel;

class TextInput : public UiSelectable {
  public:
    // ---- Text ----
    const std::string& Text() const { return _text; }
    // Raises OnValueChanged when the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // Raised with the new text after each change.
    Event<const std::string&> OnValueChanged;

    // ---- Focus ----
    // True while typed text comes to this input.
    bool IsFocused() const;

    // ---- Drawing ----
    // The label that shows the text (nullptr: none); its rich text is switched off.
    void SetTextLabel(TextLabel* label);

  protected:
    // Gives up the focus.
    void OnDisable() override;

  private:
    friend class UiEventSystem;

    // Typing while focused: appends one UTF-8 character (line breaks and other control
    // characters are dropped), removes the last character.
    void Type(std::string_view character);
    void Backspace();
    void ChangeTo(std::string text, bool notify);

    std::string _text;
    Ref<TextLabel> _label;
};

}  // namespace platform
