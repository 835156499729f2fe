#pragma once
// The endless sticker strip: a fixed row of slots recycled as the strip scrolls, each showing
// the next sticker id (wrapping), in the look the stored data gives it.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "rewards/sticker_book/sticker_slot.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

namespace Zaridar {

class StickerBoard;
class StickerDataManager;

class StickerContents : public engine::Behaviour {
public:
    engine::Ref<StickerDataManager> stickerDataManager;
    std::shared_ptr<StickerResourceData> stickerResourceData;
    std::shared_ptr<engine::Prefab> stickerSlotPrf;
    engine::Ref<StickerBoard> board;
    engine::Ref<engine::Transform> stickerGenRoot;
    float cellSize = 1.4f;
    float cellGap = 0.2f;
    int cellCount = 11;
    engine::Ref<engine::Transform> startPos;

    void Init(StickerSlot::SlotCallback onPress, StickerSlot::SlotCallback onRelease);
    void UpdateByPos(float x);
    StickerSlot* SetCenterSticker(int id);
    void RefreshSticker();
    void SetStateByData(int id, StickerSlot* slot);
    void SortingUserInput();
    void SetTouchable(bool on);
    std::vector<StickerSlot*> GetSlotList() const;

    void AddRight();
    void AddLeft();
    void GenerateStickerSlot();

    float pitch() const { return cellSize + cellGap; }
    int addCount() const { return _addCount; }

private:
    int N() const;
    void Show(StickerSlot* slot, int id);

    StickerSlot::SlotCallback _onPressSticker;
    StickerSlot::SlotCallback _onReleaseSticker;
    std::vector<engine::Ref<StickerSlot>> _stickerSlotList;
    int _addCount = 0;
};

}  // namespace Zaridar
