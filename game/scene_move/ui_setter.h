#pragma once
// Every move between the hub and an activity: one static operation picking the screen effect.
// Also a small toolbox of null-safe setters, tween patterns and fades.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "modules/screen_effect/screen_data.h"

namespace Zaridar {

class UISetter {
    static inline int held_ = 0;

public:
    UISetter() = delete;
    using Callback = std::function<void()>;
    using EffectType = Morvo::Module::ScreenEffect::ScreenData::ScreenEffectType;

    // The fade, progress and loading-animation moves kill every tween but "FadeAnim" ones.
    // An unregistered scene logs an error and nothing starts, so no overlay is left up.
    static void OnMoveToScene(const std::string& sceneName, EffectType type, Callback end = {});

    // While one lives, moves are refused (logged): the back button holds one while it
    // completes every tween, so a completion that would move (a stage's end, a hub launch)
    // cannot start a second move beside the back move.
    class HoldMoves {
    public:
        HoldMoves() { ++held_; }
        ~HoldMoves() { --held_; }
        HoldMoves(const HoldMoves&) = delete;
        HoldMoves& operator=(const HoldMoves&) = delete;
    };
    static bool movesHeld() { return held_ > 0; }

    // Null-safe setters.
    static void SetActive(engine::Behaviour* target, bool active);
    static void SetActive(engine::Renderer* target, bool active);
    static void SetActive(engine::GameObject* target, bool active);
    // The object form uses its sprite renderer, else its UI image.
    static void SetSprite(engine::GameObject* target, const engine::SpriteAtlas* atlas, const std::string& spriteName);
    static void SetSprite(engine::ui::Image* target, const engine::SpriteAtlas* atlas, const std::string& spriteName);
    static void SetSprite(engine::SpriteRenderer* target, const engine::SpriteAtlas* atlas,
                          const std::string& spriteName);

    // Tween patterns; each returns what it builds.
    static engine::tween::Sequence Tween_Jelly(engine::GameObject* target, bool baseScaleOne);
    static engine::tween::Sequence Tween_CreateStar(engine::GameObject* target);
    static engine::tween::Sequence Tween_CreateStar_1(engine::GameObject* target);
    static engine::tween::Tween Tween_Timer_Warning(engine::Transform* t);
    static engine::tween::Tween Tween_Timer_Normal(engine::Transform* t);
    static engine::tween::Tween Tween_TouchGuide_Scale(engine::Transform* t);
    static engine::tween::Sequence Tween_TouchGuide_Wait_Scale(engine::Transform* t, Callback onStart);
    static engine::tween::Sequence Tween_TouchGuide_Wait_Rotate(engine::Transform* t);
    static engine::tween::Sequence Tween_TouchGuide_Wait_Scale_Wave(const std::vector<engine::Transform*>& ts);
    // The wave over the transform's children, in order.
    static engine::tween::Sequence Tween_TouchGuide_Wait_Scale_Wave(engine::Transform* parent, Callback onStart);
    static void StarGetEffect(engine::Transform* t, engine::Vector3 endPos, float duration, bool localPosition,
                              bool absoluteScale, Callback end);
    static engine::tween::Sequence Tween_RectTransformShake(engine::ui::RectTransform* rt);
    static engine::tween::Sequence Tween_Scale(engine::Transform* t);

    // Touches blocked while the screen turns white (black) over 0.8 s; then the callback and
    // the fade back.
    static void FadeInWithWhite(Callback end);
    static void FadeInWithBlack(Callback end);

private:
    static engine::tween::Sequence Wave(const std::vector<engine::Transform*>& ts, Callback onStart);
    static void FadeInWith(engine::Color color, Callback end);
};

}  // namespace Zaridar
