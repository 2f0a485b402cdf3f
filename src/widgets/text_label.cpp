/*
 * Derives the styled runs and the plain text from the text, style and rich-text switch, rebuilding
 * both in full on each change, so the getters just return stored results.
 */
#include "widgets/text_label.h"

#include <cmath>
#include <utility>

namespace platform {

TextLabel::TextLabel() {
    Reparse();
}

void TextLabel::SetText(std::string text) {
    _text = std::move(text);
    Reparse();
}

void TextLabel::SetFontSize(float size) {
    if (std::isfinite(size) && size > 0.0f) {
        _style.size = size;
        Reparse();
    }
}

void TextLabel::SetColor(glm::vec4 color) {
    _style.color = color;
    Reparse();
}

void TextLabel::SetRichText(bool richText) {
    _richText = richText;
    Reparse();
}

void TextLabel::Reparse() {
    _runs.clear();
    if (_richText) {
        _runs = ParseRichText(_text, _style);
    } else if (!_text.empty()) {
        _runs.push_back({_text, _style});
    }
    // Joined from the runs, so it must be rebuilt after them.
    _plainText.clear();
    for (const TextRun& run : _runs) {
        _plainText += run.text;
    }
}

}  // namespace platform
