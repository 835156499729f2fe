/*
 * Runs a looping timer that pulses the listed objects in turn. count is the index of the object
 * due next: Beat uses it and then advances it, and both Beat and Remove set it back to 0 once it
 * lies past the end.
 */
#include "activities/tidying/hint_rotation.h"

#include <algorithm>
#include <memory>

#include "game/common/tidlow_common.h"

namespace Zaridar {

using Top::Common::TidlowCommon;

void HintRotation::Start(const std::string& soundKey, Factor factor) {
    Kill();
    // The loop captures only a weak flag of this rotation, so a beat after the owner is gone
    // does nothing.
    auto alive = alive_;
    tween_ = TidlowCommon::DelayCallback(4, [this, alive, soundKey, factor] {
                 if (*alive) Beat(soundKey, factor);
             }).SetLoops(-1);
}

void HintRotation::Kill() {
    if (tween_.IsActive()) tween_.Kill();
    tween_ = {};
}

void HintRotation::Remove(engine::Transform* t) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [t](const engine::Ref<engine::Transform>& r) { return r.get() == t; }),
        list.end());
    // With three entries and count 2, taking one out leaves size 2, so count becomes 0; an emptied
    // list gives 0 as well.
    if (count >= static_cast<int>(list.size())) count = 0;
}

engine::Transform* HintRotation::Next() const {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(count % static_cast<int>(list.size()))].get();
}

void HintRotation::Beat(const std::string& soundKey, const Factor& factor) {
    if (list.empty()) return;
    if (count >= static_cast<int>(list.size())) count = 0;
    TidlowCommon::PlaySound(soundKey);
    // A null entry still uses up its beat: the sound plays and count moves on, but nothing pulses.
    if (engine::Transform* t = list[static_cast<size_t>(count)].get())
        TidlowCommon::ObjectNoneTouch(t, factor ? factor(t) : 1.2f, 0.2f);
    count = (count + 1) % static_cast<int>(list.size());
}

}  // namespace Zaridar
