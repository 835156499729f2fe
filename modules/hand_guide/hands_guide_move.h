#pragma once
// The hand-guide kinds that move the hand: drag, back-and-forth, arc and full circle.
#include "engine/tween/tween.h"
#include "modules/hand_guide/hands_guide.h"

namespace Morvo::Module::HandGuide {

// Remembers the trail's settings at creation; on restores its time, off removes it at once.
class GuideTrail {
public:
    void Capture(engine::TrailRenderer* t, float guideScaleX);
    void On() const;
    void Off() const;
    void Clear() const;
    engine::Ref<engine::TrailRenderer> trail;
    float time = 0;
    float startWidth = 0;
};

// What the two drag kinds share: a hand moved from a start spot towards an end spot, pressing
// on the way, with a trail.
class HandsGuideSpotToSpot : public HandsGuide {
public:
    float moveDuration = 1.0f;
    float moveStartDelay = 0.3f;
    float spriteChangeDelay = 0.3f;
    engine::Ref<engine::GameObject> startSpot;
    engine::Ref<engine::GameObject> endSpot;
    std::shared_ptr<engine::Sprite> basicSpr;
    std::shared_ptr<engine::Sprite> holdSpr;
    engine::Ref<engine::GameObject> handle;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    std::shared_ptr<engine::AudioClip> audioClip;

protected:
    void Awake() override;
    void StartHandGuide() override;
    void StopHandGuide() override;
    // Every start puts the hand on the start spot, open.
    void StartTween() override;
    void StopTween() override;
    virtual engine::Routine CPlayAuto() = 0;
    virtual void PlayTweenOnce() = 0;
    GuideTrail trail_;
};

// Press at a start spot, drag to an end spot, lift and fade.
class HandsGuideDrag : public HandsGuideSpotToSpot {
public:
    float fadeOutDuration = 0.3f;

protected:
    engine::Routine CPlayAuto() override;
    void PlayTweenOnce() override { BuildCycle(false); }

private:
    engine::tween::Sequence BuildCycle(bool withSound);
};

// Drag back and forth between two spots.
class HandsGuideDragTwoSide : public HandsGuideSpotToSpot {
protected:
    engine::Routine CPlayAuto() override;
    void PlayTweenOnce() override;
};

// Swing along an arc of a circle.
class HandsGuideCircle : public HandsGuide {
public:
    float radius = 1.0f;
    float rotateDuration = 1.0f;
    float rotateAngle = 60.0f;
    engine::Ref<engine::GameObject> circle;
    engine::Ref<engine::GameObject> pivot;
    engine::Ref<engine::GameObject> handle;
    engine::Ref<engine::TrailRenderer> trailRenderer;
    engine::tween::LoopType loopType = engine::tween::LoopType::Yoyo;
    std::shared_ptr<engine::AudioClip> audioClip;

protected:
    void Awake() override;
    void StartHandGuide() override;
    void StopHandGuide() override;
    void StartTween() override;
    void StopTween() override;

private:
    engine::Routine CPlayAuto();
    engine::tween::Tween Swing();
    void FollowPivot() const;
    GuideTrail trail_;
};

// Go all the way around a circle.
class HandsGuideAllSide : public HandsGuide {
public:
    float radius = 1.0f;
    float rotateDuration = 1.0f;
    float rotateAngle = 360.0f;
    engine::Ref<engine::GameObject> circle;
    engine::Ref<engine::GameObject> pivot;
    engine::Ref<engine::GameObject> handle;

protected:
    void Awake() override;
    void StartHandGuide() override;
    void StopHandGuide() override;
    void StartTween() override;
    void StopTween() override;

private:
    engine::tween::Sequence sequence_;
};

}  // namespace Morvo::Module::HandGuide
