/*
 * Shapes text line by line: each line is decoded to code points, filtered, reordered and joined by
 * fribidi, then encoded back to UTF-8. Shape finds the separators and copies them through
 * untouched, so ShapeLine only ever sees the text between them.
 */
#include "engine/platform/arabic_shaper.h"

#include <vector>

#include <fribidi.h>

namespace engine::arabic {
namespace {

bool IsTashkeel(FriBidiChar c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

std::string ShapeLine(const std::string& line, bool showTashkeel, bool useHinduNumbers) {
    if (line.empty()) return line;
    // UTF-8 uses at least one byte per code point, so the byte count bounds the decoded length.
    std::vector<FriBidiChar> u(line.size() + 1);
    FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                   static_cast<FriBidiStrIndex>(line.size()), u.data());
    u.resize(n);
    std::vector<FriBidiChar> in;
    in.reserve(u.size());
    for (FriBidiChar c : u) {
        if (!showTashkeel && IsTashkeel(c)) continue;
        // For example '7' becomes 0x0667.
        if (useHinduNumbers && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
        in.push_back(c);
    }
    if (in.empty()) return {};
    std::vector<FriBidiChar> vis(in.size() + 1);
    FriBidiParType dir = FRIBIDI_PAR_RTL;
    if (!fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &dir, vis.data(), nullptr, nullptr,
                         nullptr))
        return line;  // fribidi refused the text: show it unshaped rather than nothing
    // Joining leaves marks behind where letters merged into a ligature; drop them.
    std::vector<FriBidiChar> outChars;
    outChars.reserve(in.size());
    // Lam and alef come back as one ligature plus a 0xFEFF filler. The joiners 0x200D and 0x200C
    // have done their work once the letters are shaped.
    for (size_t i = 0; i < in.size(); ++i)
        if (vis[i] != 0xFEFF && vis[i] != 0x200D && vis[i] != 0x200C) outChars.push_back(vis[i]);
    // Four bytes is the longest UTF-8 form, plus one for the terminator.
    std::vector<char> out(outChars.size() * 4 + 1);
    FriBidiStrIndex len = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, outChars.data(),
                                                     static_cast<FriBidiStrIndex>(outChars.size()), out.data());
    return std::string(out.data(), len);
}
}  // namespace

std::string Shape(const std::string& utf8, bool showTashkeel, bool useHinduNumbers) {
    std::string result;
    size_t start = 0;
    // Runs one past the last byte so that the final line, which has no separator after it, is
    // shaped too.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        bool end = i == utf8.size();
        size_t sepLen = 0;
        if (!end && utf8[i] == '\n')
            sepLen = 1;
        else if (!end && utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == 'n')
            sepLen = 2;
        if (!end && sepLen == 0) continue;
        result += ShapeLine(utf8.substr(start, i - start), showTashkeel, useHinduNumbers);
        if (end) break;
        result += utf8.substr(i, sepLen);
        // For a two-character marker at index 2, i becomes 3 and start 4; the loop's own increment
        // then moves i to 4.
        i += sepLen - 1;
        start = i + 1;
    }
    return result;
}

}  // namespace engine::arabic
