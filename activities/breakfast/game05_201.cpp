/*
 * Brings the pieces on the tray to rest, then tips them into the pan. GameStart gathers the bodies
 * once into `bodys`, which settling and pouring both walk, and starts two things side by side: a
 * coroutine that calls SetRigidbody each frame, and a delayed call to Pan. When Pan's slide
 * arrives, it schedules Pour after one second and Back after five, so the pieces have about four
 * seconds to fall before the tray levels and the stage finishes.
 */
#include "activities/breakfast/game05_201.h"

#include <functional>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Transform;
using engine::tween::Ease;
using Top::Common::TidlowCommon;

namespace {
void SetTrigger(Rigidbody2D* b, bool on) {
    if (auto* c = b->gameObject()->GetComponent<engine::Collider2D>()) c->SetIsTrigger(on);
}
}  // namespace

// Walks the tree depth first and appends to `out` without clearing it, so the caller empties the
// list. An inactive object is skipped with its whole subtree.
void Game05_201::CollectBodies(Transform* t, std::vector<engine::Ref<Rigidbody2D>>& out) {
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (!c->gameObject()->activeSelf()) continue;
        if (auto* b = c->gameObject()->GetComponent<Rigidbody2D>()) out.emplace_back(b);
        CollectBodies(c, out);
    }
}

void Game05_201::GameStart() {
    GameCommon::GameStart();
    bodys.clear();
    _timer = 0;
    if (tray) CollectBodies(tray.get(), bodys);
    engine::Ref<Game05_201> self(this);
    // The object comes in as a parameter because the captures of a lambda coroutine die with the
    // temporary lambda, while parameters are copied into the coroutine frame.
    StartCoroutine([](Game05_201* me) -> engine::Routine {
        engine::Ref<Game05_201> keep(me);
        while (keep && keep->SetRigidbody(engine::Time::deltaTime)) co_await engine::NextFrame{};
    }(this));
    TidlowCommon::DelayCallback(kSettle, engine::Guard(self, [this] { Pan(); }));
}

// The damping is per call, not scaled by `dt`: a speed of 1 becomes 0.8, 0.64, then 0.512 after
// three frames.
bool Game05_201::SetRigidbody(float dt) {
    _timer += dt;
    const bool done = _timer >= kSettle;
    for (const auto& b : bodys) {
        if (!b) continue;
        // Kinematic bodies ignore gravity, so the pieces keep their places until Pour makes them
        // dynamic again.
        if (done) {
            SetTrigger(b.get(), true);
            b->SetBodyType(RigidbodyType2D::Kinematic);
            b->SetVelocity({0, 0});
            b->SetAngularVelocity(0);
        } else {
            b->SetVelocity(b->velocity() * 0.8f);
            b->SetAngularVelocity(b->angularVelocity() * 0.8f);
        }
    }
    return !done;
}

void Game05_201::Pan() {
    engine::Ref<Game05_201> self(this);
    auto arrived = engine::Guard(self, [this, self] {
        TidlowCommon::DelayCallback(1, engine::Guard(self, [this] { Pour(); }));
        TidlowCommon::DelayCallback(5, engine::Guard(self, [this] { Back(); }));
    });
    if (tray) {
        engine::tween::Scale(tray.get(), 0.9f, 1);
        TidlowCommon::DoLocalMoveHorizontal(tray.get(), 17.021f, 3.424f, 1);
    }
    if (stage)
        engine::tween::MoveX(stage.get(), kStoveX, 0.7f).SetEase(Ease::Linear).OnComplete(arrived);
    else
        arrived();
}

void Game05_201::Pour() {
    if (penFront) penFront->SetSortingOrder(7);
    if (tray) {
        engine::tween::LocalMove(tray.get(), {16.5f, 4.1f, tray->localPosition().z}, 1);
        engine::tween::Rotate(tray.get(), {0, 0, 30}, 1).SetEase(Ease::Linear);
    }
    TidlowCommon::PlaySound("eat_5_vegetable_pour_01");
    if (coll) coll->SetEnabled(false);
    for (const auto& b : bodys) {
        if (!b) continue;
        // The pieces change parent before they start to fall, so they no longer follow the tray
        // when it leaves.
        if (pen) b->transform()->SetParent(pen.get());
        SetTrigger(b.get(), false);
        b->SetBodyType(RigidbodyType2D::Dynamic);
    }
}

void Game05_201::Back() {
    engine::Ref<Game05_201> self(this);
    // Both branches below end here, so the stage still reaches Finish without a tray.
    auto out = engine::Guard(self, [this] {
        if (penColl) penColl->SetActive(true);
        TidlowCommon::PlaySound("eat_5_tray_out");
        if (tray) engine::tween::MoveX(tray.get(), 9, 0.5f).SetRelative().SetEase(Ease::InBack);
        Finish(nullptr);
    });
    if (tray)
        engine::tween::Rotate(tray.get(), {0, 0, 0}, 1).SetEase(Ease::Linear).OnComplete(out);
    else
        out();
}

}  // namespace Zaridar
