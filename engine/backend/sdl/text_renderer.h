#pragma once
// Lines of text as SDL textures through SDL_ttf: fonts are opened per file, size and style,
// and rendered lines are kept while they are drawn. A font file that cannot be opened falls
// back to the default font, with one warning per file. Each glyph comes from the first font
// of the chain that has it (the label's font, the default font, then the fallback faces), so
// one line may mix Latin, Arabic, Hangul, Kana and Han.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "engine/backend/sdl/font_chain.h"

namespace engine::sdl {

class TextRenderer {
public:
    static inline std::string defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr;  // glyphs on transparent; null when nothing to draw
        int width = 0, height = 0;
    };
    // One line in that colour at pixelSize, style of TTF_STYLE_* flags (an empty file name means
    // the default font). The colour is baked in: copies then need no modulation.
    Line Get(const std::string& fontFile, int pixelSize, int style, const std::string& utf8, SDL_Color colour);
    // Width in pixels of the line, without rendering it (0 without a usable font).
    int Measure(const std::string& fontFile, int pixelSize, int style, const std::string& utf8);
    bool ready() const { return ready_; }

    void EndFrame();
    static constexpr int kMaxIdleFrames = 120;
    static constexpr int kSweepEvery = 30;  // frames between looks for idle entries

    // A piece of a line drawn with one font: [begin, end) bytes of the line.
    struct Run {
        TTF_Font* font = nullptr;
        size_t begin = 0, end = 0;
    };
    // The line cut into runs, each glyph with the first font of the chain that has it (the
    // first font when none has it). Empty without a usable font.
    std::vector<Run> Runs(const std::string& fontFile, int pixelSize, int style, const std::string& utf8);

private:
    TTF_Font* Font(const std::string& file, int pixelSize, int style);
    TTF_Font* Face(const FontFace& face, int pixelSize, int style);
    std::vector<TTF_Font*> Chain(const std::string& file, int pixelSize, int style);
    SDL_Surface* Render(const std::vector<Run>& runs, const std::string& utf8, SDL_Color colour);

    SDL_Renderer* renderer_;
    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int, int>, TTF_Font*> faces_;  // fallbacks by file, index
    std::map<std::string, bool> failedFiles_;
    struct Cached {
        Line line;
        long lastUsed = 0;
    };
    std::unordered_map<std::string, Cached> lines_;
    std::unordered_map<std::string, int> widths_;
    static constexpr size_t kMaxWidths = 8192;
    long frame_ = 0;
};

}  // namespace engine::sdl
