/*
 * Lets the player dry the face with a towel, wiping each water drop twice, and then bridges to the
 * next part of the game behind a loading picture. Invisible markers and skeleton slots work in
 * pairs: a marker gives the place to test against the towel, and its name gives the slot to fade.
 * touchCount holds the state of each drop and is advanced by the end of a fade, not by the drag
 * itself. When the last drop is dry, CheckFinish starts the towel's exit, the celebration and
 * finally EndInteraction, which swaps the backgrounds and calls Finish.
 */
#include "activities/gargle/game02_stage02_6.h"
#include "engine/core/game_object.h"

#include <cmath>

#include <fmt/format.h>

#include "activities/gargle/gargle_tools.h"
#include "engine/audio/audio_listener.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/screen_effect/screen_extension.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

namespace {

// Tints a slot of the character from alpha `from` to `to` over `time`, linear.
tw::Tween FadeSlot(engine::skeleton::SkeletonAnimation* sk, const std::string& slot, float from, float to, float time) {
    // The tween outlives this call, so it owns what it needs: a shared alpha that getter and
    // setter both use, and a reference that is tested before each write in case the skeleton has
    // gone.
    engine::Ref<engine::skeleton::SkeletonAnimation> ref(sk);
    auto a = std::make_shared<float>(from);
    TidlowCommon::SetSkeletonSlotColor(sk, slot, {1, 1, 1, from});
    return tw::Tweening::To<float>([a] { return *a; },
                                   [a, ref, slot](float v) {
                                       *a = v;
                                       if (ref) TidlowCommon::SetSkeletonSlotColor(ref.get(), slot, {1, 1, 1, v});
                                   },
                                   to, time)
        .SetEase(tw::Ease::Linear);
}

}  // namespace

// waterParent is indexed by selectChar. The result is null for an index outside the list and for
// an empty entry.
engine::Transform* Game02Stage02_6::Set() const {
    const int c = GameData::Instance()->selectChar;
    if (c < 0 || c >= static_cast<int>(waterParent.size())) return nullptr;
    return waterParent[static_cast<size_t>(c)].get();
}

void Game02Stage02_6::GameStart() {
    GameCommon::GameStart();
    // Marks the drops wet before any input, so that a replay does not start from the dry states of
    // the last run.
    touchCount.fill(kWet);
    ended_ = false;
    engine::Transform* set = Set();
    if (!input || !startPos || !set) {
        engine::Debug::LogError("Game02Stage02_6: no towel, resting spot or drop set for the character");
        return;
    }
    // With fewer markers than kDrops, some entries of touchCount would never become kDry and
    // CheckFinish would keep returning early.
    if (set->childCount() != kDrops)
        engine::Debug::LogError(
            fmt::format("Game02Stage02_6: the drop set holds {0} markers, not {1}", set->childCount(), kDrops));
    auto* sk = charManager ? charManager->Sk() : nullptr;
    // Fades in the slots waterdrop_0 to waterdrop_6 within 0.5 s, well before the towel sets off
    // at 1 s.
    for (int i = 0; i < kDrops; ++i) FadeSlot(sk, fmt::format("waterdrop_{0}", i), 0, 1, 0.5f);
    engine::Ref<Game02Stage02_6> self(this);
    TidlowCommon::DelayCallback(
        1, engine::Guard(self, [this] {
            Gargle::Play("wash_3_towel_appear");
            tw::Move(input->transform(), startPos->position(), 0.5f)
                .SetEase(tw::Ease::OutBack)
                .OnComplete(engine::Guard(engine::Ref<Game02Stage02_6>(this), [this] {
                    TidlowCommon::InitInput(input.get(), true, true, true);
                    engine::Ref<Game02Stage02_6> me(this);
                    input->onPress.AddListener(engine::Guard(me, [this](UserInput*) { OnPress(); }));
                    input->onDrag.AddListener(engine::Guard(me, [this](UserInput*) { OnDrag(); }));
                    input->onRelease.AddListener(engine::Guard(me, [this](UserInput*) { OnRelease(); }));
                }));
        }));
}

void Game02Stage02_6::OnPress() {
    Gargle::Play("wash_3_towel_select");
    if (towel) Gargle::Animate(towel.get(), "drying", true);
    // Ends the idle motion that OnRelease started on the same transform before the touch animation
    // takes over.
    Gargle::RewindAndKill(input->transform());
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    Gargle::Play("narr_3_towel_{0}");
    if (charManager) Gargle::Animate(charManager->Sk(), "wash/close_eye", true);
}

void Game02Stage02_6::OnDrag() {
    engine::Transform* set = Set();
    if (!set) return;
    const engine::Vector3 p = input->transform()->position();
    // Bounded by both the marker count and kDrops, because i also indexes touchCount.
    for (int i = 0; i < set->childCount() && i < kDrops; ++i) {
        engine::Transform* marker = set->GetChild(i);
        const engine::Vector3 d = marker->position() - p;
        // Distance is measured in x and y alone, so a difference in depth does not matter. An
        // offset of (0.6, 0.7) gives about 0.92 and wipes; (0.8, 0.7) gives about 1.06 and does
        // not.
        if (std::sqrt(d.x * d.x + d.y * d.y) >= 1) continue;
        Gargle::Play("wash_3_towel");
        Wipe(i, marker->gameObject()->name);
    }
}

// A drop goes kWet, kWiping, kHalfDry, kWiping, kDry, with alpha going from 1 to 0.5 in the first
// pass and from 0.5 to 0 in the second. Drag events arrive many times during a 0.5 s fade; kWiping
// makes them do nothing, so a pass cannot be counted twice.
void Game02Stage02_6::Wipe(int i, const std::string& slot) {
    int& state = touchCount[static_cast<size_t>(i)];
    if (state != kWet && state != kHalfDry) return;
    // Has to be noted before state is overwritten, since kWiping no longer tells which pass is
    // running.
    const bool second = state == kHalfDry;
    state = kWiping;
    engine::Ref<Game02Stage02_6> self(this);
    FadeSlot(charManager ? charManager->Sk() : nullptr, slot, second ? 0.5f : 1, second ? 0 : 0.5f, 0.5f)
        .OnComplete(engine::Guard(self, [this, i, second] {
            touchCount[static_cast<size_t>(i)] = second ? kDry : kHalfDry;
            // A first pass cannot complete the face, so the check is left to second passes.
            if (second) CheckFinish();
        }));
}

// The towel stays where it was let go and idles there; startPos serves just its entrance.
void Game02Stage02_6::OnRelease() {
    if (charManager) Gargle::Animate(charManager->Sk(), "wash/idle", true);
    if (towel) Gargle::Animate(towel.get(), "idle", true);
    TidlowCommon::ObjectCommonAnimationIdle(input->transform(), 0.2f, 1);
}

// Called at the end of a fade, which may come up to 0.5 s after the towel was released. That is
// why the idle motion is also ended below.
void Game02Stage02_6::CheckFinish() {
    for (int s : touchCount)
        if (s != kDry) return;
    if (ended_) return;
    ended_ = true;
    Gargle::RewindAndKill(input->transform());
    input->SetEnabled(false);
    if (charManager) Gargle::Animate(charManager->Sk(), "wash/idle", true);
    Gargle::Play("wash_3_towel_particle");
    Gargle::Effect(0, input->transform()->position());
    if (towel) Gargle::Animate(towel.get(), "idle", true);
    engine::Ref<Game02Stage02_6> self(this);
    TidlowCommon::DelayCallback(0.5f, engine::Guard(self, [this] {
                                    Gargle::ToolExit(input->transform(), -11, "wash_3_towel_disappear",
                                                     engine::Guard(engine::Ref<Game02Stage02_6>(this), [this] {
                                                         // The towel has left the view by now. Hiding it does
                                                         // not stop the steps that follow, which still use
                                                         // input in Finish.
                                                         input->gameObject()->SetActive(false);
                                                         Gargle::Effect(8, {0, 0, 0});
                                                         Gargle::Play("wash_3_particle");
                                                         TidlowCommon::DelayCallback(
                                                             3, engine::Guard(engine::Ref<Game02Stage02_6>(this),
                                                                              [this] { EndInteraction(); }));
                                                     }));
                                }));
}

void Game02Stage02_6::EndInteraction() {
    using Morvo::Module::ScreenEffect::ScreenEffectManager;
    // The listener volume is static and so outlasts this stage; the delayed step below has to set
    // it back to 1.
    engine::AudioListener::volume = 0;
    Morvo::Module::Sound::SoundManager::Instance()->StopAll();
    auto* screen = ScreenEffectManager::Instance()->Extension.get();
    if (screen) screen->ShowLoadingSprite(10, true);
    engine::Ref<Game02Stage02_6> self(this);
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this] {
                                    using Morvo::Module::ScreenEffect::ScreenEffectManager;
                                    if (auto* s = ScreenEffectManager::Instance()->Extension.get())
                                        s->HideLoadingSprite(0);
                                    engine::AudioListener::volume = 1;
                                    // The swap happens in the same step that takes the loading
                                    // picture away, and it needs both entries to be present in the
                                    // list.
                                    if (changeBackground.size() >= 2) {
                                        if (changeBackground[0]) changeBackground[0]->SetActive(false);
                                        if (changeBackground[1]) changeBackground[1]->SetActive(true);
                                    }
                                    Finish(input.get());
                                }));
}

}  // namespace Zaridar
