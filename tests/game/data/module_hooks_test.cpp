/*
 * Checks that after ConnectModuleHooks the loading sprite of the screen effect module follows
 * GameData: with selectChar at 2 its first frame is loading_zeri_0.
 */
#include "game/data/module_hooks.h"

#include "engine/testing/harness.h"
#include "game/data/game_data.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/screen_effect/screen_extension.h"

namespace {

TEST(ModuleHooks, LoadingSpriteShowsTheSelectedCharacter) {
    engine::testing::Harness h;
    Zaridar::ConnectModuleHooks();
    Zaridar::GameData::Instance()->selectChar = 2;
    auto* fx = Morvo::Module::ScreenEffect::ScreenEffectManager::Instance();
    fx->Extension->ShowLoadingSprite();
    auto* s = fx->LoadingSprite();
    // Stops the test on an empty list, because the lines below read element 0.
    ASSERT_FALSE(s->animationSprites.empty());
    ASSERT_NE(s->animationSprites[0], nullptr);
    EXPECT_EQ(s->animationSprites[0]->name, "loading_zeri_0");
}

}  // namespace
