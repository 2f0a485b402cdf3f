// A text label widget: a text with a font size, a colour and an alignment. With rich text on (the
// default) the text's tags are parsed into styled runs (rich_text.h) for drawing.
#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "widgets/rich_text.h"
#include "widgets/ui_widget.h"

namespace platform {

enum class TextAlignment { Left, Center, Right };

class TextLabel : public UiWidget {
  public:
    TextLabel();

    // ---- Text ----
    // The text as set, tags included.
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // The text as read on screen: without tags when rich text is on.
    const std::string& PlainText() const { return _plainText; }
    // The text in styled runs (one run in the label's own style when rich text is off).
    const std::vector<TextRun>& Runs() const { return _runs; }

    // ---- Style ----
    // [Units: pixels] [Limit: > 0; other values are ignored]
    float FontSize() const { return _style.size; }
    void SetFontSize(float size);
    // Red, green, blue, alpha. [Limit: 0..1 each]
    glm::vec4 Color() const { return _style.color; }
    void SetColor(glm::vec4 color);
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    // Whether tags in the text are parsed (off for text the player typed).
    bool RichText() const { return _richText; }
    void SetRichText(bool richText);

  private:
    void Reparse();

    std::string _text;
    TextStyle _style;
    TextAlignment _alignment = TextAlignment::Left;
    bool _richText = true;
    std::string _plainText;
    std::vector<TextRun> _runs;
};

}  // namespace platform
