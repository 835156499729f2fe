/*
 * Times how long the dryer is held, then plays out the ending. The dryer flies in, Arm opens the
 * input, and press and release switch isClick, which lets Update count. Once timer passes 5,
 * Dried, Joy and EndInteraction follow one another through delays and a tween, about 5.7 s in all
 * before Finish.
 */
#include "activities/bath/game03_stage01_10.h"

#include "activities/bath/bath_common.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/screen_effect/screen_extension.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using engine::Vector3;
using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Morvo::Module::ScreenEffect::ScreenEffectManager;
using Top::Common::TidlowCommon;

void Game03Stage01_10::GameStart() {
    GameCommon::GameStart();
    dry = Ref<engine::skeleton::SkeletonAnimation>(
        input->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>());
    Ref<Game03Stage01_10> self(this);
    FlyIn(input->transform(), startPos.get(), "bath_10_dryer_appear", engine::Guard(self, [this] { Arm(); }));
}

void Game03Stage01_10::Arm() {
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_10_dryer_guide");
    TidlowCommon::InitInput(input.get(), true, true, true);
    Ref<Game03Stage01_10> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game03Stage01_10::OnPress() {
    // The rewind comes while the hint tween is still alive, so the dryer is back at its start
    // values before the touch tween takes over.
    engine::tween::Tweening::RewindTarget(input->transform());
    Play(Voice("bath_10_{0}_scream"));
    Play("bath_10_dryer");
    Play("bath_10_dryer_select");
    isClick = true;
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    tween.Kill();
    TidlowCommon::SetAnimation(dry.get(), "drying", true);
    Loop(charManager->Sk(), "hair_drying");
}

void Game03Stage01_10::OnRelease() {
    isClick = false;
    Stop("bath_10_dryer");
    Loop(charManager->Sk(), "idle");
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_10_dryer_guide");
    TidlowCommon::SetAnimation(dry.get(), "idle", true);
}

void Game03Stage01_10::Update() {
    if (!isClick) return;
    // A release does not clear timer, so holds add up: 2 s, a pause and then a little over 3 s
    // also finish the drying.
    timer += engine::Time::deltaTime;
    if (timer > 5) Dried();
    Face();
}

// Turns the character to the dryer's side and mirrors the dryer to match. The x scale is set to 1
// or -1 outright, so the dryer's normal width scale has to be 1.
void Game03Stage01_10::Face() {
    engine::Transform* d = input->transform();
    Vector3 s = d->localScale();
    if (charManager->transform()->position().x > d->position().x) {
        s.x = -1;
        charManager->TurnLeft();
    } else {
        s.x = 1;
        charManager->TurnRight();
    }
    d->SetLocalScale(s);
}

void Game03Stage01_10::Dried() {
    input->SetEnabled(false);
    // Stops Update's count, so this method runs once although timer stays above 5.
    isClick = false;
    Play("bath_10_dryer_particle_01");
    const int c = SelectedChar();
    // A character with no child of its own here gets no drying effect, and the ending still goes
    // on.
    if (c >= 0 && c < effPosParent->childCount()) Effect(0, effPosParent->GetChild(c)->position());
    Loop(charManager->Sk(), "idle");
    TidlowCommon::SetAnimation(dry.get(), "idle", true);
    Stop("bath_10_dryer");
    Ref<Game03Stage01_10> self(this);
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] { Joy(); }));
}

void Game03Stage01_10::Joy() {
    Play("bath_10_particle");
    Effect(7, charManager->transform()->position() + Vector3{0, 1.5f, 0});
    // The qualifier is needed: inside this class a plain Joy finds the member, not the function in
    // Bath.
    Bath::Joy(charManager->Sk(), "bath_10_{0}_yeh");
    Play("bath_10_dryer_disappear");
    Ref<Game03Stage01_10> self(this);
    // InBack lifts the dryer slightly before it drops to y = -6.
    engine::tween::MoveY(input->transform(), -6.0f, 0.7f).SetEase(Ease::InBack).OnComplete(engine::Guard(self, [this] {
        Ref<Game03Stage01_10> s(this);
        TidlowCommon::DelayCallback(3.0f, engine::Guard(s, [this] { EndInteraction(); }));
    }));
}

void Game03Stage01_10::EndInteraction() {
    // Mutes all sound until the delayed callback sets the volume back to 1. That callback also
    // indexes changeBackground directly, so both entries must be set.
    engine::AudioListener::volume = 0;
    Morvo::Module::Sound::SoundManager::Instance()->StopAll();
    auto* screen = ScreenEffectManager::Instance()->Extension.get();
    if (screen) screen->ShowLoadingSprite(10, true);
    Ref<Game03Stage01_10> self(this);
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                    if (auto* s = ScreenEffectManager::Instance()->Extension.get())
                                        s->HideLoadingSprite();
                                    engine::AudioListener::volume = 1;
                                    changeBackground[0]->SetActive(false);
                                    changeBackground[1]->SetActive(true);
                                    Finish(input.get());
                                }));
}

}  // namespace Zaridar
