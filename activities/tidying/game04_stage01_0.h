/*
 * Declares the room's component, whose progress is five flags: indices 0 to 2 belong to the
 * popups, and two counters lead to 3 and 4. Press and release handlers work in pairs and pass the
 * old angle between them in tempZ, while _isOpenPopup and _ending decide whether hints and popups
 * may start. GameStart must run before cleanHome is read, since it fills the positions.
 */
#pragma once
// The tidying room: five jobs in any order (the desk, bookcase and closet popups, putting the
// seven things back, throwing five pieces of trash away), then the celebration, the pause and
// the mini-game's scenery.
#include <array>
#include <memory>
#include <vector>

#include "activities/tidying/hint_rotation.h"
#include "engine/core/math.h"
#include "game/stage/game_common.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
namespace skeleton {
class SkeletonAnimation;
}
}  // namespace engine

namespace Zaridar {

class CharacterManager;
class GamePopupManager;
class Game04Stage01_Popup_0;
class Game04Stage01_Popup_1;
class Game04Stage01_Popup_2;

class Game04Stage01_0 : public GameCommon {
public:
    // These continue the numbering of ckechFinish after the three popups, so a fourth popup would
    // need both moved and the array enlarged.
    static constexpr int kCleanJob = 3;
    static constexpr int kTrashJob = 4;
    static constexpr int kCleanNeeded = 7;
    // Also the number of trash pieces put in play, so changing it changes both the setup and the
    // goal.
    static constexpr int kTrashNeeded = 5;

    // Entry 0 is switched off and entry 1 on at the end of the interaction.
    std::vector<engine::Ref<engine::GameObject>> changeBackground;
    engine::Ref<GamePopupManager> popupManager;
    engine::Ref<engine::Transform> background;
    engine::Ref<CharacterManager> charManager;
    engine::Ref<engine::Transform> cleanObject;
    engine::Ref<engine::Transform> cleanStartPosParent;
    engine::Ref<engine::Transform> cleanEndPos;
    engine::Ref<engine::Transform> trashObject;
    engine::Ref<engine::Transform> trashStartPos;
    engine::Ref<engine::Transform> bookCase;
    // Start, control and end point of the throw; the first is moved to the release point on each
    // hit.
    std::array<engine::Ref<engine::Transform>, 3> bezier;
    std::vector<engine::Ref<engine::Transform>> nonTouchTransforms;
    engine::Ref<engine::skeleton::SkeletonAnimation> wasteBasket;
    // Entry 0 is hidden when the desk is finished, entry 1 when the closet is.
    std::vector<engine::Ref<engine::SpriteRenderer>> dirtys;
    std::array<engine::Ref<engine::SpriteRenderer>, 3> closetCloth;
    std::vector<engine::Ref<engine::SpriteRenderer>> hangers;
    // Used for the flights of both hits and misses, in seconds.
    float aniTime = 0.3f;

    void GameStart() override;
    void OpenPopup(int index);
    void DeskFinish();
    void BookCaseFinish();
    void ClosetFinish(const std::array<std::shared_ptr<engine::Sprite>, 3>& sprites);

    // Read by tests.
    const std::array<bool, 5>& jobs() const { return ckechFinish; }
    bool isOpenPopup() const { return _isOpenPopup; }
    bool ending() const { return _ending; }
    const HintRotation& hint() const { return _hint; }
    // The index is not checked; it must be a child index of cleanObject.
    engine::Vector3 cleanHome(int i) const { return cleanStartPos[static_cast<size_t>(i)]; }
    int trashSlotOf(engine::Transform* piece) const;

private:
    void CheckFinish();
    void CheckClean();
    void CheckTrach();
    void SetTween();
    void KillTween();
    void RemoveNonTouchList(engine::Transform* t);
    void EndInteraction();
    void ClosePopupThen(int job, bool removeFirst, engine::Transform* removed, bool effectInClose,
                        engine::Transform* effectAt);

    void OnCleanPress(int i);
    void OnCleanRelease(int i);
    void OnTrashPress(int k);
    void OnTrashRelease(int k);
    void AfterHappy();

    engine::Transform* CleanLook(int i) const;
    engine::SpriteRenderer* CleanSprite(int i) const;
    engine::Transform* Piece(int k) const;
    engine::skeleton::SkeletonAnimation* Character() const;
    void CharacterOnce(const std::string& name);
    Game04Stage01_Popup_0* Desk() const;
    Game04Stage01_Popup_1* Shelf() const;
    Game04Stage01_Popup_2* Closet() const;

    std::array<bool, 5> ckechFinish{};
    std::vector<engine::Vector3> cleanStartPos;
    std::vector<int> randCleanStartPos;
    // Entry k is the child index of the piece in slot k; only the first kTrashNeeded entries are
    // in play.
    std::vector<int> randTrashStartPos;
    int cleanFinishCount = 0;
    int trashFinishCount = 0;
    // True while a trash piece is held.
    bool isTrash = false;
    float tempZ = 0;
    bool _isOpenPopup = false;
    bool _ending = false;
    HintRotation _hint;
};

}  // namespace Zaridar
