/*
 * Looks its sprite up once, in Awake, so imgName and the language bundle must both be in place
 * before the object awakes.
 */
#include "modules/localize/localize_setup_sprite.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "modules/localize/localize_resource_manager.h"

namespace Morvo::Module::Localize {

void LocalizeSetupSprite::Awake() {
    auto* manager = LocalizeResourceManager::Instance();
    // A name without a texture gives null, which replaces the sprite set before.
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(manager->GetSpriteByName(imgName));
    if (auto* image = GetComponent<engine::ui::Image>()) image->SetSprite(manager->GetSpriteByName(imgName));
}

}  // namespace Morvo::Module::Localize
