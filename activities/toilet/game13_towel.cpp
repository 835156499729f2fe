/*
 * Lets the player drag a towel over the fingers of a hand until the time left for each has run
 * out, then plays a muted pause and finishes the stage. GameStart fills fingerTimer and hooks up
 * the input, OnDrag spends that time, and OnRelease slides the towel home if anything is still
 * wet. Once the times add up to zero, done_ turns away further drags and releases, and Dried leads
 * by delayed callbacks to EndInteraction and Finish.
 */
#include "activities/toilet/game13_towel.h"

#include "activities/toilet/toilet_common.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "game/common/tidlow_common.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/screen_effect/screen_extension.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
using namespace Toilet;

namespace {

void Silence() {
    engine::AudioListener::volume = 0;
    Morvo::Module::Sound::SoundManager::Instance()->StopAll();
}

Morvo::Module::ScreenEffect::ScreenExtension* Screen() {
    return Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->Extension.get();
}

}  // namespace

void Game13Towel::GameStart() {
    GameCommon::GameStart();
    done_ = false;
    engine::Transform* t = input->transform();
    tween = TidlowCommon::SetNoneTouch(t, 1.1f, "toilet_8_guide");
    TidlowCommon::ObjectNoneTouch(t, 1.05f, 0.2f);
    Sfx("toilet_8_guide");
    // One entry per finger, as OnDrag indexes fingerTimer by the position in fingers; refilling it
    // here also resets a repeated start.
    fingerTimer.assign(fingers.size(), timerMax);
    TidlowCommon::InitInput(input.get(), true, true, true);
    input->onPress.AddListener(Safe(this, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener(Safe(this, [this](UserInput*) { OnDrag(); }));
    input->onRelease.AddListener(Safe(this, [this](UserInput*) { OnRelease(); }));
}

// Swaps the resting and the held picture; an input object with fewer than two children is left as
// it is.
void Game13Towel::Held(bool on) {
    engine::Transform* t = input->transform();
    if (t->childCount() > 1) {
        t->GetChild(0)->gameObject()->SetActive(!on);
        t->GetChild(1)->gameObject()->SetActive(on);
    }
}

void Game13Towel::OnPress() {
    Sfx("toilet_8_towel_01");
    tween.Kill();
    Held(true);
}

void Game13Towel::OnDrag() {
    if (done_) return;
    const engine::Vector3 towel = input->transform()->position();
    float sum = 0;
    for (size_t i = 0; i < fingers.size(); ++i) {
        float& left = fingerTimer[i];
        if (fingers[i] && left > 0 && engine::Vector3::Distance(fingers[i]->position(), towel) <= kReach) {
            left -= engine::Time::deltaTime;
            // Clamping to exactly zero is what lets the sum below be compared with == 0; a small
            // negative rest would spoil that test.
            if (left < 0) left = 0;
            // The opacity is the share of time left: with timerMax 0.8 and 0.2 s to go, the slot
            // is drawn at 0.25.
            TidlowCommon::SetSkeletonSlotColor(hand.get(), fingers[i]->gameObject()->name, {1, 1, 1, left / timerMax});
            Sfx("toilet_8_towel_02");
        }
        sum += left;
    }
    if (sum == 0) Dried();
}

void Game13Towel::Dried() {
    done_ = true;
    input->SetEnabled(false);
    Sfx("toilet_8_towel_back");
    TidlowCommon::DoLocalMoveHorizontal(input->transform(), 0, 0, 0.3f, Safe(this, [this] {
                                            Held(false);
                                            Effect(6, {0, 0, 0});
                                            TidlowCommon::DelayCallback(2, Safe(this, [] { Effect(6, {0, 0, 0}); }));
                                            TidlowCommon::DelayCallback(4, Safe(this, [this] { EndInteraction(); }));
                                        }));
}

void Game13Towel::OnRelease() {
    if (done_) return;
    // Input stays off during the 0.3 s slide, so the towel cannot be grabbed while the tween moves
    // it.
    input->SetEnabled(false);
    TidlowCommon::DoLocalMoveHorizontal(input->transform(), 0, 0, 0.3f, Safe(this, [this] {
                                            tween.Kill();
                                            tween =
                                                TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "toilet_8_guide");
                                            input->SetEnabled(true);
                                            Held(false);
                                        }));
}

void Game13Towel::EndInteraction() {
    if (auto* s = Screen()) s->ShowLoadingSprite(10, true);
    Silence();
    // Silences again halfway through the pause, which also stops sounds begun since the first
    // call.
    TidlowCommon::DelayCallback(1, Safe(this, [] { Silence(); }));
    TidlowCommon::DelayCallback(kPause, Safe(this, [this] {
                                    if (auto* s = Screen()) s->HideLoadingSprite(0);
                                    engine::AudioListener::volume = 1;
                                    Sfx("bgm_toilet_02");
                                    SwapBackground(changeBackground);
                                    Finish(input.get());
                                }));
}

}  // namespace Zaridar
