/*
 * Breaks a string into lines, measures it and finds where its links lie. Tags are stripped first,
 * and line starts and link runs both count bytes of that visible text, which is how LinkBoxes can
 * match them. Wrapping and link boxes share MeasureWidth, so they agree whether widths come from
 * an installed hook or from the fixed advance per glyph. Enabled texts sit in a shared list that
 * MarkTextsWithNewSettings scans to mark layouts whose size settings changed.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/enabled_list.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
std::vector<Text*>& Enabled() {
    // Created on first use, so it does not depend on the order in which static objects are set up.
    static std::vector<Text*> v;
    return v;
}
bool g_measuredByHook = false;  // whether the backend's measuring was installed at the last look

const char* const kTags[] = {"color", "b", "i", "size", "link"};

// Length of the tag at s[i] ('<' there), or 0 when it is not a rich-text tag.
size_t TagLength(const std::string& s, size_t i) {
    size_t close = s.find('>', i);
    if (close == std::string::npos) return 0;
    std::string body = s.substr(i + 1, close - i - 1);
    if (!body.empty() && body[0] == '/') body = body.substr(1);
    std::string name = body.substr(0, body.find('='));
    for (const char* t : kTags)
        if (name == t) return close - i + 1;
    return 0;
}

// Empty pieces are kept, so joining the result with sep restores s exactly; the byte offsets in
// layoutLines depend on that.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// The first n code points of s.
std::string TakeCodePoints(const std::string& s, int n, size_t& consumed) {
    size_t i = 0;
    int k = 0;
    while (i < s.size() && k < n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        ++k;
    }
    consumed = i;
    return s.substr(0, i);
}
}  // namespace

// The shared list holds raw pointers, so a text must leave it before it is gone.
Text::~Text() { Unlist(); }

void Text::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    MarkLayout();
}

void Text::SetFont(std::shared_ptr<Font> f) {
    if (f == font_) return;
    font_ = std::move(f);
    MarkLayout();
}

void Text::OnEnable() {
    Graphic::OnEnable();
    // The snapshot is taken now so that the next scan reports only changes made after enabling.
    seen_ = CurrentSizeSettings();
    detail::JoinEnabled(Enabled(), this, &Text::listed_);
}

void Text::OnDisable() {
    Graphic::OnDisable();
    Unlist();
}

void Text::Unlist() { detail::LeaveEnabled(Enabled(), this, &Text::listed_); }

Text::SizeSettings Text::CurrentSizeSettings() const {
    return {fontSize, fontStyle, lineSpacing, supportRichText, horizontalOverflow, verticalOverflow};
}

void Text::MarkTextsWithNewSettings() {
    const bool hooked = static_cast<bool>(measureHook);
    // Installing or removing the hook can change every width, so then all listed texts are marked,
    // whatever their own settings.
    const bool measuringChanged = hooked != g_measuredByHook;
    g_measuredByHook = hooked;
    for (Text* t : Enabled()) {
        SizeSettings now = t->CurrentSizeSettings();
        if (!measuringChanged && now == t->seen_) continue;
        t->seen_ = now;
        t->MarkLayout();
    }
}

std::string Text::StripRichText(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            if (size_t n = TagLength(s, i)) {
                i += n;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

int Text::CodePoints(const std::string& s) {
    // Counts every byte that does not continue a UTF-8 character, so a two-byte letter counts
    // once.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Text::visibleText() const { return supportRichText ? StripRichText(text_) : text_; }

// Each line carries the byte offset of its start in the visible text. If "ab cd" breaks at the
// space, the lines start at 0 and 3, and byte 2 belongs to neither.
std::vector<Text::Line> Text::layoutLines() const {
    std::string shown = visibleText();
    if (shown.empty()) return {};
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0.0f;
    // Without a positive width nothing could fit, so only the line breaks in the text count.
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
    // Widths come from MeasureWidth, so a window wraps by its font's real advances; the slack
    // keeps a line of exactly the rectangle's width on one line.
    const float limit = width + 1e-4f * glyphAdvance();
    auto fits = [&](const std::string& s) { return MeasureWidth(s) <= limit; };
    std::vector<Line> out;
    size_t lineStart = 0;
    for (auto& raw : Split(shown, '\n')) {
        if (!wrap) {
            out.push_back({raw, lineStart});
            // The extra one steps over the newline that Split removed; the words below do the same
            // for their space.
            lineStart += raw.size() + 1;
            continue;
        }
        // Words are split at single spaces; a wrap swallows the space it breaks at.
        Line cur{"", lineStart};
        // A flag rather than a test for empty text, because leading spaces give empty words that
        // must still be kept.
        bool first = true;
        size_t pos = lineStart;
        for (auto& word : Split(raw, ' ')) {
            std::string w = word;
            size_t wStart = pos;
            pos += word.size() + 1;
            if (!first && fits(cur.text + " " + w)) {
                cur.text += " " + w;
                continue;
            }
            if (!first) out.push_back(cur);
            first = false;
            // A word wider than the line breaks between glyphs (at least one glyph a line).
            while (!fits(w)) {
                // The whole word is known not to fit, so the search stops one glyph short of it.
                // With room for three glyphs, "abcdefgh" becomes "abc", "def" and "gh", starting
                // at 0, 3 and 6.
                int lo = 1, hi = CodePoints(w) - 1;  // the most glyphs that fit: at least one
                size_t used = 0;
                while (lo < hi) {
                    // Rounding up makes lo = mid always move forward; rounding down would loop
                    // forever at lo = 1, hi = 2.
                    int mid = (lo + hi + 1) / 2;
                    if (fits(TakeCodePoints(w, mid, used)))
                        lo = mid;
                    else
                        hi = mid - 1;
                }
                std::string head = TakeCodePoints(w, lo, used);
                if (used >= w.size()) break;  // one glyph wider than the line stands alone
                out.push_back({head, wStart});
                w = w.substr(used);
                wStart += used;
            }
            // The remainder of a broken word stays open, so the next word can still join its line.
            cur = {w, wStart};
        }
        out.push_back(cur);
        lineStart += raw.size() + 1;
    }
    return out;
}

std::vector<std::string> Text::lines() const {
    std::vector<std::string> out;
    for (auto& l : layoutLines()) out.push_back(l.text);
    return out;
}

// Walks the raw text with its tags but advances the count only for visible bytes, so
// "a<link=x>bc</link>" gives x from 1 to 3. A run is recorded at its closing tag, and one with no
// visible text is dropped.
std::vector<Text::LinkRun> Text::linkRuns() const {
    std::vector<LinkRun> runs;
    if (!supportRichText) return runs;
    const std::string& s = text_;
    size_t visible = 0;
    std::optional<LinkRun> open;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            if (size_t n = TagLength(s, i)) {
                std::string body = s.substr(i + 1, n - 2);
                if (body == "/link") {
                    if (open) {
                        open->end = visible;
                        if (open->end > open->begin) runs.push_back(*open);
                        open.reset();
                    }
                } else if (body.rfind("link", 0) == 0) {
                    std::string id = body.size() > 5 && body[4] == '=' ? body.substr(5) : std::string();
                    // Matching single or double quotes around the id are removed, so quoted and
                    // bare ids compare equal.
                    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
                        id = id.substr(1, id.size() - 2);
                    open = LinkRun{id, visible, visible};
                }
                i += n;
                continue;
            }
        }
        ++visible;
        ++i;
    }
    return runs;
}

// Without a hook, every code point is taken to be equally wide.
float Text::MeasureWidth(const std::string& utf8) const {
    if (measureHook) return measureHook(*this, utf8);
    return static_cast<float>(CodePoints(utf8)) * glyphAdvance();
}

// Gives one box per link and line, so a link that wraps has several boxes with the same id.
std::vector<Text::LinkBox> Text::LinkBoxes() const {
    std::vector<LinkBox> boxes;
    auto runs = linkRuns();
    if (runs.empty()) return boxes;
    RectTransform* rt = rectTransform();
    if (!rt) return boxes;
    Rect r = rt->rect();
    auto lines = layoutLines();
    size_t shown = lines.size();
    float lh = lineHeight();
    // Only whole lines count when truncating: height 50 with lines of 20 shows two. The small
    // slack keeps a line that fits exactly from being lost to rounding.
    if (verticalOverflow == VerticalWrapMode::Truncate && lh > 0)
        shown = std::min(shown, static_cast<size_t>(std::max(0.0f, std::floor((r.height + 1e-3f) / lh))));
    // Only the shown lines are aligned as a block, so cut lines do not shift the rest.
    float blockH = lh * static_cast<float>(shown);
    float fy = AnchorFraction(alignment, 1), fx = AnchorFraction(alignment, 0);
    for (size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        size_t lb = line.start, le = line.start + line.text.size();
        float lineW = MeasureWidth(line.text);
        // The spare width is shared out by the alignment: with fx = 0.5, a line of 40 in a width
        // of 100 starts 30 from the left.
        float x0 = r.x + fx * (r.width - lineW);
        // Rows count down from the top of the rectangle.
        float top = r.yMax() - fy * (r.height - blockH) - lh * static_cast<float>(li);
        for (auto& run : runs) {
            // The overlap of link and line, in bytes of the visible text; links that lie on other
            // lines come out empty and are skipped.
            size_t b = std::max(run.begin, lb), e = std::min(run.end, le);
            if (b >= e) continue;
            LinkBox box;
            box.id = run.id;
            box.line = static_cast<int>(li);
            box.begin = b - lb;
            box.end = e - lb;
            // Both ends are measured as prefixes of the line rather than as the link alone, so
            // they sit where the line's own measuring puts them.
            float xb = x0 + MeasureWidth(line.text.substr(0, box.begin));
            float xe = x0 + MeasureWidth(line.text.substr(0, box.end));
            box.rect = Rect(xb, top - lh, xe - xb, lh);
            boxes.push_back(box);
        }
    }
    return boxes;
}

std::optional<std::string> Text::LinkAt(Vector2 local) const {
    for (auto& b : LinkBoxes())
        if (b.rect.Contains(local)) return b.id;
    return std::nullopt;
}

std::optional<std::string> Text::LinkAtScreenPoint(Vector2 screen, const Camera* cam) const {
    RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, cam, local)) return std::nullopt;
    return LinkAt(local);
}

// Only line breaks in the text count here, so the result does not depend on the rectangle's
// current width.
float Text::preferredWidth() const {
    std::string shown = visibleText();
    if (shown.empty()) return 0;
    // Measured as drawn where a backend measures, so a box sized to its text holds it.
    float widest = 0;
    for (auto& l : Split(shown, '\n')) widest = std::max(widest, MeasureWidth(l));
    return widest;
}

// Counts wrapped lines, so with wrapping on the width must be settled before this is read.
float Text::preferredHeight() const { return static_cast<float>(lines().size()) * lineHeight(); }

}  // namespace engine::ui
