/*
 * Runs a scrolling column of items that can be dragged out onto goals, with the stage-specific
 * parts left to virtual hooks. GameStart lays out the slots, binds the items and slides the bar
 * in; the scroll area is bound once the bar has arrived. A press on an item starts as a scroll and
 * turns into a carry when Lift sets `state` to 1, so ItemDrag and ItemRelease branch on that
 * field. A release while carrying ends in OnHit or OnMiss, and a release while scrolling leaves a
 * fling speed that Update plays out. `itemCount` falls as soon as an item is placed, while
 * `finishCount` rises later through CheckFinish and ends the stage.
 */
#include "activities/breakfast/game05_side_bar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using engine::Transform;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweening;
using Morvo::Module::Input::UserInput;
using Top::Common::TidlowCommon;

Transform* Game05_SideBar::Slot(int i) const {
    return itemParent && i >= 0 && i < itemParent->childCount() ? itemParent->GetChild(i) : nullptr;
}

Transform* Game05_SideBar::Item(int i) const {
    return i >= 0 && i < Total() && itemsInputs[static_cast<size_t>(i)]
               ? itemsInputs[static_cast<size_t>(i)]->transform()
               : nullptr;
}

Vector3 Game05_SideBar::Pointer() const {
    return TidlowCommon::GetMouseWorldPosition(cam ? cam.get() : engine::Camera::main());
}

void Game05_SideBar::GameStart() {
    GameCommon::GameStart();
    BeforeLayout();
    itemCount = itemParent ? itemParent->childCount() : 0;
    if (itemCount != Total())
        engine::Debug::LogError(fmt::format("Breakfast side bar: {} slots for {} items", itemCount, Total()));
    // Slots hang downwards from the parent's origin, half a height in: with a height of 1.36 the
    // first rests at -0.68 and the second at -2.04.
    for (int i = 0; i < itemCount; ++i) Slot(i)->SetLocalPosition({0, PackedY(i), 0});
    _placed.assign(static_cast<size_t>(Total()), false);
    _pack.assign(static_cast<size_t>(Total()), {});
    finishCount = 0;
    state = 0;
    speed = 0;
    aniCount = 0;
    _ending = false;
    _touchArmed = false;
    AfterLayout();
    aniList.clear();
    for (int i = 0; i < Total(); ++i) {
        SetItemTouch(i);
        if (Item(i)) aniList.emplace_back(Item(i));
        SetMask(i, true);
    }
    TidlowCommon::ShuffleList(aniList);
    AfterBind();
    TidlowCommon::PlaySound(fmt::format("narr_wonly_{}", GameData::Instance()->selectAdult + NarrationBase()));
    TidlowCommon::PlaySound(BarInKey());
    engine::Ref<Game05_SideBar> self(this);
    auto arrived = engine::Guard(self, [this] { StartTouch(); });
    if (stickerBar)
        engine::tween::MoveX(stickerBar.get(), kBarX, kBarTime).SetEase(Ease::OutBack).OnComplete(arrived);
    else
        arrived();
}

void Game05_SideBar::StartTouch() {
    // The hint loop starts before the scroll area is tested, so a bar without one still gives
    // hints.
    SetTween();
    if (!scrollTouch) return;
    _touchArmed = true;
    UserInput* in = scrollTouch.get();
    in->RemoveAllListeners();
    TidlowCommon::InitInput(in, true, true, false);
    Morvo::Module::Input::InputManager::Instance()->SortByZOrder();
    engine::Ref<Game05_SideBar> self(this);
    in->onPress.AddListener(engine::Guard(self, [this](UserInput*) {
        // The hint pauses while a finger is down; the release starts its delay afresh.
        tween.Kill();
        pressPos = Pointer();
        dragPos = pressPos;
        itemsY = itemParent ? itemParent->localPosition().y : 0;
    }));
    in->onDrag.AddListener(engine::Guard(self, [this](UserInput*) {
        dragPos = Pointer();
        Scroll();
    }));
    in->onRelease.AddListener(engine::Guard(self, [this](UserInput*) {
        SetTween();
        releasePos = Pointer();
        // The fling speed comes from the last bit of travel, between the final drag and the
        // release: from y 1.00 to 1.03 gives a speed of about 3 units per second.
        speed = (releasePos.y - dragPos.y) * 100;
        InitPos();
    }));
}

void Game05_SideBar::SetItemTouch(int i) {
    UserInput* in = itemsInputs[static_cast<size_t>(i)].get();
    if (!in) return;
    in->RemoveAllListeners();
    TidlowCommon::InitInput(in, true, true, false);
    engine::Ref<Game05_SideBar> self(this);
    in->onPress.AddListener(engine::Guard(self, [this, i](UserInput*) { ItemPress(i); }));
    in->onDrag.AddListener(engine::Guard(self, [this, i](UserInput*) { ItemDrag(i); }));
    in->onRelease.AddListener(engine::Guard(self, [this, i](UserInput*) { ItemRelease(i); }));
}

void Game05_SideBar::Scroll() {
    // The offset is taken from the press and not from the previous drag, so rounding cannot build
    // up. With the list at 2 and a finger moved from 1 to 1.5, the list stands at 2.5.
    if (itemParent) itemParent->SetLocalPosition({0, itemsY + dragPos.y - pressPos.y, 0});
}

void Game05_SideBar::ItemPress(int i) {
    tween.Kill();
    TidlowCommon::PlaySound(PressKey());
    pressPos = Pointer();
    dragPos = pressPos;
    Transform* item = Item(i);
    Tweening::RewindTarget(item);
    TidlowCommon::ObjectTouch(item, 0.2f);
    itemsY = itemParent ? itemParent->localPosition().y : 0;
}

void Game05_SideBar::ItemDrag(int i) {
    dragPos = Pointer();
    Transform* item = Item(i);
    if (!item) return;
    if (state == 1) {
        engine::Camera* main = engine::Camera::main();
        screenSize = main ? main->ViewportToWorldPoint({1, 1, 0}) : Vector3{kScreenMargin, kScreenMargin, 0};
        // The viewport's top right corner gives the limits on both sides, which takes the view as
        // centred on the world origin. A corner at (9, 5) keeps the item within -8 to 8 and -4 to
        // 4. Without a main camera both limits are 0, so the item is held at the origin.
        itemPos = {std::clamp(dragPos.x, kScreenMargin - screenSize.x, screenSize.x - kScreenMargin),
                   std::clamp(dragPos.y, kScreenMargin - screenSize.y, screenSize.y - kScreenMargin),
                   item->position().z};
        item->SetPosition(itemPos);
        return;
    }
    // Only sideways travel since the press decides between scrolling and lifting; vertical travel
    // of any length keeps scrolling.
    if (std::fabs(dragPos.x - pressPos.x) < kLiftTravel) {
        Scroll();
        if (stickerBarColl && !stickerBarColl->OverlapPoint({dragPos.x, dragPos.y})) {
            // Scrolled out of the bar: the gesture ends here, without a fling.
            UserInput* in = itemsInputs[static_cast<size_t>(i)].get();
            // `state` is still 0 here, so ItemRelease takes its scrolling branch. It reads the
            // pointer just after `dragPos` was set, which leaves no travel to turn into speed.
            in->SetEnabled(false);
            ItemRelease(i);
            if (!Placed(i)) in->SetEnabled(true);
        }
        return;
    }
    Lift(i);
}

// Turns the scroll gesture into a carry. The mask goes off so that the item can show outside the
// bar, and the raised order draws it above the others.
void Game05_SideBar::Lift(int i) {
    Transform* item = Item(i);
    SetMask(i, false);
    OnLift(i);
    item->SetPosition({dragPos.x, dragPos.y, item->position().z});
    TidlowCommon::SetOrder(item->gameObject(), 10);
    state = 1;
    _blink.Kill();
    if (engine::SpriteRenderer* guide = Guide(i))
        _blink = engine::tween::Fade(guide, 1, 0.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // From now on the drag no longer moves the list, so a list already pulled past an end is sent
    // back here.
    InitPos();
}

void Game05_SideBar::ItemRelease(int i) {
    if (state != 1) {
        SetTween();
        releasePos = Pointer();
        speed = (releasePos.y - dragPos.y) * 100;
        InitPos();
        return;
    }
    // Rewinding comes before killing, since a killed tween would leave the guide at whatever alpha
    // the blink had reached.
    _blink.Rewind();
    _blink.Kill();
    state = 0;
    UserInput* in = itemsInputs[static_cast<size_t>(i)].get();
    // The item takes no touches while it is celebrated or travels home; after a miss BackInBar
    // turns its input on again.
    in->SetEnabled(false);
    Transform* item = Item(i);
    const Vector3 p = item->position();
    engine::Collider2D* goal = i < static_cast<int>(goalPos.size()) ? goalPos[static_cast<size_t>(i)].get() : nullptr;
    // The item's own position is tested, not the pointer's, because the screen limits can hold the
    // item back from the finger. An item with no goal counts as a miss.
    if (goal && goal->OverlapPoint({p.x, p.y})) {
        // The item leaves the bar and the hint list before the hint restarts, so no later beat can
        // pulse an item that is already placed.
        RemoveItem(i);
        RemoveNonTouchList(item);
        SetTween();
        OnHit(i);
        return;
    }
    SetTween();
    OnMiss(i);
}

// Makes a missed item part of the bar again: masked, touchable and back from the carrying order of
// 10 to 4. A placed item is left alone.
void Game05_SideBar::BackInBar(int i) {
    if (Placed(i)) return;
    SetMask(i, true);
    if (auto& in = itemsInputs[static_cast<size_t>(i)]) in->SetEnabled(true);
    if (Transform* item = Item(i)) TidlowCommon::SetOrder(item->gameObject(), 4);
}

void Game05_SideBar::Update() {
    if (speed != 0) Fling();
}

void Game05_SideBar::Fling() {
    if (itemParent) {
        Vector3 p = itemParent->position();
        p.y += speed * engine::Time::deltaTime;
        itemParent->SetPosition(p);
    }
    // The decay applies once per frame: a speed of 3 drops below 0.01 after 188 frames, and is
    // then set to exactly 0 so that Update stops calling this.
    speed *= kDecay;
    if (std::fabs(speed) < 0.01f) speed = 0;
    // Checked after each step, so a fling that runs past an end is stopped by Spring, which clears
    // the speed.
    InitPos();
}

void Game05_SideBar::InitPos() {
    if (!itemParent) return;
    if (itemCount < kSnapBelow || itemParent->localPosition().y < 0) {
        Spring(true);
        return;
    }
    // A missing end marker counts as infinitely low, so the test below fails and Spring(false) can
    // rely on the marker being there.
    const float marker = startEndPos[1] ? startEndPos[1]->position().y : -1e9f;
    // The left side is the bottom edge of the column. With 6 items of 1.36, a parent at 5.5 and
    // the marker at -3, the edge is at -2.66, above the marker, so the list springs to 5.16.
    if (itemParent->position().y - itemHeight * static_cast<float>(itemCount) > marker) Spring(false);
}

// Takes over from any fling or earlier spring. The scroll area is off until the move completes, so
// that a new scroll does not pull against the tween.
void Game05_SideBar::Spring(bool toRest) {
    speed = 0;
    SetScrollTouch(false);
    _spring.Kill();
    engine::Ref<Game05_SideBar> self(this);
    auto back = engine::Guard(self, [this] { SetScrollTouch(true); });
    if (toRest) {
        _spring = engine::tween::LocalMoveY(itemParent.get(), 0, kSpringTime).OnComplete(back);
    } else {
        const float y = startEndPos[1]->position().y + itemHeight * static_cast<float>(itemCount);
        _spring = engine::tween::MoveY(itemParent.get(), y, kSpringTime).OnComplete(back);
    }
}

void Game05_SideBar::SetScrollTouch(bool on) {
    // Before the bar has arrived its touch area stays off whatever the items do.
    if (scrollTouch && (_touchArmed || !on)) scrollTouch->SetEnabled(on && _touchArmed);
}

void Game05_SideBar::RemoveItem(int i) {
    // A second call for the same item changes nothing, which keeps `itemCount` from falling twice.
    if (i < 0 || i >= Total() || Placed(i)) return;
    _placed[static_cast<size_t>(i)] = true;
    --itemCount;
    // Each item still in the bar goes to its own packed place, so that placements close
    // together never leave a slot short of where it belongs.
    int k = 0;
    for (int j = 0; j < Total(); ++j) {
        if (Placed(j)) continue;
        Transform* slot = Slot(j);
        if (!slot) continue;
        // `j` is the fixed item index and `k` its rank among those left: when item 1 leaves, slot
        // 2 moves to PackedY(1), -2.04. The slot's earlier packing tween is killed so that two
        // targets do not compete.
        _pack[static_cast<size_t>(j)].Kill();
        _pack[static_cast<size_t>(j)] = engine::tween::LocalMoveY(slot, PackedY(k), kPackTime);
        ++k;
    }
}

void Game05_SideBar::RemoveNonTouchList(Transform* item) {
    // Empty references are dropped along with the item. The index is then wrapped, as the list may
    // have become shorter than it.
    std::erase_if(aniList, [&](const engine::Ref<Transform>& t) { return !t || t.Is(item); });
    if (aniCount >= static_cast<int>(aniList.size())) aniCount = 0;
}

void Game05_SideBar::AniCount() {
    ++aniCount;
    if (aniCount >= static_cast<int>(aniList.size())) aniCount = 0;
}

void Game05_SideBar::SetTween() {
    tween.Kill();
    if (_ending) return;
    engine::Ref<Game05_SideBar> self(this);
    tween = TidlowCommon::DelayCallback(kHintDelay, engine::Guard(self, [this] { HintBeat(); })).SetLoops(-1);
}

Transform* Game05_SideBar::HintBeat() {
    TidlowCommon::PlaySound("eat_8_knife_guide");
    const int n = static_cast<int>(aniList.size());
    // Goes round the list once at most, from where the last beat stopped. AniCount advances past
    // skipped items too, so successive beats rotate through those in the band.
    for (int tries = 0; tries < n; ++tries) {
        if (aniCount >= n) aniCount = 0;
        Transform* t = aniList[static_cast<size_t>(aniCount)].get();
        const float y = t ? t->position().y : 0;
        AniCount();
        if (t && y <= kHintTop && y >= kHintBottom) {
            TidlowCommon::ObjectNoneTouch(t, 1.2f, 0.2f);
            return t;
        }
    }
    // Nothing remaining lies in the band: this beat pulses nothing.
    return nullptr;
}

void Game05_SideBar::CheckFinish() {
    ++finishCount;
    if (finishCount < Total()) return;
    tween.Kill();
    // Set before the bar leaves, so a SetTween from a late release or miss cannot start the hint
    // again.
    _ending = true;
    TidlowCommon::PlaySound(BarOutKey());
    engine::Ref<Game05_SideBar> self(this);
    auto gone = engine::Guard(self, [this] {
        tween.Kill();
        Finish(nullptr);
    });
    if (stickerBar)
        engine::tween::MoveX(stickerBar.get(), 8, kBarTime).SetRelative().SetEase(Ease::InBack).OnComplete(gone);
    else
        gone();
}

}  // namespace Zaridar
