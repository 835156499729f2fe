/*
 * Runs the drag-and-drop of two toiletries, where index i selects the same item in the input,
 * outline, home and curve lists. A press lifts the item and blinks its outline; the release tests
 * the item's position against the outline's box and sends it to Placed or ReturnHome. The check
 * flags link Placed, which sets them, to the repeating reminder, which skips items already done.
 * The stage finishes when both flags are set, in whichever order the items land.
 */
#include "activities/gargle/game02_stage01_1.h"
#include "engine/core/game_object.h"

#include "activities/gargle/gargle_tools.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

void Game02Stage01_1::GameStart() {
    GameCommon::GameStart();
    check = {false, false};
    if (input.size() < 2 || guide.size() < 2 || startPosition.size() < 2 || bezierStart.size() < 2 ||
        bezierCenter.size() < 2) {
        engine::Debug::LogError("Game02Stage01_1: the scene gives fewer than two toiletries");
        return;
    }
    for (int i = 0; i < 2; ++i) Pulse(i);
    Gargle::Play("wash_1_toiletries_guide");
    SetTween();
    engine::Ref<Game02Stage01_1> self(this);
    for (int i = 0; i < 2; ++i) {
        UserInput* in = input[static_cast<size_t>(i)].get();
        if (!in) continue;
        TidlowCommon::InitInput(in, true, true, true);
        in->onPress.AddListener(engine::Guard(self, [this, i](UserInput*) { OnPress(i); }));
        in->onRelease.AddListener(engine::Guard(self, [this, i](UserInput*) { OnRelease(i); }));
    }
}

// Four yoyo loops of 0.25 s swell and shrink the item twice in one second. The even count matters:
// it ends on the starting size, so 0.22 goes to 0.264 and back, while an odd count would leave the
// item enlarged.
void Game02Stage01_1::Pulse(int i) {
    auto& in = input[static_cast<size_t>(i)];
    if (!in) return;
    engine::Transform* t = in->transform();
    tw::Scale(t, t->localScale().x * 1.2f, 0.25f).SetLoops(4, tw::LoopType::Yoyo);
}

// Restarts the four-second reminder; killing the old timer first keeps two from running side by
// side. The flags are read when the timer fires, not when it is set, so an item placed meanwhile
// is left out without a restart.
void Game02Stage01_1::SetTween() {
    tween.Kill();
    engine::Ref<Game02Stage01_1> self(this);
    tween = TidlowCommon::DelayCallback(4, engine::Guard(self,
                                                         [this] {
                                                             for (int i = 0; i < 2; ++i) {
                                                                 if (check[static_cast<size_t>(i)]) continue;
                                                                 Gargle::Play("wash_1_toiletries_guide");
                                                                 Pulse(i);
                                                             }
                                                         }))
                .SetLoops(-1);
}

void Game02Stage01_1::KillTween() {
    tween.Kill();
    tween = {};
}

void Game02Stage01_1::OnPress(int i) {
    UserInput* in = input[static_cast<size_t>(i)].get();
    Gargle::Play("wash_1_toiletries_select");
    KillTween();
    Gargle::RewindAndKill(in->transform());
    TidlowCommon::SetOrder(in->gameObject(), kLiftedOrder);
    tw::Scale(in->transform(), kLooks[static_cast<size_t>(i)].liftedScale, 0.2f).SetEase(tw::Ease::Linear);
    Gargle::Play("wash_1_toiletries_guide");
    if (auto& g = guide[static_cast<size_t>(i)]) {
        if (auto* r = g->GetComponent<engine::SpriteRenderer>())
            blink_[i] = tw::Fade(r, 1, 0.25f).SetLoops(-1, tw::LoopType::Yoyo);
    }
}

void Game02Stage01_1::OnRelease(int i) {
    UserInput* in = input[static_cast<size_t>(i)].get();
    // Off while the item travels. ReturnHome turns it on again after landing, whereas a placed
    // item stays off and cannot be dragged out of its outline.
    in->SetEnabled(false);
    // Rewinding before the kill puts the outline back to its alpha from before the press; a kill
    // alone would leave it wherever the blink had got to.
    blink_[i].Rewind();
    blink_[i].Kill();
    auto* outline = guide[static_cast<size_t>(i)].get();
    auto* box = outline ? outline->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (!Gargle::BoundsContain(box, in->transform()->position())) return ReturnHome(i);

    engine::Ref<Game02Stage01_1> self(this);
    tw::Scale(in->transform(), kLooks[static_cast<size_t>(i)].liftedScale, 0.5f).SetEase(tw::Ease::Linear);
    Gargle::Play("wash_1_toiletries_stick");
    Gargle::MoveXInYOut(in->transform(), outline->transform()->position(), 0.5f,
                        engine::Guard(self, [this, i] { Placed(i); }));
}

void Game02Stage01_1::Placed(int i) {
    UserInput* in = input[static_cast<size_t>(i)].get();
    Gargle::Squash(in->transform());
    Gargle::Effect(0, guide[static_cast<size_t>(i)]->transform()->position());
    SetTween();
    check[static_cast<size_t>(i)] = true;
    // With one item down, check is {true, false} and the reminder just restarted goes on for the
    // other; with the second, it is stopped before Finish.
    if (check[0] && check[1]) {
        KillTween();
        for (auto& u : input)
            if (u) TidlowCommon::InputRelease(u.get());
        Finish(nullptr);
    }
    TidlowCommon::SetOrder(in->gameObject(), kLooks[static_cast<size_t>(i)].placedOrder);
}

void Game02Stage01_1::ReturnHome(int i) {
    UserInput* in = input[static_cast<size_t>(i)].get();
    tw::Scale(in->transform(), kHomeScale, 0.2f).SetEase(tw::Ease::Linear);
    Gargle::Play("wash_1_toiletries_put");
    SetTween();
    engine::Transform* start = bezierStart[static_cast<size_t>(i)].get();
    engine::Transform* center = bezierCenter[static_cast<size_t>(i)].get();
    engine::Transform* home = startPosition[static_cast<size_t>(i)].get();
    if (!start || !center || !home) return;
    // The curve's first point is moved to the drop spot so that the flight starts where the item
    // is, without a jump.
    start->SetPosition(in->transform()->position());
    engine::Ref<UserInput> inRef(in);
    engine::Ref<engine::Transform> s(start), c(center), e(home);
    // The getter and setter are separate closures that outlive this call, so they share the
    // progress value, which runs from 0 to 1 in 0.5 s.
    auto t = std::make_shared<float>(0);
    const int returning = kLooks[static_cast<size_t>(i)].returningOrder;
    tw::Tweening::To<float>([t] { return *t; },
                            [t, inRef, s, c, e, returning](float v) {
                                *t = v;
                                if (!inRef || !s || !c || !e) return;
                                const engine::Vector2 p = TidlowCommon::GetCurve({s->position().x, s->position().y},
                                                                                 {c->position().x, c->position().y},
                                                                                 {e->position().x, e->position().y}, v);
                                inRef->transform()->SetPosition({p.x, p.y, 0});
                                // Past the halfway value the item drops from the lifted order 20
                                // to its returning order, 5 for item 0 and 6 for item 1, so it
                                // flies out in front and settles further back.
                                if (v > 0.5f) TidlowCommon::SetOrder(inRef->gameObject(), returning);
                            },
                            1.0f, 0.5f)
        .SetTarget(in->transform())
        .OnComplete([inRef] {
            if (!inRef) return;
            Gargle::Squash(inRef->transform());
            inRef->SetEnabled(true);
        });
}

}  // namespace Zaridar
