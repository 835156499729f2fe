/*
 * Plays out five items dragged from the side bar to their goals, through hooks that override the
 * side bar base class. BeforeLayout settles the choices in stage05Select, and the later steps read
 * them to pick variants, skins and places, so it has to run first. A hit goes from OnHit to
 * Celebrate; a food then reaches CheckFinish after a short delay, while the drink goes through
 * Pour and reaches it once the bottle has left. A miss slides the item back and hands it to
 * BackInBar.
 */
#include "activities/breakfast/game05_500.h"

#include <fmt/format.h>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/stage/character_manager.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::GameObject;
using engine::Transform;
using engine::skeleton::SkeletonAnimation;
using engine::tween::Ease;
using Top::Common::TidlowCommon;

namespace {

// Replaces whatever runs on track 0. A null skeleton or one without a state is ignored, so callers
// can pass lookups straight in.
void Play(SkeletonAnimation* sk, const std::string& name, bool loop) {
    if (sk && sk->state()) sk->state()->SetAnimation(0, name, loop);
}

// A null parent or an index outside the children gives nullptr, which lets callers chain lookups
// without checking the layout first.
GameObject* ChildObject(Transform* t, int i) {
    return t && i >= 0 && i < t->childCount() ? t->GetChild(i)->gameObject() : nullptr;
}

}  // namespace

// Folds any nonzero choice to 1, so the result can serve directly as a child index of 0 or 1.
int Game05_500::Variant(int i) { return GameData::Instance()->stage05Select[static_cast<size_t>(i)] != 0 ? 1 : 0; }

void Game05_500::BeforeLayout() {
    if (view) view->SetActive(true);
    for (auto& o : hideAtStart)
        if (o) o->SetActive(false);
    if (charManager) charManager->SetCharacter(GameData::Instance()->selectChar);
    TidlowCommon::PlaySound("bgm_eat_01");
    if (charManager && charManager->Sk()) Play(charManager->Sk(), GameData::Instance()->GetAniName("idle"), true);
    // Swaps entries 3 and 4 by XOR. With s[3]=1 and s[4]=0: s[4] becomes 1, s[3] becomes 0, s[4]
    // stays 1. The result is written to the shared game data, so a second run would swap them
    // back.
    auto& s = GameData::Instance()->stage05Select;
    s[4] = s[4] ^ s[3];
    s[3] = s[4] ^ s[3];
    s[4] = s[4] ^ s[3];
}

void Game05_500::AfterLayout() {
    for (int i = 0; i < Total(); ++i) {
        Transform* item = Item(i);
        if (!item) continue;
        // The other variant is not switched off here. SetMask later works on the first active one
        // of the two.
        if (GameObject* v = ChildObject(item, Variant(i))) v->SetActive(true);
        // The reduced size is for lying in the bar; OnLift brings the item to full size and OnMiss
        // shrinks it again.
        if (i < kItems) item->SetLocalScale({itemScale[static_cast<size_t>(i)], itemScale[static_cast<size_t>(i)], 1});
    }
}

// Child 0 of the drink's goal is the cup. Its skin follows the swapped entry 4, so it matches the
// bottle chosen by Variant(kDrink).
void Game05_500::AfterBind() {
    Transform* goal =
        kDrink < static_cast<int>(goalPos.size()) && goalPos[kDrink] ? goalPos[kDrink]->transform() : nullptr;
    GameObject* cup = ChildObject(goal, 0);
    if (auto* sk = cup ? cup->GetComponent<SkeletonAnimation>() : nullptr)
        TidlowCommon::ChangeSkeletonSkin(sk, GameData::Instance()->stage05Select[kDrink] != 0 ? "juice" : "milk");
}

engine::SpriteRenderer* Game05_500::Guide(int i) const {
    Transform* goal = i < static_cast<int>(goalPos.size()) && goalPos[static_cast<size_t>(i)]
                          ? goalPos[static_cast<size_t>(i)]->transform()
                          : nullptr;
    // A food's goal keeps children 0 and 1 for its two variants' places, so its guide is child 2.
    // The drink's goal has the cup as child 0 and the guide right after it.
    GameObject* g = ChildObject(goal, i == kDrink ? 1 : 2);
    return g ? g->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Masks the first active variant and stops there. A variant may be drawn by a sprite or by a
// skeleton, and each has its own way to set the mask.
void Game05_500::SetMask(int i, bool on) {
    Transform* item = Item(i);
    const auto how = on ? engine::SpriteMaskInteraction::VisibleInsideMask : engine::SpriteMaskInteraction::None;
    for (int c = 0; c < 2; ++c) {
        GameObject* v = ChildObject(item, c);
        if (!v || !v->activeSelf()) continue;
        if (auto* sr = v->GetComponent<engine::SpriteRenderer>())
            sr->maskInteraction = how;
        else if (auto* sk = v->GetComponent<SkeletonAnimation>())
            sk->SetMaskInteraction(how);
        return;
    }
}

void Game05_500::OnLift(int i) {
    Transform* item = Item(i);
    item->SetLocalScale({1, 1, 1});
    // Stops a shrink started by OnMiss that may still be running; it would otherwise keep changing
    // the size of the item in hand.
    engine::tween::Tweening::KillTarget(item);
}

void Game05_500::OnHit(int i) {
    TidlowCommon::PlaySound("eat_10_food_stick");
    Transform* item = Item(i);
    Transform* goal = goalPos[static_cast<size_t>(i)]->transform();
    // A food lands on the place for its variant, or on the goal itself if that child is missing.
    // The drink goes straight to the goal.
    GameObject* place = i == kDrink ? goal->gameObject() : ChildObject(goal, Variant(i));
    // Keeping the world position means the item does not jump on reparenting; the move to local 0,
    // 0 then glides it into place.
    item->SetParent(place ? place->transform() : goal, true);
    engine::Ref<Game05_500> self(this);
    TidlowCommon::DoLocalMoveHorizontal(item, 0, 0, 0.3f, engine::Guard(self, [this, i] { Celebrate(i); }));
}

void Game05_500::Celebrate(int i) {
    Transform* item = Item(i);
    TidlowCommon::PlaySound(fmt::format("eat_10_{}_joy", GameData::Instance()->GetCharName()));
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(11, item->position());
    if (SkeletonAnimation* sk = charManager ? charManager->Sk() : nullptr) {
        Play(sk, GameData::Instance()->GetAniName("happy"), false);
        // Queued behind the cheer, so the character falls back to a looping idle without a
        // callback.
        sk->state()->AddAnimation(0, GameData::Instance()->GetAniName("idle"), true, 0);
    }
    TidlowCommon::SetOrder(item->gameObject(), 7);
    engine::Ref<Game05_500> self(this);
    // Foods count half a second after landing. The drink skips this and is counted at the end of
    // Pour.
    if (i != kDrink) {
        TidlowCommon::ObjectCommonAnimationWave(item, 1, 0.15f);
        TidlowCommon::DelayCallback(0.5f, engine::Guard(self, [this] { CheckFinish(); }));
        return;
    }
    Pour(i);
}

void Game05_500::Pour(int i) {
    TidlowCommon::PlaySound("eat_10_food_pour");
    Transform* goal = goalPos[static_cast<size_t>(i)]->transform();
    if (GameObject* cup = ChildObject(goal, 0))
        if (auto* sk = cup->GetComponent<SkeletonAnimation>(); sk && sk->state()) {
            sk->state()->SetAnimation(0, "pour", false);
            sk->state()->AddAnimation(0, "full", true, 0);
        }
    Transform* item = Item(i);
    GameObject* bottle = ChildObject(item, Variant(i));
    auto* sk = bottle ? bottle->GetComponent<SkeletonAnimation>() : nullptr;
    engine::Ref<Game05_500> self(this);
    engine::Ref<Transform> drink(item);
    // Shared by both exits below. The drop is relative: with kDrinkDrop at 8, a bottle at y = 1
    // ends at y = -7, is hidden and then counted.
    auto leave = engine::Guard(self, [this, self, drink] {
        if (!drink) return;
        engine::tween::MoveY(drink.get(), -kDrinkDrop, 0.5f)
            .SetRelative()
            .SetEase(Ease::InBack)
            .OnComplete(engine::Guard(self, [this, drink] {
                if (!drink) return;
                drink->gameObject()->SetActive(false);
                CheckFinish();
            }));
    });
    // With no skeleton there is no animation end to wait for, so the drink leaves at once and the
    // stage can still finish.
    if (!sk || !sk->state()) {
        leave();
        return;
    }
    sk->state()->SetAnimation(0, "pour", false);
    // Not looped, unlike the cup's "full", because its end is the signal to leave. The done flag
    // keeps a repeated Complete from starting a second exit.
    auto full = sk->state()->AddAnimation(0, "full", false, 0);
    full->Complete.AddListener([leave, done = false](engine::skeleton::TrackEntry*) mutable {
        if (done) return;
        done = true;
        leave();
    });
}

// The item still has its bar parent, so local 0, 0 is its slot. Size and position return together
// in 0.3 s, and BackInBar runs after the move.
void Game05_500::OnMiss(int i) {
    TidlowCommon::PlaySound("eat_10_food_put");
    Transform* item = Item(i);
    const float s = i < kItems ? itemScale[static_cast<size_t>(i)] : 1;
    engine::tween::Scale(item, s, 0.3f);
    engine::Ref<Game05_500> self(this);
    TidlowCommon::DoLocalMoveHorizontal(item, 0, 0, 0.3f, engine::Guard(self, [this, i] { BackInBar(i); }));
}

}  // namespace Zaridar
