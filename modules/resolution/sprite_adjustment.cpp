/*
 * Turns change events of the playable resolution, or every frame while updateAnchor is set, into
 * at most one pending routine, which places the collider's object once the frame ends. Awake
 * subscribes and OnDestroy unsubscribes through the same listener id, so disabling leaves the
 * subscription in place.
 */
#include "modules/resolution/sprite_adjustment.h"

#include "engine/core/game_object.h"
#include "modules/resolution/resolution_manager.h"

namespace Morvo::Module::Resolution {

using engine::Vector2;
using engine::Vector3;

// Each edge is pulled in by half the object's size, then shifted by the offset, which is not
// mirrored: positive x moves right for every preset. With g (6.4, 3.6), s (2, 1) and no offset,
// TopLeft gives (-5.4, 3.1) and BottomRight (5.4, -3.1).
Vector3 SpriteAdjustment::AnchorPosition(EPreset preset, Vector2 g, Vector2 s, Vector2 o) {
    const float left = -g.x + s.x / 2 + o.x, right = g.x - s.x / 2 + o.x, centerX = o.x;
    const float top = g.y - s.y / 2 + o.y, bottom = -g.y + s.y / 2 + o.y, middleY = o.y;
    switch (preset) {
        case EPreset::TopLeft: return {left, top, 0};
        case EPreset::TopCenter: return {centerX, top, 0};
        case EPreset::TopRight: return {right, top, 0};
        case EPreset::MiddleLeft: return {left, middleY, 0};
        case EPreset::MiddleCenter: return {centerX, middleY, 0};
        case EPreset::MiddleRight: return {right, middleY, 0};
        case EPreset::BottomLeft: return {left, bottom, 0};
        case EPreset::BottomCenter: return {centerX, bottom, 0};
        case EPreset::BottomRight: return {right, bottom, 0};
    }
    return {0, 0, 0};
}

void SpriteAdjustment::Awake() {
    engine::Ref<SpriteAdjustment> self(this);
    _listener = ResolutionManager::Instance()->OnChangedResolution.AddListener(
        engine::Guard(self, [this] { ScheduleAnchor(); }));
}

void SpriteAdjustment::OnDestroy() {
    // The existence check keeps teardown from asking for a manager that is already gone.
    if (ResolutionManager::Exist()) ResolutionManager::Instance()->OnChangedResolution.RemoveListener(_listener);
}

// Deactivation stops the waiting routine; the next request schedules a new one.
void SpriteAdjustment::OnDisable() { _pending = false; }

void SpriteAdjustment::Update() {
    if (updateAnchor) ScheduleAnchor();
}

void SpriteAdjustment::ScheduleAnchor() {
    if (_pending) return;
    // The size is stored after the change event, so the anchoring waits for the frame's end.
    _pending = StartCoroutine(AnchorAtEndOfFrame()).valid();
}

engine::Routine SpriteAdjustment::AnchorAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    // Cleared before anchoring, so a later request can schedule again.
    _pending = false;
    Anchor();
}

void SpriteAdjustment::Anchor() {
    if (!collider || !ResolutionManager::Exist()) return;
    collider->transform()->SetPosition(
        AnchorPosition(_ePreset, ResolutionManager::Instance()->GameRealSize(), collider->size(), offset));
}

}  // namespace Morvo::Module::Resolution
