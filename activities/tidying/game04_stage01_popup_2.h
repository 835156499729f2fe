#pragma once
// The closet popup: five tops and three bottoms on a masked strip of eight slots; each is hung
// on a free hanger of its kind, and the strip closes up after each.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "activities/tidying/hint_rotation.h"
#include "engine/core/behaviour.h"

namespace engine {
class Sprite;
}

namespace Zaridar {

class Game04Stage01_Popup_2 : public engine::Behaviour {
public:
    static constexpr float kPitch = 1.578f;
    static constexpr float kDragWindow = 6.313f;  // just above four pitches
    static constexpr int kTops = 5;
    static constexpr int kBottoms = 3;

    engine::Ref<engine::Transform> background;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;
    std::array<engine::Ref<engine::Transform>, 2> objects;
    std::vector<engine::Ref<engine::Transform>> moveObject;
    engine::Ref<engine::Transform> objectsPos;
    std::function<void(const std::array<std::shared_ptr<engine::Sprite>, 3>&)> act;
    float aniTime = 0.3f;

    void init();
    void SetTween();

    // Read by tests.
    const std::array<int, 2>& counts() const { return finishCount; }
    std::vector<engine::Transform*> strip() const;
    const std::array<std::shared_ptr<engine::Sprite>, 3>& viewed() const { return viewCloth; }
    const HintRotation& hint() const { return _hint; }

private:
    void SortObject(engine::Transform* item, float duration);
    void GetSprite(engine::Transform* hanger, const std::shared_ptr<engine::Sprite>& sprite);
    void CheckClear();
    void AniCount() {}
    void KillTween() { _hint.Kill(); }
    void RemoveNonTouchList(engine::Transform* t) { _hint.Remove(t); }
    void OnPress(engine::Transform* item, int kind);
    void OnRelease(engine::Transform* item, int kind);

    std::vector<int> randTop;
    std::vector<int> randBottom;
    std::array<int, 2> finishCount{0, 0};
    std::vector<engine::Ref<engine::Transform>> objectList;
    std::array<std::shared_ptr<engine::Sprite>, 3> viewCloth{};
    HintRotation _hint;
    bool _done = false;
};

}  // namespace Zaridar
