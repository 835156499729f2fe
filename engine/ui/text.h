#pragma once
// A text on a canvas. Headless metrics are fixed so that layouts are the same everywhere:
// every glyph (UTF-8 code point) advances 0.5 x font size, a line is 1.2 x font size x line
// spacing high. Rich-text tags (<color=..>, <b>, <i>, <size=..>, <link="id"> and their ends)
// are not drawn and take no width. An empty text is 0 x 0.
//
// Links: the runs between <link="id"> and </link> are laid out with the lines, so the link under
// a point of the rectangle (or of the screen) is known at once after SetText. Positions across a
// line use the headless advance unless a backend installs measureHook (the window measures with
// its font, and draws the links where the hit test finds them).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    ~Text() override;
    // A new text or font marks the layout around the text (a fitter or a group may size it).
    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> f);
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

    // One laid-out line: its text and its byte offset in visibleText().
    struct Line {
        std::string text;
        size_t start = 0;
    };
    std::vector<Line> layoutLines() const;

    // A link's run within one line (byte offsets in that line's text) and its box in the
    // rectangle's space (the space of rectTransform()->rect(), y up).
    struct LinkBox {
        std::string id;
        int line = 0;
        size_t begin = 0, end = 0;
        Rect rect;
    };
    // Link runs of the text as shown: visible-text byte ranges with their ids.
    struct LinkRun {
        std::string id;
        size_t begin = 0, end = 0;
    };
    std::vector<LinkRun> linkRuns() const;
    std::vector<LinkBox> LinkBoxes() const;
    // The link id at a point of the rectangle's space, or at a screen point seen through cam
    // (null for a screen-space overlay canvas).
    std::optional<std::string> LinkAt(Vector2 local) const;
    std::optional<std::string> LinkAtScreenPoint(Vector2 screen, const Camera* cam) const;

    // Width of a piece of one line in canvas units; null: code points x glyphAdvance().
    static inline std::function<float(const Text&, const std::string&)> measureHook;
    float MeasureWidth(const std::string& utf8) const;

    static std::string StripRichText(const std::string& s);
    static int CodePoints(const std::string& s);

    // Marks every enabled text whose size settings (the public fields above) or the backend's
    // measuring changed since it last looked: the rebuilder calls it before each rebuild.
    static void MarkTextsWithNewSettings();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The public fields a text's size depends on, as of the last look.
    struct SizeSettings {
        int fontSize = 0;
        FontStyle fontStyle = FontStyle::Normal;
        float lineSpacing = 0;
        bool supportRichText = false;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        bool operator==(const SizeSettings&) const = default;
    };
    SizeSettings CurrentSizeSettings() const;
    void Unlist();
    std::string text_;
    std::shared_ptr<Font> font_;
    SizeSettings seen_;
    int listed_ = -1;  // its index among the enabled texts
};

}  // namespace engine::ui
