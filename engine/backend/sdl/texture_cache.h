#pragma once
// Engine textures as SDL textures, uploaded once per Apply and dropped when the engine
// texture is gone or has not been drawn for a while. Also owns the shared white disc the
// drawer cuts rounded corners and particle dots from.
#include <memory>
#include <string>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "engine/core/math.h"
#include "engine/render/texture2d.h"

namespace engine::sdl {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;  // null for placeholders and empty textures
        bool placeholder = false;        // every pixel the same colour: art still to come
        Color fill;                      // that colour
    };
    // The texture's SDL form; a texture whose pixels are all one colour counts as a placeholder
    // and gets no upload (the drawer draws it as a rounded rectangle).
    const Entry& Get(const std::shared_ptr<Texture2D>& texture);

    // White disc on transparent, kDiscSize pixels across; its centre pixel is opaque.
    SDL_Texture* disc() const { return disc_; }
    static constexpr int kDiscSize = 64;
    // The disc at exactly `diameter` pixels in one colour, so upright corners copy without
    // scaling or colour modulation, the software renderer's fast path. Null past kMaxExactDisc.
    SDL_Texture* Disc(int diameter, SDL_Color colour);
    static constexpr int kMaxExactDisc = 512;

    // A picture file below the content folder as a texture (decoded once); null, with one
    // warning, when it is missing or not an image.
    SDL_Texture* Art(const std::string& relativePath);

    // Drops entries whose texture is gone or that were not used for kMaxIdleFrames frames.
    void EndFrame();
    static constexpr int kMaxIdleFrames = 300;
    static constexpr int kSweepEvery = 30;  // frames between looks for idle entries
    size_t size() const { return entries_.size(); }

private:
    struct Slot {
        std::weak_ptr<Texture2D> source;
        int applyCount = -1;
        int width = -1, height = -1;
        long lastUsed = 0;
        Entry entry;
    };
    void Build(Slot& slot, Texture2D& tex);

    SDL_Texture* MakeDisc(int size, SDL_Color colour);

    SDL_Renderer* renderer_;
    SDL_Texture* disc_ = nullptr;
    struct Disc_ {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    std::unordered_map<uint64_t, Disc_> discs_;
    std::unordered_map<int, Slot> entries_;
    std::unordered_map<std::string, SDL_Texture*> art_;  // kept for the run: the kit is small
    long frame_ = 0;
};

}  // namespace engine::sdl
