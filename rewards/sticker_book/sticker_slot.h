/*
 * A slot pairs a copy of one sticker's table entry with the state that selects which of its
 * sprites is shown. Its owner supplies both through Init and SetState, and can use the collider to
 * find the slot under a point.
 */
#pragma once
// One slot of the sticker strip: shows its sticker's basic, used or empty look.
#include <functional>

#include "engine/core/behaviour.h"
#include "rewards/sticker_book/sticker_book_enum.h"
#include "rewards/sticker_book/sticker_resource_data.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar {

class StickerSlot : public engine::Behaviour {
public:
    using SlotCallback = std::function<void(StickerSlot*)>;

    // Read this freely, but change it through SetState, since a direct write leaves the sprite as
    // it was.
    StickerBookEnum::StickerState state = StickerBookEnum::StickerState::None;

    void Init(const StickerResourceData::Info& info, SlotCallback onPress, SlotCallback onRelease);
    void SetState(StickerBookEnum::StickerState s);
    void Refresh() {}
    void SetToucahble(bool on);

    const StickerResourceData::Info& ResourceInfo() const { return _resourceInfo; }
    // Reads 0 before Init, which is also the id of the table's first sticker.
    int Id() const { return _resourceInfo.id; }
    engine::Collider2D* Collider() const { return _collider.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    SlotCallback _onPressSticker;
    SlotCallback _onReleaseSticker;
    engine::Ref<Morvo::Module::Input::UserInput> _userInput;
    StickerResourceData::Info _resourceInfo;
    engine::Ref<engine::Collider2D> _collider;
    engine::Ref<engine::SpriteRenderer> _srr;
};

}  // namespace Zaridar
