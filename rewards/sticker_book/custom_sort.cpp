/*
 * Reads the drawing order of two touch targets and compares them in descending order.
 */
#include "rewards/sticker_book/custom_sort.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "modules/input/user_input.h"

namespace Zaridar {

namespace {
int OrderOf(const Morvo::Module::Input::UserInput* u) {
    // A null target counts as order 0, so Compare accepts null on either side.
    if (!u) return 0;
    auto* r = u->gameObject()->GetComponent<engine::SpriteRenderer>();
    return r ? r->sortingOrder() : 0;
}
}  // namespace

int CustomSort::Compare(const Morvo::Module::Input::UserInput* x, const Morvo::Module::Input::UserInput* y) const {
    const int a = OrderOf(x), b = OrderOf(y);
    // Orders 11 and 4 give -1, so x sorts first.
    if (a > b) return -1;
    if (a < b) return 1;
    return 0;
}

}  // namespace Zaridar
