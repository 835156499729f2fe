/*
 * Turns map and sticker ids into preference keys and lets a key's presence carry the fact: a
 * sticker is owned while its own key exists, and sits on a map while its position X key exists. A
 * placement is eight keys, written together by Attach, removed together by Dettach and read back
 * by GetAttachedStickerByMap. Stored keys are never listed, so the resource table supplies the ids
 * to ask about. Ownership and placement are stored apart, and changing one leaves the other as it
 * is.
 */
#include "game/sticker/sticker_data_manager.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"

namespace Zaridar {

using engine::Debug;
using engine::PlayerPrefs;

namespace {

void SaveNow() { PlayerPrefs::Save(); }

std::string VectorText(engine::Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace

int StickerDataManager::Count() const {
    return stickerResourceData ? static_cast<int>(stickerResourceData->datas.size()) : 0;
}

std::string StickerDataManager::OwnKey(int stickerId) const {
    return fmt::format(fmt::runtime(OWN_STICKER_INFOS_KEY_FORAMT), stickerId);
}

// The formats are members, not literals, so fmt::runtime is needed and a malformed one throws when
// it is used. Map goes before sticker: map 2 with sticker 7 gives
// "Zaridar_sticker_attach_info_2_7_positionX".
std::string StickerDataManager::Key(const std::string& format, int mapId, int stickerId) {
    return fmt::format(fmt::runtime(format), mapId, stickerId);
}

// The pointers refer to this object's own members and must not outlive it. A new placement field
// needs its format here too, or Dettach would leave its key behind.
std::vector<const std::string*> StickerDataManager::AttachFormats() const {
    return {&STICKER_ATTACH_INFO_POSITION_X_FORAMT,
            &STICKER_ATTACH_INFO_POSITION_Y_FORAMT,
            &STICKER_ATTACH_INFO_POSITION_Z_FORAMT,
            &STICKER_ATTACH_INFO_SCALE_X_FORAMT,
            &STICKER_ATTACH_INFO_SCALE_Y_FORAMT,
            &STICKER_ATTACH_INFO_SCALE_Z_FORAMT,
            &STICKER_ATTACH_INFO_LAYER,
            &STICKER_ATTACH_INFO_FLIP};
}

// Uses the id as a table index, so entry i must carry id i. There is no bounds check here: callers
// compare with Count() first, which also rules out a null table because the count is then 0.
std::string StickerDataManager::EntryName(int stickerId) const {
    return stickerResourceData->datas[static_cast<size_t>(stickerId)].name;
}

bool StickerDataManager::IsOwn(int stickerId) const { return PlayerPrefs::HasKey(OwnKey(stickerId)); }

bool StickerDataManager::IsAttaced(int stickerId, int mapId) const {
    return PlayerPrefs::HasKey(Key(STICKER_ATTACH_INFO_POSITION_X_FORAMT, mapId, stickerId));
}

void StickerDataManager::Acquire(int stickerId) {
    const std::string key = OwnKey(stickerId);
    if (PlayerPrefs::HasKey(key)) {
        Debug::LogWarning("이미 획득된 스티커 입니다.");
        return;
    }
    if (stickerId < 0 || stickerId >= Count()) {
        Debug::LogWarning(fmt::format("존재하지 않는 아이디({0})입니다.", stickerId));
        return;
    }
    PlayerPrefs::SetInt(key, 1);
    SaveNow();
    Debug::Log(EntryName(stickerId) + " 획득!!");
}

void StickerDataManager::DeleteOwnItem(int stickerId) {
    const std::string key = OwnKey(stickerId);
    if (!PlayerPrefs::HasKey(key)) {
        Debug::LogWarning("삭제할 스티커가 없습니다.");
        return;
    }
    if (stickerId < 0 || stickerId >= Count()) {
        Debug::LogWarning(fmt::format("존재하지 않는 아이디({0})입니다.", stickerId));
        return;
    }
    PlayerPrefs::DeleteKey(key);
    SaveNow();
    Debug::Log(EntryName(stickerId) + " 삭제!!");
}

std::vector<int> StickerDataManager::GetOwnStickerIdList() const {
    std::vector<int> ids;
    if (!stickerResourceData) return ids;
    // The result follows table order, and an owned id that the table does not list is left out.
    for (const auto& info : stickerResourceData->datas)
        if (IsOwn(info.id)) ids.push_back(info.id);
    return ids;
}

// A second call for the same map and sticker overwrites the same keys, so a sticker has at most
// one placement per map, though it can be on several maps at once.
void StickerDataManager::Attach(int mapId, int stickerId, engine::Vector3 attachedPosition,
                                engine::Vector3 stickerScale, int layerOrder, bool xFlip) {
    PlayerPrefs::SetFloat(Key(STICKER_ATTACH_INFO_POSITION_X_FORAMT, mapId, stickerId), attachedPosition.x);
    PlayerPrefs::SetFloat(Key(STICKER_ATTACH_INFO_POSITION_Y_FORAMT, mapId, stickerId), attachedPosition.y);
    PlayerPrefs::SetFloat(Key(STICKER_ATTACH_INFO_POSITION_Z_FORAMT, mapId, stickerId), attachedPosition.z);
    PlayerPrefs::SetFloat(Key(STICKER_ATTACH_INFO_SCALE_X_FORAMT, mapId, stickerId), stickerScale.x);
    PlayerPrefs::SetFloat(Key(STICKER_ATTACH_INFO_SCALE_Y_FORAMT, mapId, stickerId), stickerScale.y);
    PlayerPrefs::SetFloat(Key(STICKER_ATTACH_INFO_SCALE_Z_FORAMT, mapId, stickerId), stickerScale.z);
    PlayerPrefs::SetInt(Key(STICKER_ATTACH_INFO_LAYER, mapId, stickerId), layerOrder);
    PlayerPrefs::SetInt(Key(STICKER_ATTACH_INFO_FLIP, mapId, stickerId), xFlip ? 1 : 0);
    SaveNow();
    Debug::Log(fmt::format("스티커({0})가 맵({1})에 저장되었습니다({2} {3})", stickerId, mapId,
                           VectorText(attachedPosition), layerOrder));
}

// A placement that does not exist is no error: no key is deleted, but the save and the log line
// still happen.
void StickerDataManager::Dettach(int mapId, int stickerId) {
    for (const std::string* format : AttachFormats()) {
        const std::string key = Key(*format, mapId, stickerId);
        if (PlayerPrefs::HasKey(key)) PlayerPrefs::DeleteKey(key);
    }
    SaveNow();
    Debug::Log(fmt::format("스티커({0})가 맵{1}에서 제거되었습니다.", stickerId, mapId));
}

void StickerDataManager::RemoveMapStickerInfo(int mapId) {
    if (!stickerResourceData) return;
    // Goes through Dettach for each table entry, attached or not, so a table of 50 stickers means
    // 50 saves and 50 log lines.
    for (const auto& info : stickerResourceData->datas) Dettach(mapId, info.id);
}

std::vector<MapStickerData> StickerDataManager::GetAttachedStickerByMap(int mapId) const {
    std::vector<MapStickerData> list;
    if (!stickerResourceData) return list;
    for (const auto& info : stickerResourceData->datas) {
        const int id = info.id;
        // Missing keys read as 0 below, so without this check an unattached sticker would be
        // listed at the origin with zero scale.
        if (!PlayerPrefs::HasKey(Key(STICKER_ATTACH_INFO_POSITION_X_FORAMT, mapId, id))) continue;
        MapStickerData d;
        d.id = id;
        d.position = {PlayerPrefs::GetFloat(Key(STICKER_ATTACH_INFO_POSITION_X_FORAMT, mapId, id), 0),
                      PlayerPrefs::GetFloat(Key(STICKER_ATTACH_INFO_POSITION_Y_FORAMT, mapId, id), 0),
                      PlayerPrefs::GetFloat(Key(STICKER_ATTACH_INFO_POSITION_Z_FORAMT, mapId, id), 0)};
        d.scale = {PlayerPrefs::GetFloat(Key(STICKER_ATTACH_INFO_SCALE_X_FORAMT, mapId, id), 0),
                   PlayerPrefs::GetFloat(Key(STICKER_ATTACH_INFO_SCALE_Y_FORAMT, mapId, id), 0),
                   PlayerPrefs::GetFloat(Key(STICKER_ATTACH_INFO_SCALE_Z_FORAMT, mapId, id), 0)};
        d.layerOrder = PlayerPrefs::GetInt(Key(STICKER_ATTACH_INFO_LAYER, mapId, id), 0);
        d.xFlip = PlayerPrefs::GetInt(Key(STICKER_ATTACH_INFO_FLIP, mapId, id), 0) == 1;
        list.push_back(d);
    }
    return list;
}

}  // namespace Zaridar
