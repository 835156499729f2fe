/*
 * Keeps a fixed row of slots looking like an endless, wrapping list of stickers. Init builds the
 * row and places the strip; after that the caller moves the strip's transform and passes its x to
 * UpdateByPos, which carries slots from one end to the other. Show binds a slot to a sticker id,
 * and SetStateByData picks its look from the stored data. _stickerSlotList and the children of
 * stickerGenRoot must keep the same left-to-right order, because recycling works on the list and
 * centring on the children.
 */
#include "rewards/sticker_book/sticker_contents.h"

#include <cmath>

#include "engine/assets/prefab.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/sticker/sticker_data_manager.h"
#include "modules/input/input_manager.h"
#include "rewards/sticker_book/custom_sort.h"
#include "rewards/sticker_book/sticker_board.h"

namespace Zaridar {

using State = StickerBookEnum::StickerState;

int StickerContents::N() const { return stickerResourceData ? static_cast<int>(stickerResourceData->datas.size()) : 0; }

std::vector<StickerSlot*> StickerContents::GetSlotList() const {
    std::vector<StickerSlot*> out;
    for (auto& s : _stickerSlotList)
        if (s) out.push_back(s.get());
    return out;
}

void StickerContents::Init(StickerSlot::SlotCallback onPress, StickerSlot::SlotCallback onRelease) {
    // Stored before the row is built, since Show hands both callbacks to the slots.
    _onPressSticker = std::move(onPress);
    _onReleaseSticker = std::move(onRelease);
    GenerateStickerSlot();
    SortingUserInput();
    const float x = startPos ? startPos->position().x : transform()->position().x;
    // A move of no length: the strip lands there at once.
    engine::Vector3 p = transform()->position();
    transform()->SetPosition({x, p.y, p.z});
    UpdateByPos(x);
}

void StickerContents::Show(StickerSlot* slot, int id) {
    slot->Init(stickerResourceData->datas[static_cast<size_t>(id)], _onPressSticker, _onReleaseSticker);
    SetStateByData(id, slot);
    slot->gameObject()->name = std::to_string(id);
}

void StickerContents::GenerateStickerSlot() {
    const int n = N();
    if (n == 0 || !stickerGenRoot || !stickerSlotPrf) {
        engine::Debug::LogError("StickerContents: no sticker data, slot root or slot template; the strip stays empty");
        return;
    }
    // Every id formula below needs cellCount / 2 <= N.
    if (cellCount / 2 > n) {
        engine::Debug::LogError("StickerContents: " + std::to_string(cellCount) + " slots for " + std::to_string(n) +
                                " stickers; using " + std::to_string(2 * n));
        cellCount = 2 * n;
    }
    for (int i = 0; i < cellCount; ++i) {
        engine::GameObject* go = engine::Instantiate(stickerSlotPrf, stickerGenRoot.get());
        auto* slot = go ? go->GetComponent<StickerSlot>() : nullptr;
        if (!slot) {
            engine::Debug::LogError("StickerContents: the slot template has no StickerSlot");
            return;
        }
        go->transform()->SetLocalPosition({pitch() * static_cast<float>(i), 0, 0});
        // Slot cellCount / 2 starts with sticker 0 and the ids wrap to its left: with 11 slots and
        // 20 stickers, slot 0 shows (0 + 20 - 5) % 20 = 15 and slot 5 shows 0.
        Show(slot, (i + n - cellCount / 2) % n);
        _stickerSlotList.emplace_back(slot);
    }
}

// Empty if the sticker is not owned or there is no store, Used if it is on the board's current
// map, otherwise Basic. The board must therefore have its map data before the slots are shown.
void StickerContents::SetStateByData(int id, StickerSlot* slot) {
    if (!slot) return;
    State s = State::Basic;
    if (!stickerDataManager || !stickerDataManager->IsOwn(id))
        s = State::Empty;
    else if (board && stickerDataManager->IsAttaced(id, board->CurBoardData().id))
        s = State::Used;
    slot->SetState(s);
    SortingUserInput();
}

void StickerContents::UpdateByPos(float x) {
    if (_stickerSlotList.empty()) return;
    // floor rounds negative positions down as well: with a pitch of 1.6, x = -0.1 gives -1 and x =
    // 3.3 gives 2. The loops then recycle one slot per pitch crossed, even if a single frame
    // crosses several.
    const int k = static_cast<int>(std::floor(x / pitch()));
    while (_addCount > k) {
        --_addCount;
        AddRight();
    }
    while (_addCount < k) {
        ++_addCount;
        AddLeft();
    }
}

void StickerContents::AddRight() {
    const int n = N();
    StickerSlot* left = _stickerSlotList.front().get();
    StickerSlot* right = _stickerSlotList.back().get();
    if (!left || !right || n == 0) return;
    _stickerSlotList.erase(_stickerSlotList.begin());
    engine::Vector3 r = right->transform()->localPosition();
    left->transform()->SetLocalPosition({r.x + pitch(), r.y, r.z});
    Show(left, (right->Id() + 1) % n);
    left->transform()->SetAsLastSibling();
    _stickerSlotList.emplace_back(left);
}

void StickerContents::AddLeft() {
    const int n = N();
    StickerSlot* left = _stickerSlotList.front().get();
    StickerSlot* right = _stickerSlotList.back().get();
    if (!left || !right || n == 0) return;
    _stickerSlotList.pop_back();
    engine::Vector3 l = left->transform()->localPosition();
    right->transform()->SetLocalPosition({l.x - pitch(), l.y, l.z});
    // Adding n before taking 1 away keeps the remainder from going negative: with 20 stickers, the
    // slot left of sticker 0 shows 19.
    Show(right, (left->Id() + n - 1) % n);
    right->transform()->SetAsFirstSibling();
    _stickerSlotList.insert(_stickerSlotList.begin(), engine::Ref<StickerSlot>(right));
}

// Puts sticker `id` in the middle child at world x 0 and renumbers the row around it. Only the
// slots shift; the strip's own position and _addCount stay, so scrolling counts on from the same
// step.
StickerSlot* StickerContents::SetCenterSticker(int id) {
    const int n = N();
    if (!stickerGenRoot || n == 0 || stickerGenRoot->childCount() == 0) return nullptr;
    const int c = stickerGenRoot->childCount() / 2;
    engine::Transform* centre = stickerGenRoot->GetChild(c);
    // Read before the loop, because the loop moves this child too.
    const float x0 = centre->position().x;
    for (int i = 0; i < stickerGenRoot->childCount(); ++i) {
        engine::Transform* t = stickerGenRoot->GetChild(i);
        engine::Vector3 p = t->position();
        t->SetPosition({i == c ? 0.0f : p.x - x0, p.y, p.z});
    }
    for (int i = 0; i < stickerGenRoot->childCount(); ++i)
        if (auto* slot = stickerGenRoot->GetChild(i)->gameObject()->GetComponent<StickerSlot>())
            Show(slot, ((id + i + n - c) % n + n) % n);
    return centre->gameObject()->GetComponent<StickerSlot>();
}

// Updates the looks from the stored data; ids and positions stay as they are.
void StickerContents::RefreshSticker() {
    for (auto& s : _stickerSlotList)
        if (s) SetStateByData(s->Id(), s.get());
}

void StickerContents::SortingUserInput() {
    if (!Morvo::Module::Input::InputManager::Exist()) return;
    CustomSort sort;
    Morvo::Module::Input::InputManager::Instance()->Sort(sort);
}

void StickerContents::SetTouchable(bool on) {
    for (auto& s : _stickerSlotList)
        if (s) s->SetToucahble(on);
}

}  // namespace Zaridar
