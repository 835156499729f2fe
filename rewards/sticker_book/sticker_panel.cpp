/*
 * Turns touches into strip scrolling and sticker placing. A press on the strip area starts a
 * scroll and a hold timer; if the strip has hardly moved when the timer ends, the slot under the
 * pointer gives a new sticker that follows the pointer. Update moves the strip first and then that
 * sticker. On release, DropDecision sends a sticker back to the strip, moves it off a button or
 * attaches it to the board, and stickers from the board come through the same decision. The
 * interactable and _playedSlideTween flags hold off new presses while a rewind or the strip's own
 * tween runs.
 */
#include "rewards/sticker_book/sticker_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/assets/prefab.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/platform/analytics.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"
#include "rewards/sticker_book/sticker.h"
#include "rewards/sticker_book/sticker_board.h"
#include "rewards/sticker_book/sticker_contents.h"
#include "rewards/sticker_book/sticker_slot.h"

namespace Zaridar {

using engine::Vector3;
using Morvo::Module::Input::InputManager;
using Morvo::Module::Input::UserInput;
using State = StickerBookEnum::StickerState;

namespace {
constexpr const char* kLastMapKey = "Zaridar_Last_StickerMap_index";

// Stays silent when the sound manager has no extension.
void PlayByExtension(const std::string& key) {
    if (auto* x = Morvo::Module::Sound::SoundManager::Instance()->Extension()) x->Play(key);
}

// The input manager reports the zero point when no pointer is down.
bool NoPointer(Vector3 p) { return p.x == 0 && p.y == 0 && p.z == 0; }

// The transform that scrolls, or null without contents; callers test for null.
engine::Transform* Strip(const engine::Ref<StickerContents>& c) { return c ? c->transform() : nullptr; }
}  // namespace

// Needs the UserInput on the same object before this runs; Start skips the listeners if there is
// none.
void StickerPanel::Awake() { _userInput = engine::Ref<UserInput>(gameObject()->GetComponent<UserInput>()); }

void StickerPanel::Start() {
    if (_userInput) {
        // The strip area raises press, drag and release; the panel moves the strip itself.
        Top::Common::TidlowCommon::InitInput(_userInput.get(), true, true, false);
        engine::Ref<StickerPanel> self(this);
        _userInput->onPress.AddListener(engine::Guard(self, [this](UserInput*) { OnPress(); }));
        _userInput->onRelease.AddListener(engine::Guard(self, [this](UserInput*) { OnRelease(); }));
        _userInput->onDrag.AddListener(engine::Guard(self, [this](UserInput*) { OnDrag(); }));
    }
    engine::Ref<StickerPanel> self(this);
    // The board gets its map before the strip is built, because the slots ask the board's current
    // map whether their sticker is already used.
    if (board)
        board->UpdateMapDataBy(mapId, engine::Guard(self, [this](Sticker* s) { OnPressSticker(s); }),
                               engine::Guard(self, [this](Sticker* s) { OnReleaseSticker(s); }));
    if (contents)
        contents->Init(engine::Guard(self, [this](StickerSlot* s) { OnPressSlot(s); }),
                       engine::Guard(self, [this](StickerSlot* s) { OnReleaseSlot(s); }));
    // The stored index counts from 0, while the event name counts from 1: map 0 logs
    // session_start_Sticker_1.
    Top::Common::TidlowCommon::SetPrefsInt(kLastMapKey, mapId);
    engine::analytics::LogEvent(fmt::format("session_start_Sticker_{0}", mapId + 1));
}

void StickerPanel::Update() {
    ScrollStep();
    StickerStep();
}

// ---- The strip ------------------------------------------------------------------------------

void StickerPanel::StopHoldCheck() {
    // Clearing the handle matters as much as stopping the routine: OnDrag tests running() to tell
    // whether a hold is still being timed.
    if (_cCheckTouchDuration.running()) StopCoroutine(_cCheckTouchDuration);
    _cCheckTouchDuration = {};
}

void StickerPanel::OnPress() {
    StopHoldCheck();
    if (!interactable || _playedSlideTween) return;
    engine::Transform* strip = Strip(contents);
    if (!strip) return;
    _isPressScroll = true;
    // The gap between strip and pointer is kept for the whole drag, so the strip does not jump
    // under the finger: strip at 2 and pointer at 5 give -3, and moving the pointer to 6 puts the
    // strip at 3.
    _offset = strip->position() - InputManager::Instance()->GetInputWorldPosition();
    _canScroll = true;
    _canSlide = false;
    _scrollPosOnPress = strip->position();
    // Measured from here: a press during a glide must not read the glide's last frame as movement.
    _scrollPrevPosX = strip->position().x;
    _cCheckTouchDuration = StartCoroutine(CCheckTouchDuration());
}

// Decides that a press is a pick and not a scroll. It gets this far only if neither OnDrag nor
// OnRelease stopped it during the wait.
engine::Routine StickerPanel::CCheckTouchDuration() {
    co_await engine::WaitForSeconds{STICKER_SLOT_TOUCH_DURATION};
    _cCheckTouchDuration = {};
    StickerSlot* slot = GetCurPointSitckerSlot();
    // Set even when null, so that OnRelease knows whether there is a sticker to drop.
    _selectedStickerSlot = engine::Ref<StickerSlot>(slot);
    if (slot && !_isRewind) {
        OnPressSlot(slot);
        // Ends the drag so that the pointer moves the new sticker and no longer the strip.
        // _isPressScroll stays true, which lets the coming OnRelease reach OnReleaseSlot.
        OnScrollRelease();
    }
}

StickerSlot* StickerPanel::GetCurPointSitckerSlot() {
    if (!contents) return nullptr;
    const Vector3 p = InputManager::Instance()->GetInputWorldPosition();
    for (StickerSlot* slot : contents->GetSlotList()) {
        engine::Collider2D* c = slot->Collider();
        if (!c) continue;
        engine::Bounds b = c->bounds();
        // The pointer takes the z of the slot's centre, so only x and y decide. The first slot hit
        // settles the search: an Empty or Used one gives null, as neither can be picked.
        if (b.Contains({p.x, p.y, b.center.z})) return slot->state == State::Basic ? slot : nullptr;
    }
    return nullptr;
}

void StickerPanel::OnDrag() {
    engine::Transform* strip = Strip(contents);
    if (!_cCheckTouchDuration.running() || !strip) return;
    // Measures how far the strip has come since the press; past the limit the touch is a scroll,
    // and no sticker is picked.
    if ((strip->position() - _scrollPosOnPress).magnitude() > DRAG_DISTANCE_LIMIT) StopHoldCheck();
}

void StickerPanel::OnRelease() {
    _offset = {0, 0, 0};
    if (!interactable) return;
    StopHoldCheck();
    // Ignores a release whose press was turned away in OnPress.
    if (!_isPressScroll) return;
    _isPressScroll = false;
    OnScrollRelease();
    if (_selectedStickerSlot) OnReleaseSlot(_selectedStickerSlot.get());
}

// Hands the strip from drag to glide with the last drag speed. The direction is fixed here,
// because both the braking sign and the stop test in ScrollStep depend on it.
void StickerPanel::OnScrollRelease() {
    _canScroll = false;
    _canSlide = true;
    _sliderDirRight = _scrollLastVel > 0;
}

void StickerPanel::ScrollStep() {
    if (_playedSlideTween) return;
    engine::Transform* strip = Strip(contents);
    if (!strip) return;
    if (_canScroll) {
        const Vector3 p = InputManager::Instance()->GetInputWorldPosition();
        // Without a pointer the strip stays put; using the zero point would throw it to _offset.x.
        if (NoPointer(p)) return;
        const float x = p.x + _offset.x;
        Vector3 s = strip->position();
        strip->SetPosition({x, s.y, s.z});
        _scrollNowPosX = strip->position().x;
        // Per-frame movement times the factor, not divided by the frame time.
        _scrollLastVel = (_scrollNowPosX - _scrollPrevPosX) * slideVelScale;
        _scrollPrevPosX = _scrollNowPosX;
        contents->UpdateByPos(x);
    } else if (_canSlide) {
        const float dt = engine::Time::deltaTime;
        // Braking works against the direction of travel: at speed 3 to the right, with a dragScale
        // of 10 and a frame of 0.02 s, v becomes 2.8 and the strip moves 0.056.
        const float v = _scrollLastVel + (_sliderDirRight ? -dragScale : dragScale) * dt;
        _scrollLastVel = v;
        Vector3 s = strip->position();
        strip->SetPosition({s.x + v * dt, s.y, s.z});
        contents->UpdateByPos(strip->position().x);
        // The test is one-sided, so it also catches a speed that has passed zero in one frame;
        // otherwise the braking would drive the strip back the other way. A release at speed 0
        // counts as leftward and stops at once.
        if ((_sliderDirRight && v < 0.1f) || (!_sliderDirRight && v > -0.1f)) {
            _canSlide = false;
            _scrollLastVel = 0;
            _scrollPrevPosX = strip->position().x;
        }
    }
}

void StickerPanel::AutoSliding() {
    engine::Transform* strip = Strip(contents);
    if (!strip || !contents->startPos) return;
    const float x = contents->startPos->position().x;
    Vector3 s = strip->position();
    strip->SetPosition({x, s.y, s.z});
    _playedSlideTween = true;
    engine::Ref<StickerPanel> self(this);
    auto seq = engine::tween::Tweening::NewSequence();
    seq.Append(engine::tween::MoveX(strip, x - 2, 1.2f).SetEase(engine::tween::Ease::Linear));
    seq.Append(engine::tween::MoveX(strip, x + 2, 1.6f).SetEase(engine::tween::Ease::Linear));
    seq.Append(engine::tween::MoveX(strip, x, 1.0f).SetEase(engine::tween::Ease::Linear));
    seq.OnComplete(engine::Guard(self, [this] { _playedSlideTween = false; }));
    // Also cleared on a kill, or a sequence cut short would leave the strip deaf to presses.
    seq.OnKill(engine::Guard(self, [this] { _playedSlideTween = false; }));
}

// ---- Stickers -------------------------------------------------------------------------------

void StickerPanel::OnPressSlot(StickerSlot* slot) {
    if (!slot) return;
    PlayByExtension("eff_sticker_object_sellect_01");
    slot->SetState(State::Used);
    // Keeps the sticker at the same place under the finger as the slot it came from.
    _stickerOffset = slot->transform()->position() - InputManager::Instance()->GetInputWorldPosition();
    Sticker* s = GenerateSticker(slot->ResourceInfo(), sceneType);
    _sticker = engine::Ref<Sticker>(s);
    if (!s) return;
    // The starting point for StickerStep's first turn test, so the sticker does not turn because
    // of where an earlier one was.
    _prvStickerPos = s->transform()->position();
    // The paddings must belong to this sticker before it begins to follow the pointer, as
    // GetTempStickerPos clamps with them.
    InitTempStickerInput(s);
    _stickerCanFollowCursor = true;
}

Sticker* StickerPanel::GenerateSticker(const StickerResourceData::Info& info, const std::string& scene) {
    // Pointer plus offset is the slot's own position when called from OnPressSlot, so the sticker
    // appears on top of its slot.
    const Vector3 at = InputManager::Instance()->GetInputWorldPosition() + _stickerOffset;
    engine::GameObject* go = engine::Instantiate(stickerPrf, nullptr, at, engine::Quaternion::identity());
    auto* s = go ? go->GetComponent<Sticker>() : nullptr;
    if (!s) {
        engine::Debug::LogError("StickerPanel: the sticker template has no Sticker");
        return nullptr;
    }
    engine::Ref<StickerPanel> self(this);
    // The sticker reports back to this panel, so a later press and release on it run
    // OnPressSticker and OnReleaseSticker.
    s->Init(info, scene, engine::Guard(self, [this](Sticker* x) { OnPressSticker(x); }),
            engine::Guard(self, [this](Sticker* x) { OnReleaseSticker(x); }), stickerMovableArea.get());
    go->name = std::to_string(info.id);
    return s;
}

void StickerPanel::InitTempStickerInput(Sticker* sticker) {
    engine::PolygonCollider2D* poly = sticker ? sticker->Collider() : nullptr;
    if (!poly || poly->pathCount() == 0 || poly->GetPath(0).empty()) {
        // Without a shape only the sticker's position is kept inside the area; old paddings from
        // another sticker must not linger.
        _paddingLeft = _paddingRight = _paddingTop = _paddingBottom = 0;
        return;
    }
    const auto path = poly->GetPath(0);
    float minX = path[0].x, maxX = path[0].x, minY = path[0].y, maxY = path[0].y;
    for (auto& p : path) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Only the width and height of the path are used, so the paddings are exact for a path centred
    // on its own origin. With x from -0.6 to 0.6, an offset of 0.1 and scale 1, the left padding
    // is 0.5 and the right one 0.7.
    const float hw = (maxX - minX) / 2, hh = (maxY - minY) / 2;
    const engine::Vector2 o = poly->offset();
    const Vector3 s = sticker->transform()->localScale();
    _paddingLeft = (hw - o.x) * s.x;
    _paddingRight = (hw + o.x) * s.x;
    _paddingTop = (hh + o.y) * s.y;
    _paddingBottom = (hh - o.y) * s.y;
}

// Clamps a position so that the padded sticker stays in the movable area. An area 12.8 wide
// centred at 0 has its left edge at -6.4; with a left padding of 0.5, x = -6.2 becomes -5.9. The
// box is read on each call because its size can change, and its transform's scale is not applied.
Vector3 StickerPanel::GetTempStickerPos(Vector3 p) const {
    if (!stickerMovableArea) return p;
    const engine::BoxCollider2D* area = stickerMovableArea.get();
    const Vector3 w = area->transform()->position();
    const engine::Vector2 c{w.x + area->offset().x, w.y + area->offset().y};
    const engine::Vector2 h{area->size().x / 2, area->size().y / 2};
    Vector3 out = p;
    if (p.x < c.x - h.x + _paddingLeft)
        out.x = c.x - h.x + _paddingLeft;
    else if (p.x > c.x + h.x - _paddingRight)
        out.x = c.x + h.x - _paddingRight;
    if (p.y > c.y + h.y - _paddingTop)
        out.y = c.y + h.y - _paddingTop;
    else if (p.y < c.y - h.y + _paddingBottom)
        out.y = c.y - h.y + _paddingBottom;
    return out;
}

void StickerPanel::StickerStep() {
    if (_playedSlideTween || !_stickerCanFollowCursor || !_sticker) return;
    const Vector3 p = InputManager::Instance()->GetInputWorldPosition();
    if (NoPointer(p)) return;
    const Vector3 at = GetTempStickerPos(p + _stickerOffset);
    _sticker->transform()->SetPosition(at);
    // Turns only when this frame's sideways step exceeds the limit, so a trembling finger does not
    // flip the picture back and forth.
    if (std::fabs(_prvStickerPos.x - at.x) > STICKER_DISTANCE_LIMIT) _sticker->SetDir(at.x > _prvStickerPos.x);
    _prvStickerPos = _sticker->transform()->position();
}

void StickerPanel::OnReleaseSlot(StickerSlot*) {
    // Stops the following first, or StickerStep would pull against the tween that the drop may
    // start.
    _stickerCanFollowCursor = false;
    if (_sticker) DropDecision(_sticker.get());
    _selectedStickerSlot = {};
}

void StickerPanel::DropDecision(Sticker* sticker) {
    if (!sticker || !sticker->Collider()) return;
    // Held as Refs because the tween callbacks run later, when the sticker or the board may be
    // gone.
    engine::Ref<Sticker> ref(sticker);
    engine::Ref<StickerBoard> boardRef = board;
    // Tested before the buttons, so the strip wins when a sticker touches both. Bounding boxes are
    // compared, not outlines: in the built scene the rewind area reaches up to -2.75 + 0.85 =
    // -1.9, and a sticker whose box dips below that beside the strip goes back.
    if (stickerRewindCheckCollider && stickerRewindCheckCollider->bounds().Intersects(sticker->Collider()->bounds())) {
        RewindSticker(sticker, [ref, boardRef] {
            if (ref && boardRef) boardRef->Dettach(ref.get());
        });
        return;
    }
    engine::Ref<StickerPanel> self(this);
    // The new place is not tested again; the sticker is attached wherever the single hop ends.
    if (IsExistUI(sticker)) {
        MoveToSatetyArea(sticker, engine::Guard(self, [this, ref] {
                             if (ref) AttachSticker(ref.get());
                         }));
        return;
    }
    AttachSticker(sticker);
}

// Flies a sticker back to its slot. Board and panel refuse touches until `land` runs, so each way
// out of this method has to reach it.
void StickerPanel::RewindSticker(Sticker* sticker, std::function<void()> endCallback) {
    if (board) board->SetTouchable(false);
    _isRewind = true;
    interactable = false;
    PlayByExtension("eff_sticker_put_01");
    // Brings the sticker's slot to the middle first, since it may have been scrolled out of the
    // row and the flight needs a target.
    StickerSlot* slot = contents ? contents->SetCenterSticker(sticker->Info().id) : nullptr;
    engine::Ref<StickerPanel> self(this);
    engine::Ref<StickerSlot> slotRef(slot);
    auto land = engine::Guard(self, [this, slotRef, endCallback] {
        if (board) board->SetTouchable(true);
        _isRewind = false;
        interactable = true;
        if (slotRef) {
            // Set by hand, because a sticker from the board is still attached in the data when the
            // slot is shown; endCallback detaches it only afterwards.
            slotRef->SetState(State::Basic);
            engine::tween::Scale(slotRef->transform(),
                                 slotRef->transform()->localScale() * TWEEN_STICKER_REWIND_SCALE_VALUE,
                                 TWEEN_STICKER_REWIND_DURATION)
                .SetLoops(2, engine::tween::LoopType::Yoyo);
        }
        if (endCallback) endCallback();
    });
    // With no slot to fly to, the locks are released and the callback runs at once.
    if (!slot) {
        land();
        return;
    }
    const Vector3 to = slot->transform()->position();
    const float distance = (to - sticker->transform()->position()).magnitude();
    // The square root makes far flights grow slowly: a distance of 2 gives 1, and 8 gives 2.
    engine::tween::Jump(sticker->transform(), to, 0.5f, std::sqrt(0.5f * distance), 1).OnComplete(land);
}

// Tests only the position of each block area against the sticker's outline, so covering a button's
// edge is allowed while covering its middle is not.
bool StickerPanel::IsExistUI(Sticker* sticker) const {
    engine::PolygonCollider2D* poly = sticker ? sticker->Collider() : nullptr;
    if (!poly) return false;
    for (auto& area : blockAreas) {
        if (!area) continue;
        const Vector3 p = area->transform()->position();
        if (poly->OverlapPoint({p.x, p.y})) return true;
    }
    return false;
}

void StickerPanel::MoveToSatetyArea(Sticker* sticker, std::function<void()> callback) {
    const Vector3 pos = sticker->transform()->position();
    const Vector3 d = Vector3{0, 0, 0} - pos;
    const float len = d.magnitude();
    // A sticker already at the origin has no direction; the zero vector avoids dividing by zero,
    // and step is 0 there too.
    const Vector3 u = len > 0.00001f ? d * (1.0f / len) : Vector3{0, 0, 0};
    const float step = len / 7;
    // A seventh of the way to the origin, plus half a step down. From (5.4, 2.7) the distance is
    // about 6.04 and the step 0.86, which leads to about (4.63, 1.88).
    const Vector3 to = pos + Vector3{u.x * step, (u.y - 0.5f) * step, u.z * step};
    auto t = engine::tween::Jump(sticker->transform(), to, 0.2f, 1.0f, 1);
    if (callback) t.OnComplete(std::move(callback));
}

void StickerPanel::AttachSticker(Sticker* sticker) {
    if (!sticker) return;
    Top::Common::TidlowCommon::PlaySound("eff_sticker_put_02");
    engine::Transform* t = sticker->transform();
    // Two yoyo loops go out and back, ending at the starting scale. The instance id lets
    // OnPressSticker stop the tween.
    engine::tween::Scale(t, t->localScale() * TWEEN_STICKER_ATTACH_SCALE_VALUE, TWEEN_STICKER_ATTACH_DURATION)
        .SetLoops(2, engine::tween::LoopType::Yoyo)
        .SetId(sticker->gameObject()->GetInstanceID());
    if (board) {
        // The sticker gets its new layer before it is attached, and the input order is sorted
        // after both. CustomSort runs last, so it has the final word over the z order.
        sticker->SetLayerOrder(board->GeneratelayerOrder());
        board->Attach(sticker);
    }
    InputManager::Instance()->SortByZOrder();
    if (contents) contents->SortingUserInput();
}

void StickerPanel::OnPressSticker(Sticker* sticker) {
    if (!sticker) return;
    // Killed before the scale is reset, or the running tween would overwrite it. The reset matters
    // because AttachSticker scales from the current size, and one left half grown would become the
    // new base.
    engine::tween::Tweening::Kill(sticker->gameObject()->GetInstanceID());
    // Back to the plain size, facing the way it faced.
    sticker->transform()->SetLocalScale({sticker->isCurRightDir() ? -1.0f : 1.0f, 1, 1});
}

// A sticker picked up from the board is judged by the same rules as a new one from the strip.
void StickerPanel::OnReleaseSticker(Sticker* sticker) { DropDecision(sticker); }

}  // namespace Zaridar
