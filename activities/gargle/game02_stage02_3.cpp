/*
 * Runs the hold-to-gargle step: holding fills a gauge, letting go pauses it, and a full gauge
 * leads to the spit, the cheer and the end of the stage. The press and release handlers flip
 * isTouch and switch sound, particles and animation, while Update adds up the held time and calls
 * Spit once it passes timeMax. Both sides share tween, which holds the delayed stop of the last
 * release and is killed when gargling starts again. Input is hooked up 1.5 s after the start, when
 * the gauge has already been set up at 1 s.
 */
#include "activities/gargle/game02_stage02_3.h"
#include "engine/core/game_object.h"

#include "activities/gargle/gargle_tools.h"
#include "engine/core/time.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game02Stage02_3::GameStart() {
    GameCommon::GameStart();
    isTouch = false;
    time = 0;
    engine::Ref<Game02Stage02_3> self(this);
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this] {
                                    if (gauge) gauge->SetGauge(1, 3);
                                    time = 0;
                                }));
    TidlowCommon::DelayCallback(
        1.5f, engine::Guard(self, [this] {
            if (!input) {
                engine::Debug::LogError("Game02Stage02_3: no hold target");
                return;
            }
            if (guide) guide->SetActive(true);
            TidlowCommon::InitInput(input.get(), true, false, false);
            engine::Ref<Game02Stage02_3> me(this);
            input->onPress.AddListener(engine::Guard(me, [this](UserInput*) { OnPress(); }));
            input->onRelease.AddListener(engine::Guard(me, [this](UserInput*) { OnRelease(); }));
        }));
}

void Game02Stage02_3::Both(const std::string& animation, bool loop) {
    if (charManager) Gargle::Animate(charManager->Sk(), animation, loop);
    if (mouth) Gargle::Animate(mouth.get(), animation, loop);
}

void Game02Stage02_3::OnPress() {
    isTouch = true;
    if (guide) guide->SetActive(false);
    if (particle) TidlowCommon::SetParticleEmission(particle.get(), true);
    Gargle::Play("wash_2_gargle");
    // This has to be read before Both replaces the animation. A press within 0.5 s of a release
    // still finds gargle/gargle playing, so the opening sound is not repeated.
    if (charManager && Gargle::CurrentAnimation(charManager->Sk()) == "gargle/keep") Gargle::Play("wash_2_{0}_open");
    Both("gargle/gargle", true);
    // A stop still pending from the last release would silence the new hold part-way through.
    tween.Kill();
}

// The gauge pauses at once through isTouch, but sound, particles and animation run on for 0.5 s so
// that a short lift of the finger does not interrupt them.
void Game02Stage02_3::OnRelease() {
    isTouch = false;
    tween.Kill();
    engine::Ref<Game02Stage02_3> self(this);
    tween = TidlowCommon::DelayCallback(0.5f, engine::Guard(self, [this] {
                                            if (particle) TidlowCommon::SetParticleEmission(particle.get(), false);
                                            Gargle::Stop("wash_2_gargle");
                                            Both("gargle/keep", true);
                                        }));
}

// Held time carries over from one press to the next: holds of 1.5 s and 2.5 s bring it to 4, and
// the next held frame goes past timeMax.
void Game02Stage02_3::Update() {
    if (!isTouch) return;
    time += engine::Time::deltaTime;
    if (time > timeMax) Spit();
    if (gauge) gauge->SetGauge(time / timeMax);
}

void Game02Stage02_3::Spit() {
    isTouch = false;
    if (input) input->SetEnabled(false);
    // Cutting off the overshoot makes the SetGauge call that follows in Update show exactly 1, as
    // 4.02 / 4 becomes 4 / 4.
    time = timeMax;
    tween.Kill();
    engine::Ref<GaugeManager> g = gauge;
    TidlowCommon::DelayCallback(1, [g] {
        if (g) g->OutGauge();
    });
    const int c = GameData::Instance()->selectChar;
    if (water) water->gameObject()->SetActive(true);
    if (water && c >= 0 && c < static_cast<int>(waterPosX.size())) {
        engine::Vector3 p = water->transform()->localPosition();
        water->transform()->SetLocalPosition({waterPosX[static_cast<size_t>(c)], p.y, p.z});
    }
    if (particle) TidlowCommon::SetParticleEmission(particle.get(), false);
    Gargle::Stop("wash_2_gargle");
    if (water) TidlowCommon::SetSkeletonAnimation(water.get(), "water-idle", true);
    Gargle::Play("wash_2_spit_water");
    Gargle::Play("wash_2_{0}_boo");
    if (mouth) Gargle::Animate(mouth.get(), "gargle/rinse", false);
    engine::Ref<Game02Stage02_3> self(this);
    // Runs when the character's rinse animation ends, or directly if there is no skeleton, so the
    // stage still reaches Finish.
    auto cheer = engine::Guard(self, [this] {
        Gargle::Play("wash_2_particle");
        if (input) Gargle::Effect(6, input->transform()->position());
        Gargle::Play("wash_2_{0}_joy");
        Both("gargle/done", true);
        TidlowCommon::DelayCallback(3, engine::Guard(engine::Ref<Game02Stage02_3>(this), [this] {
                                        if (mouth) mouth->gameObject()->SetActive(false);
                                        Finish(input.get());
                                    }));
    });
    auto* sk = charManager ? charManager->Sk() : nullptr;
    if (!sk) return cheer();
    Gargle::Animate(sk, "gargle/rinse", false, cheer);
}

}  // namespace Zaridar
