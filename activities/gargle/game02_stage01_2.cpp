/*
 * Lets the player drag the toothpaste tube onto the brush and then plays the rest without input. A
 * release outside the drop area flies the tube back to its resting spot and re-arms it; a release
 * inside swings tube and brush together, after which Squeeze starts the paste and GoBack flies the
 * tube away along a curve. The end of that flight leads through a short wait and a white fade to
 * the background swap and Finish. The steps hang on completion callbacks, so losing one stops the
 * stage short of Finish.
 */
#include "activities/gargle/game02_stage01_2.h"
#include "engine/core/game_object.h"

#include "activities/gargle/gargle_tools.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;
namespace tw = engine::tween;

namespace {
engine::skeleton::SkeletonAnimation* TubeSkeleton(UserInput* in) {
    return in ? in->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>() : nullptr;
}
}  // namespace

void Game02Stage01_2::GameStart() {
    GameCommon::GameStart();
    if (!input || !box || !brush || !localPos || bezier.size() < 3) {
        engine::Debug::LogError("Game02Stage01_2: the tube, brush, drop area or curve is missing");
        return;
    }
    // The guide is visible from the start, so no timer is needed yet; the reminder is first set by
    // OnRelease.
    if (guide) guide->SetActive(true);
    if (auto* sk = TubeSkeleton(input.get())) TidlowCommon::ChangeSkeletonOrder(sk, 13);
    TidlowCommon::InputRelease(input.get());
    // These amounts are added to the padding set in the scene, not put in its place, so a change
    // there shifts the final touch area too.
    input->customPaddingLeft += -1;
    input->customPaddingRight += -0.7f;
    input->customPaddingTop += -0.5f;
    input->customPaddingBottom += -0.7f;
    TidlowCommon::InitInput(input.get(), true, true, true);
    engine::Ref<Game02Stage01_2> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener([](UserInput*) {});
    input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

// Brings the guide back every four seconds until KillTween. The timer holds its own reference to
// the guide and needs nothing from the stage when it fires.
void Game02Stage01_2::SetTween() {
    tween.Kill();
    engine::Ref<engine::GameObject> g = guide;
    tween = TidlowCommon::DelayCallback(4, [g] {
                if (g) g->SetActive(true);
            }).SetLoops(-1);
}

void Game02Stage01_2::KillTween() {
    tween.Kill();
    tween = {};
    if (guide) guide->SetActive(false);
}

void Game02Stage01_2::OnPress() {
    if (auto* sk = TubeSkeleton(input.get())) TidlowCommon::ChangeSkeletonOrder(sk, 13);
    KillTween();
    Gargle::RewindAndKill(input->transform());
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    if (spriteGuide)
        blink_ = tw::Fade(spriteGuide.get(), 1, 0.5f).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Yoyo);
}

void Game02Stage01_2::OnRelease() {
    // Set before the hit test so that the reminder covers a miss; a hit cancels it again below
    // with KillTween.
    SetTween();
    blink_.Rewind();
    blink_.Kill();
    engine::Ref<Game02Stage01_2> self(this);
    engine::Transform* tube = input->transform();
    if (!Gargle::BoundsContain(box.get(), tube->position())) {
        Gargle::Play("wash_1_toiletries_put");
        // Off during the half-second flight, because a new drag would fight the tween over the
        // tube's position.
        input->SetEnabled(false);
        Gargle::MoveXInYOut(tube, localPos->position(), 0.5f, engine::Guard(self, [this] {
                                Gargle::Squash(input->transform());
                                input->SetEnabled(true);
                            }));
        return;
    }
    KillTween();
    Gargle::Play("wash_1_toothpaste");
    Gargle::Effect(0, tube->position());
    input->SetEnabled(false);
    tw::LocalRotate(brush.get(), {0, 0, 0}, aniTime);
    // Equal durations with opposite easing bend the path: at half time InQuad has covered 25 % of
    // the x distance and OutQuad 75 % of the y distance. The tube below moves the same way.
    tw::LocalMoveX(brush.get(), -0.518f, aniTime).SetEase(tw::Ease::InQuad);
    tw::LocalMoveY(brush.get(), -0.662f, aniTime).SetEase(tw::Ease::OutQuad);
    tw::LocalRotate(tube, {0, 0, 0}, aniTime);
    tw::LocalMoveX(tube, 0.395f, aniTime).SetEase(tw::Ease::InQuad);
    // All six tweens last aniTime, so the completion of this one stands for the whole pose.
    tw::LocalMoveY(tube, 0.163f, aniTime).SetEase(tw::Ease::OutQuad).OnComplete(engine::Guard(self, [this] {
        Squeeze();
    }));
}

void Game02Stage01_2::Squeeze() {
    if (paste) Gargle::Animate(paste.get(), "toothpaste", false);
    if (auto* sk = TubeSkeleton(input.get())) TidlowCommon::SetSkeletonAnimation(sk, "squeeze-idle", true);
    // Called straight away, so the tube keeps its looping squeeze during the flight and the paste
    // clip is not waited for.
    GoBack();
}

void Game02Stage01_2::GoBack() {
    engine::Transform* tube = input->transform();
    // The curve has to begin at the tube's present position, or the first step of the tween would
    // make it jump.
    bezier[0]->SetPosition(tube->position());
    tw::Rotate(tube, bezier[2]->eulerAngles(), 0.5f).SetEase(tw::Ease::Linear);
    tw::Scale(tube, 0.22f, 0.3f).SetEase(tw::Ease::Linear);
    engine::Ref<Game02Stage01_2> self(this);
    auto t = std::make_shared<float>(0);
    tw::Tweening::To<float>([t] { return *t; },
                            engine::Guard(self,
                                          [this, t](float v) {
                                              *t = v;
                                              auto pos = [](engine::Transform* x) {
                                                  return engine::Vector2{x->position().x, x->position().y};
                                              };
                                              const engine::Vector2 p = TidlowCommon::GetCurve(
                                                  pos(bezier[0].get()), pos(bezier[1].get()), pos(bezier[2].get()), v);
                                              input->transform()->SetPosition({p.x, p.y, 0});
                                              // The order falls from 13 to 5 in the second half of
                                              // the way, so the tube starts in front and settles
                                              // behind higher-ordered sprites.
                                              if (v > 0.5f)
                                                  if (auto* sk = TubeSkeleton(input.get()))
                                                      TidlowCommon::ChangeSkeletonOrder(sk, 5);
                                          }),
                            1.0f, 0.5f)
        .SetTarget(tube)
        .OnComplete(engine::Guard(self, [this] {
            Gargle::Squash(input->transform());
            engine::Ref<Game02Stage01_2> me(this);
            TidlowCommon::DelayCallback(0.5f, engine::Guard(me, [this] {
                                            engine::Ref<Game02Stage01_2> me2(this);
                                            TidlowCommon::AdFadeInWithWhite(
                                                engine::Guard(me2,
                                                              [this] {
                                                                  // With fewer than two backgrounds the swap is
                                                                  // skipped, but Finish still runs.
                                                                  if (changeBackground.size() >= 2) {
                                                                      if (changeBackground[0])
                                                                          changeBackground[0]->SetActive(false);
                                                                      if (changeBackground[1])
                                                                          changeBackground[1]->SetActive(true);
                                                                  }
                                                                  Finish(input.get());
                                                              }),
                                                0.8f);
                                        }));
        }));
}

}  // namespace Zaridar
