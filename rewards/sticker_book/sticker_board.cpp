/*
 * Keeps the stickers in the scene and their stored placements in step for one map. UpdateMapDataBy
 * picks the map and turns its records into live stickers; the later calls use that map id when
 * they write to the store, so it has to run first. Attach and GeneratelayerOrder save through
 * Store, which reads a sticker's current transform and layer, so changes must be made before it is
 * called.
 */
#include "rewards/sticker_book/sticker_board.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/prefab.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/sticker/sticker_data_manager.h"
#include "rewards/sticker_book/sticker.h"

namespace Zaridar {

std::vector<Sticker*> StickerBoard::Stickers() const {
    std::vector<Sticker*> out;
    // The list holds Refs, and one whose sticker has been destroyed is skipped.
    for (auto& s : _stickedStickerList)
        if (s) out.push_back(s.get());
    return out;
}

void StickerBoard::UpdateMapDataBy(int mapId, StickerCallback onPress, StickerCallback onRelease) {
    engine::Debug::Log(fmt::format("StickerBoard: map {}", mapId));
    // Set before the checks below, so the board knows its map even when it stays empty.
    _curMapId = mapId;
    BoardData data;
    data.id = mapId;
    if (!stickerDataManager || !resourceData) {
        engine::Debug::LogError("StickerBoard: no sticker store or sticker data; the board stays empty");
        _curBoardData = data;
        return;
    }
    const int n = static_cast<int>(resourceData->datas.size());
    for (const MapStickerData& rec : stickerDataManager->GetAttachedStickerByMap(mapId)) {
        // The id is used as an index into datas: with 12 entries, 0 to 11 pass. A bad record is
        // skipped and the rest still load.
        if (rec.id < 0 || rec.id >= n) {
            engine::Debug::LogError(fmt::format("StickerBoard: stored sticker {} is not in the sticker data", rec.id));
            continue;
        }
        data.stickerDataDic[rec.id] = rec;
        engine::GameObject* go =
            engine::Instantiate(stickerPrf, transform(), rec.position, engine::Quaternion::identity());
        auto* sticker = go ? go->GetComponent<Sticker>() : nullptr;
        // The same template serves each record, so a failure here ends the loop instead of
        // repeating.
        if (!sticker) {
            engine::Debug::LogError("StickerBoard: the sticker template has no Sticker");
            break;
        }
        // Init puts the sticker on the top layer, so the stored order has to be set after it.
        sticker->Init(resourceData->datas[static_cast<size_t>(rec.id)], sceneType, onPress, onRelease,
                      movableArea.get());
        _curLayerMinOrder = std::max(_curLayerMinOrder, rec.layerOrder);
        sticker->SetLayerOrder(rec.layerOrder);
        if (auto* pic = sticker->picture())
            pic->transform()->SetLocalScale(rec.xFlip ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1});
        go->transform()->SetLocalScale(rec.scale);
        // A sticker stored mirrored faces right, so the next turn it takes is a real one.
        sticker->TakeFacingFromScale();
        go->name = std::to_string(rec.id);
        sticker->SetTouchabe(true);
        _stickedStickerList.emplace_back(sticker);
    }
    _curBoardData = data;
}

void StickerBoard::Store(Sticker* sticker) {
    if (!stickerDataManager) return;
    const bool flip = sticker->picture() && sticker->picture()->flipX;
    stickerDataManager->Attach(_curMapId, sticker->Info().id, sticker->transform()->position(),
                               sticker->transform()->localScale(), sticker->Layer(), flip);
}

void StickerBoard::Attach(Sticker* sticker) {
    if (!sticker) return;
    // Reparented before Store, because the local scale that is saved depends on the parent.
    sticker->transform()->SetParent(transform(), true);
    sticker->SetTouchabe(true);
    Store(sticker);
    // A sticker already on the board is stored again but not listed twice.
    for (auto& s : _stickedStickerList)
        if (s.get() == sticker) return;
    _stickedStickerList.emplace_back(sticker);
}

void StickerBoard::Dettach(Sticker* sticker) {
    if (!sticker) return;
    // The sticker's id is read here, before its object is destroyed below. The erase also drops
    // Refs that have gone empty.
    if (stickerDataManager) stickerDataManager->Dettach(_curMapId, sticker->Info().id);
    _stickedStickerList.erase(
        std::remove_if(_stickedStickerList.begin(), _stickedStickerList.end(),
                       [sticker](const engine::Ref<Sticker>& s) { return !s || s.get() == sticker; }),
        _stickedStickerList.end());
    engine::Object::Destroy(sticker->gameObject());
}

void StickerBoard::ResetSticker() {
    for (auto& s : _stickedStickerList)
        if (s) engine::Object::Destroy(s->gameObject());
    _stickedStickerList.clear();
    // Clears the stored placements of the current map only.
    if (stickerDataManager) stickerDataManager->RemoveMapStickerInfo(_curMapId);
}

int StickerBoard::GeneratelayerOrder() {
    std::vector<Sticker*> list = Stickers();
    // Stable, so stickers on equal layers keep their list order. Layers 900, 10 and 15 become 12,
    // 10 and 11, and the call returns 13, the next free layer.
    std::stable_sort(list.begin(), list.end(), [](Sticker* a, Sticker* b) { return a->Layer() < b->Layer(); });
    engine::Debug::Log(fmt::format("StickerBoard: {} stickers", list.size()));
    int order = kFirstLayer;
    for (Sticker* s : list) {
        s->SetLayerOrder(order++);
        Store(s);
    }
    return kFirstLayer + static_cast<int>(list.size());
}

void StickerBoard::SetTouchable(bool on) {
    for (auto& s : _stickedStickerList)
        if (s) s->SetTouchabe(on);
}

}  // namespace Zaridar
