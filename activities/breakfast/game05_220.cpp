/*
 * Pans to the stove, then tips the tray and lets physics drop its pieces into the pan. GameStart
 * fills `objects` once, and Pour later frees those bodies. Play schedules both Pour and Back from
 * the end of the pan, at 1 s and 4 s, which leaves 3 s for tilting and falling before the tray is
 * levelled.
 */
#include "activities/breakfast/game05_220.h"

#include "activities/breakfast/game05_201.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::tween::Ease;
using Top::Common::TidlowCommon;

void Game05_220::GameStart() {
    GameCommon::GameStart();
    // What the knife work gathered onto the tray.
    objects.clear();
    if (tray) Game05_201::CollectBodies(tray.get(), objects);
    StartCoroutine(Play());
}

engine::Routine Game05_220::Play() {
    co_await engine::WaitForSeconds{1};
    if (tray) {
        // These tweens last 1 s and aren't awaited. The pan takes 0.7 s and Pour waits another 1
        // s, so the tray has arrived well before it starts to tip.
        engine::tween::Scale(tray.get(), 1, 1);
        TidlowCommon::DoLocalMoveHorizontal(tray.get(), 16.762f, 1.888f, 1);
    }
    if (stage) co_await engine::tween::MoveX(stage.get(), Game05_201::kStoveX, 0.7f).SetEase(Ease::Linear).Completion();
    engine::Ref<Game05_220> self(this);
    TidlowCommon::DelayCallback(1, engine::Guard(self, [this] { Pour(); }));
    TidlowCommon::DelayCallback(4, engine::Guard(self, [this] { StartCoroutine(Back()); }));
}

void Game05_220::Pour() {
    if (tray) {
        engine::tween::LocalMove(tray.get(), {16.55f, 2.3f, tray->localPosition().z}, 1);
        tween = engine::tween::Rotate(tray.get(), {0, 0, 30}, 1).SetEase(Ease::Linear);
    }
    TidlowCommon::PlaySound("eat_5_vegetable_pour_02");
    for (const auto& b : objects) {
        if (!b) continue;
        // The body changes parent before it turns dynamic, so the tray's tilt no longer carries
        // it. Its collider also becomes solid first, ready to rest on things instead of passing
        // through them.
        if (pen) b->transform()->SetParent(pen.get());
        if (auto* c = b->gameObject()->GetComponent<engine::Collider2D>()) c->SetIsTrigger(false);
        b->SetBodyType(engine::RigidbodyType2D::Dynamic);
        if (auto* g = b->gameObject()->GetComponent<engine::SortingGroup>()) g->sortingOrder = 5;
    }
}

engine::Routine Game05_220::Back() {
    if (tray) co_await engine::tween::Rotate(tray.get(), {0, 0, 0}, 1).SetEase(Ease::Linear).Completion();
    TidlowCommon::PlaySound("eat_5_tray_out");
    // Not awaited: the stage finishes while the tray is still sliding out.
    if (tray) engine::tween::MoveX(tray.get(), 9, 0.5f).SetRelative().SetEase(Ease::InBack);
    Finish(nullptr);
}

}  // namespace Zaridar
