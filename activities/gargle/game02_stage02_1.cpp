/*
 * Brings in the floss, lets the player drag it against the food pieces and takes it away when none
 * is left. The pieces report through their act callback to CheckFinish, so the stage itself does
 * not watch the drag. The reminder runs while the floss is idle: it starts on arrival and on
 * release, and stops on press and at the exit.
 */
#include "activities/gargle/game02_stage02_1.h"
#include "engine/core/game_object.h"

#include "activities/gargle/gargle_tools.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game02Stage02_1::GameStart() {
    GameCommon::GameStart();
    if (!brush || !startPoint) {
        engine::Debug::LogError("Game02Stage02_1: no floss or start point");
        return;
    }
    engine::Ref<Game02Stage02_1> self(this);
    TidlowCommon::DelayCallback(
        1, engine::Guard(self, [this] {
            Gargle::ToolEnterY(brush->transform(), startPoint->position().y, "wash_2_floss_appear",
                               engine::Guard(engine::Ref<Game02Stage02_1>(this), [this] {
                                   SetTween();
                                   engine::Ref<Game02Stage02_1> me(this);
                                   for (auto& p : pieces) {
                                       if (!p) continue;
                                       // The colliders are switched on here, after arrival, so
                                       // that sliding in does not count as a contact.
                                       if (p->collider) p->collider->SetEnabled(true);
                                       p->act = engine::Guard(me, [this] { CheckFinish(); });
                                   }
                                   TidlowCommon::InitInput(brush.get(), true, true, true);
                                   brush->onPress.AddListener(engine::Guard(me, [this](UserInput*) {
                                       KillTween();
                                       Gargle::Play("wash_2_floss_select");
                                       TidlowCommon::ObjectTouch(brush->transform(), 0.2f);
                                   }));
                                   brush->onRelease.AddListener(engine::Guard(me, [this](UserInput*) { SetTween(); }));
                               }));
        }));
}

void Game02Stage02_1::SetTween() {
    tween.Kill();
    if (brush) tween = Gargle::ToolHint(brush->transform(), "wash_2_floss_guide");
}

void Game02Stage02_1::KillTween() {
    if (brush) Gargle::StopToolHint(tween, brush->transform());
}

// Null pieces count as done. While one lives, the call ends early; after that, finished_ keeps
// repeated reports from scheduling a second exit and a second Finish.
void Game02Stage02_1::CheckFinish() {
    for (auto& p : pieces)
        if (p && p->islive) return;
    if (finished_) return;
    finished_ = true;
    engine::Ref<Game02Stage02_1> self(this);
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this] {
                                    // The floss can still be pressed and let go during the
                                    // one-second wait, and a release restarts the reminder, so it
                                    // is stopped here and not before the delay.
                                    KillTween();
                                    brush->SetEnabled(false);
                                    Gargle::RewindAndKill(brush->transform());
                                    Gargle::ToolExit(brush->transform(), -10, "wash_1_floss_disappear",
                                                     engine::Guard(engine::Ref<Game02Stage02_1>(this), [this] {
                                                         brush->gameObject()->SetActive(false);
                                                         KillTween();
                                                         Finish(brush.get());
                                                     }));
                                }));
}

}  // namespace Zaridar
