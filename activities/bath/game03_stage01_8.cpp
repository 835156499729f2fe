/*
 * Carries the character out of the tub along a curve while the room pans and zooms, then has the
 * child rub every water drop dry. GameStart collects the drops and starts a chain of room tween,
 * narration and towel fly-in; its last link, Arm, connects the press, drag and release handlers.
 * OnDrag runs down watersTimer, which shares its indices with waters, and calls the local Finish
 * whenever a drop dries. That Finish waits for the last drop, plays the celebration and hands over
 * to the base class overload that takes the input.
 */
#include "activities/bath/game03_stage01_8.h"

#include <fmt/format.h>

#include <functional>
#include <memory>

#include "activities/bath/bath_common.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

engine::skeleton::SkeletonAnimation* Game03Stage01_8::Towel() const {
    return input->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>();
}

// Searches the skeleton's object tree depth first, parents before children. An inactive object
// ends its branch, so drops under hidden parents are left out and need no drying.
void Game03Stage01_8::CollectWaters() {
    waters.clear();
    auto* sk = charManager->Sk();
    if (!sk) return;
    // The lambda calls itself, so it needs a named std::function. Capturing by reference works
    // because it runs only within this call.
    std::function<void(Transform*)> walk = [&](Transform* t) {
        if (!t->gameObject()->activeInHierarchy()) return;
        if (t->gameObject()->name.find("waterdrop_") != std::string::npos) waters.emplace_back(t);
        for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
    };
    walk(sk->transform());
    // Each drop needs 0.25 s of contact in total. OnDrag multiplies the rest by 4, so a full timer
    // means alpha 1.
    watersTimer.assign(waters.size(), 0.25f);
}

void Game03Stage01_8::GameStart() {
    GameCommon::GameStart();
    Transform* character = charManager->transform();
    // The curve starts where the figure stands now; otherwise it would leap to the scene's start
    // point on the first tween update.
    bezier[0]->SetPosition(character->position());
    Play("bath_7_character_jump");
    PlayThen(charManager->Sk(), Ani("get_out"), Ani("idle"));
    CollectWaters();

    Ref<Game03Stage01_8> self(this);
    // Getter and setter share this progress value, which must outlive GameStart because the tween
    // runs on after it returns.
    auto t = std::make_shared<float>(0.0f);
    engine::tween::Tweening::To<float>(
        [t] { return *t; },
        engine::Guard(self,
                      [this, t](float v) {
                          *t = v;
                          const Vector2 p =
                              TidlowCommon::GetCurve(Vector2(bezier[0]->position()), Vector2(bezier[1]->position()),
                                                     Vector2(bezier[2]->position()), v);
                          charManager->transform()->SetPosition({p.x, p.y, 0});
                          // Past half of the curve the figure changes its drawing order. The block
                          // repeats on each later update, which is harmless because it sets fixed
                          // values.
                          if (v > 0.5f) {
                              if (auto* group = charManager->gameObject()->GetComponent<engine::SortingGroup>())
                                  group->sortingOrder = 5;
                              // Out of the water: the tub's mask no longer hides anything of the figure.
                              if (auto* sk = charManager->Sk())
                                  sk->meshRenderer()->maskInteraction = engine::SpriteMaskInteraction::None;
                          }
                      }),
        1.0f, 0.5f);
    Transform* room = stage.get();
    engine::tween::MoveX(room, -15.58f, 0.5f).SetEase(Ease::Linear);
    engine::tween::MoveY(room, 1.5f, 0.5f).SetEase(Ease::Linear);
    // The room tweens and the jump all last 0.5 s, so the completion of this one also marks the
    // landing, and the narration starts from here.
    engine::tween::Scale(room, 1.32f, 0.5f).SetEase(Ease::Linear).OnComplete(engine::Guard(self, [this] {
        Ref<Game03Stage01_8> s(this);
        // The line depends on the chosen adult: selectAdult 0 plays narr_wonly_44, 1 plays
        // narr_wonly_45.
        Play(fmt::format("narr_wonly_{0}", 44 + GameData::Instance()->selectAdult), engine::Guard(s, [this] {
                 Ref<Game03Stage01_8> me(this);
                 FlyIn(input->transform(), startPos.get(), "bath_8_towel_appear", engine::Guard(me, [this] { Arm(); }));
             }));
    }));
}

// Runs when the towel has arrived, so the handlers are not connected while it is still flying in.
// The guide tween is kept in a member because OnPress must kill it and OnRelease starts a new one.
void Game03Stage01_8::Arm() {
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_8_towel_guide");
    TidlowCommon::InitInput(input.get(), true, true, true);
    Ref<Game03Stage01_8> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
    input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game03Stage01_8::OnPress() {
    Play("bath_8_towel_select");
    TidlowCommon::SetAnimation(Towel(), "drying", true);
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    tween.Kill();
    Play("bath_8_towel");
    Play(Voice("bath_8_{0}_tickle"));
    Loop(charManager->Sk(), "tickle_towel");
}

// Time counts only on drag events with the towel within 1 unit of a drop, and contact adds up over
// several strokes. Drops close together dry at the same time.
void Game03Stage01_8::OnDrag() {
    const float dt = engine::Time::deltaTime;
    const Vector3 towel = input->transform()->position();
    for (size_t i = 0; i < waters.size(); ++i) {
        // Dry drops are skipped, so each one reports its completion once.
        if (!waters[i] || watersTimer[i] <= 0) continue;
        if (Vector3::Distance(waters[i]->position(), towel) >= 1.0f) continue;
        watersTimer[i] -= dt;
        // A frame can overshoot: 0.010 s left minus 0.016 s gives -0.006, which would turn into a
        // negative alpha below. The timer is set to zero before Finish reads the list.
        if (watersTimer[i] <= 0) {
            watersTimer[i] = 0;
            Finish();
        }
        // The drop object's name doubles as the slot name. Alpha follows the time left: 0.125 s
        // gives 0.5, zero makes the drop invisible.
        TidlowCommon::SetSkeletonSlotColor(charManager->Sk(), waters[i]->gameObject()->name,
                                           engine::Color{1, 1, 1, watersTimer[i] * 4});
    }
}

void Game03Stage01_8::OnRelease() {
    Stop(Voice("bath_8_{0}_tickle"));
    Stop("bath_8_towel");
    TidlowCommon::SetAnimation(Towel(), "idle", true);
    Loop(charManager->Sk(), "idle");
    // The towel cannot be grabbed on its way back; the PutBack callback enables it again.
    input->SetEnabled(false);
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_8_towel_guide");
    Ref<Game03Stage01_8> self(this);
    PutBack(input->transform(), startPos.get(), "bath_8_towel_put",
            engine::Guard(self, [this] { input->SetEnabled(true); }));
}

// Called for each drop that dries, but goes on only when no timer is above zero. If two drops dry
// in one frame, the first call still sees the second one's time and returns.
void Game03Stage01_8::Finish() {
    for (float v : watersTimer)
        if (v > 0) return;
    if (done_) return;
    done_ = true;
    Stop("bath_8_towel");
    Stop(Voice("bath_8_{0}_tickle"));
    Play("bath_8_towel_particle_01");
    Effect(0, charManager->transform()->position() + Vector3{0, 2, 0});
    TidlowCommon::SetAnimation(Towel(), "idle", true);
    Loop(charManager->Sk(), "idle");
    input->SetEnabled(false);
    tween.Kill();
    Ref<Game03Stage01_8> self(this);
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                    Play("bath_8_towel_particle");
                                    Effect(5, charManager->transform()->position() + Vector3{0, 2, 0});
                                    Play(Voice("bath_8_{0}_joy"));
                                    Ref<Game03Stage01_8> s(this);
                                    // The step ends in this callback, after the happy animation.
                                    // The lines below the call do not wait for it, so the towel
                                    // leaves while the character is still celebrating.
                                    TidlowCommon::SetSkeletonAnimation(charManager->Sk(), Ani("happy"), false, false,
                                                                       engine::Guard(s, [this] {
                                                                           Stop("bath_8_towel");
                                                                           Loop(charManager->Sk(), "idle");
                                                                           // This is the base overload, visible here through
                                                                           // the using declaration in the class; the local
                                                                           // Finish() would otherwise hide it.
                                                                           Finish(input.get());
                                                                       }));
                                    Stop("bath_8_towel");
                                    Leave(input->transform(), "bath_8_towel_disappear");
                                }));
}

}  // namespace Zaridar
