/*
 * Handles dishes dragged from the side bar into their goals, as hooks of the side bar base class.
 * A hit moves the dish into place, tilts it and then calls CheckFinish; a miss slides it back and
 * calls BackInBar.
 */
#include "activities/breakfast/game05_600.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"

namespace Zaridar {

using engine::Transform;
using Top::Common::TidlowCommon;

// The guide is the goal's child 0; a missing or childless goal gives nullptr.
engine::SpriteRenderer* Game05_600::Guide(int i) const {
    if (i >= static_cast<int>(goalPos.size()) || !goalPos[static_cast<size_t>(i)]) return nullptr;
    Transform* goal = goalPos[static_cast<size_t>(i)]->transform();
    return goal->childCount() > 0 ? goal->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void Game05_600::SetMask(int i, bool on) {
    Transform* item = Item(i);
    if (!item) return;
    const auto how = on ? engine::SpriteMaskInteraction::VisibleInsideMask : engine::SpriteMaskInteraction::None;
    if (auto* sr = item->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->maskInteraction = how;
    for (auto* sr : item->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) sr->maskInteraction = how;
}

void Game05_600::OnHit(int i) {
    Transform* item = Item(i);
    Transform* goal = goalPos[static_cast<size_t>(i)]->transform();
    // Keeps the world position, so the three tweens start from where the dish was dropped.
    item->SetParent(goal, true);
    engine::tween::Scale(item, 1, 0.5f);
    engine::tween::LocalRotate(item, {0, 0, 0}, 0.5f);
    engine::Ref<Game05_600> self(this);
    engine::Ref<Transform> dish(item);
    // Scale, rotation and move share 0.5 s, so the dish is upright when the tilt starts.
    engine::tween::LocalMove(item, {0, 0, 0}, 0.5f).OnComplete(engine::Guard(self, [this, self, dish] {
        if (!dish) return;
        // The curve peaks at 1.4, so the dish swings to about 7 degrees before resting at 5.
        engine::tween::LocalRotate(dish.get(), {0, 0, 5}, 0.3f).SetEase(curve);
        TidlowCommon::PlaySound("eat_12_dish_stick");
        TidlowCommon::PlaySound("eat_12_dish_particle");
        if (auto* fx = EffectManager::Instance()) fx->PlayEffect(1, dish->position());
        TidlowCommon::SetOrder(dish->gameObject(), 2);
        // Outlasts the 0.3 s tilt, so the dish has settled before the check.
        TidlowCommon::DelayCallback(0.5f, engine::Guard(self, [this] { CheckFinish(); }));
    }));
}

void Game05_600::OnMiss(int i) {
    TidlowCommon::PlaySound("eat_12_dish_put");
    engine::Ref<Game05_600> self(this);
    // The parent is unchanged, so local 0, 0 is its bar slot.
    TidlowCommon::DoLocalMoveHorizontal(Item(i), 0, 0, 0.3f, engine::Guard(self, [this, i] { BackInBar(i); }));
}

}  // namespace Zaridar
