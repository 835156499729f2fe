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

// Lets callers leave a callback out: an empty one is skipped, not invoked.
void Run(const TidlowCommon::Callback& f) {
    if (f) f();
}

// Touch block on, colour set, fade to `target`; `onEnd` runs when the overlay gets there, and
// the returned completion follows it. Without an overlay the block is lifted again so that the
// scene never stays untouchable, and `onEnd` still runs, so the caller's flow goes on.
engine::Completion FadeTo(Color color, float target, float duration, bool blockOn, std::function<void(Fade*)> onEnd) {
    ScreenEffectManager* m = ScreenEffectManager::Instance();
    // The block goes up before the overlay is looked up, so no touch slips in ahead of the fade;
    // the branch for a missing overlay has to take it down again.
    if (blockOn) m->SetTouchable(true);
    Fade* fade = m->Fade();
    if (!fade) {
        Debug::LogError("TidlowCommon: no fade overlay");
        m->SetTouchable(false);
        onEnd(nullptr);
        return engine::Completion::Done(engine::Outcome::Completed);
    }
    fade->SetColor(color);
    // The callback fires later, so it holds a Ref and passes on whatever that yields by then.
    // onEnd must therefore accept null, which it also gets from the branch above.
    Ref<Fade> fr(fade);
    engine::CompletionSource reached;
    fade->Change(target, duration, Ease::Linear, [fr, reached, onEnd = std::move(onEnd)] {
        onEnd(fr.get());
        reached.Complete();
    });
    return reached.completion();
}

// true puts the touch block up and false lifts it: the flag speaks of the blocking overlay, not of
// the scene behind it.
void SetTouchable(bool on) {
    if (auto* m = ScreenEffectManager::Instance()) m->SetTouchable(on);
}

// For fades with a single leg: both steps are the same completion, so waiting on either gives the
// same moment.
TidlowCommon::FadeSteps OneWay(engine::Completion c) { return {c, c}; }

// In to 1, then out over `duration2`; at the peak the block lifts and `endCallback` runs while the
// screen is still covered, so that the caller can change what lies behind the overlay.
TidlowCommon::FadeSteps FadeWithPeak(Color color, float duration, float duration2, bool fullVolume,
                                     TidlowCommon::Callback endCallback, TidlowCommon::Callback fadeCallback) {
    // Completed when the second leg ends, whereas `peak` completes once the callback at full cover
    // has returned.
    engine::CompletionSource over;
    auto peak = FadeTo(
        color, 1, duration, true,
        [duration2, fullVolume, over, end = std::move(endCallback), fadeEnd = std::move(fadeCallback)](Fade* fade) {
            SetTouchable(false);
            if (fade) {
                // The way out is started before `end` is called, but it needs duration2 to finish,
                // so with a positive duration2 `fadeEnd` comes after `end`.
                fade->Change(0, duration2, Ease::Linear, [fadeEnd, over] {
                    Run(fadeEnd);
                    over.Complete();
                });
            } else {
                // With no overlay there is no second leg to wait for, so its callback and
                // completion are settled here; otherwise a caller waiting on the second step would
                // wait forever.
                Run(fadeEnd);
                over.Complete();
            }
            // Set before `end` runs, so that sounds started by the callback are already heard at
            // volume 1.
            if (fullVolume) engine::AudioListener::volume = 1;
            Run(end);
        });
    return {peak, over.completion()};
}

}  // namespace

// The overlay stays white and the touch block stays up after endCallback; JustFadeOutWhite is the
// counterpart that clears both.
TidlowCommon::FadeSteps TidlowCommon::JustFadeInWhite(Callback endCallback) {
    return OneWay(FadeTo(Color::white(), 1, 0.8f, true, [end = std::move(endCallback)](Fade*) { Run(end); }));
}

// Raises no block of its own, but lifts the one left by JustFadeInWhite once the overlay has
// reached 0, before the callback runs.
TidlowCommon::FadeSteps TidlowCommon::JustFadeOutWhite(Callback endCallback) {
    return OneWay(FadeTo(Color::white(), 0, 0.8f, false, [end = std::move(endCallback)](Fade*) {
        SetTouchable(false);
        Run(end);
    }));
}

// `duration` counts for each leg, so 0.5 takes 1 s in all: endCallback runs at 0.5 s, under full
// cover, and fadeCallback at 1 s.
TidlowCommon::FadeSteps TidlowCommon::FadeInWithWhite(Callback endCallback, float duration, Callback fadeCallback) {
    return FadeWithPeak(Color::white(), duration, duration, false, std::move(endCallback), std::move(fadeCallback));
}

// Same course as FadeInWithWhite, but the listener volume is put to 1 at the peak, whatever it was
// before.
TidlowCommon::FadeSteps TidlowCommon::AdFadeInWithWhite(Callback endCallback, float duration, Callback fadeCallback) {
    return FadeWithPeak(Color::white(), duration, duration, true, std::move(endCallback), std::move(fadeCallback));
}

// The legs have their own lengths: with 0.5 and 1.5, endCallback runs at 0.5 s and fadeCallback at
// 2 s.
TidlowCommon::FadeSteps TidlowCommon::FadeInWithColor(Color color, float duration, float duration2,
                                                      Callback endCallback, Callback fadeCallback) {
    return FadeWithPeak(color, duration, duration2, false, std::move(endCallback), std::move(fadeCallback));
}

// When the fade has run, nothing here fades back or lifts the touch block, so whatever follows the
// callback has to do both.
TidlowCommon::FadeSteps TidlowCommon::FadeAction(Callback callback) {
    return OneWay(FadeTo(Color::white(), 1.1f, 1, true, [cb = std::move(callback)](Fade*) { Run(cb); }));
}

// Without a callback nothing is scheduled and an empty handle comes back. Otherwise the handle can
// be configured further, as SetNoneTouch does with loops and a target.
TidlowCommon::Tween TidlowCommon::DelayCallback(float time, Callback callback) {
    if (!callback) {
        Debug::LogError("TidlowCommon.DelayCallback: no callback");
        return {};
    }
    return Tweening::DelayedCall(time, std::move(callback), true);
}

// Two waits in a row: `time` before the sound, then the length of the clip. With time 0.5 and a
// clip of 2 s, `act` runs 2.5 s after the call and the completion follows it.
engine::Completion TidlowCommon::PlaySound(const std::string& str, float time, Callback act) {
    engine::CompletionSource done;
    // Shared by each way out of the delayed call below, so `act` and the completion are reached
    // even if no sound can be played.
    auto finish = [done, act = std::move(act)] {
        Run(act);
        done.Complete();
    };
    DelayCallback(time, [str, finish] {
        SoundManager* sm = SoundManager::Instance();
        auto* ext = sm->Extension();
        if (!ext) {
            Debug::LogError("TidlowCommon.PlaySound: no sound front end for " + str);
            finish();
            return;
        }
        auto data = ext->Play(str);
        // An empty filename is taken to mean that nothing was played, so there is no clip to wait
        // for.
        if (data.filename.empty()) {
            finish();
            return;
        }
        // The wait follows the row's first clip, whichever clip of the row was picked.
        float wait = 0;
        // Without a row or a first clip the wait stays 0, and finish still goes through
        // DelayCallback.
        if (auto* row = sm->GetSoundSourceByKey(str); row && row->HasClip() && row->clips[0])
            wait = row->clips[0]->length;
        DelayCallback(wait, finish);
    });
    return done.completion();
}

// Ends the sound only. The waits set up by PlaySound are not cancelled, so its `act` still runs at
// the planned time.
void TidlowCommon::StopSound(const std::string& str) {
    if (auto* ext = SoundManager::Instance()->Extension()) ext->Stop(str);
}

// The delay belongs to the loop and comes before each play: delay 3 with loop 2 plays at 3 s and 6
// s. The clip's length is not taken into account.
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
