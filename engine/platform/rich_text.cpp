/*
 * Turns markup into styled runs and runs into lines with clickable link areas. Parse walks the
 * text with a current style and a stack of open tags; ApplyTag changes both or rejects the tag,
 * which then remains as text. Build places glyphs on lines first and measures afterwards, because
 * a line's height depends on the largest glyph that ends up on it. HitTest then needs only the
 * stored link rectangles, not the runs.
 */
#include "engine/platform/rich_text.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace engine::richtext {
namespace {

enum class Tag { Bold, Color, Size, Link };

struct Open {
    Tag tag;
    Run style;  // style in force before the tag opened
};

bool NamedColor(const std::string& n, Color& c) {
    static const std::map<std::string, Color> names = {
        {"black", Color::black()}, {"white", Color::white()},   {"red", Color::red()},   {"green", Color::green()},
        {"blue", Color::blue()},   {"yellow", Color::yellow()}, {"gray", Color::gray()}, {"grey", Color::gray()},
    };
    // Names match exactly, in lower case; c is left alone when the name is unknown.
    auto it = names.find(n);
    if (it == names.end()) return false;
    c = it->second;
    return true;
}

std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Applies one tag body (between < and >) to style; false when it is not a tag we know.
bool ApplyTag(const std::string& body, Run& style, std::vector<Open>& stack) {
    if (body.empty()) return false;
    if (body[0] == '/') {
        std::string name = body.substr(1);
        Tag t;
        if (name == "b")
            t = Tag::Bold;
        else if (name == "color")
            t = Tag::Color;
        else if (name == "size")
            t = Tag::Size;
        else if (name == "link")
            t = Tag::Link;
        else
            return false;
        // Only the innermost open tag can be closed: in <b><color=red>x</b> the </b> stays literal
        // and both styles remain in force.
        if (stack.empty() || stack.back().tag != t) return false;
        // Restoring the whole saved style makes nesting work: after <size=10><size=20>x</size> the
        // size is 10 again, not the label's.
        style = stack.back().style;
        stack.pop_back();
        return true;
    }
    if (body == "b") {
        stack.push_back({Tag::Bold, style});
        style.bold = true;
        return true;
    }
    auto eq = body.find('=');
    if (eq == std::string::npos) return false;
    std::string name = body.substr(0, eq), value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        Color c;
        // The value is checked before anything is pushed, so a rejected tag leaves the style and
        // the stack as they were.
        if (!Color::TryParseHtmlString(value, c) && !NamedColor(value, c)) return false;
        stack.push_back({Tag::Color, style});
        style.color = c;
        return true;
    }
    if (name == "size") {
        char* end = nullptr;
        float s = std::strtof(value.c_str(), &end);
        // Beyond kMaxSize no text is meant to be drawn; such a tag (inf included) stays literal,
        // so the layout keeps finite sizes.
        constexpr float kMaxSize = 10000;
        // The end check refuses trailing characters such as "12px", and the negated comparisons
        // also refuse NaN.
        if (value.empty() || *end != '\0' || !(s > 0) || !(s <= kMaxSize)) return false;
        stack.push_back({Tag::Size, style});
        style.size = s;
        return true;
    }
    if (name == "link") {
        if (value.empty()) return false;
        stack.push_back({Tag::Link, style});
        style.link = value;
        return true;
    }
    return false;
}

bool SameStyle(const Run& a, const Run& b) {
    // Text is left out of the comparison, and colours are dereferenced only once both are known to
    // be set or both unset.
    return a.bold == b.bold && a.size == b.size && a.link == b.link && a.color.has_value() == b.color.has_value() &&
           (!a.color || *a.color == *b.color);
}

// Byte length of the UTF-8 sequence starting with c (1 for stray bytes).
size_t SeqLen(unsigned char c) {
    // A lead byte of 0xE2 gives 3; continuation bytes and values from 0xF8 up give 1, so a scan
    // always advances.
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}
}  // namespace

std::vector<Run> Parse(const std::string& markup) {
    std::vector<Run> runs;
    std::vector<Open> stack;
    Run style;
    auto append = [&](const std::string& text) {
        if (text.empty()) return;
        // Text of equal style joins the previous run, so a<b></b>b yields the single run "ab", and
        // rejected tags don't split their surroundings.
        if (!runs.empty() && SameStyle(runs.back(), style)) {
            runs.back().text += text;
            return;
        }
        Run r = style;
        r.text = text;
        runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            size_t close = markup.find('>', i + 1);
            if (close != std::string::npos && ApplyTag(markup.substr(i + 1, close - i - 1), style, stack)) {
                i = close + 1;
                continue;
            }
        }
        // Searching from i + 1 keeps a rejected '<' in the literal text and guarantees progress.
        // In "x < y <b>z</b>" the first '<' pairs with the '>' of <b> and fails; the text up to
        // the second '<' is appended, and <b> is then read properly.
        size_t next = markup.find('<', i + 1);
        if (next == std::string::npos) next = markup.size();
        append(markup.substr(i, next - i));
        i = next;
    }
    return runs;
}

std::string PlainText(const std::vector<Run>& runs) {
    std::string s;
    for (auto& r : runs) s += r.text;
    return s;
}

Layout Layout::Build(const std::vector<Run>& runs, float fontSize, float maxWidth, Metrics m) {
    struct Glyph {
        float x, w, size;
        int run;
        bool space;
    };
    Layout out;
    // Starting with one line means that empty text still has a line count of 1 and a height.
    std::vector<std::vector<Glyph>> lines(1);
    float x = 0;
    int lastSpace = -1;  // index in the current line
    auto newLine = [&] {
        lines.emplace_back();
        x = 0;
        lastSpace = -1;
    };
    for (int ri = 0; ri < static_cast<int>(runs.size()); ++ri) {
        const Run& r = runs[ri];
        float size = r.size > 0 ? r.size : fontSize;
        for (size_t i = 0; i < r.text.size(); i += SeqLen(static_cast<unsigned char>(r.text[i]))) {
            char c = r.text[i];
            if (c == '\n') {
                newLine();
                continue;
            }
            float w = size * m.advance;
            auto& line = lines.back();
            // A space never starts a wrap, so it may hang past maxWidth. The check for an empty
            // line lets a glyph wider than maxWidth be placed anyway.
            if (maxWidth > 0 && x + w > maxWidth && !line.empty() && c != ' ') {
                // At size 10 with advance 0.5 each glyph is 5 wide. With maxWidth 30, the f of "ab
                // cdef" would end at 35, so c, d and e move to x 0, 5 and 10, and f follows at 15.
                if (lastSpace >= 0) {
                    // Carry the word after the last space to the next line.
                    std::vector<Glyph> carry(line.begin() + lastSpace + 1, line.end());
                    // The line is trimmed before newLine, which may reallocate lines and leave the
                    // reference dangling; later code goes through lines.back().
                    line.resize(lastSpace + 1);
                    newLine();
                    for (auto& g : carry) {
                        g.x = x;
                        x += g.w;
                        lines.back().push_back(g);
                    }
                } else {
                    newLine();
                }
            }
            // Recorded after any wrap, so the index belongs to the line that receives the space.
            if (c == ' ') lastSpace = static_cast<int>(lines.back().size());
            lines.back().push_back({x, w, size, ri, c == ' '});
            x += w;
        }
    }
    float y = 0, width = 0;
    for (auto& line : lines) {
        // The label's size is the minimum, so blank lines and lines of smaller text keep the
        // normal height.
        float tallest = fontSize;
        for (auto& g : line) tallest = std::max(tallest, g.size);
        float h = tallest * m.lineHeight;
        // One region per stretch of glyphs of the same link on this line.
        for (size_t i = 0; i < line.size();) {
            const std::string& id = runs[line[i].run].link;
            size_t j = i + 1;
            while (j < line.size() && runs[line[j].run].link == id) ++j;
            // A link that wraps gets one region per line, all with the same id, each as tall as
            // its line. Runs that differ only in colour or weight share a region.
            if (!id.empty()) {
                float x0 = line[i].x, x1 = line[j - 1].x + line[j - 1].w;
                out.links_.push_back({id, Rect(x0, y, x1 - x0, h)});
            }
            i = j;
        }
        // Trailing spaces count towards the width.
        if (!line.empty()) width = std::max(width, line.back().x + line.back().w);
        y += h;
    }
    out.lines_ = static_cast<int>(lines.size());
    out.size_ = {width, y};
    return out;
}

std::optional<std::string> Layout::HitTest(Vector2 p) const {
    for (auto& l : links_)
        if (l.rect.Contains(p)) return l.id;
    return std::nullopt;
}

}  // namespace engine::richtext
