#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine::ui {
namespace {
const char* const kTags[] = {"color", "b", "i", "size"};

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
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string Text::visibleText() const { return supportRichText ? StripRichText(text_) : text_; }

std::vector<std::string> Text::lines() const {
    std::string shown = visibleText();
    if (shown.empty()) return {};
    std::vector<std::string> raw = Split(shown, '\n');
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0.0f;
    if (horizontalOverflow != HorizontalWrapMode::Wrap || width <= 0) return raw;
    int maxChars = std::max(1, static_cast<int>(std::floor(width / glyphAdvance() + 1e-4f)));
    std::vector<std::string> out;
    for (auto& line : raw) {
        std::string cur;
        int curLen = 0;
        bool first = true;
        for (auto& word : Split(line, ' ')) {
            std::string w = word;
            int wl = CodePoints(w);
            if (!first && curLen + 1 + wl <= maxChars) {
                cur += " " + w;
                curLen += 1 + wl;
                continue;
            }
            if (!first) out.push_back(cur);
            first = false;
            // A word wider than the line breaks between glyphs.
            while (wl > maxChars) {
                size_t used = 0;
                out.push_back(TakeCodePoints(w, maxChars, used));
                w = w.substr(used);
                wl -= maxChars;
            }
            cur = w;
            curLen = wl;
        }
        out.push_back(cur);
    }
    return out;
}

float Text::preferredWidth() const {
    std::string shown = visibleText();
    if (shown.empty()) return 0;
    int widest = 0;
    for (auto& l : Split(shown, '\n')) widest = std::max(widest, CodePoints(l));
    return static_cast<float>(widest) * glyphAdvance();
}

float Text::preferredHeight() const { return static_cast<float>(lines().size()) * lineHeight(); }

}  // namespace engine::ui
