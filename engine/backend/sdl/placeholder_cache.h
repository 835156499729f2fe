#pragma once
// Pictures of placeholder sprites, kept and then copied: the rounded rectangle's opaque colour
// with the name already written on it, read back once from the frame where it was drawn the
// usual way (so its pixels are the renderer's own, in any pixel format). In the software
// renderer a plain copy is the fast path, where filling small rectangles and blending the name
// every frame are slow. A picture is keyed by everything that decides its pixels, so a new
// size, colour or name gets a new one. Pictures not used for a while are dropped; a look seen
// in one frame only (a sprite resized every frame) gets none, and the total is capped.
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>

namespace engine::sdl {

class PlaceholderCache {
public:
    explicit PlaceholderCache(SDL_Renderer* renderer);
    ~PlaceholderCache();
    PlaceholderCache(const PlaceholderCache&) = delete;
    PlaceholderCache& operator=(const PlaceholderCache&) = delete;

    // What decides a placeholder's pixels, apart from where its name lands.
    struct Look {
        int w = 0, h = 0;            // the picture
        int labelW = 0, labelH = 0;  // the area the name is fitted into
        SDL_Color fill{0, 0, 0, 0};  // opaque
        SDL_Color ink{0, 0, 0, 0};   // the name's colour
        std::string name;            // empty: no name written
        bool operator==(const Look& o) const {
            return w == o.w && h == o.h && labelW == o.labelW && labelH == o.labelH && Same(fill, o.fill) &&
                   Same(ink, o.ink) && name == o.name;
        }
        static bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
    };
    // How the name is written; size 0 when it is not.
    struct Layout {
        int size = 0;
        int width = 0, height = 0;  // of the rendered line
    };
    struct Entry {
        bool laidOut = false;
        Layout layout;
        long firstSeen = 0, lastUsed = 0;
        bool broken = false;  // reading back failed once; not tried again
        struct Picture {
            int dx = 0, dy = 0;  // the name's top-left in the picture
            SDL_Texture* texture = nullptr;
            long lastUsed = 0;
        };
        std::vector<Picture> pictures;
    };

    // The entry of a look, made on first use (not yet laid out).
    Entry& Find(const Look& look);
    // The picture with the name's top-left at (dx, dy); null when there is none yet.
    SDL_Texture* Picture(Entry& entry, int dx, int dy);
    // Whether a picture may be taken now: not for a look first seen this frame, nor past the budget.
    bool MayTake(const Look& look, const Entry& entry) const;
    // Reads `area` of the renderer's target, just drawn in that look, as its picture.
    SDL_Texture* Take(const Look& look, Entry& entry, int dx, int dy, const SDL_Rect& area);

    void EndFrame();
    static constexpr int kMaxIdleFrames = 120;
    static constexpr int kSweepEvery = 30;  // frames between looks for idle entries
    static constexpr size_t kMaxBytes = size_t{64} << 20;
    size_t bytes() const { return bytes_; }

private:
    struct LookHash {
        size_t operator()(const Look& k) const {
            size_t h = std::hash<std::string>{}(k.name);
            auto mix = [&](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
            mix(static_cast<size_t>(k.w) << 32 | static_cast<uint32_t>(k.h));
            mix(static_cast<size_t>(k.labelW) << 32 | static_cast<uint32_t>(k.labelH));
            mix(static_cast<size_t>(k.fill.r) | k.fill.g << 8 | k.fill.b << 16 | static_cast<size_t>(k.ink.r) << 24 |
                static_cast<size_t>(k.ink.g) << 32 | static_cast<size_t>(k.ink.b) << 40 |
                static_cast<size_t>(k.ink.a) << 48);
            return h;
        }
    };
    void Drop(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::unordered_map<Look, Entry, LookHash> entries_;
    size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace engine::sdl
