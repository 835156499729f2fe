/*
 * Declares one component that serves two gestures on the same strip, scrolling it and carrying a
 * sticker, with private flags and handles as the state they share. The strip handlers take no
 * argument and work from that state, while the slot and sticker handlers are told which object
 * they act on. Time-based work is split between Update, the two private step methods and one
 * coroutine for the hold check. The accessors at the end of the public part expose the private
 * state for reading without letting callers change it.
 */
#pragma once
// The touch controller of a sticker-book map: scrolls and glides the strip, turns a still press
// on a free slot into lifting its sticker, drags the lifted sticker, and decides where a
// dropped sticker goes (back into the strip, hopping off a button, or stuck on the map).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "rewards/sticker_book/sticker_resource_data.h"

namespace engine {
class BoxCollider2D;
class Prefab;
}  // namespace engine
namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar {

class Sticker;
class StickerBoard;
class StickerContents;
class StickerSlot;

class StickerPanel : public engine::Behaviour {
public:
    float TWEEN_STICKER_ATTACH_SCALE_VALUE = 1.2f;
    float TWEEN_STICKER_ATTACH_DURATION = 0.1f;
    float TWEEN_STICKER_REWIND_SCALE_VALUE = 1.1f;
    float TWEEN_STICKER_REWIND_DURATION = 0.1f;
    float STICKER_SLOT_TOUCH_DURATION = 0.1f;
    float DRAG_DISTANCE_LIMIT = 0.1f;
    float STICKER_DISTANCE_LIMIT = 0.05f;
    engine::Ref<StickerBoard> board;
    engine::Ref<StickerContents> contents;
    // Held by shared_ptr, so the panel keeps the prefab alive for as long as it holds it. The
    // scene objects around it are held as Refs, which can be empty and need testing before use.
    std::shared_ptr<engine::Prefab> stickerPrf;
    engine::Ref<engine::BoxCollider2D> stickerMovableArea;
    engine::Ref<engine::BoxCollider2D> stickerRewindCheckCollider;
    engine::Ref<engine::BoxCollider2D> scrollRectCollider;
    std::vector<engine::Ref<engine::BoxCollider2D>> blockAreas;
    int mapId = 0;
    float dragScale = 100;
    float slideVelScale = 100;
    bool interactable = true;
    std::string sceneType;

    // Strip (scrolling and the hold check).
    void OnPress();
    void OnDrag();
    void OnRelease();
    void OnScrollRelease();
    StickerSlot* GetCurPointSitckerSlot();
    void AutoSliding();

    // Stickers.
    void OnPressSlot(StickerSlot* slot);
    void OnReleaseSlot(StickerSlot* slot);
    Sticker* GenerateSticker(const StickerResourceData::Info& info, const std::string& scene);
    void InitTempStickerInput(Sticker* sticker);
    // Const, so working out a position for a target changes none of the panel's own fields; the
    // caller has to apply the result.
    engine::Vector3 GetTempStickerPos(engine::Vector3 target) const;
    // Returns nothing and reports its end through endCallback, as MoveToSatetyArea does through
    // its callback. Work that depends on the sticker having arrived belongs in that callback.
    void RewindSticker(Sticker* sticker, std::function<void()> endCallback);
    bool IsExistUI(Sticker* sticker) const;
    void MoveToSatetyArea(Sticker* sticker, std::function<void()> callback);
    void AttachSticker(Sticker* sticker);
    void OnPressSticker(Sticker* sticker);
    void OnReleaseSticker(Sticker* sticker);

    // Read by tests and the scene root.
    Sticker* liftedSticker() const { return _sticker.get(); }
    bool isRewind() const { return _isRewind; }
    bool canScroll() const { return _canScroll; }
    bool canSlide() const { return _canSlide; }
    float scrollLastVel() const { return _scrollLastVel; }
    // Asks the coroutine handle itself, so there is no separate flag to keep in step with it.
    bool holdCheckRunning() const { return _cCheckTouchDuration.running(); }
    bool playedSlideTween() const { return _playedSlideTween; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine CCheckTouchDuration();
    void StopHoldCheck();
    void ScrollStep();
    void StickerStep();
    void DropDecision(Sticker* sticker);

    engine::Ref<Morvo::Module::Input::UserInput> _userInput;
    // The sticker that liftedSticker() hands out as a raw pointer. Callers should test the result
    // for null, as no sticker is set at the start.
    engine::Ref<Sticker> _sticker;
    engine::Ref<StickerSlot> _selectedStickerSlot;
    engine::Coroutine _cCheckTouchDuration;
    engine::Vector3 _offset;
    float _scrollPrevPosX = 0;
    float _scrollNowPosX = 0;
    float _scrollLastVel = 0;
    bool _playedSlideTween = false;
    bool _stickerCanFollowCursor = false;
    bool _canScroll = false;
    bool _canSlide = false;
    bool _sliderDirRight = false;
    engine::Vector3 _stickerOffset;
    float _paddingLeft = 0, _paddingRight = 0, _paddingTop = 0, _paddingBottom = 0;
    engine::Vector3 _prvStickerPos;
    engine::Vector3 _scrollPosOnPress;
    bool _isRewind = false;
    bool _isPressScroll = false;
};

}  // namespace Zaridar
