/*
 * Rinses the bubbles off while the faucet is held. A press turns onSwitch on and a release turns
 * it off; Update adds up time only in between and shrinks the bubbles one by one in random order.
 * When the total passes maxTime, Rinsed closes the water, fades the droplets in and then finishes
 * the stage. The timer and currentIndex are reset only in GameStart, so a new hold carries on
 * where the last one ended.
 */
#include "activities/toilet/game12_water.h"

#include <fmt/format.h>

#include "activities/toilet/toilet_common.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
using namespace Toilet;

void Game12Water::GameStart() {
    GameCommon::GameStart();
    tween = TidlowCommon::SetNoneTouch(faucet.get(), 1.1f, "toilet_8_guide");
    timer = 0;
    currentIndex = 0;
    onSwitch = false;
    // Bubble n is due at n times this interval, so the first goes in the first update with the
    // water on and the last one interval before maxTime.
    interval = maxTime / kBubbles;
    for (int i = 0; i < kBubbles; ++i) bubbleIndex[static_cast<size_t>(i)] = i;
    TidlowCommon::ShuffleIntArray(bubbleIndex);
    TidlowCommon::ObjectNoneTouch(faucet.get(), 1.05f, 0.2f);
    Sfx("toilet_8_guide");
    TidlowCommon::InitInput(input.get(), true, false, false);
    input->onPress.AddListener(Safe(this, [this](UserInput*) { OnPress(); }));
    input->onRelease.AddListener(Safe(this, [this](UserInput*) { OnRelease(); }));
}

void Game12Water::OnPress() {
    TidlowCommon::SetAnimation(hand.get(), "washing", true);
    // The hint rests while the faucet is held; OnRelease starts a new one.
    tween.Kill();
    onSwitch = true;
    Sfx("toilet_8_faucet_01");
    TidlowCommon::SetAnimation(handle.get(), "watertap", true);
    TidlowCommon::SetAnimation(water.get(), "waterdrop", true);
}

// Shared by a release and by the end of the rinse. It leaves the hand alone, so both callers set
// the hand to idle themselves.
void Game12Water::WaterOff() {
    StopSfx("toilet_8_faucet_01");
    Sfx("toilet_8_faucet_02");
    TidlowCommon::SetAnimation(handle.get(), "idle", true);
    TidlowCommon::SetAnimation(water.get(), "waterdrop_off", false);
    onSwitch = false;
}

// The water time adds up over holds.
void Game12Water::OnRelease() {
    TidlowCommon::SetAnimation(hand.get(), "idle", true);
    WaterOff();
    tween.Kill();
    tween = TidlowCommon::SetNoneTouch(faucet.get(), 1.1f, "toilet_8_guide");
}

void Game12Water::Update() {
    if (!onSwitch) return;
    timer += engine::Time::deltaTime;
    // One bubble at most goes per frame; after a long frame the rest catch up in the following
    // ones. The index check stops this once all have had their turn.
    if (timer >= interval * static_cast<float>(currentIndex) && currentIndex < kBubbles) {
        const int b = bubbleIndex[static_cast<size_t>(currentIndex)];
        if (b < static_cast<int>(bubbles.size()) && bubbles[static_cast<size_t>(b)])
            engine::tween::Scale(bubbles[static_cast<size_t>(b)].get(), 0, 0.3f);
        ++currentIndex;
    }
    if (timer > maxTime) Rinsed();
}

void Game12Water::Rinsed() {
    TidlowCommon::SetAnimation(hand.get(), "idle", true);
    // Clears onSwitch, without which Update would call Rinsed again on the next frame and start a
    // second fade.
    WaterOff();
    input->SetEnabled(false);
    // The tween reads its starting value from here, so the droplets fade in from fully
    // transparent.
    dropAlpha_ = 0;
    engine::Ref<engine::skeleton::SkeletonAnimation> h = hand;
    engine::tween::Tweening::To<float>([this] { return dropAlpha_; },
                                       Safe(this,
                                            [this, h](float a) {
                                                dropAlpha_ = a;
                                                // Sets the same alpha on the left and right slot of
                                                // each droplet, for example "hand_droplet_l_0" and
                                                // "hand_droplet_r_0". The white tint leaves their
                                                // own colours as they are.
                                                for (int i = 0; i < kDroplets; ++i) {
                                                    for (const char* side : {"l", "r"})
                                                        TidlowCommon::SetSkeletonSlotColor(
                                                            h.get(), fmt::format("hand_droplet_{0}_{1}", side, i),
                                                            {1, 1, 1, a});
                                                }
                                            }),
                                       1.0f, 0.5f)
        .SetTarget(this)
        .OnComplete(Safe(this, [this] { Finish(input.get()); }));
}

}  // namespace Zaridar
