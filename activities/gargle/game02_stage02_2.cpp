/*
 * Moves and scales the view, brings in a cup and lets the player carry it to the mouth area. A
 * release there takes the cup to its pouring spot and plays the pour; elsewhere it returns to its
 * start and can be picked up again. GameStart stops early without the view, cup, area or spots, so
 * the later methods use them unchecked, while mouth and character are optional. The cup's clip,
 * not the mouth's, decides when the stage ends.
 */
#include "activities/gargle/game02_stage02_2.h"
#include "engine/core/game_object.h"

#include "activities/gargle/gargle_tools.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

namespace {
engine::skeleton::SkeletonAnimation* CupSkeleton(UserInput* in) {
    return in ? in->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>() : nullptr;
}
}  // namespace

void Game02Stage02_2::GameStart() {
    GameCommon::GameStart();
    if (!stage || !input || !collider || !startPos || !endPos) {
        engine::Debug::LogError("Game02Stage02_2: the view, cup, mouth area or spots are missing");
        return;
    }
    engine::Ref<Game02Stage02_2> self(this);
    tw::Scale(stage.get(), 0.50885f, 0.5f).SetEase(tw::Ease::Linear);
    // Scale and move both take 0.5 s, so one completion serves for both; with the extra second,
    // the cup starts to come in about 1.5 s after GameStart.
    tw::MoveY(stage.get(), 0.67f, 0.5f).SetEase(tw::Ease::Linear).OnComplete(engine::Guard(self, [this] {
        TidlowCommon::DelayCallback(1, engine::Guard(engine::Ref<Game02Stage02_2>(this), [this] { CupIn(); }));
    }));
}

void Game02Stage02_2::CupIn() {
    engine::Ref<Game02Stage02_2> self(this);
    Gargle::ToolEnterY(input->transform(), startPos->position().y, "wash_2_cup_appear", engine::Guard(self, [this] {
                           SetTween();
                           TidlowCommon::InitInput(input.get(), true, true, true);
                           engine::Ref<Game02Stage02_2> me(this);
                           input->onPress.AddListener(engine::Guard(me, [this](UserInput*) {
                               Gargle::Play("wash_2_cup_select");
                               KillTween();
                               TidlowCommon::ObjectTouch(input->transform(), 0.2f);
                           }));
                           input->onRelease.AddListener(engine::Guard(me, [this](UserInput*) { OnRelease(); }));
                       }));
}

void Game02Stage02_2::SetTween() {
    tween.Kill();
    tween = Gargle::ToolHint(input->transform(), "wash_2_cup_guide");
}

void Game02Stage02_2::KillTween() { Gargle::StopToolHint(tween, input->transform()); }

void Game02Stage02_2::OnRelease() {
    // Covers both outcomes: the cup cannot be caught in flight, and after a hit it stays off,
    // since the miss branch alone turns it on again.
    input->SetEnabled(false);
    engine::Ref<Game02Stage02_2> self(this);
    if (Gargle::BoundsContain(collider.get(), input->transform()->position())) {
        KillTween();
        Gargle::MoveXInYOut(input->transform(), endPos->position(), 0.5f, engine::Guard(self, [this] { Pour(); }));
        return;
    }
    Gargle::Play("wash_2_cup_put");
    Gargle::MoveXInYOut(input->transform(), startPos->position(), 0.5f, engine::Guard(self, [this] {
                            // The reminder starts on landing, before touch returns, so the next
                            // press finds a timer it can stop.
                            SetTween();
                            input->SetEnabled(true);
                        }));
}

void Game02Stage02_2::Pour() {
    engine::Ref<Game02Stage02_2> self(this);
    // Mouth and cup clips run side by side. The character waits for the end of the mouth's filling
    // and then joins its holding loop, so without a mouth the character keeps its current clip.
    if (mouth)
        Gargle::Animate(mouth.get(), "gargle/fill_up", false, engine::Guard(self, [this] {
                            Gargle::Animate(mouth.get(), "gargle/keep", true);
                            if (charManager) Gargle::Animate(charManager->Sk(), "gargle/keep", true);
                        }));
    Gargle::Play("wash_2_cup_pour");
    // Two paths need this callback: directly when the cup has no skeleton, or after the pour clip.
    // Either way, one more second passes before the cup leaves.
    Gargle::Callback exit = engine::Guard(self, [this] {
        TidlowCommon::DelayCallback(
            1, engine::Guard(engine::Ref<Game02Stage02_2>(this), [this] {
                Gargle::ToolExit(input->transform(), -10, "wash_2_cup_disappear",
                                 engine::Guard(engine::Ref<Game02Stage02_2>(this), [this] { Finish(input.get()); }));
            }));
    });
    auto* cup = CupSkeleton(input.get());
    if (!cup) return exit();
    // The closure holds its own copy of exit, as Pour has returned by the time the clip ends.
    TidlowCommon::SetSkeletonAnimation(cup, "pour", false, false,
                                       [cup = engine::Ref<engine::skeleton::SkeletonAnimation>(cup), exit] {
                                           if (cup) Gargle::Animate(cup.get(), "empty", true);
                                           exit();
                                       });
}

}  // namespace Zaridar
