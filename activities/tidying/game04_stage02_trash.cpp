/*
 * Readies a falling item for use and fades it out afterwards. Init can run again on the same
 * object: it picks trash or bomb from the index, shows the matching art and restores the alpha
 * that SetAlpha faded, so a reused item starts opaque. Both methods rely on imageObject[0] being
 * the trash art and imageObject[1] the bomb.
 */
#include "activities/tidying/game04_stage02_trash.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"

namespace Zaridar {

void Game04Stage02_Trash::Init(int index, engine::Vector3 position) {
    SetSorting(7);
    transform()->SetLocalScale({1, 1, 1});
    state = Falling;
    engine::GameObject* trash = imageObject[0].get();
    engine::GameObject* bomb = imageObject[1].get();
    // Index 3 shows the fourth look of trash; -1 hides the trash art and shows the bomb.
    trashType = index >= 0;
    if (trash) trash->SetActive(trashType);
    if (bomb) bomb->SetActive(!trashType);
    if (trashType && trash) {
        engine::Transform* looks = trash->transform();
        // Looks are matched by child position, so an index past the last child shows none. Alpha
        // is reset on the hidden looks too, as an earlier use may have faded one of them.
        for (int i = 0; i < looks->childCount(); ++i) {
            looks->GetChild(i)->gameObject()->SetActive(i == index);
            if (auto* r = looks->GetChild(i)->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetAlpha(1);
        }
    }
    if (!trashType && bomb && bomb->transform()->childCount() > 0)
        if (auto* sk =
                bomb->transform()->GetChild(0)->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>())
            if (sk->skeleton()) sk->skeleton()->color.a = 1;
    transform()->SetPosition(position);
}

void Game04Stage02_Trash::SetSorting(int order) {
    if (sortingGroup) sortingGroup->sortingOrder = order;
}

int Game04Stage02_Trash::sorting() const { return sortingGroup ? sortingGroup->sortingOrder : 0; }

void Game04Stage02_Trash::SetAlpha() {
    if (trashType && imageObject[0]) {
        engine::Transform* looks = imageObject[0]->transform();
        for (int i = 0; i < looks->childCount(); ++i) {
            engine::GameObject* look = looks->GetChild(i)->gameObject();
            if (!look->activeSelf()) continue;
            if (auto* r = look->GetComponent<engine::SpriteRenderer>()) engine::tween::Fade(r, 0, 0.5f);
        }
    } else if (imageObject[1] && imageObject[1]->transform()->childCount() > 0) {
        if (auto* sk = imageObject[1]
                           ->transform()
                           ->GetChild(0)
                           ->gameObject()
                           ->GetComponent<engine::skeleton::SkeletonAnimation>()) {
            // Starts the fade from full alpha, whatever value the skeleton had before.
            if (sk->skeleton()) sk->skeleton()->color.a = 1;
            engine::tween::Fade(sk, 0, 0.5f);
        }
    }
}

}  // namespace Zaridar
