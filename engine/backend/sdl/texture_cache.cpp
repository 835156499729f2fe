/*
 * Makes and owns the SDL textures for engine textures, coloured discs and art files. Get compares
 * a slot with its source and calls Build when they differ; Disc and Art create on first request
 * and then answer from their maps. Get and Disc stamp what they return with the frame counter that
 * EndFrame advances, and its sweep removes idle entries and discs, while the shared disc and the
 * art stay until destruction. Callers borrow the results and should ask again each frame.
 */
#include "engine/backend/sdl/texture_cache.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/debug.h"
#include "engine/platform/content_path.h"

namespace engine::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    disc_ = MakeDisc(kDiscSize, {255, 255, 255, 255});
}

SDL_Texture* TextureCache::MakeDisc(int size, SDL_Color colour) {
    // Anti-aliased edge: coverage falls off over the outermost pixel.
    std::vector<uint32_t> px(static_cast<size_t>(size * size));
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            // Distance is taken from the pixel's centre to the disc's centre. At size 4 the radius
            // is 2 and a corner pixel lies 2.12 away, so its cover is 2 - 2.12 + 0.5, about 0.38,
            // and with full alpha it gets 97.
            float cover = Mathf::Clamp01(r - std::sqrt(dx * dx + dy * dy) + 0.5f);
            auto a = static_cast<uint32_t>(cover * static_cast<float>(colour.a) + 0.5f);
            // The colour is written in full even where alpha is 0, so linear scaling does not
            // blend a dark rim into the edge.
            px[static_cast<size_t>(y * size + x)] =
                (a << 24) | (uint32_t{colour.r} << 16) | (uint32_t{colour.g} << 8) | colour.b;
        }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) {
        Debug::LogWarning(std::string("Window: could not make the disc texture: ") + SDL_GetError());
        return nullptr;
    }
    // The last argument is the row length in bytes, four for each pixel.
    SDL_UpdateTexture(t, nullptr, px.data(), size * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // the shared disc is scaled: its edge stays smooth
    return t;
}

SDL_Texture* TextureCache::Disc(int diameter, SDL_Color c) {
    if (diameter <= 0 || diameter > kMaxExactDisc) return nullptr;
    // The diameter sits above the 32 bits of colour, so two different pairs cannot share a key.
    uint64_t key = (static_cast<uint64_t>(diameter) << 32) | (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) |
                   (uint64_t{c.b} << 8) | c.a;
    Disc_& d = discs_[key];
    d.lastUsed = frame_;
    // A disc that could not be made keeps a null texture and is tried again on the next request.
    if (!d.texture) d.texture = MakeDisc(diameter, c);
    return d.texture;
}

TextureCache::~TextureCache() {
    for (auto& [id, s] : entries_)
        if (s.entry.texture) SDL_DestroyTexture(s.entry.texture);
    for (auto& [k, d] : discs_)
        if (d.texture) SDL_DestroyTexture(d.texture);
    if (disc_) SDL_DestroyTexture(disc_);
    for (auto& [k, t] : art_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* TextureCache::Art(const std::string& path) {
    // The null goes into the map before any loading. Whichever step fails, the path is then known
    // and later calls return null without reading the file or warning again.
    auto [it, fresh] = art_.try_emplace(path, nullptr);
    if (!fresh) return it->second;
    std::optional<std::string> file = ResolveContentPath(path);
    std::shared_ptr<Texture2D> tex = file ? Texture2D::LoadFromFile(*file) : nullptr;
    if (!tex || tex->width() <= 0 || tex->height() <= 0) {
        Debug::LogWarning("Window: the art '" + path + "' could not be read; its placeholder shape is drawn instead");
        return nullptr;
    }
    const int w = tex->width(), h = tex->height();
    std::vector<Color32> px = tex->GetPixels32();
    std::vector<uint32_t> rows(px.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32& c = px[static_cast<size_t>(y * w + x)];
            // Texture2D rows start at the bottom and SDL rows at the top: with a height of 3, row
            // 0 is written to row 2.
            rows[static_cast<size_t>((h - 1 - y) * w + x)] =
                (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, rows.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // drawn at many sizes
    it->second = t;
    return t;
}

// The texture must not be null. The returned reference survives later insertions into the map, but
// not the sweep that removes its slot, and its contents change when the slot is rebuilt.
const TextureCache::Entry& TextureCache::Get(const std::shared_ptr<Texture2D>& tex) {
    Slot& s = entries_[tex->GetInstanceID()];
    s.lastUsed = frame_;
    // The instance id only finds the slot; the weak pointer proves it is the same object. A new
    // slot has an empty source, which cannot equal a live texture, so it is built on first use.
    bool same = s.source.lock() == tex && s.applyCount == tex->applyCount() && s.width == tex->width() &&
                s.height == tex->height();
    if (!same) {
        Build(s, *tex);
        // Held weakly, so the cache does not keep an engine texture alive.
        s.source = tex;
    }
    return s.entry;
}

// Replaces the slot's contents. The apply count and size are recorded before the upload, so a
// failed upload is not repeated each frame but waits for a change in the texture or a new slot.
void TextureCache::Build(Slot& s, Texture2D& tex) {
    if (s.entry.texture) SDL_DestroyTexture(s.entry.texture);
    s.entry = Entry{};
    s.applyCount = tex.applyCount();
    s.width = tex.width();
    s.height = tex.height();
    if (tex.width() <= 0 || tex.height() <= 0) return;
    std::vector<Color32> px = tex.GetPixels32();
    bool uniform = true;
    for (const Color32& c : px)
        if (c.r != px[0].r || c.g != px[0].g || c.b != px[0].b || c.a != px[0].a) {
            uniform = false;
            break;
        }
    if (uniform) {
        s.entry.placeholder = true;
        // Bytes become fractions: 51 is stored as 0.2.
        s.entry.fill = {px[0].r / 255.0f, px[0].g / 255.0f, px[0].b / 255.0f, px[0].a / 255.0f};
        return;
    }
    // Engine rows run bottom-up, SDL rows top-down. ARGB is what windows and the software
    // renderer's fast blits use.
    const int w = tex.width(), h = tex.height();
    std::vector<uint32_t> flipped(px.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32& c = px[static_cast<size_t>(y * w + x)];
            flipped[static_cast<size_t>((h - 1 - y) * w + x)] =
                (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
    s.entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!s.entry.texture) {
        Debug::LogWarning("Window: could not upload texture '" + tex.name + "': " + SDL_GetError());
        return;
    }
    SDL_UpdateTexture(s.entry.texture, nullptr, flipped.data(), w * 4);
    SDL_SetTextureBlendMode(s.entry.texture, SDL_BLENDMODE_BLEND);
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;  // idle entries may wait a little; walking all of them is not free
    for (auto it = discs_.begin(); it != discs_.end();) {
        // A disc last used at frame 10 is 290 frames old at the sweep of frame 300 and stays; at
        // 330 it is past the limit and goes.
        if (frame_ - it->second.lastUsed > kMaxIdleFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = discs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A slot whose engine texture is gone is dropped at the next sweep, however recently it
        // was drawn.
        if (it->second.source.expired() || frame_ - it->second.lastUsed > kMaxIdleFrames) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
