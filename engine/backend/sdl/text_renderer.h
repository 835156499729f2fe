#pragma once
// Lines of text as SDL textures through SDL_ttf: fonts are opened per file, size and style,
// and rendered lines are kept while they are drawn. A font file that cannot be opened falls
// back to the default font, with one warning per file.
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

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

private:
    TTF_Font* Font(const std::string& file, int pixelSize, int style);

    SDL_Renderer* renderer_;
    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> failedFiles_;
    struct Cached {
        Line line;
        long lastUsed = 0;
    };
    std::unordered_map<std::string, Cached> lines_;
    long frame_ = 0;
};

}  // namespace engine::sdl
