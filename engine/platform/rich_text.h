#pragma once
// Rich text: <b>..</b>, <color=#RRGGBB[AA]>..</color> (or a colour name), <size=N>..</size>
// and <link="id">..</link> (quotes optional) parsed into runs, laid out with the headless
// text metrics, and hit-tested for links. A size must lie in (0, 10000]. Anything else in angle brackets, and tags that
// do not close what is open, stay as literal text.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::richtext {

struct Run {
    std::string text;  // UTF-8
    bool bold = false;
    std::optional<Color> color;
    float size = 0;    // 0: the label's size
    std::string link;  // empty: not a link
};

std::vector<Run> Parse(const std::string& markup);
std::string PlainText(const std::vector<Run>& runs);

// Headless glyph metrics: every code point advances by advance x size; lines are
// lineHeight x the largest size on them apart.
struct Metrics {
    float advance = 0.5f;
    float lineHeight = 1.2f;
};

struct LinkRegion {
    std::string id;
    Rect rect;  // label space: origin at the top-left corner, x right, y down
};

class Layout {
public:
    // Lays the runs out at fontSize, wrapping at spaces beyond maxWidth (<= 0: no wrapping).
    static Layout Build(const std::vector<Run>& runs, float fontSize, float maxWidth, Metrics m = {});
    static Layout Build(const std::string& markup, float fontSize, float maxWidth, Metrics m = {}) {
        return Build(Parse(markup), fontSize, maxWidth, m);
    }

    // The link under point (label space), if any.
    std::optional<std::string> HitTest(Vector2 point) const;
    const std::vector<LinkRegion>& links() const { return links_; }
    int lineCount() const { return lines_; }
    Vector2 size() const { return size_; }

private:
    std::vector<LinkRegion> links_;
    int lines_ = 0;
    Vector2 size_;
};

}  // namespace engine::richtext
