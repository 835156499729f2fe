#include "engine/backend/sdl/font_chain.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>

#include "engine/core/debug.h"

namespace engine::sdl {

const std::vector<Script>& ChainScripts() {
    static const std::vector<Script> scripts = {{"Latin", "en", U'A'},
                                                {"Arabic", "ar", U'\u0627'},
                                                {"Hangul", "ko", U'\uD55C'},
                                                {"Kana", "ja", U'\u3042'},
                                                {"Han", "zh-cn", U'\u6F22'}};
    return scripts;
}

namespace {

// The best sans-serif face for the language that really has the sample glyph.
bool Match(FcConfig* config, const Script& s, FontFace& out) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>(s.lang));
    FcCharSet* want = FcCharSetCreate();
    FcCharSetAddChar(want, s.sample);
    FcPatternAddCharSet(pat, FC_CHARSET, want);
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcFontSet* set = FcFontSort(config, pat, FcFalse, nullptr, &res);
    bool found = false;
    for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcPattern* f = set->fonts[i];
        FcCharSet* cs = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(f, FC_CHARSET, 0, &cs) != FcResultMatch || !FcCharSetHasChar(cs, s.sample)) continue;
        if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        int index = 0;
        FcPatternGetInteger(f, FC_INDEX, 0, &index);
        out = {reinterpret_cast<const char*>(file), index};
        found = true;
    }
    if (set) FcFontSetDestroy(set);
    FcCharSetDestroy(want);
    FcPatternDestroy(pat);
    return found;
}

}  // namespace

const std::vector<FontFace>& FallbackFaces() {
    static std::vector<FontFace> faces;
    static std::once_flag once;
    std::call_once(once, [] {
        FcConfig* config = FcInitLoadConfigAndFonts();
        if (!config) {
            Debug::LogWarning("Window: fontconfig did not start; texts use the default font only");
            return;
        }
        for (const Script& s : ChainScripts()) {
            FontFace f;
            if (!Match(config, s, f)) {
                Debug::LogWarning(std::string("Window: no installed font covers ") + s.name +
                                  "; such text draws as boxes (scripts/setup installs the fonts)");
                continue;
            }
            if (std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
        }
        FcConfigDestroy(config);
    });
    return faces;
}

bool AnyFaceCovers(char32_t cp) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* want = FcCharSetCreate();
    FcCharSetAddChar(want, cp);
    FcPatternAddCharSet(pat, FC_CHARSET, want);
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(config, pat, os);
    bool any = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcCharSetDestroy(want);
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    return any;
}

char32_t NextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : U'\uFFFD';
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + static_cast<size_t>(k));
        if ((n & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace engine::sdl
