/*
 * Declares the desk popup's scene references, its per-place progress counts and the record of
 * which start slot each item was dealt.
 */
#pragma once
// The desk popup: ten loose things sorted into four places (2, 2, 4 and 2) by dragging.
#include <array>
#include <functional>
#include <vector>

#include "activities/tidying/hint_rotation.h"
#include "engine/core/behaviour.h"

namespace Zaridar {

class Game04Stage01_Popup_0 : public engine::Behaviour {
public:
    // Indexed by category, in the same order as the children of objects and endPos, so reordering
    // one means reordering all three.
    static constexpr std::array<int, 4> kItems{2, 2, 4, 2};

    engine::Ref<engine::Transform> background;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;
    engine::Ref<engine::Transform> objects;
    // Called half a second after the last piece is placed; may be left empty.
    std::function<void()> act;
    float aniTime = 0.3f;

    void init();
    void SetTween();

    const std::array<int, 4>& counts() const { return finishCount; }
    const HintRotation& hint() const { return _hint; }
    engine::Vector3 home(engine::Transform* item) const;

private:
    void CheckClear();
    void KillTween() { _hint.Kill(); }
    void RemoveNonTouchList(engine::Transform* t) { _hint.Remove(t); }
    void OnPress(engine::Transform* item);
    void OnRelease(engine::Transform* item, int category, int slot);

    HintRotation _hint;
    // Holds one more than the number of pieces placed, as it is also the next target's child
    // index.
    std::array<int, 4> finishCount{1, 1, 1, 1};
    std::vector<int> randPos;
    std::vector<std::pair<engine::Ref<engine::Transform>, int>> _homes;
    bool _done = false;
};

}  // namespace Zaridar
