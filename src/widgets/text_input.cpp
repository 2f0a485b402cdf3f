#include "widgets/text_input.h"

#include <utility>

#include "core/engine_core.h"
#include "widgets/text_label.h"
#include "widgets/ui_event_system.h"

namespace platform {

void TextInput::SetText(std::string text) {
    ChangeTo(std::move(text), true);
}

void TextInput::SetTextWithoutNotify(std::string text) {
    ChangeTo(std::move(text), false);
}

bool TextInput::IsFocused() const {
    return engineCore().Service<UiEventSystem>().Focused() == this;
}

void TextInput::SetTextLabel(TextLabel* label) {
    _label = label;
    if (label != nullptr) {
        label->SetRichText(false);
        label->SetText(_text);
    }
}

void TextInput::Type(std::string_view character) {
    const auto first = static_cast<unsigned char>(character.front());
    if (first < 0x20 || first == 0x7F) {
        return;
    }
    ChangeTo(_text + std::string(character), true);
}

void TextInput::Backspace() {
    if (_text.empty()) {
        return;
    }
    // Back over the continuation bytes (10xxxxxx) to the first byte of the last character.
    std::size_t start = _text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(_text[start]) & 0xC0) == 0x80) {
        --start;
    }
    ChangeTo(_text.substr(0, start), true);
}

void TextInput::OnDisable() {
    if (IsFocused()) {
        engineCore().Service<UiEventSystem>().SetFocused(nullptr);
    }
}

void TextInput::ChangeTo(std::string text, bool notify) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    if (TextLabel* label = _label.Get()) {
        label->SetText(_text);
    }
    if (notify) {
        // Handlers get a copy: one of them may set the text again while others still read it.
        const std::string changed = _text;
        OnValueChanged.Raise(changed);
    }
}

}  // namespace platform
