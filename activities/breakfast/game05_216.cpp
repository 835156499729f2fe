/*
 * Changes two steps of the inherited drag: the pieces share one sorting order while they ride the
 * board, and a hit sends each along its own curve while the board stays put. Press, miss and
 * closing steps remain those of the base.
 */
#include "activities/breakfast/game05_216.h"

#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Top::Common::TidlowCommon;

void Game05_216::PutOnBoard() {
    Game05_213::PutOnBoard();
    for (auto& p : carrotPiece)
        if (p) TidlowCommon::SetOrder(p.get(), kOnBoard);
    if (eff) eff->SetActive(false);
}

engine::Routine Game05_216::Deliver() {
    // Child i of the goal's first child is the place for piece i. With no such child nothing
    // flies, but the wait and Settle still run.
    Transform* places = goal && goal->transform()->childCount() > 0 ? goal->transform()->GetChild(0) : nullptr;
    for (int i = 0; i < kPieces && places; ++i) {
        engine::Ref<engine::GameObject> piece = carrotPiece[static_cast<size_t>(i)];
        if (!piece || places->childCount() <= i) continue;
        const Vector3 from = piece->transform()->position();
        const Vector3 to = places->GetChild(i)->position();
        const Vector2 a{from.x, from.y}, c{to.x, to.y + kArc}, b{to.x, to.y};
        // The press's gathering tween may still be running after a quick release and would fight
        // the curve for the position.
        engine::tween::Tweening::KillTarget(piece->transform());
        engine::tween::Tweening::To<float>([] { return 0.0f; },
                                           [piece, a, b, c](float v) {
                                               if (!piece) return;
                                               const Vector2 p = TidlowCommon::GetCurve(a, c, b, v);
                                               piece->transform()->SetPosition({p.x, p.y, 0});
                                           },
                                           1.0f, 0.5f)
            .SetTarget(piece->transform());
    }
    // Matches the 0.5 s flight, so Settle starts when the pieces are due in their places.
    co_await engine::WaitForSeconds{0.5f};
    co_await Settle();
}

}  // namespace Zaridar
