/*
 * Runs one strip slot: it caches its components, forwards its own input to two callbacks and swaps
 * its sprite to match its state. Awake must come first, because Start wires the input it finds and
 * SetState draws through the renderer it finds. Init supplies the sprites, so it has to run before
 * SetState; it does not redraw the slot by itself.
 */
#include "rewards/sticker_book/sticker_slot.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/tidlow_common.h"
#include "modules/input/user_input.h"

namespace Zaridar {

using Morvo::Module::Input::UserInput;
using State = StickerBookEnum::StickerState;

void StickerSlot::Awake() {
    _collider = engine::Ref<engine::Collider2D>(gameObject()->GetComponent<engine::Collider2D>());
    _srr = engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponentInChildren<engine::SpriteRenderer>());
    _userInput = engine::Ref<UserInput>(gameObject()->GetComponent<UserInput>());
}

void StickerSlot::Start() {
    // The panel picks slots by position; the slot's own input only stands by, switched off.
    if (!_userInput) return;
    Top::Common::TidlowCommon::InitInput(_userInput.get(), true, false, false);
    engine::Ref<StickerSlot> self(this);
    _userInput->onPress.AddListener(engine::Guard(self, [this](UserInput*) {
        if (state == State::Basic && _onPressSticker) _onPressSticker(this);
    }));
    // Release is forwarded in whatever state the slot is, unlike press. A slot that turns from
    // Basic to Used during a press therefore still reports the release.
    _userInput->onRelease.AddListener(engine::Guard(self, [this](UserInput*) {
        if (_onReleaseSticker) _onReleaseSticker(this);
    }));
    _userInput->SetInteractable(false);
}

void StickerSlot::Init(const StickerResourceData::Info& info, SlotCallback onPress, SlotCallback onRelease) {
    _resourceInfo = info;
    _onPressSticker = std::move(onPress);
    _onReleaseSticker = std::move(onRelease);
}

void StickerSlot::SetState(State s) {
    // Stored before the look is chosen. A value without a look, such as None, is kept as the state
    // while the old sprite stays on screen.
    state = s;
    std::shared_ptr<engine::Sprite> look;
    switch (s) {
        case State::Basic: look = _resourceInfo.basic; break;
        case State::Used: look = _resourceInfo.used; break;
        case State::Empty: look = _resourceInfo.empty; break;
        default: engine::Debug::LogWarning(fmt::format("잘못된 타입입니다. {0}", static_cast<int>(s))); return;
    }
    if (_srr) _srr->SetSprite(look);
}

// Has a lasting effect only after Start, which ends by switching the input off and would undo an
// earlier call.
void StickerSlot::SetToucahble(bool on) {
    if (_userInput) _userInput->SetInteractable(on);
}

}  // namespace Zaridar
