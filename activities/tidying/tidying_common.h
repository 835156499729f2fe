#pragma once
// Small pieces the tidying room and its popups share.
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"

namespace Zaridar::Tidying {

inline Morvo::Module::Input::UserInput* InputOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<Morvo::Module::Input::UserInput>() : nullptr;
}

inline void SetOrder(engine::Transform* t, int order) {
    if (!t) return;
    if (auto* r = t->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetSortingOrder(order);
}

// A popup item taken up: the select sound (when asked), back to rest, the touch pulse, drawn
// above the rest (the popups' items lie at 29 and are held at 31).
inline void PressFeedback(engine::Transform* item, bool sound = true) {
    if (sound) Top::Common::TidlowCommon::PlaySound("tidyig_1_object_select");
    engine::tween::Tweening::RewindTarget(item);
    engine::tween::Tweening::KillTarget(item);
    Top::Common::TidlowCommon::ObjectTouch(item, 0.2f);
    SetOrder(item, 31);
}

// A popup item armed to follow the finger (click, drag, both axes), with its handlers.
inline void ArmDraggable(Morvo::Module::Input::UserInput* input, std::function<void()> onPress,
                         std::function<void()> onRelease) {
    if (!input) return;
    Top::Common::TidlowCommon::InitInput(input, true, true, true);
    input->onPress.AddListener([onPress = std::move(onPress)](Morvo::Module::Input::UserInput*) { onPress(); });
    input->onRelease.AddListener([onRelease = std::move(onRelease)](Morvo::Module::Input::UserInput*) { onRelease(); });
}

// A popup item back home: the squash (when asked), its input on again, drawn at rest.
inline void Settle(engine::Transform* item, bool wave = true) {
    if (!item) return;
    if (wave) Top::Common::TidlowCommon::ObjectCommonAnimationWave(item, 1, 0.15f);
    if (auto* input = InputOf(item)) input->SetEnabled(true);
    SetOrder(item, 29);
}

// Shows only the child at the selected character's index.
inline void ShowSelectedChild(engine::Transform* parent) {
    if (!parent) return;
    const int c = GameData::Instance()->selectChar;
    for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(i == c);
}

// Whether a collider's bounds hold a point in the plane (the collider's own depth).
template <typename C>
bool BoundsHold(const C* collider, engine::Vector3 p) {
    if (!collider) return false;
    auto b = collider->bounds();
    return b.Contains({p.x, p.y, b.center.z});
}

}  // namespace Zaridar::Tidying
