#pragma once
// Tutorial hand guides: an animated pointing hand that shows the child what to do. A stage
// shows a guide by activating its object and hides it by deactivating it.
//
// Fields are set by the scene builder while the guide's object is still inactive, the way
// the editor would set them; the guide acts on them when it is first activated.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"

namespace Morvo::Module::HandGuide {

class HandsGuide : public engine::Behaviour {
public:
    bool playOnWake = true;
    bool loop = true;
    float loopInterval = 3.0f;
    float startDelay = 1.0f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // The instance id once created; tags the guide's tweens (the drag kinds as decimal text).
    engine::tween::TweenId tweenId;

    engine::AudioSource* audioSource() const { return audioSource_.get(); }

protected:
    virtual void StartHandGuide();
    virtual void StopHandGuide();
    // Start and stop the cycle; each kind has its own.
    virtual void StartTween() = 0;
    virtual void StopTween() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The hand's renderer: the first sprite renderer in the handle or its children.
    static engine::SpriteRenderer* HandRenderer(const engine::Ref<engine::GameObject>& handle);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    // An alpha tween eased by the guide's curve (duration 0 sets it at the next tween update).
    engine::tween::Tween FadeEased(engine::SpriteRenderer* r, float alpha, float duration);

    engine::Coroutine routine_;

private:
    engine::Ref<engine::AudioSource> audioSource_;
};

// Tap on one spot.
class HandsGuideTouch : public HandsGuide {
public:
    float afterDelay = 0.3f;
    float spriteChangeDelay = 0.3f;
    float fadeInDuration = 0.3f;  // also the fade-out time
    std::shared_ptr<engine::Sprite> basicSpr;
    std::shared_ptr<engine::Sprite> holdSpr;
    engine::Ref<engine::GameObject> handle;
    engine::Ref<engine::SpriteRenderer> pointEffectSRr;
    std::shared_ptr<engine::AudioClip> audioClip;

protected:
    void StartHandGuide() override;
    void StopHandGuide() override;
    void StartTween() override;
    void StopTween() override;

private:
    engine::Routine CPlayAuto();
    void PlayTweenOnce();
};

// Press and hold on one spot, with three point effects shown in turn.
class HandsGuideHold : public HandsGuide {
public:
    float pointSpriteChangeInterval = 0.1f;
    float afterDelay = 0.3f;
    float fadeInDuration = 0.3f;
    std::shared_ptr<engine::Sprite> basicSpr;
    std::shared_ptr<engine::Sprite> holdSpr;
    std::vector<engine::Ref<engine::SpriteRenderer>> pointEffectSRrs;
    engine::Ref<engine::GameObject> handle;
    std::shared_ptr<engine::AudioClip> audioClip;

protected:
    void Start() override;
    void StartTween() override;
    void StopTween() override;

private:
    engine::Routine CPlayAuto();
    void PlayTweenOnce();
    void SetEffectsActive(bool on);
    engine::SpriteRenderer* Effect(size_t i) const {
        return i < pointEffectSRrs.size() ? pointEffectSRrs[i].get() : nullptr;
    }
};

}  // namespace Morvo::Module::HandGuide
