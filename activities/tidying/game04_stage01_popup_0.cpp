/*
 * Deals loose items out to random start slots, then lets the player drag each one into the place
 * of its category. init pairs items with slots and arms the drag handlers. A press stops the hint,
 * and a release either glides the item to the next target in its place or sends it home.
 * finishCount is shared by the release and the finish test, and act runs once after all four
 * places are full.
 */
#include "activities/tidying/game04_stage01_popup_0.h"

#include <cmath>

#include "activities/tidying/tidying_common.h"
#include "engine/core/debug.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/widgets/effect_manager.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Tidying::InputOf;
using Tidying::SetOrder;
using Top::Common::TidlowCommon;

namespace {
// Euler angles made positive, so a tween takes the short way round from there.
Vector3 PositiveEuler(Vector3 e) {
    // fmod keeps the sign of its input, so a negative remainder needs one more turn added: -370
    // becomes -10 and then 350.
    auto pos = [](float a) {
        a = std::fmod(a, 360.0f);
        return a < 0 ? a + 360.0f : a;
    };
    return {pos(e.x), pos(e.y), pos(e.z)};
}
}  // namespace

// Looks up the slot dealt to the item in init. An item that got no slot has no entry, so its
// present position is returned instead.
Vector3 Game04Stage01_Popup_0::home(Transform* item) const {
    for (auto& [t, slot] : _homes)
        if (t.get() == item) return startPos->GetChild(slot)->position();
    return item->position();
}

void Game04Stage01_Popup_0::init() {
    _hint.list.clear();
    Tidying::ShowSelectedChild(background.get());
    // Counts start at 1 because they double as the child index of the next target, and child 0 of
    // a place is not used as a target.
    finishCount.fill(1);
    const int s = startPos->childCount();
    randPos.resize(static_cast<size_t>(s));
    // Filling with 0 to s-1 before the shuffle makes a permutation, so no two items are dealt the
    // same slot.
    for (int i = 0; i < s; ++i) randPos[static_cast<size_t>(i)] = i;
    TidlowCommon::SuffleIntArr(randPos);
    engine::Ref<Game04Stage01_Popup_0> self(this);
    int r = 0;
    for (int c = 0; c < objects->childCount(); ++c) {
        Transform* category = objects->GetChild(c);
        // r runs on across the categories while j starts again in each, so with 2, 2, 4 and 2
        // items r goes from 0 to 9.
        for (int j = 0; j < category->childCount(); ++j, ++r) {
            Transform* item = category->GetChild(j);
            // Must come before randPos is read, since r would index past its end.
            if (r >= s) {
                engine::Debug::LogError("Desk popup: more items than home slots; the rest stay where they are");
                continue;
            }
            const int slot = randPos[static_cast<size_t>(r)];
            item->SetPosition(startPos->GetChild(slot)->position());
            item->SetRotation(startPos->GetChild(slot)->rotation());
            _homes.emplace_back(engine::Ref<Transform>(item), slot);
            _hint.Add(item);
            TidlowCommon::ShuffleList(_hint.list);
            engine::Ref<Transform> ref(item);
            // c and slot are captured by value, so each release handler knows its own category and
            // home without a search. The Ref is tested at call time in case the item is gone by
            // then.
            Tidying::ArmDraggable(InputOf(item),
                                  engine::Guard(self,
                                                [this, ref] {
                                                    if (ref) OnPress(ref.get());
                                                }),
                                  engine::Guard(self, [this, ref, c, slot] {
                                      if (ref) OnRelease(ref.get(), c, slot);
                                  }));
        }
    }
}

void Game04Stage01_Popup_0::SetTween() {
    _hint.Start("tidyig_1_object_guide", [](Transform*) { return 1.2f; });
}

void Game04Stage01_Popup_0::OnPress(Transform* item) {
    KillTween();
    Tidying::PressFeedback(item);
}

void Game04Stage01_Popup_0::OnRelease(Transform* item, int c, int slot) {
    // Input goes off first, so the piece can't be picked up again while it glides.
    if (UserInput* input = InputOf(item)) input->SetEnabled(false);
    Transform* zone = c < endPos->childCount() ? endPos->GetChild(c) : nullptr;
    const auto* coll = zone ? zone->gameObject()->GetComponent<engine::Collider2D>() : nullptr;
    engine::Ref<Game04Stage01_Popup_0> self(this);
    engine::Ref<Transform> ref(item);
    // The second test keeps GetChild below in range: a place with three children takes pieces at
    // indexes 1 and 2 and then refuses more.
    if (Tidying::BoundsHold(coll, item->position()) && finishCount[static_cast<size_t>(c)] < zone->childCount()) {
        RemoveNonTouchList(item);
        Transform* target = zone->GetChild(finishCount[static_cast<size_t>(c)]);
        engine::tween::Rotate(item, PositiveEuler(target->eulerAngles()), aniTime);
        const Vector3 at = target->position();
        // The callback uses only the item and no member, so it tests ref and needs no guard on the
        // popup.
        TidlowCommon::DoMoveHorizontal(item, at.x, at.y, aniTime, [ref] {
            if (!ref) return;
            TidlowCommon::ObjectCommonAnimationWave(ref.get(), 1, 0.15f);
            TidlowCommon::PlaySound("tidyig_1_object_stick");
            if (auto* fx = EffectManager::Instance()) fx->PlayEffect(2, ref->position());
            SetOrder(ref.get(), 29);
        });
        // Raised at once and not when the glide ends, so another piece dropped in the same place
        // meanwhile gets the next target.
        ++finishCount[static_cast<size_t>(c)];
        CheckClear();
        return;
    }
    TidlowCommon::PlaySound("tidyig_1_object_put");
    // Rewind has to come before the kill, because a killed tween can no longer put back the values
    // it changed.
    Tweening::RewindTarget(item);
    Tweening::KillTarget(item);
    const Vector3 h = startPos->GetChild(slot)->position();
    TidlowCommon::DoMoveHorizontal(item, h.x, h.y, aniTime, engine::Guard(self, [this, ref] {
                                       if (!ref) return;
                                       // The hint waits for the piece to be home again. After a
                                       // correct drop CheckClear restarts it at once.
                                       SetTween();
                                       Tidying::Settle(ref.get());
                                   }));
}

void Game04Stage01_Popup_0::CheckClear() {
    for (size_t c = 0; c < kItems.size(); ++c) {
        // The +1 makes up for counts that start at 1: a place for four items is full at 5.
        if (finishCount[c] != kItems[c] + 1) {
            SetTween();
            return;
        }
    }
    // Latches the ending, so the sound, the effect and act are scheduled a single time.
    if (_done) return;
    _done = true;
    KillTween();
    engine::Ref<Game04Stage01_Popup_0> self(this);
    // Half a second is longer than the default glide of 0.3, which lets the last piece land before
    // the effect plays.
    TidlowCommon::DelayCallback(0.5f, engine::Guard(self, [this] {
                                    TidlowCommon::PlaySound("popup_particle");
                                    if (auto* fx = EffectManager::Instance()) fx->PlayEffect(3, {0, 0, 0});
                                    if (act) act();
                                }));
}

}  // namespace Zaridar
