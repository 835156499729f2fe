#pragma once
// The bookcase popup: four shelves of five books of one colour, five books loose; each goes
// to the shelf of its colour. The room's bookcase mirrors the popup's shelves and gaps.
#include <array>
#include <functional>
#include <vector>

#include "activities/tidying/hint_rotation.h"
#include "engine/core/behaviour.h"

namespace engine {
class Collider2D;
}

namespace Zaridar {

class Game04Stage01_Popup_1 : public engine::Behaviour {
public:
    static constexpr float kFinalY = -0.471f;

    engine::Ref<engine::Transform> background;
    std::array<engine::Ref<engine::Transform>, 4> popoupColorSet;
    std::array<engine::Ref<engine::Transform>, 4> popoupCasePos;
    std::array<engine::Ref<engine::Transform>, 4> stageColorSet;
    std::array<engine::Ref<engine::Transform>, 4> stageCasePos;
    std::array<engine::Ref<engine::Collider2D>, 4> goalColl;
    engine::Ref<engine::Transform> objectParent;
    engine::Ref<engine::Transform> bookCaseParent;
    engine::Ref<engine::Transform> startPos;
    std::function<void()> act;
    float aniTime = 0.3f;

    void init();
    void SetTween();

    int finished() const { return finishCount; }
    const std::array<int, 4>& shelfOfColour() const { return randPos; }
    const std::array<int, 4>& colourOrder() const { return randBook; }
    const HintRotation& hint() const { return _hint; }

private:
    void CheckClear();
    void KillTween();
    void RemoveNonTouchList(engine::Transform* t) { _hint.Remove(t); }
    void OnPress(engine::Transform* book);
    void OnRelease(engine::Transform* book, int colour, int home);

    HintRotation _hint;
    std::array<int, 4> randPos{0, 1, 2, 3};
    std::array<int, 4> randBook{0, 1, 2, 3};
    std::array<int, 5> randStartPos{0, 1, 2, 3, 4};
    int finishCount = 0;
};

}  // namespace Zaridar
