#pragma once
// The board of one sticker-book map: rebuilds the stickers placed there from the stored
// placements, takes over stickers that stick (storing them), removes rewound ones, resets the
// map, and gives stickers their drawing order (the latest on top).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "rewards/sticker_book/map_sticker_data.h"
#include "rewards/sticker_book/sticker_resource_data.h"

namespace engine {
class BoxCollider2D;
class Prefab;
}  // namespace engine

namespace Zaridar {

class Sticker;
class StickerDataManager;

class StickerBoard : public engine::Behaviour {
public:
    using MapStickerData = ::MapStickerData;
    struct BoardData {
        int id = 0;
        std::map<int, MapStickerData> stickerDataDic;
    };
    using StickerCallback = std::function<void(Sticker*)>;
    static constexpr int kFirstLayer = 10;

    engine::Ref<StickerDataManager> stickerDataManager;
    std::shared_ptr<StickerResourceData> resourceData;
    engine::Ref<engine::BoxCollider2D> movableArea;
    std::shared_ptr<engine::Prefab> stickerPrf;
    std::string sceneType;

    void UpdateMapDataBy(int mapId, StickerCallback onPress, StickerCallback onRelease);
    void Attach(Sticker* sticker);
    void Dettach(Sticker* sticker);
    void ResetSticker();
    int GeneratelayerOrder();
    void SetTouchable(bool on);
    const BoardData& CurBoardData() const { return _curBoardData; }
    std::vector<Sticker*> Stickers() const;

private:
    void Store(Sticker* sticker);

    std::vector<engine::Ref<Sticker>> _stickedStickerList;
    BoardData _curBoardData;
    int _curMapId = 0;
    int _curLayerMinOrder = kFirstLayer;
};

}  // namespace Zaridar
