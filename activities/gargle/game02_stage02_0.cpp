/*
 * Runs the tooth brushing from the opening mouth to the brush leaving. Two chains start side by
 * side: a "piece" event from the mouth skeleton wakes the germs, and the end of the character's
 * opening clip brings in the brush. Dragging raises foam, while the germs report through their act
 * callback to CheckFinish, which ends the stage when none is alive. The reminder is stopped on
 * press, restarted on release and stopped again at the end.
 */
#include "activities/gargle/game02_stage02_0.h"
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
// Relies on the foam being child 0 of its area; an area with no child, or a child without a
// skeleton, gives null, which the callers skip.
engine::skeleton::SkeletonAnimation* Foam(const engine::Ref<engine::Collider2D>& area) {
    if (!area || area->transform()->childCount() == 0) return nullptr;
    return area->transform()->GetChild(0)->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>();
}
}  // namespace

void Game02Stage02_0::GameStart() {
    GameCommon::GameStart();
    engine::Ref<Game02Stage02_0> self(this);
    // The flag keeps a second GameStart from adding the listener twice. Subscribing comes before
    // the opening clip is started, so an event early in it is not missed.
    if (mouth && mouth->state() && !subscribed_) {
        subscribed_ = true;
        mouth->state()->Event.AddListener(engine::Guard(
            self, [this](engine::skeleton::TrackEntry* t, const engine::skeleton::Event& e) { HandleEvent(t, e); }));
    }
    TidlowCommon::PlaySound("wash_1_tooth_bacteria", 3.3f);
    TidlowCommon::PlaySound(Gargle::CharKey("wash_1_{0}_open"), 0.5f);
    auto* sk = charManager ? charManager->Sk() : nullptr;
    engine::Ref<engine::skeleton::SkeletonAnimation> m = mouth;
    if (mouth)
        Gargle::Animate(mouth.get(), "gargle/open", false, [m] {
            if (m) Gargle::Animate(m.get(), "gargle/idle", true);
        });
    if (!sk) {
        engine::Debug::LogError("Game02Stage02_0: no character");
        return;
    }
    Gargle::Animate(sk, "gargle/open", false, engine::Guard(self, [this] { BrushIn(); }));
}

void Game02Stage02_0::BrushIn() {
    auto* sk = charManager->Sk();
    Gargle::Animate(sk, "gargle/idle", true);
    if (sk) sk->timeScale = 1;
    if (mouth) mouth->timeScale = 1;
    if (!brush || !startPoint) return;
    engine::Ref<Game02Stage02_0> self(this);
    // The listeners are added on arrival, so a press while the brush slides in does not reach
    // OnPress.
    Gargle::ToolEnterX(brush->transform(), startPoint->position().x, "wash_1_brush_appear", engine::Guard(self, [this] {
                           SetTween();
                           TidlowCommon::InitInput(brush.get(), true, true, true);
                           engine::Ref<Game02Stage02_0> me(this);
                           brush->onPress.AddListener(engine::Guard(me, [this](UserInput*) { OnPress(); }));
                           brush->onDrag.AddListener(engine::Guard(me, [this](UserInput*) { OnDrag(); }));
                           brush->onRelease.AddListener(engine::Guard(me, [this](UserInput*) { OnRelease(); }));
                       }));
}

void Game02Stage02_0::SetTween() {
    tween.Kill();
    if (brush) tween = Gargle::ToolHint(brush->transform(), "wash_2_floss_guide");
}

void Game02Stage02_0::KillTween() {
    if (brush) Gargle::StopToolHint(tween, brush->transform());
}

void Game02Stage02_0::HandleEvent(engine::skeleton::TrackEntry*, const engine::skeleton::Event& e) {
    if (e.name != "piece") return;
    for (auto& p : pieces)
        if (p) p->SetActive(true);
    engine::Ref<Game02Stage02_0> self(this);
    for (auto& g : germs) {
        if (!g) continue;
        // Set before the germ is activated, because this callback is the route to CheckFinish and
        // a death without it would go unnoticed.
        g->act = engine::Guard(self, [this] { CheckFinish(); });
        g->gameObject()->SetActive(true);
    }
    for (auto& t : scaleParent) {
        if (!t) continue;
        engine::Vector3 s = t->localScale();
        // From half width and 0.3 height, OutBack grows the object a little past 1 and settles
        // there; z keeps its scene value.
        t->SetLocalScale({0.5f, 0.3f, s.z});
        tw::ScaleX(t.get(), 1, 0.35f).SetEase(tw::Ease::OutBack);
        tw::ScaleY(t.get(), 1, 0.35f).SetEase(tw::Ease::OutBack);
    }
}

void Game02Stage02_0::OnPress() {
    Gargle::Play("wash_1_brush_teeth");
    Gargle::Play("wash_1_brush_select");
    KillTween();
    TidlowCommon::ObjectTouch(brush->transform(), 0.2f);
}

void Game02Stage02_0::OnDrag() {
    if (!brushPoint) return;
    const engine::Vector3 p = brushPoint->position();
    for (auto& area : bubble) {
        if (!Gargle::BoundsContain(area.get(), p)) continue;
        // The paste fades once, at the first contact with a foam area, not at the press.
        if (firstTouch) {
            firstTouch = false;
            if (paste) Gargle::FadeSkeleton(paste.get(), 1, 0, 0.5f);
        }
        auto* foam = Foam(area);
        // The scale doubles as the mark of foam already raised: from 0 it grows towards 1, and
        // from 0.1 on later drag events leave it alone instead of restarting it.
        if (!foam || foam->transform()->localScale().x >= 0.1f) continue;
        tw::Scale(foam->transform(), 1, 0.5f).SetEase(tw::Ease::OutBack);
        Gargle::Animate(foam, "idle", true);
    }
}

void Game02Stage02_0::OnRelease() {
    Gargle::Stop("wash_1_brush_teeth");
    SetTween();
}

void Game02Stage02_0::CheckFinish() {
    for (auto& g : germs)
        if (g && g->islive) return;
    if (finished_) return;
    finished_ = true;
    KillTween();
    // The last germ can die in mid-drag, so the brushing sound is stopped here rather than left to
    // the release.
    Gargle::Stop("wash_1_brush_teeth");
    if (!brush) return;
    brush->SetEnabled(false);
    Gargle::Play("wash_1_brush_particle");
    Gargle::Effect(0, brush->transform()->position());
    engine::Ref<Game02Stage02_0> self(this);
    // One foam fade carries the exit, otherwise the brush would leave and Finish would run once
    // per foam. If the first area has no foam, the next one that has takes the role; with no foam
    // at all, the delay at the end runs the exit after the same 0.5 s.
    bool first = true;
    Gargle::Callback exit = engine::Guard(self, [this] {
        Gargle::RewindAndKill(brush->transform());
        Gargle::ToolExit(brush->transform(), -10, "wash_1_brush_disappear",
                         engine::Guard(engine::Ref<Game02Stage02_0>(this), [this] {
                             brush->gameObject()->SetActive(false);
                             Finish(brush.get());
                         }));
    });
    for (auto& area : bubble) {
        auto* foam = Foam(area);
        if (!foam) continue;
        Gargle::FadeSkeleton(foam, 1, 0, 0.5f, first ? Gargle::Callback(exit) : Gargle::Callback());
        first = false;
    }
    if (first) TidlowCommon::DelayCallback(0.5f, exit);
}

}  // namespace Zaridar
