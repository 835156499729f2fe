#pragma once
// Feeding: the four foods and the drink on the table go to the character's mouth. A food takes
// two bites (bitten look after the first, gone after the second), the drink one sip (its empty
// cup comes back to the table). The mouth opens while something is held and chews or drinks at
// each bite; after the last one the character cheers and the white fade ends the stage.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace Zaridar {

class CharacterManager;

class Game05_501 : public GameCommon {
public:
    static constexpr int kItems = 5;
    static constexpr int kDrink = 4;
    static constexpr std::array<int, kItems> kBites{2, 2, 2, 2, 1};
    static constexpr float kHintDelay = 4;
    static constexpr float kHomeTime = 0.5f;

    std::array<engine::Ref<engine::GameObject>, 2> changeBackground;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> tray;
    std::array<engine::Ref<engine::BoxCollider2D>, 5> coll;
    engine::Ref<engine::Transform> dirtyParent;
    engine::Ref<engine::GameObject> hand;
    std::array<engine::Ref<engine::Transform>, 2> handPos;
    std::vector<engine::Ref<Morvo::Module::Input::UserInput>> itemsInputs;
    std::array<engine::Vector3, kItems> startPos{};
    std::array<int, kItems> eatCount{};
    bool isTouch = false;
    bool finish = false;
    std::vector<engine::Ref<engine::Transform>> aniList;
    int aniCount = 0;
    engine::tween::Tween tween;

    void GameStart() override;
    void SetTween();
    void ShowHandGuide();
    void HideHandGuide();
    bool HandShown() const;
    // Bites that ended (their animation completed); an interrupted bite never counts here.
    int bitesEnded() const { return _bitesEnded; }

private:
    void Press(int i);
    void Release(int i);
    void Bite(int i);
    void BiteEnd(bool sip);
    void GoHome(int i);
    void CupReturn();
    void CheckFinish();
    void SetOrder(int i, int order);
    void RemoveNonTouchList(engine::Transform* item);
    void AniCount();
    void PlayCharacter(const std::string& name, bool loop);
    std::string CurrentAnimation() const;
    engine::Transform* Item(int i) const;
    engine::BoxCollider2D* Mouth() const;

    engine::tween::Tween _handMove;
    int _bitesEnded = 0;
};

}  // namespace Zaridar
