#include "activities/bath/game03_shot.h"

#include "activities/bath/game03_objects.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"

namespace Zaridar {

void Game03Shot::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    // A ship's stream collider sits on its child; the component is on the object itself.
    engine::Transform* t = other->transform();
    Game03Objects* obj = t->gameObject()->GetComponent<Game03Objects>();
    if (!obj && t->parent()) obj = t->parent()->gameObject()->GetComponent<Game03Objects>();
    if (!obj) return;
    if (obj->IsShip()) {
        gameObject()->SetActive(false);
        return;
    }
    const bool toyRight = obj->transform()->position().x > transform()->position().x;
    // A toy from the left is drawn mirrored, so its spins swap.
    const bool spinLeft = toyRight != obj->left;
    obj->SetAni(spinLeft ? "spin_left" : "spin_right");
    obj->AddVelocity(0, 1.7f);
}

}  // namespace Zaridar
