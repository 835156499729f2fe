/*
 * Turns a completed press of the button into a single exit from the current scene. Start hooks
 * BackButton to the button's completion event, and BackButton works in a fixed order: mark the
 * exit, tell the stage managers, complete the tweens while moves are held, close the play-time
 * measurement, then pick a route. The hub has its own muted routes for two effects when showAd is
 * off; everything else goes through UISetter::OnMoveToScene.
 */
#include "game/scene_move/canvas_back_button.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/scene_move/ui_setter.h"
#include "game/stage/stage_manager.h"
#include "modules/core/custom_ui_button.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "modules/sound/sound_manager.h"
#include "services/ads/admob_controller.h"
#include "services/analytics/analytics_manager.h"

namespace Zaridar {

using Type = Morvo::Module::ScreenEffect::ScreenData::ScreenEffectType;
using Morvo::Module::ScreenEffect::ScreenEffectManager;
using Morvo::Module::Sound::SoundManager;

namespace {
constexpr const char* kHub = "Zaridar05ContentSelect";
}

void CanvasBackButton::Start() {
    auto* button = gameObject()->GetComponent<Morvo::Module::Core::CustomUIButton>();
    if (!button) {
        engine::Debug::LogError("CanvasBackButton: no CustomUIButton on " + gameObject()->name);
        return;
    }
    engine::Ref<CanvasBackButton> self(this);
    button->onComplete.AddListener(engine::Guard(self, [this] { BackButton(); }));
}

void CanvasBackButton::BackButton() {
    if (_left) {
        engine::Debug::LogWarning("CanvasBackButton: already leaving for " + sceneName);
        return;
    }
    // Set before any other work, because completing the tweens below runs callbacks that could
    // call back into this method.
    _left = true;
    for (StageManager* m : engine::FindObjectsOfType<StageManager>(true)) m->Leave();
    {
        // Pending delayed calls are tweens too: they run now rather than reach the next scene.
        // What they would start (a stage's end, another move) is refused meanwhile.
        UISetter::HoldMoves hold;
        // The braces end the hold right after this call. If it lasted longer, the OnMoveToScene at
        // the bottom would be refused too.
        engine::tween::Tweening::KillAll(true);
    }
    AnalyticsManager::Instance()->ContentsPlaytimeEnd();
    // The delayed callbacks below capture this copy, so they do not read the component after the
    // scene change.
    const std::string target = sceneName;
    // For example, the hub with showAd off and Fade takes this route, while the same move with
    // showAd on falls through to the plain move below.
    const bool adRoute =
        target == kHub && !showAd && (effectType == Type::LoadingAnimation || effectType == Type::Fade);
    if (target == kHub) AdmobController::HideBannerAds();
    if (adRoute) {
        engine::AudioListener::volume = 0;
        SoundManager::Instance()->StopAll();
        auto* x = ScreenEffectManager::Instance()->Extension.get();
        if (effectType == Type::LoadingAnimation) {
            if (x) x->ShowLoadingSprite(10, true);
            Top::Common::TidlowCommon::DelayCallback(0.5f, [target] {
                AdmobController::ShowInterstitialAds([target] {
                    // Sound comes back as soon as the move has been requested, not when the new
                    // scene is up.
                    UISetter::OnMoveToScene(target, Type::LoadingAnimation);
                    engine::AudioListener::volume = 1;
                });
            });
        } else if (x) {
            x->FadeInWithWhite([target] {
                engine::SceneManager::LoadScene(target);
                engine::AudioListener::volume = 1;
                if (auto* xx = ScreenEffectManager::Instance()->Extension.get()) xx->FadeOutWithWhite();
            });
        }
        return;
    }
    // Also the hub without an ad for any other effect: a silent button that never moves would
    // strand the child.
    SoundManager::Instance()->StopAll();
    UISetter::OnMoveToScene(target, effectType);
}

}  // namespace Zaridar
