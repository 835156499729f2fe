/*
 * Makes a world object pressable and draggable. It registers with the input manager while enabled,
 * supplies the collider for hit tests and the sorting order for ranking, and moves itself when the
 * manager passes a drag position. Collider size, offset and scale are turned into paddings, which
 * keep the whole shape inside the boundary box or the camera view. The paddings are cached, so a
 * change to any of these counts only after RefreshColliderData runs again.
 */
#include "modules/input/user_input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "modules/input/input_manager.h"

namespace Morvo::Module::Input {

using engine::Vector2;
using engine::Vector3;

void UserInput::Awake() {
    // Comes first because the paddings below are read from this collider.
    if (!touchCollider) FindColliderType();
    _startPosition = transform()->position();
    // A target that becomes draggable later needs its own call to RefreshColliderData.
    if (useDrag) {
        RefreshScreenLimits();
        RefreshColliderData();
    }
}

void UserInput::OnEnable() { InputManager::Instance()->Add(this); }

void UserInput::OnDisable() {
    // No manager may be made while a scene is torn down.
    if (InputManager::Exist()) InputManager::Instance()->Remove(this);
}

// Switching off also drops a current grab, without a release event, because Remove forgets the
// grabbed target.
void UserInput::SetInteractable(bool on) {
    if (on)
        InputManager::Instance()->Add(this);
    else if (InputManager::Exist())
        InputManager::Instance()->Remove(this);
    interactable = on;
}

// With several colliders the first match wins, in the order circle, box, polygon. With none a
// circle is added, so the target can still be hit.
void UserInput::FindColliderType() {
    auto* go = gameObject();
    if (auto* c = go->GetComponent<engine::CircleCollider2D>()) {
        touchCollider = c;
        colliderType = EColliderType::Circle;
    } else if (auto* b = go->GetComponent<engine::BoxCollider2D>()) {
        touchCollider = b;
        colliderType = EColliderType::Box;
    } else if (auto* p = go->GetComponent<engine::PolygonCollider2D>()) {
        touchCollider = p;
        colliderType = EColliderType::Polygon;
    } else {
        touchCollider = go->AddComponent<engine::CircleCollider2D>();
        colliderType = EColliderType::Circle;
    }
}

// Finds a lost collider again by the remembered kind. If that kind is missing the result is null,
// and the manager drops the target at its next cleaning.
engine::Collider2D* UserInput::TouchCollider() {
    if (!touchCollider) {
        switch (colliderType) {
            case EColliderType::Circle: touchCollider = GetComponent<engine::CircleCollider2D>(); break;
            case EColliderType::Box: touchCollider = GetComponent<engine::BoxCollider2D>(); break;
            case EColliderType::Polygon: touchCollider = GetComponent<engine::PolygonCollider2D>(); break;
        }
    }
    return touchCollider.get();
}

void UserInput::RefreshScreenLimits() {
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    // Wider screens are capped: 2400 by 1000 gives 2.4, which becomes 2.16666, so an orthographic
    // size of 5 limits x to about 10.83. At 1920 by 1080 the real ratio of about 1.78 is used. A
    // height of zero falls back to the cap.
    _ratio = sh > 0 ? std::min(InputManager::MaxScreenRatio, sw / sh) : InputManager::MaxScreenRatio;
    engine::Camera* cam = InputManager::Exist() ? InputManager::Instance()->MainCamera() : engine::Camera::main();
    _limitScreenVertical = cam ? cam->orthographicSize() : 0.0f;
    _limitScreenHorizontal = _limitScreenVertical * _ratio;
}

void UserInput::RefreshColliderData() {
    engine::Collider2D* col = TouchCollider();
    if (!col) return;
    const Vector3 scale = transform()->lossyScale();
    const Vector2 o = col->offset();
    // Extents grow with the size of the scale; the offset moves with its sign, so a mirrored
    // target keeps positive paddings on both sides.
    float ex = 0, ey = 0, sx = scale.x, sy = scale.y;
    if (auto* c = dynamic_cast<engine::CircleCollider2D*>(col)) {
        // A circle stays round, so the larger scale counts for both axes. Scale (-2, 1) with
        // radius 0.5 gives extents of 1 and signed factors of -2 and 2.
        const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
        ex = ey = s * c->radius();
        sx = std::copysign(s, scale.x);
        sy = std::copysign(s, scale.y);
    } else if (auto* b = dynamic_cast<engine::BoxCollider2D*>(col)) {
        ex = b->size().x / 2.0f * std::fabs(scale.x);
        ey = b->size().y / 2.0f * std::fabs(scale.y);
    } else if (auto* p = dynamic_cast<engine::PolygonCollider2D*>(col)) {
        bool any = false;
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (const auto& path : p->paths())
            for (const Vector2& pt : path) {
                // The first point sets all four limits; starting from zero would stretch a shape
                // lying away from the origin. With no points the extents stay 0.
                if (!any) {
                    minX = maxX = pt.x;
                    minY = maxY = pt.y;
                    any = true;
                }
                minX = std::min(minX, pt.x);
                maxX = std::max(maxX, pt.x);
                minY = std::min(minY, pt.y);
                maxY = std::max(maxY, pt.y);
            }
        // The shape counts as centred on the collider offset.
        ex = (maxX - minX) / 2.0f * std::fabs(scale.x);
        ey = (maxY - minY) / 2.0f * std::fabs(scale.y);
    }
    // Each padding is the distance from the object's position to that edge. A box 2 wide with
    // offset 0.5 gives 0.5 left and 1.5 right; mirrored at scale -1 it gives 1.5 left and 0.5
    // right.
    _paddingLeft = ex - o.x * sx + customPaddingLeft;
    _paddingRight = ex + o.x * sx + customPaddingRight;
    _paddingTop = ey + o.y * sy + customPaddingTop;
    _paddingBottom = ey - o.y * sy + customPaddingBottom;
}

void UserInput::Move(Vector3 t) {
    const Vector3 p = transform()->position();
    float x = t.x, y = t.y;
    // Barred directions are judged against the current position and before clamping, so the bounds
    // can still push the object a barred way: at x 6 with a right limit of 5 it goes to 5 even
    // when left is not allowed.
    if (!allowXAxis || (!allowLeft && t.x < p.x) || (!allowRight && t.x > p.x)) x = p.x;
    if (!allowYAxis || (!allowUp && t.y > p.y) || (!allowDown && t.y < p.y)) y = p.y;

    if (boundraryScreen) {
        float left = 0, right = 0, top = 0, bottom = 0;
        bool haveBounds = true;
        engine::BoxCollider2D* box = InputManager::Exist() ? InputManager::Instance()->MovableBoundary() : nullptr;
        if (box) {
            const Vector3 bp = box->transform()->position();
            const Vector2 b(bp.x + box->offset().x, bp.y + box->offset().y);
            const Vector2 s = box->size();
            // The paddings narrow the range so that the target's edge, not its centre, stops at
            // the wall.
            left = b.x - s.x / 2 + _paddingLeft;
            right = b.x + s.x / 2 - _paddingRight;
            top = b.y + s.y / 2 - _paddingTop;
            bottom = b.y - s.y / 2 + _paddingBottom;
        } else {
            // Done on every move, so a resized screen or a changed camera size takes effect at
            // once.
            RefreshScreenLimits();
            engine::Camera* cam = InputManager::Exist() ? InputManager::Instance()->MainCamera() : nullptr;
            if (cam) {
                const Vector3 c = cam->transform()->position();
                left = c.x - _limitScreenHorizontal + _paddingLeft;
                right = c.x + _limitScreenHorizontal - _paddingRight;
                top = c.y + _limitScreenVertical - _paddingTop;
                bottom = c.y - _limitScreenVertical + _paddingBottom;
            } else {
                haveBounds = false;  // nothing to clamp to without a camera
            }
        }
        // A locked axis is not clamped and keeps its coordinate even outside the bounds.
        if (haveBounds) {
            // When the bounds cross, left and top win.
            if (allowXAxis) {
                if (x < left)
                    x = left;
                else if (x > right)
                    x = right;
            }
            if (allowYAxis) {
                if (y > top)
                    y = top;
                else if (y < bottom)
                    y = bottom;
            }
        }
    }
    // Depth comes from the request, whatever the axis locks say.
    transform()->SetPosition(Vector3(x, y, t.z));
}

// Sprites come before meshes, so a sprite on a child outranks a mesh on the object itself.
// Inactive children are searched too, and 0 is the answer when nothing is found.
int UserInput::GetZOrder() const {
    auto* go = gameObject();
    if (auto* r = go->GetComponent<engine::SpriteRenderer>()) return r->sortingOrder();
    if (auto* r = go->GetComponentInChildren<engine::SpriteRenderer>(true)) return r->sortingOrder();
    if (auto* r = go->GetComponent<engine::MeshRenderer>()) return r->sortingOrder();
    if (auto* r = go->GetComponentInChildren<engine::MeshRenderer>(true)) return r->sortingOrder();
    return 0;
}

// Clears the listeners of every subscriber, so ids that others still hold no longer refer to
// anything.
void UserInput::RemoveAllListeners() {
    onPress.RemoveAllListeners();
    onRelease.RemoveAllListeners();
    onDrag.RemoveAllListeners();
}

void UserInput::SaveStartPosition() { _startPosition = transform()->position(); }

// Switching off also takes the target out of the manager's list, through OnDisable.
void UserInput::SetActive(bool on) { gameObject()->SetActive(on); }

void UserInput::ModifyCollsionRadius(float radius) {
    engine::Collider2D* col = TouchCollider();
    if (!col) return;
    auto* c = dynamic_cast<engine::CircleCollider2D*>(col);
    // Both the remembered kind and the real collider must be a circle. A missing collider is
    // passed over silently, while a wrong kind is logged and left unchanged.
    if (colliderType != EColliderType::Circle || !c) {
        engine::Debug::LogError("CircleCollider2D를 찾을수 없습니다 " + gameObject()->name);
        return;
    }
    c->SetRadius(radius);
}

void UserInput::ModifyCollisionSize(Vector2 size) {
    engine::Collider2D* col = TouchCollider();
    if (!col) return;
    auto* b = dynamic_cast<engine::BoxCollider2D*>(col);
    // The same double test as for the circle, here for a box.
    if (colliderType != EColliderType::Box || !b) {
        engine::Debug::LogError("BoxCollider2D 찾을수 없습니다 " + gameObject()->name);
        return;
    }
    b->SetSize(size);
}

}  // namespace Morvo::Module::Input
