#pragma once
// Anchors an object to a corner or edge of the playable area, measured from the world origin.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/physics/box_collider_2d.h"

namespace Morvo::Module::Resolution {

class SpriteAdjustment : public engine::Behaviour {
public:
    enum class EPreset {
        TopLeft = 0,
        TopCenter,
        TopRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        BottomLeft,
        BottomCenter,
        BottomRight
    };

    // The box whose object is placed; its size (as set, not scaled) is the object's extent.
    engine::Ref<engine::BoxCollider2D> collider;
    EPreset _ePreset = EPreset::MiddleCenter;
    engine::Vector2 offset;
    bool updateAnchor = false;

    // Where the preset puts an object of `size` inside a playable half size of `gameRealSize`.
    static engine::Vector3 AnchorPosition(EPreset preset, engine::Vector2 gameRealSize, engine::Vector2 size,
                                          engine::Vector2 offset);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One anchoring at the end of this frame, however often it is asked for.
    void ScheduleAnchor();
    engine::Routine AnchorAtEndOfFrame();
    void Anchor();

    int _listener = 0;
    bool _pending = false;
};

}  // namespace Morvo::Module::Resolution
