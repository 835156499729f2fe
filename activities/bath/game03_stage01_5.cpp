/*
 * Counts drops of shampoo through events of the input's skeleton. OnDrag switches that skeleton
 * between "drop" and "idle" by whether the object is inside coll, and HandleEvent counts a
 * "timing" event when it arrives with the object inside. One counter drives both parts: 1 to 4
 * grow the head blob, 5 closes the head part, 11 to 14 grow the body blob and 15 closes the step.
 * Letting go does not touch the counter, so drops add up over several drags.
 */
#include "activities/bath/game03_stage01_5.h"

#include "activities/bath/bath_common.h"
#include "engine/core/game_object.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using namespace Bath;
using engine::Ref;
using engine::Transform;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

void Game03Stage01_5::GameStart() {
    GameCommon::GameStart();
    sk = Ref<engine::skeleton::SkeletonAnimation>(
        input->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>());
    Ref<Game03Stage01_5> self(this);
    // Attached once, before the flight in; without a skeleton state no drops are counted.
    if (sk && sk->state())
        sk->state()->Event.AddListener(engine::Guard(
            self, [this](engine::skeleton::TrackEntry* t, const engine::skeleton::Event& e) { HandleEvent(t, e); }));
    GuideTo(0);
    FlyIn(input->transform(), startPos.get(), "bath_5_shampoo_appear", engine::Guard(self, [this] { Arm(); }));
}

// part indexes guidePosParent without a check, so it must be 0 or 1. A character without a marker
// leaves the guide where it was.
void Game03Stage01_5::GuideTo(int part) {
    const int c = SelectedChar();
    Transform* markers = guidePosParent[static_cast<size_t>(part)].get();
    if (c >= 0 && c < markers->childCount()) guide->transform()->SetPosition(markers->GetChild(c)->position());
}

void Game03Stage01_5::Arm() {
    TidlowCommon::InitInput(input.get(), true, true, true);
    tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_5_shampoo_guide");
    Ref<Game03Stage01_5> self(this);
    input->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
    input->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
    input->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
}

void Game03Stage01_5::OnPress() {
    Play("bath_5_shampoo_select");
    tween.Kill();
    TidlowCommon::ObjectTouch(input->transform(), 0.2f);
    blink_ = Blink(guide.get());
}

void Game03Stage01_5::OnDrag() {
    TidlowCommon::SetAnimation(sk.get(), InBounds(coll.get(), input->transform()->position()) ? "drop" : "idle", true);
}

void Game03Stage01_5::OnRelease() {
    StopBlink(blink_, guide.get());
    input->SetEnabled(false);
    TidlowCommon::SetAnimation(sk.get(), "idle", true);
    Ref<Game03Stage01_5> self(this);
    // The hint and the input come back together once the object is at its start, so it cannot be
    // grabbed on the way.
    PutBack(input->transform(), startPos.get(), "bath_5_shampoo_put", engine::Guard(self, [this] {
                tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "bath_5_shampoo_guide");
                input->SetEnabled(true);
            }));
}

// Sets the blob's size from the drop number: 1 gives a scale of 1.8, 2 gives 3.6 and 4 gives 7.2.
// The attachment goes in first, because the scale applies to what the slot then holds.
void Game03Stage01_5::Blob(const std::string& slot, int drops) {
    auto* character = charManager->Sk();
    TidlowCommon::SetSkeletonSlot(character, slot, slot);
    // The slot keeps its own copy, so the growth starts again from the data on the next run.
    const float s = 1.8f * static_cast<float>(drops);
    if (character && character->skeleton())
        if (auto* sl = character->skeleton()->FindSlot(slot); sl && sl->attachment()) sl->SetAttachmentScale(s, s);
}

void Game03Stage01_5::HandleEvent(engine::skeleton::TrackEntry*, const engine::skeleton::Event& e) {
    if (e.name != "timing") return;
    // Heard for a miss too, as it comes before the bounds test that keeps drops beside the target
    // out of the count.
    Play("bath_5_shampoo_drop");
    if (!InBounds(coll.get(), input->transform()->position())) return;
    const int n = ++count;
    Ref<Game03Stage01_5> self(this);
    if (n >= 1 && n <= 4) {
        Blob("shampoo_head", n);
    } else if (n >= 5 && n <= 9) {
        // PartEnd has to come before GuideTo: it places its effect at the guide, which still marks
        // the head at this point.
        PartEnd();
        GuideTo(1);
        TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                        Ref<Game03Stage01_5> s(this);
                                        TidlowCommon::MoveObject(
                                            input->transform(), startPos.get(), 0.5f, engine::Guard(s, [this] {
                                                // The body part is hinted without a voice.
                                                tween = TidlowCommon::SetNoneTouch(input->transform(), 1.1f, "");
                                                input->SetEnabled(true);
                                                // Jumps to 10 so that the next counted drop is 11,
                                                // the first on the body, for which n - 10 gives Blob
                                                // a 1 again.
                                                count = 10;
                                            }));
                                    }));
    } else if (n >= 11 && n <= 14) {
        Blob("shampoo_body", n - 10);
    } else if (n >= 15) {
        PartEnd();
        TidlowCommon::DelayCallback(1.0f, engine::Guard(self, [this] {
                                        Leave(input->transform(), "bath_5_shampoo_disappear");
                                        Play(Voice("bath_5_{0}_joy"));
                                        Ref<Game03Stage01_5> s(this);
                                        TidlowCommon::SetSkeletonAnimation(charManager->Sk(), Ani("happy"), false,
                                                                           false, engine::Guard(s, [this] {
                                                                               Finish(input.get());
                                                                               Loop(charManager->Sk(), "idle");
                                                                           }));
                                    }));
    }
}

// Closes either part and leaves what follows to the caller: after the head the input is turned on
// again, after the body it stays off.
void Game03Stage01_5::PartEnd() {
    StopBlink(blink_, guide.get());
    input->SetEnabled(false);
    tween.Kill();
    TidlowCommon::SetAnimation(sk.get(), "idle", true);
    Play("bath_5_shampoo_particle");
    Effect(0, guide->transform()->position());
}

}  // namespace Zaridar
