#include "engine/backend/sdl/placeholder_cache.h"

#include <cstdint>

#include "engine/core/debug.h"

namespace engine::sdl {

namespace {
size_t BytesOf(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}
}  // namespace

PlaceholderCache::PlaceholderCache(SDL_Renderer* renderer) : renderer_(renderer) {}

PlaceholderCache::~PlaceholderCache() {
    for (auto& [k, e] : entries_)
        for (auto& p : e.pictures) SDL_DestroyTexture(p.texture);
}

PlaceholderCache::Entry& PlaceholderCache::Find(const Look& look) {
    auto [it, fresh] = entries_.try_emplace(look);
    if (fresh) it->second.firstSeen = frame_;
    it->second.lastUsed = frame_;
    return it->second;
}

SDL_Texture* PlaceholderCache::Picture(Entry& e, int dx, int dy) {
    for (auto& p : e.pictures)
        if (p.dx == dx && p.dy == dy) {
            p.lastUsed = frame_;
            return p.texture;
        }
    return nullptr;
}

bool PlaceholderCache::MayTake(const Look& look, const Entry& e) const {
    return !e.broken && e.firstSeen != frame_ && look.w > 0 && look.h > 0 &&
           bytes_ + static_cast<size_t>(look.w) * static_cast<size_t>(look.h) * 4 <= kMaxBytes;
}

// ARGB8888 holds any 8-bit target exactly, so reading back and copying in returns the same pixels.
SDL_Texture* PlaceholderCache::Take(const Look& look, Entry& e, int dx, int dy, const SDL_Rect& area) {
    std::vector<uint32_t> px(static_cast<size_t>(look.w) * static_cast<size_t>(look.h));
    SDL_Texture* t = nullptr;
    if (area.w == look.w && area.h == look.h &&
        SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_ARGB8888, px.data(), look.w * 4) == 0)
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, look.w, look.h);
    if (!t) {
        e.broken = true;
        Debug::LogWarning(std::string("Window: could not keep a placeholder picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, px.data(), look.w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    bytes_ += BytesOf(t);
    e.pictures.push_back({dx, dy, t, frame_});
    return t;
}

void PlaceholderCache::Drop(SDL_Texture* t) {
    size_t b = BytesOf(t);
    bytes_ = bytes_ > b ? bytes_ - b : 0;
    SDL_DestroyTexture(t);
}

void PlaceholderCache::EndFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0) return;  // idle entries may wait a little; walking all of them is not free
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        if (frame_ - e.lastUsed > kMaxIdleFrames) {
            for (auto& p : e.pictures) Drop(p.texture);
            it = entries_.erase(it);
            continue;
        }
        for (auto p = e.pictures.begin(); p != e.pictures.end();) {
            if (frame_ - p->lastUsed > kMaxIdleFrames) {
                Drop(p->texture);
                p = e.pictures.erase(p);
            } else {
                ++p;
            }
        }
        ++it;
    }
}

}  // namespace engine::sdl
