#pragma once
// A text on a canvas. Headless metrics are fixed so that layouts are the same everywhere:
// every glyph (UTF-8 code point) advances 0.5 x font size, a line is 1.2 x font size x line
// spacing high. Rich-text tags (<color=..>, <b>, <i>, <size=..> and their ends) are not drawn
// and take no width. An empty text is 0 x 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f) { font_ = std::move(f); }
    // Name of the font ("" without one).
    std::string fontName() const { return font_ ? font_->name : std::string(); }
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Headless metrics.
    float glyphAdvance() const { return 0.5f * static_cast<float>(fontSize); }
    float lineHeight() const { return 1.2f * static_cast<float>(fontSize) * lineSpacing; }
    // The text without its rich-text tags (as shown).
    std::string visibleText() const;
    // Lines as laid out in the current rectangle (wrapped when wrapping is on).
    std::vector<std::string> lines() const;

    float preferredWidth() const override;   // the longest unwrapped line
    float preferredHeight() const override;  // lines at the current width

    static std::string StripRichText(const std::string& s);
    static int CodePoints(const std::string& s);

private:
    std::string text_;
    std::shared_ptr<Font> font_;
};

}  // namespace engine::ui
