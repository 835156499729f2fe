#pragma once
// The side bar that setting the table and clearing it share: a column of items in a masked bar
// on the right, scrolled by a finger with a fling and springs at both ends. A drag that travels
// half a unit sideways lifts its item out of the bar; dropped on its own goal it stays there,
// anywhere else it goes back to its slot. The stage ends once every placed item is celebrated.
#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/stage/game_common.h"

namespace engine {
class Camera;
class Collider2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zaridar {

class Game05_SideBar : public GameCommon {
public:
    static constexpr float kBarX = 4.972f;
    static constexpr float kBarTime = 0.5f;
    static constexpr float kLiftTravel = 0.5f;
    static constexpr float kDecay = 0.97f;
    static constexpr float kSpringTime = 0.1f;
    static constexpr float kPackTime = 0.3f;
    static constexpr float kHintTop = 2.23f;
    static constexpr float kHintBottom = -2.32f;
    static constexpr float kHintDelay = 4;
    static constexpr float kScreenMargin = 1;
    static constexpr int kSnapBelow = 4;  // with fewer items left the list always springs back

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> stickerBar;
    std::array<engine::Ref<engine::Transform>, 2> startEndPos;
    engine::Ref<engine::Transform> itemParent;
    engine::Ref<Morvo::Module::Input::UserInput> scrollTouch;
    std::vector<engine::Ref<Morvo::Module::Input::UserInput>> itemsInputs;
    std::vector<engine::Ref<engine::Collider2D>> goalPos;
    engine::Ref<engine::Collider2D> stickerBarColl;
    float itemHeight = 1.36f;
    float speed = 0;
    int itemCount = 0;
    int finishCount = 0;
    int state = 0;
    engine::Vector3 pressPos{}, dragPos{}, releasePos{};
    float itemsY = 0;
    std::vector<engine::Ref<engine::Transform>> aniList;
    int aniCount = 0;
    engine::tween::Tween tween;
    engine::Vector3 itemPos{};
    engine::Vector3 screenSize{};

    void GameStart() override;
    // (Re)starts the hint loop; at most one runs, and none once the bar has begun to leave.
    void SetTween();
    // One beat of the hint: the sound, then a pulse on the next remaining item inside the band;
    // the item pulsed, or null when none lies in the band.
    engine::Transform* HintBeat();
    // Keeps the list inside its range (or springs it home with few items left).
    void InitPos();
    // Packs the items still in the bar after item i has left it.
    void RemoveItem(int i);
    void RemoveNonTouchList(engine::Transform* item);
    void AniCount();
    void CheckFinish();

    int Total() const { return static_cast<int>(itemsInputs.size()); }
    bool Placed(int i) const {
        return i >= 0 && i < static_cast<int>(_placed.size()) && _placed[static_cast<size_t>(i)];
    }
    bool Ending() const { return _ending; }
    // Local y of the slot that the k-th item still in the bar rests in.
    float PackedY(int k) const { return -(0.5f + static_cast<float>(k)) * itemHeight; }
    engine::Transform* Slot(int i) const;
    engine::Transform* Item(int i) const;

protected:
    void Update() override;

    // What each stage gives.
    virtual void BeforeLayout() {}
    virtual void AfterLayout() {}
    virtual void AfterBind() {}
    virtual int NarrationBase() const = 0;
    virtual const char* BarInKey() const = 0;
    virtual const char* BarOutKey() const = 0;
    virtual const char* PressKey() const = 0;
    virtual engine::SpriteRenderer* Guide(int i) const = 0;
    virtual void SetMask(int i, bool on) = 0;
    virtual void OnLift(int) {}
    // A hit, after the bar was packed and the hint restarted: moves the item onto its goal
    // and celebrates it, ending with CheckFinish.
    virtual void OnHit(int i) = 0;
    // A miss: sends the item home and ends with BackInBar.
    virtual void OnMiss(int i) = 0;
    void BackInBar(int i);

private:
    void StartTouch();
    void SetItemTouch(int i);
    void ItemPress(int i);
    void ItemDrag(int i);
    void ItemRelease(int i);
    void Scroll();
    void Lift(int i);
    void Fling();
    void Spring(bool toRest);
    void SetScrollTouch(bool on);
    engine::Vector3 Pointer() const;

    std::vector<bool> _placed;
    std::vector<engine::tween::Tween> _pack;
    engine::tween::Tween _spring;
    engine::tween::Tween _blink;
    bool _ending = false;
    bool _touchArmed = false;
};

}  // namespace Zaridar
