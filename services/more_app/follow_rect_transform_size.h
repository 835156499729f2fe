/*
 * Copies the width, the height or both from target in Update, through the RectTransform that Awake
 * looked up.
 */
#pragma once
// Keeps this element the size of another one (per axis), every frame.
#include "engine/core/behaviour.h"
#include "engine/ui/rect_transform.h"

namespace MoreApp {

class FollowRectTransformSize : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> target;
    bool followWidth = true;
    bool followHeight = true;

protected:
    void Awake() override {
        _myRectTransform = engine::Ref<engine::ui::RectTransform>(engine::ui::RectTransform::Of(this));
    }
    void Update() override {
        // target may be unset; the size then stays as it is.
        if (!target || !_myRectTransform) return;
        const engine::Rect own = _myRectTransform->rect();
        const engine::Rect other = target->rect();
        using Axis = engine::ui::RectTransform::Axis;
        // An axis that is not followed is written back with its own size: 100 x 50 beside a target
        // of 300 x 80, with followHeight off, becomes 300 x 50.
        _myRectTransform->SetSizeWithCurrentAnchors(Axis::Horizontal, followWidth ? other.width : own.width);
        _myRectTransform->SetSizeWithCurrentAnchors(Axis::Vertical, followHeight ? other.height : own.height);
    }

private:
    engine::Ref<engine::ui::RectTransform> _myRectTransform;
};

}  // namespace MoreApp
