/*
 * Runs the drag-and-drop jump into the bathtub. GameStart plays the filling tub and, two seconds
 * later, attaches the press and release handlers. A release either flies the object back to
 * initPos and turns the input on again, or hands over to Jump, which leaves the input disabled and
 * ends in Finish. The tween member holds the timer that brings the hand guide back after a miss,
 * and blink_ carries the guide's blink from OnPress to OnRelease.
 */
#include "activities/bath/game03_stage01_3.h"

#include <memory>

#include "activities/bath/bath_common.h"
#include "engine/core/game_object.h"
#include "engine/render/sorting_group.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
using Morvo::Module::Input::InputManager;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game03Stage01_3::GameStart() {
    GameCommon::GameStart();
    // Taken before a drag can move the object, because OnRelease sends a missed drop back to this
    // position.
    initPos = input->transform()->position();
    Play("bath_3_water_fill");
    for (size_t i = 0; i < bathtub.size(); ++i) PlayThen(bathtub[i].get(), "drop", i < 2 ? "done" : "idle");
    Ref<Game03Stage01_3> self(this);
    TidlowCommon::DelayCallback(2.0f, engine::Guard(self, [this] {
                                    TidlowCommon::InitInput(input.get(), true, true, true);
                                    handGuide->SetActive(true);
                                    Ref<Game03Stage01_3> s(this);
                                    input->onPress.AddListener(engine::Guard(s, [this](UserInput*) { OnPress(); }));
                                    input->onDrag.AddListener([](UserInput*) {});
                                    input->onRelease.AddListener(engine::Guard(s, [this](UserInput*) { OnRelease(); }));
                                }));
}

// Restarts the four-second wait for the hand guide. Killing the old timer first leaves one pending
// at most, and the callback holds its own reference to the guide and tests it, so it does not need
// this object.
void Game03Stage01_3::SetTween() {
    tween.Kill();
    Ref<engine::GameObject> guide(handGuide);
    tween = TidlowCommon::DelayCallback(4.0f, [guide] {
        if (guide) guide->SetActive(true);
    });
}

void Game03Stage01_3::KillTween() {
    handGuide->SetActive(false);
    tween.Kill();
    tween = {};
}

void Game03Stage01_3::OnPress() {
    KillTween();
    Play(Voice("bath_3_{0}_scream"));
    Play("bath_3_character_select");
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    Loop(charManager->Sk(), "hanging");
    blink_ = Blink(guideSprite.get());
}

void Game03Stage01_3::OnRelease() {
    input->SetEnabled(false);
    StopBlink(blink_, guideSprite.get());
    // The finger decides, not the object, which keeps its grab offset.
    if (InBounds(coll.get(), InputManager::Instance()->GetInputWorldPosition())) {
        Jump();
        return;
    }
    Play("bath_3_character_put");
    Transform* tr = input->transform();
    // Different easings on the two axes over the same 0.3 seconds bend the way back into an arc.
    // Equal durations let the Y tween's completion stand for both.
    engine::tween::MoveX(tr, initPos.x, 0.3f).SetEase(Ease::InQuad);
    Ref<Game03Stage01_3> self(this);
    engine::tween::MoveY(tr, initPos.y, 0.3f).SetEase(Ease::OutQuad).OnComplete(engine::Guard(self, [this] {
        Loop(charManager->Sk(), "idle");
        SetTween();
        input->SetEnabled(true);
    }));
}

void Game03Stage01_3::Jump() {
    Transform* tr = input->transform();
    // The curve has to start where the character was let go, or the first update would snap it to
    // another start point.
    bezier[0]->SetPosition(tr->position());
    Play(Voice("bath_3_{0}_joy"));
    PlayThen(charManager->Sk(), Ani("jump_into"), Ani("idle"));
    const int c = SelectedChar();
    Ref<Game03Stage01_3> self(this);
    // Shared by the getter and setter lambdas, which run after Jump has returned, so the progress
    // cannot live on the stack.
    auto t = std::make_shared<float>(0.0f);
    engine::tween::Tweening::To<float>(
        [t] { return *t; },
        engine::Guard(
            self,
            [this, t, c](float v) {
                *t = v;
                Transform* tr = input->transform();
                Transform* end = endPosParent->GetChild(c);
                // v runs up to 1 in half a second: 0 gives the drop point and 1 the end marker of
                // character c, with bezier[1] bending the path between them.
                const Vector2 p = TidlowCommon::GetCurve(Vector2(bezier[0]->position()), Vector2(bezier[1]->position()),
                                                         Vector2(end->position()), v);
                tr->SetPosition({p.x, p.y, 0});
                if (v > 0.5f) {
                    // In front of the tub's rim from the top of the jump on.
                    if (auto* group = input->gameObject()->GetComponent<engine::SortingGroup>())
                        group->sortingOrder = 3;
                    // Below the water line the tub's mask hides the body.
                    if (c >= 0 && c < tr->childCount())
                        if (auto* sk =
                                tr->GetChild(c)->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>())
                            sk->meshRenderer()->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
                }
            }),
        1.0f, 0.5f)
        .OnComplete(engine::Guard(self, [this] {
            Transform* room = stage.get();
            engine::tween::Scale(room, 1.52f, 0.5f).SetEase(Ease::Linear);
            // Scale, X and Y share one length and easing, so the zoom stays in step. Finish hangs
            // on the Y tween alone and so runs once.
            engine::tween::MoveX(room, -17.94f, 0.5f).SetEase(Ease::Linear);
            Ref<Game03Stage01_3> s(this);
            engine::tween::MoveY(room, -0.78f, 0.5f).SetEase(Ease::Linear).OnComplete(engine::Guard(s, [this] {
                Finish(input.get());
            }));
        }));
    // Counted from the start of the jump, so the splash comes 0.2 seconds before the 0.5-second
    // flight ends.
    TidlowCommon::DelayCallback(0.3f, engine::Guard(self, [this] {
                                    Play("bath_3_water_splash");
                                    Play("bath_3_character_particle");
                                    Effect(3, coll->transform()->position() + Vector3{0, -1, 0});
                                    Effect(0, charManager->transform()->position() + Vector3{0, 1.3f, 0});
                                }));
}

}  // namespace Zaridar
