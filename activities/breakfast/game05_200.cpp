/*
 * Runs a pulling game in two rounds, cauliflower florets first (`state` 0) and spinach leaves
 * second (`state` 1). OnClick notes where the piece was, OnDrag turns the pull into a stretch of
 * the stalk, and Pop detaches the piece once the pull is long enough, with Fall dropping it soon
 * after. OnRelease springs the stalk back if the piece held. AfterPop counts the pieces and either
 * restarts the hand guide, brings in the second vegetable or finishes.
 */
#include "activities/breakfast/game05_200.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Ease;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

namespace {
constexpr float kGuideDelay = 4;
constexpr float kGuideLoop = 2.3f;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(Vector3 a) { return std::sqrt(Dot(a, a)); }
}  // namespace

// Relies on a fixed hierarchy of root, counter and piece. The root is what stretches and the
// counter is scaled the other way to restore the piece; null comes back if either level is
// missing.
Transform* Game05_200::StalkRoot(UserInput* input) {
    Transform* counter = input ? input->transform()->parent() : nullptr;
    return counter ? counter->parent() : nullptr;
}

// Turns a pull of length b along direction u into a vertical scale. Straight up with b = 1 gives
// 1.5, sideways gives 1, and downwards gives less than 1. The lower bound limits how far the stalk
// can shrink, which matters because Pop divides by this value.
float Game05_200::Stretch(float b, Vector3 u) { return std::max(kMinStretch, 1 + b * u.y * 0.5f); }

void Game05_200::GameStart() {
    GameCommon::GameStart();
    engine::Ref<Game05_200> self(this);
    // The steps are defined in reverse order of play: the tray arrives, `bring` slides in the
    // cauliflower, and `arrived` arms the florets. A missing transform calls the next step
    // directly, so the chain does not stall.
    auto bring = engine::Guard(self, [this, self] {
        TidlowCommon::PlaySound("eat_3_vegetable_appear");
        auto arrived = engine::Guard(self, [this] {
            SetTouchGuide("", kGuideDelay, -1);
            Arm(flower);
        });
        if (cauliflower)
            engine::tween::MoveX(cauliflower.get(), 0, 0.5f).SetEase(Ease::OutBack).OnComplete(arrived);
        else
            arrived();
    });
    TidlowCommon::PlaySound("eat_3_tray_appear");
    if (tray)
        engine::tween::LocalMoveY(tray.get(), 0, 0.5f).SetEase(Ease::OutBack).OnComplete(bring);
    else
        bring();
}

void Game05_200::Arm(const std::vector<engine::Ref<UserInput>>& pieces) {
    engine::Ref<Game05_200> self(this);
    for (const auto& in : pieces) {
        if (!in) continue;
        // Click and drag, but the piece itself stays put: the stalk stretches instead.
        TidlowCommon::InitInput(in.get(), true, true, false);
        in->allowXAxis = false;
        in->allowYAxis = false;
        in->onPress.AddListener(engine::Guard(self, [this](UserInput* u) { OnClick(u->transform()); }));
        in->onDrag.AddListener(engine::Guard(self, [this](UserInput* u) { OnDrag(u); }));
        in->onRelease.AddListener(engine::Guard(self, [this](UserInput* u) { OnRelease(u); }));
    }
}

void Game05_200::OnClick(Transform* tr) {
    StopSequence();
    // The pull is measured from the piece's position at the press, not from the pointer's.
    if (tr) tempPos = tr->position();
}

void Game05_200::OnDrag(UserInput* input) {
    Transform* root = StalkRoot(input);
    // Pop disables the piece while the finger may still be dragging; without the enabled check,
    // the next drag event could pop and count it again.
    if (!root || !input->enabled()) return;
    const Vector3 p = TidlowCommon::GetMouseWorldPosition(cam.get());
    dragPos = p - tempPos;
    Vector3 u = tempPos - root->position();
    const float len = Length(u);
    // A piece lying on its root has no direction. The zero vector makes b zero, and the drag is
    // ignored instead of dividing by zero.
    u = len <= 1e-5f ? Vector3{} : Vector3{u.x / len, u.y / len, u.z / len};
    // The dot product keeps only the pull along the stalk: with u = (0, 1) and a drag of (3, 2), b
    // is 2 and the sideways 3 has no effect. Pushing towards the root gives b <= 0 and changes
    // nothing.
    const float b = Dot(u, dragPos);
    if (b <= 0) return;
    const float s = Stretch(b, u);
    root->SetLocalScale({1, s, 1});
    if (b > kPopDistance) Pop(input, s);
}

// Detaches a piece whose stalk is stretched by `s`. Counting and AfterPop happen at once, while
// the fall waits for the 0.3 s scale tween, so AfterPop's delays have to leave time for it.
void Game05_200::Pop(UserInput* input, float s) {
    TidlowCommon::PlaySound("eat_3_vegetable_pull");
    ++count;
    Transform* veg = state == 1 ? spinach.get() : cauliflower.get();
    if (veg) TidlowCommon::ObjectCommonAnimationWave(veg, 1, 0.15f);
    TidlowCommon::PlaySound("eat_3_vegetable_particle");
    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(4, input->transform()->position());
    if (auto* sr = input->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetSortingOrder(8);
    input->SetEnabled(false);
    engine::Ref<Game05_200> self(this);
    engine::Ref<UserInput> piece(input);
    // The piece regains its shape while the stalk stays stretched, then falls.
    engine::tween::ScaleY(input->transform()->parent(), 1 / s, 0.3f)
        .SetEase(Ease::OutBack)
        .OnComplete(engine::Guard(self, [this, piece] {
            if (piece) Fall(piece.get());
        }));
    AfterPop();
}

void Game05_200::Fall(UserInput* input) {
    if (auto* sr = input->gameObject()->GetComponent<engine::SpriteRenderer>()) sr->SetSortingOrder(8);
    // A dynamic body is moved by gravity, and a collider that is no longer a trigger can come to
    // rest on others.
    if (auto* body = input->gameObject()->GetComponent<engine::Rigidbody2D>())
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (auto* coll = input->gameObject()->GetComponent<engine::Collider2D>()) coll->SetIsTrigger(false);
    if (Transform* root = StalkRoot(input); root && tray) {
        // Moved under the tray so that the fallen piece stays when the vegetable slides away.
        root->SetParent(tray.get());
        // The stem stays behind on the vegetable's side: only the piece travels.
        Transform* counter = input->transform()->parent();
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i) != counter) root->GetChild(i)->gameObject()->SetActive(false);
    }
}

void Game05_200::AfterPop() {
    engine::Ref<Game05_200> self(this);
    // In the first round, each pop short of kFlorets only restarts the guide; the pop that reaches
    // it begins the change to spinach.
    if (state == 0) {
        if (count < kFlorets) {
            SetTouchGuide("", kGuideDelay, -1);
            return;
        }
        // The 1.5 s lets the last floret finish its 0.3 s tween and move to the tray before the
        // cauliflower leaves.
        TidlowCommon::DelayCallback(
            1.5f, engine::Guard(self, [this, self] {
                TidlowCommon::PlaySound("eat_3_vegetable_disappear");
                if (cauliflower) {
                    engine::Ref<Transform> c = cauliflower;
                    engine::tween::MoveX(c.get(), 9, 0.5f).SetEase(Ease::InBack).OnComplete([c] {
                        if (c) c->gameObject()->SetActive(false);
                    });
                }
                // Reset before the spinach is armed, because Pop counts with `count` and picks the
                // vegetable to shake by `state`.
                count = 0;
                state = 1;
                TidlowCommon::DelayCallback(
                    1, engine::Guard(self, [this, self] {
                        TidlowCommon::PlaySound("eat_3_vegetable_appear");
                        auto arrived = engine::Guard(self, [this] {
                            SetTouchGuide("", kGuideDelay, -1);
                            Arm(spinachInput);
                        });
                        if (spinach)
                            engine::tween::MoveX(spinach.get(), 0, 0.5f).SetEase(Ease::OutBack).OnComplete(arrived);
                        else
                            arrived();
                    }));
            }));
        return;
    }
    if (count < kLeaves) {
        SetTouchGuide("", kGuideDelay, -1);
        return;
    }
    // Any leaf still attached drops by itself.
    for (const auto& in : spinachInput) {
        if (!in || !in->enabled()) continue;
        // Disabled right away so that the leaf cannot be pulled during the second before it falls.
        in->SetEnabled(false);
        engine::Ref<UserInput> leaf = in;
        TidlowCommon::DelayCallback(1, engine::Guard(self, [this, leaf] {
                                        if (leaf) Fall(leaf.get());
                                    }));
        // One leaf is enough: the loop ends at the first that is still enabled.
        break;
    }
    // Two seconds leave one for the leaf above, which starts to fall after the first.
    TidlowCommon::DelayCallback(2, engine::Guard(self, [this] { Finish(nullptr); }));
}

void Game05_200::OnRelease(UserInput* input) {
    Transform* root = StalkRoot(input);
    if (!root) return;
    // The piece stays locked during the 0.3 s spring back, so a new pull cannot fight the tween
    // over the root's scale. The guide's delay is longer, so the piece is enabled again when the
    // guide looks for one.
    input->SetEnabled(false);
    SetTouchGuide("", kGuideDelay, -1);
    engine::Ref<UserInput> piece(input);
    engine::tween::ScaleY(root, 1, 0.3f).SetEase(Ease::OutBack).OnComplete([piece] {
        if (piece) piece->SetEnabled(true);
    });
}

// Hides the hand and ends the guide, if one is active. OnClick calls it so that the hand does not
// show during a pull, and SetTouchGuide so that two guides never overlap.
void Game05_200::StopSequence() {
    if (hand) hand->SetActive(false);
    if (sequenceGuide.IsActive()) {
        sequenceGuide.Rewind();
        sequenceGuide.Kill();
    }
}

void Game05_200::SetTouchGuide(const std::string&, float delay, int loop) {
    StopSequence();
    engine::Ref<Game05_200> self(this);
    // A one-time start delay, then the pull shown every loop on the first piece still attached.
    sequenceGuide = engine::tween::Tweening::NewSequence();
    sequenceGuide.InsertCallback(
        0, engine::Guard(self, [this] {
            // Looked up at the start of every loop, so the hand moves on to another piece once the
            // earlier one has popped and been disabled.
            UserInput* first = nullptr;
            for (const auto& in : Current())
                if (in && in->enabled()) {
                    first = in.get();
                    break;
                }
            if (first && handPos[0] && handPos[1]) {
                const Vector3 at = first->transform()->position();
                handPos[0]->SetPosition(at);
                Vector3 d{};
                if (Transform* root = StalkRoot(first)) d = at - root->position();
                const float len = Length(d);
                if (len > 1e-5f) d = {d.x / len, d.y / len, d.z / len};
                // The hand travels two units from the piece, away from the root: a piece at (1, 3)
                // over a root at (1, 1) gives an end point of (1, 5). With no root or no distance,
                // the end equals the start.
                handPos[1]->SetPosition(at + Vector3{2 * d.x, 2 * d.y, 2 * d.z});
                if (hand) hand->transform()->SetPosition(at);
            }
            if (hand) {
                hand->SetActive(true);
                if (handPos[1])
                    engine::tween::Move(hand->transform(), handPos[1]->position(), 1.2f).SetEase(Ease::InOutSine);
            }
        }));
    // This callback also sets the loop's length. The 1.2 s move ends well before 2.3 s, so the
    // hand rests at the end point before it hides.
    sequenceGuide.InsertCallback(kGuideLoop, engine::Guard(self, [this] {
                                     if (hand) hand->SetActive(false);
                                 }));
    // With a delay of 4 the hand first shows after 4 s, then at 6.3 s and 8.6 s. A loop count of
    // -1 repeats until StopSequence ends it.
    sequenceGuide.SetDelay(delay, false).SetLoops(loop);
}

}  // namespace Zaridar
