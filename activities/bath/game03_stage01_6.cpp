/*
 * Turns dragging time into foam, one part after the other. count holds a time in seconds for each
 * foam, from 0 up to countMax, and stage picks the range that OnDrag fills: the head foams at 0,
 * the rest at 1. OnDrag calls CheckFinish after each gain, and that calls PartDone when the sum is
 * full. The first PartDone moves the object back and raises stage, the second ends in Finish.
 * Releasing keeps the times reached so far.
 */
#include "activities/bath/game03_stage01_6.h"

#include <cmath>

#include "activities/bath/bath_common.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using engine::Transform;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

// Needs a valid selected character and an i below count.size(), which GameStart took from this
// same list of children.
Transform* Game03Stage01_6::Foam(size_t i) const {
    return formParent->GetChild(SelectedChar())->GetChild(static_cast<int>(i));
}

int Game03Stage01_6::HeadCount() const {
    const int c = SelectedChar();
    return c >= 0 && c < 5 ? upCount[static_cast<size_t>(c)] : 0;
}

void Game03Stage01_6::GameStart() {
    GameCommon::GameStart();
    const int c = SelectedChar();
    const int n = c >= 0 && c < formParent->childCount() ? formParent->GetChild(c)->childCount() : 0;
    count.assign(static_cast<size_t>(n), 0.0f);
    sk = Ref<engine::skeleton::SkeletonAnimation>(
        input->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>());
    GuideTo(stage);
    Ref<Game03Stage01_6> self(this);
    FlyIn(input->transform(), startPos.get(), "bath_6_ball_appear", engine::Guard(self, [this] { Arm(); }));
}

void Game03Stage01_6::GuideTo(int part) {
    const int c = SelectedChar();
    Transform* markers = guidePosParent[static_cast<size_t>(part)].get();
    if (c >= 0 && c < markers->childCount()) guide->transform()->SetPosition(markers->GetChild(c)->position());
}

void Game03Stage01_6::Arm() {
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_6_ball_guide");
    TidlowCommon::InitInput(input.get(), true, true, true);
    Ref<Game03Stage01_6> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
    input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game03Stage01_6::OnPress() {
    Play("bath_6_ball_select");
    eff->SetActive(true);
    TidlowCommon::SetAnimation(sk.get(), "drop", true);
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    tween.Kill();
    blink_ = Blink(guide.get());
    Play(Voice("bath_6_{0}_humming"));
    Loop(charManager->Sk(), "close_eye");
}

void Game03Stage01_6::OnDrag() {
    const size_t h = static_cast<size_t>(HeadCount());
    // With 10 head foams the range is [0, 10) in the head part and [10, size) in the body part.
    const size_t from = stage == 0 ? 0 : h;
    const size_t to = stage == 0 ? std::min(h, count.size()) : count.size();
    // The foams of a range gain the same time on the same calls, so the first one tells whether
    // the whole range is full. An empty range leaves here too, before count[from] is read.
    if (from >= to || !(count[from] < countMax)) return;
    if (!InBounds(guideColl.get(), input->transform()->position())) return;
    const float dt = engine::Time::deltaTime;
    for (size_t i = from; i < to; ++i) {
        // The clamp keeps a long frame from pushing the sum past the target that CheckFinish
        // compares it with.
        count[i] = std::min(count[i] + dt, countMax);
        Transform* foam = Foam(i);
        if (!foam->gameObject()->activeSelf()) {
            foam->gameObject()->SetActive(true);
            engine::tween::Scale(foam, 1.0f, 0.5f).SetEase(engine::tween::Ease::OutBack);
        }
        // Opacity follows the rubbing time: 1.25 of 2.5 seconds gives an alpha of 0.5.
        if (auto* fs = foam->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>(); fs && fs->skeleton())
            fs->skeleton()->color = engine::Color{1, 1, 1, count[i] / countMax};
    }
    // Has to come before CheckFinish, because PartDone stops this sound and a later Play would
    // start it again.
    Play("bath_6_ball_bubble");
    CheckFinish();
}

void Game03Stage01_6::OnRelease() {
    Stop("bath_6_ball_bubble");
    Loop(charManager->Sk(), "idle");
    StopBlink(blink_, guide.get());
    eff->SetActive(false);
    TidlowCommon::SetAnimation(sk.get(), "idle", true);
    input->SetEnabled(false);
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_6_ball_guide");
    Ref<Game03Stage01_6> self(this);
    PutBack(input->transform(), startPos.get(), "bath_6_ball_put",
            engine::Guard(self, [this] { input->SetEnabled(true); }));
}

// During the head part the body times are still 0, so the sum over all foams is the head's: ten
// foams at 2.5 make 25. The head may close just under 0.02 short and its times no longer grow
// after that, so the body part allows 0.04 on the total.
void Game03Stage01_6::CheckFinish() {
    float sum = 0;
    for (float v : count) sum += v;
    const bool done = stage == 0 ? std::fabs(sum - countMax * static_cast<float>(HeadCount())) < 0.02f
                                 : std::fabs(sum - countMax * static_cast<float>(count.size())) < 0.04f;
    if (done) PartDone();
}

void Game03Stage01_6::PartDone() {
    Stop("bath_6_ball_bubble");
    Loop(charManager->Sk(), "idle");
    StopBlink(blink_, guide.get());
    TidlowCommon::SetSkeletonSlot(charManager->Sk(), stage == 0 ? "shampoo_head" : "shampoo_body", "");
    eff->SetActive(false);
    Play("bath_6_ball_particle");
    const int c = SelectedChar();
    // stage still names the finished part here; it goes up once the object is back at its start.
    Transform* markers = guidePosParent[static_cast<size_t>(stage)].get();
    if (c >= 0 && c < markers->childCount()) Effect(0, markers->GetChild(c)->position());
    TidlowCommon::SetAnimation(sk.get(), "idle", true);
    input->SetEnabled(false);
    tween.Kill();
    Ref<Game03Stage01_6> self(this);
    if (stage == 0) {
        TidlowCommon::MoveObject(input->transform(), startPos.get(), 0.5f, engine::Guard(self, [this] {
                                     stage = 1;
                                     // OnRelease also sets tween, so a hint may have been started
                                     // since PartDone killed the last one.
                                     tween.Kill();
                                     Stop("bath_6_ball_bubble");
                                     GuideTo(stage);
                                     tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_6_ball_guide");
                                     input->SetEnabled(true);
                                 }));
        return;
    }
    TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                    tween.Kill();
                                    Stop("bath_6_ball_bubble");
                                    Ref<Game03Stage01_6> s(this);
                                    Leave(input->transform(), "bath_6_ball_disappear",
                                          engine::Guard(s, [this] { Finish(input.get()); }));
                                }));
}

}  // namespace Zaridar
