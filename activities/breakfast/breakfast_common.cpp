/*
 * Helpers the breakfast stages call to hand over to one another and to test where a dragged thing
 * was dropped. They keep no state of their own: the fade, pause and jump work through shared
 * managers and the global listener volume, and the drop tests just read the collider they are
 * given.
 */
#include "activities/breakfast/breakfast_common.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "game/stage/game_common.h"
#include "game/stage/stage_manager.h"
#include "modules/input/user_input.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/sound/sound_manager.h"

namespace Zaridar::Breakfast {

using Top::Common::TidlowCommon;

void WhiteFade(std::function<void()> atPeak) { TidlowCommon::AdFadeInWithWhite(std::move(atPeak), 0.8f); }

void PauseBetweenParts(std::function<void()> then) {
    engine::AudioListener::volume = 0;
    Morvo::Module::Sound::SoundManager::Instance()->StopAll();
    auto* screen = Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->Extension.get();
    if (screen) screen->ShowLoadingSprite(10, true);
    engine::tween::Tweening::DelayedCall(
        1,
        [then = std::move(then)] {
            // Looked up afresh, since the overlay seen before the delay may be gone a second
            // later.
            if (auto* s = Morvo::Module::ScreenEffect::ScreenEffectManager::Instance()->Extension.get())
                s->HideLoadingSprite(0);
            engine::AudioListener::volume = 1;
            // Sound is back on before this runs, so the next part can play at once; an empty
            // function would throw if called.
            if (then) then();
        },
        true);
}

void Jump(GameCommon* stage, int index) {
    if (!stage) return;
    // Starting the next stage may destroy this one, so the reference is tested again before the
    // object is touched.
    engine::Ref<GameCommon> ref(stage);
    if (stage->stageManager)
        stage->stageManager->SetGame(index);
    else
        engine::Debug::LogError("Breakfast: a stage jumped without a stage manager");
    if (ref) ref->gameObject()->SetActive(false);
}

int StapleStage() { return GameData::Instance()->stage05Select[2] == 1 ? kToast : kFriedRice; }

bool BoundsHold(const engine::Collider2D* target, engine::Vector3 p) {
    if (!target || !target->enabled()) return false;
    auto b = target->bounds();
    // Bounds are three-dimensional, so the point borrows the centre's z: a drop at z 0 still hits
    // a collider at z 5.
    return b.Contains({p.x, p.y, b.center.z});
}

// Stricter than the bounds for round or turned shapes, whose empty corners miss here.
bool Overlaps(const engine::Collider2D* target, engine::Vector3 p) {
    return target && target->enabled() && target->OverlapPoint({p.x, p.y});
}

engine::tween::Tween ArmBurnerButton(Morvo::Module::Input::UserInput* button, const std::string& guideKey) {
    using Top::Common::TidlowCommon;
    auto tween = TidlowCommon::SetNoneTouch(button->transform(), 1.1f, guideKey);
    TidlowCommon::InitInput(button, true, false, false);
    TidlowCommon::PlaySound(guideKey);
    // The caller gets no handle on this pulse, just the idle hint's tween.
    TidlowCommon::ObjectNoneTouch(button->transform(), 1.1f, 0.2f);
    return tween;
}

}  // namespace Zaridar::Breakfast
