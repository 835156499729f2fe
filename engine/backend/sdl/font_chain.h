#pragma once
// The fonts a line of text may be drawn with, in order: the label's own font, the default
// font, then one face per writing system found through fontconfig (Latin, Arabic, Hangul,
// Kana, Han). Each glyph is drawn with the first face of the chain that has it.
#include <string>
#include <vector>

namespace engine::sdl {

struct FontFace {
    std::string file;
    int index = 0;  // the face within a collection (.ttc)
    bool operator==(const FontFace& o) const { return file == o.file && index == o.index; }
};

struct Script {
    const char* name;  // for the log: "Hangul"
    const char* lang;  // fontconfig language tag: "ko"
    char32_t sample;   // a code point any face of that script has
};
// The writing systems the chain must cover.
const std::vector<Script>& ChainScripts();

// One face per script that some installed font covers, without repeats, looked up once per
// process. A script no font covers is logged once and left out.
const std::vector<FontFace>& FallbackFaces();

// Whether some installed face has the code point (fontconfig's view, no font opened).
bool AnyFaceCovers(char32_t codePoint);

// Next code point of UTF-8 text at i (advanced past it); U+FFFD for a malformed byte.
char32_t NextCodePoint(const std::string& utf8, size_t& i);

}  // namespace engine::sdl
