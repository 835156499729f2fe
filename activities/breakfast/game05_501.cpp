/*
 * Lets the player drag the tray's items to the character's mouth and ends the stage when they are
 * consumed. Press opens the mouth, and Release sends the item to Bite or back home. Bite updates
 * eatCount and starts an animation whose completion calls BiteEnd; CheckFinish raises finish
 * beforehand, so the BiteEnd that follows the last bite runs the ending. The hand hint shares
 * aniList and aniCount, and tween is the timer that brings it back after a release.
 */
#include "activities/breakfast/game05_501.h"

#include <fmt/format.h>

#include "activities/breakfast/breakfast_common.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/stage/character_manager.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::skeleton::SkeletonAnimation;
using engine::tween::LoopType;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {

// Every sprite under a food's place but its bitten look (child 0).
void WholeLooks(Transform* place, std::vector<engine::SpriteRenderer*>& out) {
    // The place's own sprite counts as whole, as do those at any depth under children 1 and up,
    // inactive ones included.
    if (auto* sr = place->gameObject()->GetComponent<engine::SpriteRenderer>()) out.push_back(sr);
    for (int c = 1; c < place->childCount(); ++c)
        for (auto* sr : place->GetChild(c)->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            out.push_back(sr);
}

std::string CharName() { return GameData::Instance()->GetCharName(); }

}  // namespace

// The index is the position in itemsInputs, which GameStart fills in tray order. Out of range
// gives nullptr.
Transform* Game05_501::Item(int i) const {
    return i >= 0 && i < static_cast<int>(itemsInputs.size()) && itemsInputs[static_cast<size_t>(i)]
               ? itemsInputs[static_cast<size_t>(i)]->transform()
               : nullptr;
}

// There is one collider per character, picked by selectChar. A null result makes Release treat the
// drop as a miss and keeps the hint hidden.
engine::BoxCollider2D* Game05_501::Mouth() const {
    const int c = GameData::Instance()->selectChar;
    return c >= 0 && c < static_cast<int>(coll.size()) ? coll[static_cast<size_t>(c)].get() : nullptr;
}

void Game05_501::GameStart() {
    GameCommon::GameStart();
    // One item per thing on the tray, in its order: its own input, or the first one inside it
    // (the drink's cup). What the table setting placed inside them takes no touches.
    itemsInputs.clear();
    // Inactive children are skipped and take no index, so the drink has to be the fifth usable
    // item to match kDrink.
    if (tray)
        for (int c = 0; c < tray->childCount(); ++c) {
            engine::GameObject* go = tray->GetChild(c)->gameObject();
            if (!go->activeInHierarchy()) continue;
            UserInput* in = go->GetComponent<UserInput>();
            if (!in) in = go->GetComponentInChildren<UserInput>(true);
            if (in) itemsInputs.emplace_back(in);
        }
    // A wrong count is logged and the stage carries on; the loop below stops at kItems to stay
    // inside startPos and eatCount.
    if (itemsInputs.size() != kItems)
        engine::Debug::LogError(fmt::format("Game05_501: {} items on the tray", itemsInputs.size()));
    eatCount = {};
    isTouch = false;
    finish = false;
    aniList.clear();
    aniCount = 0;
    _bitesEnded = 0;
    engine::Ref<Game05_501> self(this);
    for (int i = 0; i < static_cast<int>(itemsInputs.size()) && i < kItems; ++i) {
        UserInput* in = itemsInputs[static_cast<size_t>(i)].get();
        // World positions are taken before anything moves; GoHome and CupReturn rely on them.
        startPos[static_cast<size_t>(i)] = in->transform()->position();
        aniList.emplace_back(in->transform());
        // Clears listeners left on these inputs, so a touch reaches only the handlers added here.
        in->RemoveAllListeners();
        TidlowCommon::InitInput(in, true, true, true);
        in->onPress.AddListener(engine::Guard(self, [this, i](UserInput*) { Press(i); }));
        in->onRelease.AddListener(engine::Guard(self, [this, i](UserInput*) { Release(i); }));
    }
    // Shuffling makes the hint visit the items in random order.
    TidlowCommon::ShuffleList(aniList);
    ShowHandGuide();
}

// Shows the hint for the item at aniCount and then advances, so the next call picks another. With
// nothing left in the list it does nothing.
void Game05_501::ShowHandGuide() {
    if (aniList.empty() || !hand) return;
    if (aniCount >= static_cast<int>(aniList.size())) aniCount = 0;
    Transform* item = aniList[static_cast<size_t>(aniCount)].get();
    engine::BoxCollider2D* mouth = Mouth();
    if (!item || !mouth || !handPos[0] || !handPos[1]) return;
    handPos[0]->SetPosition(item->position());
    handPos[1]->SetPosition(mouth->bounds().center);
    hand->SetActive(true);
    // From the item to the mouth, over and over.
    _handMove.Kill();
    // The move starts from wherever the hand stands, so it is first put back on the item.
    hand->transform()->SetPosition(handPos[0]->position());
    _handMove = engine::tween::Move(hand->transform(), handPos[1]->position(), 1.2f).SetLoops(-1, LoopType::Restart);
    AniCount();
}

void Game05_501::HideHandGuide() {
    _handMove.Kill();
    if (hand) hand->SetActive(false);
}

bool Game05_501::HandShown() const { return hand && hand->activeSelf(); }

// Killing the old timer leaves one pending at most, so the hint comes kHintDelay seconds after the
// latest release.
void Game05_501::SetTween() {
    tween.Kill();
    engine::Ref<Game05_501> self(this);
    tween = TidlowCommon::DelayCallback(kHintDelay, engine::Guard(self, [this] { ShowHandGuide(); }));
}

// Wraps around: with three items the index goes 0, 1, 2, 0.
void Game05_501::AniCount() {
    ++aniCount;
    if (aniCount >= static_cast<int>(aniList.size())) aniCount = 0;
}

// Also drops references that have died. The index is then pulled back into range: with three
// entries and aniCount 2, removing one resets it to 0.
void Game05_501::RemoveNonTouchList(Transform* item) {
    std::erase_if(aniList, [&](const engine::Ref<Transform>& t) { return !t || t.Is(item); });
    if (aniCount >= static_cast<int>(aniList.size())) aniCount = 0;
}

// Returns an empty string when nothing plays, so searches for a name in it fail. Callers look for
// part of the name because PlayCharacter passes names through GetAniName.
std::string Game05_501::CurrentAnimation() const {
    SkeletonAnimation* sk = charManager ? charManager->Sk() : nullptr;
    auto entry = sk && sk->state() ? sk->state()->GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : std::string();
}

void Game05_501::PlayCharacter(const std::string& name, bool loop) {
    SkeletonAnimation* sk = charManager ? charManager->Sk() : nullptr;
    if (sk && sk->state()) sk->state()->SetAnimation(0, GameData::Instance()->GetAniName(name), loop);
}

void Game05_501::SetOrder(int i, int order) {
    Transform* item = Item(i);
    if (!item) return;
    // The drink is drawn by a skeleton, which takes its sorting order through its own call.
    if (i == kDrink) {
        if (auto* sk = item->gameObject()->GetComponent<SkeletonAnimation>()) sk->SetSortingOrder(order);
        return;
    }
    TidlowCommon::SetOrder(item->gameObject(), order);
}

void Game05_501::Press(int i) {
    HideHandGuide();
    tween.Kill();
    TidlowCommon::PlaySound("eat_11_food_select");
    isTouch = true;
    TidlowCommon::ObjectTouch(Item(i), 0.2f);
    // The mouth opens only from idle. A bite still playing is left to finish, and its BiteEnd then
    // opens the mouth because isTouch is set.
    if (CurrentAnimation().find("idle") != std::string::npos) {
        TidlowCommon::PlaySound(fmt::format("eat_11_{}_ah", CharName()));
        PlayCharacter("mouth_00", true);
    }
    // Order 10 lifts the held item above those resting at 7.
    SetOrder(i, 10);
    if (i < kDrink && dirtyParent && i < dirtyParent->childCount()) {
        Transform* mark = dirtyParent->GetChild(i);
        // The mark grows in on the first lift; on later lifts its scale is no longer 0 and it is
        // left alone.
        if (mark->localScale().x == 0) engine::tween::Scale(mark, 1, 0.2f);
    }
}

void Game05_501::Release(int i) {
    isTouch = false;
    // Keeps the item from being grabbed while it travels. GoHome turns the input back on; a
    // finished food and the drink stay off.
    itemsInputs[static_cast<size_t>(i)]->SetEnabled(false);
    // Has to come before Bite, whose CheckFinish kills this timer after the last bite.
    SetTween();
    const Vector3 p = Item(i)->position();
    engine::BoxCollider2D* mouth = Mouth();
    // The item's own position is tested, not the pointer's.
    if (mouth && mouth->OverlapPoint({p.x, p.y})) {
        Bite(i);
        return;
    }
    TidlowCommon::PlaySound("eat_11_food_put");
    // Closes an open mouth only, so a miss does not cut off a bite that is still playing.
    if (CurrentAnimation().find("mouth_00") != std::string::npos) PlayCharacter("idle", true);
    GoHome(i);
}

void Game05_501::GoHome(int i) {
    engine::Ref<Game05_501> self(this);
    const Vector3 home = startPos[static_cast<size_t>(i)];
    // The order drops to 7 and touches return on arrival, so the item passes over the others on
    // its way.
    TidlowCommon::DoMoveHorizontal(Item(i), home.x, home.y, kHomeTime, engine::Guard(self, [this, i] {
                                       SetOrder(i, 7);
                                       itemsInputs[static_cast<size_t>(i)]->SetEnabled(true);
                                   }));
}

// Needs a mouth collider, which Release has already checked.
void Game05_501::Bite(int i) {
    Transform* item = Item(i);
    engine::BoxCollider2D* mouth = Mouth();
    const Vector3 at = mouth->bounds().center;
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(17, at);
    const bool sip = i == kDrink;
    const int v = GameData::Instance()->stage05Select[static_cast<size_t>(i)] != 0 ? 1 : 0;
    // eatCount still holds the bites before this one. A food at 0 shows its bitten look and goes
    // home; at 1 it disappears. The drink disappears on its first sip.
    if (sip || eatCount[static_cast<size_t>(i)] != 0) {
        RemoveNonTouchList(item);
        item->gameObject()->SetActive(false);
        if (sip)
            if (auto* sk = item->gameObject()->GetComponent<SkeletonAnimation>(); sk && sk->state())
                sk->state()->SetAnimation(0, "idle", false);
    } else {
        if (v < item->childCount()) {
            Transform* place = item->GetChild(v);
            std::vector<engine::SpriteRenderer*> whole;
            WholeLooks(place, whole);
            // A zero duration makes the change of look immediate, with no cross-fade.
            for (auto* sr : whole) engine::tween::Fade(sr, 0, 0);
            if (place->childCount() > 0)
                if (auto* bitten = place->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>())
                    engine::tween::Fade(bitten, 1, 0);
        }
        GoHome(i);
    }
    ++eatCount[static_cast<size_t>(i)];
    SkeletonAnimation* sk = charManager ? charManager->Sk() : nullptr;
    if (sk && sk->skeleton())
        sk->skeleton()->SetAttachment(
            "cup", sip ? (GameData::Instance()->stage05Select[kDrink] != 0 ? "cup_juice" : "cup_milk") : "");
    // If a sip is still playing, the animation set below replaces it and its BiteEnd will not
    // come, so the cup is sent back here. This has to be read before the track changes.
    if (CurrentAnimation().find("mouth_02") != std::string::npos) CupReturn();
    TidlowCommon::PlaySound(sip ? "eat_11_drink" : "eat_11_eat");
    TidlowCommon::PlaySound(fmt::format("eat_11_{}_eat", CharName()));
    if (sk && sk->state()) {
        // A bite replaced by the next one never reaches its end.
        auto entry =
            sk->state()->SetAnimation(0, GameData::Instance()->GetAniName(sip ? "mouth_02" : "mouth_01"), false);
        engine::Ref<Game05_501> self(this);
        entry->Complete.AddListener(
            engine::Guard(self, [this, sip, done = false](engine::skeleton::TrackEntry*) mutable {
                if (done) return;
                done = true;
                BiteEnd(sip);
            }));
    }
    // Runs after the count goes up and before the animation ends, so the last BiteEnd finds finish
    // set.
    CheckFinish();
}

void Game05_501::CheckFinish() {
    // The whole array must match: {2, 2, 2, 2, 0} still waits for the drink.
    if (eatCount != kBites) return;
    tween.Kill();
    finish = true;
}

void Game05_501::BiteEnd(bool sip) {
    ++_bitesEnded;
    if (sip) CupReturn();
    SkeletonAnimation* sk = charManager ? charManager->Sk() : nullptr;
    if (sk && sk->skeleton()) sk->skeleton()->SetAttachment("cup", "");
    // Something may have been picked up during the bite; the mouth then stays open for it.
    PlayCharacter(isTouch ? "mouth_00" : "idle", true);
    if (!finish) return;
    tween.Kill();
    HideHandGuide();
    if (engine::BoxCollider2D* mouth = Mouth())
        if (auto* fx = EffectManager::Instance()) fx->PlayEffect(18, mouth->bounds().center);
    TidlowCommon::PlaySound(fmt::format("eat_11_{}_joy", CharName()));
    TidlowCommon::PlaySound("eat_11_particle");
    // Replaces the idle set a few lines above.
    PlayCharacter("happy", true);
    engine::Ref<Game05_501> self(this);
    // The cheer gets one second before the fade. The fade's callback swaps the backgrounds before
    // calling Finish.
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this, self] {
                                    Breakfast::WhiteFade(engine::Guard(self, [this] {
                                        if (changeBackground[0]) changeBackground[0]->SetActive(false);
                                        if (changeBackground[1]) changeBackground[1]->SetActive(true);
                                        Finish(nullptr);
                                    }));
                                }));
}

// Called from BiteEnd after a sip, or from Bite when another bite cuts the sip short. The cup was
// hidden where it was dropped, so it reappears there and slides home. Its input stays off.
void Game05_501::CupReturn() {
    Transform* cup = Item(kDrink);
    if (!cup) return;
    cup->gameObject()->SetActive(true);
    engine::Ref<Game05_501> self(this);
    const Vector3 home = startPos[kDrink];
    TidlowCommon::DoMoveHorizontal(cup, home.x, home.y, kHomeTime,
                                   engine::Guard(self, [this] { SetOrder(kDrink, 7); }));
}

}  // namespace Zaridar
