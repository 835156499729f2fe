// Screen fades, delayed calls and sounds of TidlowCommon.
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"

namespace Top::Common {

using engine::Color;
using engine::Debug;
using engine::Ref;
using engine::tween::Ease;
using engine::tween::Tweening;
using Morvo::Module::ScreenEffect::Fade;
using Morvo::Module::ScreenEffect::ScreenEffectManager;
using Morvo::Module::Sound::SoundManager;

namespace {

void Run(const TidlowCommon::Callback& f) {
    if (f) f();
}

// Touch block on, colour set, fade to `target`; `onEnd` runs when the overlay gets there. Without
// an overlay the block is lifted again so that the scene never stays untouchable, and `onEnd`
// still runs, so the caller's flow goes on.
void FadeTo(Color color, float target, float duration, bool blockOn, std::function<void(Fade*)> onEnd) {
    ScreenEffectManager* m = ScreenEffectManager::Instance();
    if (blockOn) m->SetTouchable(true);
    Fade* fade = m->Fade();
    if (!fade) {
        Debug::LogError("TidlowCommon: no fade overlay");
        m->SetTouchable(false);
        onEnd(nullptr);
        return;
    }
    fade->SetColor(color);
    Ref<Fade> fr(fade);
    fade->Change(target, duration, Ease::Linear, [fr, onEnd = std::move(onEnd)] { onEnd(fr.get()); });
}

void SetTouchable(bool on) {
    if (auto* m = ScreenEffectManager::Instance()) m->SetTouchable(on);
}

// In to 1, then out over `duration2`; at the peak the block lifts and `endCallback` runs while the
// screen is still covered, so that the caller can change what lies behind the overlay.
void FadeWithPeak(Color color, float duration, float duration2, bool fullVolume, TidlowCommon::Callback endCallback,
                  TidlowCommon::Callback fadeCallback) {
    FadeTo(color, 1, duration, true,
           [duration2, fullVolume, end = std::move(endCallback), fadeEnd = std::move(fadeCallback)](Fade* fade) {
               SetTouchable(false);
               if (fade) {
                   fade->Change(0, duration2, Ease::Linear, [fadeEnd] { Run(fadeEnd); });
               } else {
                   Run(fadeEnd);
               }
               if (fullVolume) engine::AudioListener::volume = 1;
               Run(end);
           });
}

}  // namespace

void TidlowCommon::JustFadeInWhite(Callback endCallback) {
    FadeTo(Color::white(), 1, 0.8f, true, [end = std::move(endCallback)](Fade*) { Run(end); });
}

void TidlowCommon::JustFadeOutWhite(Callback endCallback) {
    FadeTo(Color::white(), 0, 0.8f, false, [end = std::move(endCallback)](Fade*) {
        SetTouchable(false);
        Run(end);
    });
}

void TidlowCommon::FadeInWithWhite(Callback endCallback, float duration, Callback fadeCallback) {
    FadeWithPeak(Color::white(), duration, duration, false, std::move(endCallback), std::move(fadeCallback));
}

void TidlowCommon::AdFadeInWithWhite(Callback endCallback, float duration, Callback fadeCallback) {
    FadeWithPeak(Color::white(), duration, duration, true, std::move(endCallback), std::move(fadeCallback));
}

void TidlowCommon::FadeInWithColor(Color color, float duration, float duration2, Callback endCallback,
                                   Callback fadeCallback) {
    FadeWithPeak(color, duration, duration2, false, std::move(endCallback), std::move(fadeCallback));
}

void TidlowCommon::FadeAction(Callback callback) {
    FadeTo(Color::white(), 1.1f, 1, true, [cb = std::move(callback)](Fade*) { Run(cb); });
}

TidlowCommon::Tween TidlowCommon::DelayCallback(float time, Callback callback) {
    if (!callback) {
        Debug::LogError("TidlowCommon.DelayCallback: no callback");
        return {};
    }
    return Tweening::DelayedCall(time, std::move(callback), true);
}

void TidlowCommon::PlaySound(const std::string& str, float time, Callback act) {
    DelayCallback(time, [str, act = std::move(act)] {
        SoundManager* sm = SoundManager::Instance();
        auto* ext = sm->Extension();
        if (!ext) {
            Debug::LogError("TidlowCommon.PlaySound: no sound front end for " + str);
            Run(act);
            return;
        }
        auto data = ext->Play(str);
        if (data.filename.empty()) {
            Run(act);
            return;
        }
        if (!act) return;
        // The wait follows the row's first clip, whichever clip of the row was picked.
        float wait = 0;
        if (auto* row = sm->GetSoundSourceByKey(str); row && row->HasClip() && row->clips[0]) wait = row->clips[0]->length;
        DelayCallback(wait, act);
    });
}

void TidlowCommon::StopSound(const std::string& str) {
    if (auto* ext = SoundManager::Instance()->Extension()) ext->Stop(str);
}

TidlowCommon::Sequence TidlowCommon::SequenceSound(const std::string& str, float delay, int loop) {
    Sequence seq = Tweening::NewSequence();
    seq.AppendInterval(delay);
    seq.AppendCallback([str] {
        if (auto* ext = SoundManager::Instance()->Extension()) ext->Play(str);
    });
    seq.SetLoops(loop, engine::tween::LoopType::Restart);
    return seq;
}

}  // namespace Top::Common
