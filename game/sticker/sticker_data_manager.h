#pragma once
// Which stickers the child owns and where each sticker sits on each sticker-book map. Nothing
// is cached here: every query reads the stored preferences and every change saves at once, so
// any number of instances agree.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "rewards/sticker_book/map_sticker_data.h"
#include "rewards/sticker_book/sticker_resource_data.h"

namespace Zaridar {

using StickerResourceData = ::StickerResourceData;

class StickerDataManager : public engine::Behaviour {
public:
    // Where the product's sticker table lives below the content folder.
    static constexpr const char* kStickerTablePath = "stickers/sticker_resource_data.json";

    std::shared_ptr<StickerResourceData> stickerResourceData;

    const std::string OWN_STICKER_INFOS_KEY_FORAMT = "Zaridar_own_sticker_infos_key_{0}";
    const std::string STICKER_ATTACH_INFO_POSITION_X_FORAMT = "Zaridar_sticker_attach_info_{0}_{1}_positionX";
    const std::string STICKER_ATTACH_INFO_POSITION_Y_FORAMT = "Zaridar_sticker_attach_info_{0}_{1}_positionY";
    const std::string STICKER_ATTACH_INFO_POSITION_Z_FORAMT = "Zaridar_sticker_attach_info_{0}_{1}_positionZ";
    const std::string STICKER_ATTACH_INFO_SCALE_X_FORAMT = "Zaridar_sticker_attach_info_{0}_{1}_scaleX";
    const std::string STICKER_ATTACH_INFO_SCALE_Y_FORAMT = "Zaridar_sticker_attach_info_{0}_{1}_scaleY";
    const std::string STICKER_ATTACH_INFO_SCALE_Z_FORAMT = "Zaridar_sticker_attach_info_{0}_{1}_scaleZ";
    const std::string STICKER_ATTACH_INFO_LAYER = "Zaridar_sticker_attach_info_{0}_{1}_layer";
    const std::string STICKER_ATTACH_INFO_FLIP = "Zaridar_sticker_attach_info_{0}_{1}_flip";

    // Number of stickers in the table (0 without a table).
    int Count() const;

    bool IsOwn(int stickerId) const;
    // Note the order: sticker first, map second.
    bool IsAttaced(int stickerId, int mapId) const;
    void Acquire(int stickerId);
    void DeleteOwnItem(int stickerId);
    std::vector<int> GetOwnStickerIdList() const;

    void Attach(int mapId, int stickerId, engine::Vector3 attachedPosition, engine::Vector3 stickerScale,
                int layerOrder, bool xFlip);
    void Dettach(int mapId, int stickerId);
    void RemoveMapStickerInfo(int mapId);
    std::vector<MapStickerData> GetAttachedStickerByMap(int mapId) const;

private:
    std::string OwnKey(int stickerId) const;
    // The eight key formats of one placement, in write order.
    std::vector<const std::string*> AttachFormats() const;
    static std::string Key(const std::string& format, int mapId, int stickerId);
    std::string EntryName(int stickerId) const;
};

}  // namespace Zaridar
