/*
 * Start plays the sound and shows the current picture, then SetCountDown drives the rest: it
 * animates the step and schedules a callback one second later that raises `count`, switches the
 * picture and calls it again. Once `count` reaches kSteps it ends instead of scheduling.
 */
#include "game/widgets/count_down.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::Debug;
using engine::tween::Ease;
using Top::Common::TidlowCommon;

void CountDown::Start() {
    // Too few pictures are only logged; the countdown still runs its four steps, with nothing
    // shown for the missing ones.
    if (static_cast<int>(sprites.size()) < kSteps)
        Debug::LogError("CountDown " + gameObject()->name + ": needs " + std::to_string(kSteps) + " pictures, has " +
                        std::to_string(sprites.size()));
    TidlowCommon::PlaySound("countdown");
    SetSprite();
    SetCountDown();
}

void CountDown::SetSprite() {
    for (size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i]) sprites[i]->SetActive(static_cast<int>(i) == count);
}

void CountDown::SetCountDown() {
    if (count >= kSteps) {
        // The object is switched off before `act` runs, so `act` finds the countdown already
        // inactive.
        gameObject()->SetActive(false);
        if (act) act();
        return;
    }
    engine::Transform* tr = transform();
    tr->SetLocalScale({1.2f, 1.2f, 1.2f});
    engine::tween::Scale(tr, 1.0f, 0.5f).SetEase(Ease::Linear);
    if (count == kSteps - 1) {
        auto* last = static_cast<size_t>(count) < sprites.size() && sprites[static_cast<size_t>(count)]
                         ? sprites[static_cast<size_t>(count)]->GetComponent<engine::SpriteRenderer>()
                         : nullptr;
        if (last) {
            // Made opaque first, so the fade runs from full to nothing over the same second that
            // the callback waits.
            last->SetAlpha(1);
            engine::tween::Fade(last, 0, 1.0f).SetEase(Ease::Linear);
        } else {
            Debug::LogError("CountDown " + gameObject()->name + ": the last picture has no sprite renderer");
        }
    }
    engine::Ref<CountDown> self(this);
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                    ++count;
                                    SetSprite();
                                    SetCountDown();
                                }));
}

}  // namespace Zaridar
