/*
 * Measures how long the soap is rubbed inside the box, and shows bubbles in random order as that
 * time grows. The narration's callback brings the hand in, and only then is input set up. Drags
 * add to gaugePower, which drives both the gauge and the bubbles; a release sends the soap back
 * but keeps the progress. Once gaugePower passes gaugeMax, done_ closes the drag and release paths
 * and the stage finishes after the gauge has left.
 */
#include "activities/toilet/game11_soap.h"

#include "activities/toilet/toilet_common.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"

namespace Zaridar {

using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
using namespace Toilet;

void Game11Soap::GameStart() {
    GameCommon::GameStart();
    for (int i = 0; i < kBubbles; ++i) bubbleIndex[static_cast<size_t>(i)] = i;
    TidlowCommon::ShuffleIntArray(bubbleIndex);
    // With the default 3.5 s and 16 bubbles this is 0.21875 s. Bubble 0 is due at the first drag
    // inside the box and the last at 3.28125 s, before the gauge is full.
    interval = gaugeMax / kBubbles;
    gaugePower = 0;
    currentIndex = 0;
    done_ = false;
    TidlowCommon::SetAnimation(hand.get(), "idle", true);
    TidlowCommon::PlaySound(Narr(23 + GameData::Instance()->selectAdult), 1, Safe(this, [this] {
                                if (gaugeManager) gaugeManager->SetGauge(1, 1);
                                engine::tween::LocalMove(hand->transform(), {0, 0, 0}, 0.3f)
                                    .SetEase(Ease::OutBack)
                                    .OnComplete(Safe(this, [this] { OnHandIn(); }));
                            }));
}

void Game11Soap::OnHandIn() {
    ScheduleHint();
    TidlowCommon::InitInput(input.get(), true, true, true);
    Show(handGuide, true);
    input->onPress.AddListener(Safe(this, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener(Safe(this, [this](UserInput*) { OnDrag(); }));
    input->onRelease.AddListener(Safe(this, [this](UserInput*) { OnRelease(); }));
}

// One-shot: the guide shows again 4 s after the last release.
void Game11Soap::ScheduleHint() {
    // Only one hint may be pending, or an older one could show the guide too early.
    tween.Kill();
    tween = TidlowCommon::DelayCallback(4, Safe(this, [this] { Show(handGuide, true); }));
}

void Game11Soap::OnPress() {
    Sfx("toilet_8_soap_select");
    Sfx("toilet_8_soap_bubble");
    engine::tween::Scale(input->transform(), 1.2f, 0.1f).SetLoops(2, engine::tween::LoopType::Yoyo);
    Show(handGuide, false);
    tween.Kill();
}

void Game11Soap::OnDrag() {
    if (done_) return;
    if (!InBounds(box.get(), input->transform()->position())) {
        TidlowCommon::SetAnimation(hand.get(), "idle", true);
        return;
    }
    TidlowCommon::SetAnimation(hand.get(), "washing", true);
    // Counts frame time per drag event, not distance; drags outside the box add nothing and take
    // nothing away.
    gaugePower += engine::Time::deltaTime;
    if (gaugeManager) gaugeManager->SetGauge(gaugePower / gaugeMax);
    // At most one bubble per drag event, however long the frame.
    if (gaugePower >= interval * static_cast<float>(currentIndex) && currentIndex < kBubbles) {
        const int b = bubbleIndex[static_cast<size_t>(currentIndex)];
        // A missing bubble is skipped but its turn still counts, so a short list doesn't shift the
        // timing of the others.
        if (b < static_cast<int>(bubbles.size()) && bubbles[static_cast<size_t>(b)])
            engine::tween::Scale(bubbles[static_cast<size_t>(b)].get(), 1, 0.3f);
        ++currentIndex;
    }
    if (gaugePower <= gaugeMax) return;
    // Set before anything else, so that a release coming after this does not slide the soap back
    // and turn input on again.
    done_ = true;
    StopSfx("toilet_8_soap_bubble");
    input->SetEnabled(false);
    Sfx("toilet_8_soap_particle");
    Effect(0, {0, -1.66f, 0});
    TidlowCommon::DoLocalMoveHorizontal(input->transform(), 0, 0, 0.3f);
    TidlowCommon::SetAnimation(hand.get(), "idle", true);
    TidlowCommon::DelayCallback(0.5f, Safe(this, [this] {
                                    // Without a gauge there is no closing callback to wait for, so
                                    // the stage finishes directly.
                                    if (!gaugeManager) {
                                        Finish(input.get());
                                        return;
                                    }
                                    gaugeManager->OutGauge(Safe(this, [this] { Finish(input.get()); }));
                                }));
}

void Game11Soap::OnRelease() {
    if (done_) return;
    StopSfx("toilet_8_soap_bubble");
    // No new press is taken during the 0.3 s slide back. The hint's 4 s start once the soap has
    // arrived.
    input->SetEnabled(false);
    TidlowCommon::SetAnimation(hand.get(), "idle", true);
    TidlowCommon::DoLocalMoveHorizontal(input->transform(), 0, 0, 0.3f, Safe(this, [this] {
                                            ScheduleHint();
                                            input->SetEnabled(true);
                                        }));
}

}  // namespace Zaridar
