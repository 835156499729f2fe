#pragma once
// Named groups of sprites. Atlases are registered by name (the assets layer loads them);
// sprites are looked up by name within an atlas.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteAtlas : public Object {
public:
    void Add(std::shared_ptr<Sprite> s);
    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }

    // Replaces an atlas of the same name.
    static void Register(std::shared_ptr<SpriteAtlas> atlas);
    // Null, with a warning, when no atlas has that name.
    static std::shared_ptr<SpriteAtlas> Find(const std::string& atlasName);
    static void ResetAll();

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
