/*
 * Lets the player rub a soap over the face, popping up foam point by point, then sends the soap
 * off and finishes the stage. Control runs through a chain of callbacks: narration, the soap's
 * entrance, then the input listeners, which can rely on input and startPos because GameStart has
 * checked them. Dragging compares the soap's position with the points of the selected character's
 * set, and count and ended_ carry the progress from one drag to the next. The two free functions
 * at the top also serve the rinsing stage.
 */
#include "activities/gargle/game02_stage02_4.h"

#include <fmt/format.h>

#include "activities/gargle/gargle_tools.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

// Switching to wash/close_eye is what keeps the line from repeating on the following drag events.
// It can be said again once a release has put wash/idle back.
void FaceNarration(CharacterManager* charManager) {
    auto* sk = charManager ? charManager->Sk() : nullptr;
    if (!sk || Gargle::CurrentAnimation(sk).find("wash/idle") == std::string::npos) return;
    Gargle::Play("narr_3_soap_{0}");
    Gargle::Animate(sk, "wash/close_eye", true);
}

// A selectChar outside the child range hides all the sets.
void ShowSelectedSet(engine::Transform* parent) {
    if (!parent) return;
    const int c = GameData::Instance()->selectChar;
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(i == c);
}

// Null when the holder is missing or selectChar has no child in it; callers test for that before
// use.
engine::Transform* Game02Stage02_4::Set() const {
    const int c = GameData::Instance()->selectChar;
    if (!bubbleParent || c < 0 || c >= bubbleParent->childCount()) return nullptr;
    return bubbleParent->GetChild(c);
}

void Game02Stage02_4::GameStart() {
    GameCommon::GameStart();
    count = 0;
    ended_ = false;
    if (charManager) Gargle::Animate(charManager->Sk(), "wash/idle", true);
    ShowSelectedSet(bubbleParent.get());
    engine::Transform* set = Set();
    if (!set || !input || !startPos) {
        engine::Debug::LogError("Game02Stage02_4: no soap, resting spot or foam set for the character");
        return;
    }
    // With fewer points than kPointsToCover, count could not reach the goal, so the shortfall is
    // logged here at the start.
    if (set->childCount() < kPointsToCover)
        engine::Debug::LogError(fmt::format("Game02Stage02_4: the foam set \"{0}\" holds {1} points, fewer than {2}",
                                            set->gameObject()->name, set->childCount(), kPointsToCover));
    engine::Ref<Game02Stage02_4> self(this);
    // The clip number is 35 plus selectAdult, so a value of 1 plays narr_wonly_36. The soap enters
    // from the narration's callback, and input opens after the entrance.
    TidlowCommon::PlaySound(
        fmt::format("narr_wonly_{0}", 35 + GameData::Instance()->selectAdult), 0, engine::Guard(self, [this] {
            Gargle::ToolEnterX(input->transform(), startPos->position().x, "wash_3_soap_appear",
                               engine::Guard(engine::Ref<Game02Stage02_4>(this), [this] {
                                   SetTween();
                                   TidlowCommon::InitInput(input.get(), true, true, true);
                                   engine::Ref<Game02Stage02_4> me(this);
                                   input->onPress.AddListener(engine::Guard(me, [this](UserInput*) {
                                       Gargle::Play("wash_3_soap_select");
                                       KillTween();
                                       TidlowCommon::ObjectTouch(input->transform(), 0.2f);
                                   }));
                                   input->onDrag.AddListener(engine::Guard(me, [this](UserInput*) { OnDrag(); }));
                                   input->onRelease.AddListener(engine::Guard(me, [this](UserInput*) { OnRelease(); }));
                               }));
        }));
}

// The old hint is killed first so that two hints do not move the soap at the same time.
void Game02Stage02_4::SetTween() {
    tween.Kill();
    tween = Gargle::ToolHint(input->transform(), "wash_3_soap_guide");
}

void Game02Stage02_4::KillTween() { Gargle::StopToolHint(tween, input->transform()); }

void Game02Stage02_4::OnDrag() {
    if (ended_) return;
    FaceNarration(charManager.get());
    engine::Transform* set = Set();
    if (!set) return;
    const engine::Vector3 soap = input->transform()->position();
    for (int i = 0; i < set->childCount(); ++i) {
        engine::Transform* point = set->GetChild(i);
        auto* col = point->gameObject()->GetComponent<engine::Collider2D>();
        if (!Gargle::BoundsContain(col, soap)) continue;
        Gargle::Play("wash_3_soap_bubble");
        // The disabled collider marks the point as covered, so that passing over it again does not
        // raise count a second time.
        col->SetEnabled(false);
        ++count;
        if (point->childCount() > 0) tw::Scale(point->GetChild(0), 1, 0.5f).SetEase(tw::Ease::OutBack);
        // Points beyond the 25th are left as they are. Returning here also ends the loop, so End
        // runs once for this drag.
        if (count >= kPointsToCover) return End();
    }
}

void Game02Stage02_4::End() {
    // Set first, so that a drag event arriving during the exit is ignored.
    ended_ = true;
    KillTween();
    if (charManager) Gargle::Animate(charManager->Sk(), "wash/idle", true);
    Gargle::Play("wash_3_soap_particle");
    Gargle::Effect(0, input->transform()->position());
    // Tweens still running on the soap would compete with the exit that moves the same transform a
    // second later.
    engine::tween::Tweening::KillTarget(input->transform());
    input->SetEnabled(false);
    engine::Ref<Game02Stage02_4> self(this);
    TidlowCommon::DelayCallback(
        1, engine::Guard(self, [this] {
            Gargle::ToolExit(input->transform(), -10, "wash_3_soap_disappear",
                             engine::Guard(engine::Ref<Game02Stage02_4>(this), [this] { Finish(input.get()); }));
        }));
}

// Input stays off for the 0.3 s flight home, so the soap cannot be grabbed while the tween moves
// it. The hint restarts on arrival.
void Game02Stage02_4::OnRelease() {
    input->SetEnabled(false);
    if (charManager) Gargle::Animate(charManager->Sk(), "wash/idle", true);
    Gargle::Play("wash_3_soap_put");
    engine::Ref<Game02Stage02_4> self(this);
    Gargle::MoveXOutYIn(input->transform(), startPos->position(), 0.3f, engine::Guard(self, [this] {
                            SetTween();
                            input->SetEnabled(true);
                        }));
}

}  // namespace Zaridar
