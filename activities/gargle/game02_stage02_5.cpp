/*
 * Lets the player rinse foam blobs off the face with a shower head and finishes the stage when no
 * blob is live. GameStart brings the tool in, then arms the blobs and the input together, so
 * nothing can be rinsed before the tool has arrived. While dragging, blobs inside the spray's
 * bounds get CollisionCheck, and each blob reports back through its act callback, which leads to
 * CheckFinish. ended_ keeps the closing sequence from running twice and keeps a late release from
 * handing the tool back.
 */
#include "activities/gargle/game02_stage02_5.h"
#include "engine/core/game_object.h"

#include "activities/gargle/form_head.h"
#include "activities/gargle/game02_stage02_4.h"
#include "activities/gargle/gargle_tools.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

// The list is gathered afresh on each call from the selected character's set. Children without a
// FormHead are skipped, and a missing holder or an out-of-range selectChar gives an empty list.
std::vector<FormHead*> Game02Stage02_5::Blobs() const {
    std::vector<FormHead*> out;
    const int c = GameData::Instance()->selectChar;
    if (!bubbleParent || c < 0 || c >= bubbleParent->childCount()) return out;
    engine::Transform* set = bubbleParent->GetChild(c);
    for (int i = 0; i < set->childCount(); ++i)
        if (auto* f = set->GetChild(i)->gameObject()->GetComponent<FormHead>()) out.push_back(f);
    return out;
}

void Game02Stage02_5::GameStart() {
    GameCommon::GameStart();
    ended_ = false;
    // The spray stays hidden until the first press.
    if (effect) effect->SetActive(false);
    ShowSelectedSet(bubbleParent.get());
    if (!input || !startPos || !collider2D) {
        engine::Debug::LogError("Game02Stage02_5: no shower head, resting spot or spray");
        return;
    }
    engine::Ref<Game02Stage02_5> self(this);
    TidlowCommon::DelayCallback(
        0.5f, engine::Guard(self, [this] {
            Gargle::ToolEnterX(input->transform(), startPos->position().x, "wash_3_showerhead_appear",
                               engine::Guard(engine::Ref<Game02Stage02_5>(this), [this] {
                                   engine::Ref<Game02Stage02_5> me(this);
                                   for (FormHead* f : Blobs()) {
                                       if (f->collider) f->collider->SetEnabled(true);
                                       // CheckFinish depends on this hook to be called, so a blob
                                       // without it could be rinsed without the stage noticing.
                                       f->act = engine::Guard(me, [this] { CheckFinish(); });
                                   }
                                   TidlowCommon::InitInput(input.get(), true, true, true);
                                   input->onPress.AddListener(engine::Guard(me, [this](UserInput*) {
                                       Gargle::Play("wash_3_showerhead_select");
                                       Gargle::Play("wash_3_showerhead");
                                       TidlowCommon::ObjectTouch(input->transform(), 0.2f);
                                       if (effect) effect->SetActive(true);
                                   }));
                                   input->onDrag.AddListener(engine::Guard(me, [this](UserInput*) { OnDrag(); }));
                                   input->onRelease.AddListener(engine::Guard(me, [this](UserInput*) { OnRelease(); }));
                               }));
        }));
}

void Game02Stage02_5::OnDrag() {
    FaceNarration(charManager.get());
    for (FormHead* f : Blobs()) {
        // The blob's own collider serves as an on/off switch here: a disabled one takes the blob
        // out of the test.
        if (!f->collider || !f->collider->isActiveAndEnabled()) continue;
        // The test asks whether the blob's centre lies in the spray's bounds, so an overlap at the
        // blob's edge does not count.
        if (Gargle::BoundsContain(collider2D.get(), f->transform()->position())) f->CollisionCheck();
    }
}

void Game02Stage02_5::OnRelease() {
    // Going back to wash/idle also lets FaceNarration speak again on the next drag.
    if (charManager) Gargle::Animate(charManager->Sk(), "wash/idle", true);
    Gargle::Stop("wash_3_showerhead");
    if (effect) effect->SetActive(false);
    input->SetEnabled(false);
    Gargle::Play("wash_3_showerhead_put");
    engine::Ref<Game02Stage02_5> self(this);
    Gargle::MoveXOutYIn(input->transform(), startPos->position(), 0.3f, engine::Guard(self, [this] {
                            // The flight home takes 0.3 s, and the last blob may have ended the
                            // stage by then; input must stay off in that case.
                            if (!ended_) input->SetEnabled(true);
                        }));
}

// One live blob is enough to return, so the ending starts with the report that finds the whole set
// rinsed.
void Game02Stage02_5::CheckFinish() {
    for (FormHead* f : Blobs())
        if (f->isLive) return;
    if (ended_) return;
    ended_ = true;
    // The running water is stopped here as well as in OnRelease, because the stage can end while
    // the shower head is still held.
    Gargle::Stop("wash_3_showerhead");
    if (effect) effect->SetActive(false);
    if (charManager) Gargle::Animate(charManager->Sk(), "wash/idle", true);
    Gargle::Play("wash_3_showerhead_particle");
    Gargle::Effect(0, input->transform()->position());
    input->SetEnabled(false);
    engine::Ref<Game02Stage02_5> self(this);
    TidlowCommon::DelayCallback(
        1, engine::Guard(self, [this] {
            Gargle::ToolExit(input->transform(), -10, "wash_3_showerhead_disappear",
                             engine::Guard(engine::Ref<Game02Stage02_5>(this), [this] { Finish(input.get()); }));
        }));
}

}  // namespace Zaridar
