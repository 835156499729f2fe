/*
 * Draws and measures single lines of UTF-8 text. A line is cut into runs by font, the runs are
 * rendered onto one surface, and that surface becomes a texture cached by font, size, style,
 * colour and text. Measure adds up the widths of the same runs and keeps its answers apart. Opened
 * fonts stay open until destruction, while EndFrame ages the textures and drops idle ones.
 * Textures returned by Get still belong to the cache, and the SDL renderer has to outlive this
 * object.
 */
#include "engine/backend/sdl/text_renderer.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/debug.h"

namespace engine::sdl {

// A failed start leaves ready_ false. Font and Face then return null, so chains and runs come out
// empty, lines measure 0 and Get returns no texture.
TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {  // counted: each renderer holds one start
        Debug::LogError(std::string("Window: text drawing is off, SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

// The fonts have to be closed before TTF_Quit. That call is made only after a successful start, so
// the library's start count stays balanced between renderers.
TextRenderer::~TextRenderer() {
    for (auto& [k, c] : lines_)
        if (c.line.texture) SDL_DestroyTexture(c.line.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    for (auto& [k, f] : faces_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

// Opens a font once per file, size and style. Failures are remembered by file alone, so a failed
// file is not tried again at another size and goes straight to the default font. The recursion is
// one level deep, because a failing default font returns null instead of calling again.
TTF_Font* TextRenderer::Font(const std::string& requested, int size, int style) {
    if (!ready_) return nullptr;
    std::string file = requested.empty() ? defaultFont : requested;
    if (failedFiles_.count(file)) {
        if (file == defaultFont) return nullptr;
        file = defaultFont;
        if (failedFiles_.count(file)) return nullptr;
    }
    // Style belongs in the key because it is set on the font object itself; a shared object would
    // change the look of other lines.
    auto key = std::make_tuple(file, size, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = std::filesystem::exists(file) ? TTF_OpenFont(file.c_str(), size) : nullptr;
    if (!f) {
        failedFiles_[file] = true;
        if (file == defaultFont) {
            Debug::LogError("Window: the default font '" + file + "' could not be opened; texts are not drawn");
            return nullptr;
        }
        Debug::LogWarning("Window: font file '" + file + "' could not be opened; drawing with the default font");
        return Font(defaultFont, size, style);
    }
    TTF_SetFontStyle(f, style);
    fonts_[key] = f;
    return f;
}

TTF_Font* TextRenderer::Face(const FontFace& face, int size, int style) {
    if (!ready_) return nullptr;
    auto key = std::make_tuple(face.file, face.index, size, style);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    if (!f) {
        // The index is part of the name, as in "x.ttc#1", because one file can hold several faces.
        // The name limits the warning to one per face, whatever the size.
        std::string id = face.file + "#" + std::to_string(face.index);
        if (!failedFiles_.count(id)) {
            failedFiles_[id] = true;
            Debug::LogWarning("Window: fallback font '" + id + "' could not be opened; left out of the chain");
        }
    } else {
        TTF_SetFontStyle(f, style);
    }
    // A null is stored too, so a face that failed is not opened again on each lookup at this size
    // and style.
    faces_[key] = f;
    return f;
}

// Lists the usable fonts in order of preference. When the label uses the default font or has
// fallen back to it, both Font calls return the same pointer and it is added once. The default
// file's face 0 is skipped among the fallbacks because Face would open it as a second object,
// which the pointer comparison cannot recognise.
std::vector<TTF_Font*> TextRenderer::Chain(const std::string& file, int size, int style) {
    std::vector<TTF_Font*> chain;
    auto add = [&](TTF_Font* f) {
        if (f && std::find(chain.begin(), chain.end(), f) == chain.end()) chain.push_back(f);
    };
    add(Font(file, size, style));
    add(Font(defaultFont, size, style));
    for (const FontFace& face : FallbackFaces())
        if (!(face.file == defaultFont && face.index == 0)) add(Face(face, size, style));
    return chain;
}

namespace {
// Marks and joiners belong with the glyph before them; spaces with the run they are in.
bool Clings(char32_t cp) {
    return cp <= 0x20 || (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x64B && cp <= 0x65F) || cp == 0x670 ||
           (cp >= 0x200B && cp <= 0x200F) || (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0x3000;
}
}  // namespace

// Runs touch each other and cover the whole string, and neighbours always differ in font. If the
// first font lacks Hangul, "ab" followed by one Hangul syllable gives bytes [0, 2) in the first
// font and [2, 5) in a fallback, as the syllable takes three bytes.
std::vector<TextRenderer::Run> TextRenderer::Runs(const std::string& file, int size, int style,
                                                  const std::string& utf8) {
    std::vector<Run> runs;
    if (size <= 0 || utf8.empty()) return runs;
    std::vector<TTF_Font*> chain = Chain(file, size, style);
    if (chain.empty()) return runs;
    for (size_t i = 0; i < utf8.size();) {
        size_t begin = i;
        char32_t cp = NextCodePoint(utf8, i);
        TTF_Font* f = nullptr;
        // A clinging character takes the previous run's font without asking whether that font has
        // it, so a space does not split a run. At the start of a line it goes through the chain
        // like any other.
        if (!runs.empty() && Clings(cp)) f = runs.back().font;
        for (size_t k = 0; !f && k < chain.size(); ++k)
            if (cp <= 0x10FFFF && TTF_GlyphIsProvided32(chain[k], static_cast<Uint32>(cp))) f = chain[k];
        if (!f) f = chain.front();
        if (!runs.empty() && runs.back().font == f)
            runs.back().end = i;
        else
            runs.push_back({f, begin, i});
    }
    return runs;
}

int TextRenderer::Measure(const std::string& file, int size, int style, const std::string& utf8) {
    // Wrapping measures the same pieces every frame; the answers are kept.
    std::string key = file;
    // The separator keeps fields from running together: file "a1" at size 2 and file "a" at size
    // 12 would otherwise both begin with "a12".
    key += '\x1f';
    key += std::to_string(size);
    key += '\x1f';
    key += std::to_string(style);
    key += '\x1f';
    key += utf8;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    // The whole table is dropped when full. It holds only numbers, so the cost is measuring again.
    if (widths_.size() >= kMaxWidths) widths_.clear();
    int total = 0;
    for (const Run& r : Runs(file, size, style, utf8)) {
        int w = 0, h = 0;
        // A run that cannot be measured adds nothing to the width.
        if (TTF_SizeUTF8(r.font, utf8.substr(r.begin, r.end - r.begin).c_str(), &w, &h) == 0) total += w;
    }
    widths_.emplace(std::move(key), total);
    return total;
}

TextRenderer::Line TextRenderer::Get(const std::string& file, int size, int style, const std::string& utf8,
                                     SDL_Color colour) {
    if (utf8.empty() || size <= 0) return {};
    std::string key = file;
    key += '\x1f';
    key += std::to_string(size);
    key += '\x1f';
    key += std::to_string(style);
    key += '\x1f';
    // The colour is always the same number of bytes, so the text can follow it without a
    // separator.
    key.append(reinterpret_cast<const char*>(&colour), sizeof colour);
    key += utf8;
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        return it->second.line;
    }
    Cached c;
    c.lastUsed = frame_;
    if (SDL_Surface* s = Render(Runs(file, size, style, utf8), utf8, colour)) {
        c.line.texture = SDL_CreateTextureFromSurface(renderer_, s);
        c.line.width = s->w;
        c.line.height = s->h;
        SDL_FreeSurface(s);
        if (c.line.texture) SDL_SetTextureBlendMode(c.line.texture, SDL_BLENDMODE_BLEND);
    }
    // Stored even when rendering failed: the null texture is then returned from the cache, not
    // rendered anew each frame, until the entry has been idle long enough to be swept.
    lines_.emplace(std::move(key), c);
    return c.line;
}

// Runs side by side on one baseline: the tallest ascent and the deepest descent of the fonts
// used set the line's height.
SDL_Surface* TextRenderer::Render(const std::vector<Run>& runs, const std::string& utf8, SDL_Color colour) {
    if (runs.empty()) return nullptr;
    // A single run covers the whole string, so no cutting or joining is needed.
    if (runs.size() == 1) return TTF_RenderUTF8_Blended(runs[0].font, utf8.c_str(), colour);
    int ascent = 0, descent = 0;
    std::vector<SDL_Surface*> parts;
    for (const Run& r : runs) {
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        descent = std::max(descent, -TTF_FontDescent(r.font));
        // A failed part is pushed as null so that parts and runs keep the same indexes.
        parts.push_back(TTF_RenderUTF8_Blended(r.font, utf8.substr(r.begin, r.end - r.begin).c_str(), colour));
    }
    int width = 0, height = ascent + descent;
    for (SDL_Surface* p : parts)
        if (p) width += p->w, height = std::max(height, p->h);
    SDL_Surface* out =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* p = parts[i];
        if (!p) continue;
        if (out) {
            SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_NONE);  // runs do not overlap: copy as they are
            // Fonts with a smaller ascent start lower so the baselines meet: with a line ascent of
            // 24, a font with ascent 20 is placed 4 pixels down.
            SDL_Rect at{x, std::max(0, ascent - TTF_FontAscent(runs[i].font)), p->w, p->h};
            SDL_BlitSurface(p, nullptr, out, &at);
        }
        x += p->w;
        // Parts are freed here even when the joined surface could not be made.
        SDL_FreeSurface(p);
    }
    return out;
}

// Meant to be called once a frame, since the idle limit counts these calls. A line last used at
// frame 1 survives the sweep at 120, being 119 frames old, and goes at 150.
void TextRenderer::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;  // idle entries may wait a little; walking all of them is not free
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed > kMaxIdleFrames) {
            if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
