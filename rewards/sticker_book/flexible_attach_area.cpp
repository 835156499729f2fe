/*
 * Sizes a box collider from the measured screen, once on waking and again each frame, so a changed
 * screen or padding is picked up.
 */
#include "rewards/sticker_book/flexible_attach_area.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "modules/resolution/resolution_manager.h"

namespace Zaridar {

void FlexibleAttachArea::Awake() {
    _area = engine::Ref<engine::BoxCollider2D>(gameObject()->GetComponent<engine::BoxCollider2D>());
    Fit();
}

void FlexibleAttachArea::Update() { Fit(); }

void FlexibleAttachArea::Fit() {
    if (!_area) return;
    const engine::Vector2 g = Morvo::Module::Resolution::ResolutionManager::Instance()->GameRealSize();
    // Until a camera has measured the screen there is nothing to fit to.
    if (g.x <= 0 || g.y <= 0) return;
    _area->SetSize({2 * g.x - paddingLeft - paddingRight, 2 * g.y - paddingUp - paddingDown});
    // With g.x = 5 and paddingLeft = 2, the width is 8 and the offset 1, so the box spans -3 to 5.
    _area->SetOffset({paddingLeft / 2 - paddingRight / 2, paddingDown / 2 - paddingUp / 2});
}

}  // namespace Zaridar
