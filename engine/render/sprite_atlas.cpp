/*
 * Keeps sprites in atlases and atlases in one shared map keyed by name. The key is taken at
 * Register, so renaming an atlas later doesn't move its entry.
 */
#include "engine/render/sprite_atlas.h"

#include <map>

#include "engine/core/debug.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<SpriteAtlas>>& Atlases() {
    static std::map<std::string, std::shared_ptr<SpriteAtlas>> m;
    return m;
}
}  // namespace

void SpriteAtlas::Add(std::shared_ptr<Sprite> s) {
    if (!s) {
        Debug::LogWarning("SpriteAtlas.Add: no sprite");
        return;
    }
    sprites_.push_back(std::move(s));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& n) const {
    // A linear search in the order of adding, so the first of several sprites with the same name
    // wins.
    for (auto& s : sprites_)
        if (s->name == n) return s;
    return nullptr;
}

void SpriteAtlas::Register(std::shared_ptr<SpriteAtlas> a) {
    if (!a) return;
    Atlases()[a->name] = std::move(a);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Find(const std::string& n) {
    auto it = Atlases().find(n);
    if (it == Atlases().end()) {
        Debug::LogWarning("SpriteAtlas: no atlas named " + n);
        return nullptr;
    }
    return it->second;
}

// Drops only the map's references; an atlas held elsewhere lives on.
void SpriteAtlas::ResetAll() { Atlases().clear(); }

}  // namespace engine
