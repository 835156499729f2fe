// Touch input arming, pointer positions and sorting orders of TidlowCommon.
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/tidlow_common.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"

namespace Top::Common {

using engine::Camera;
using engine::Debug;
using engine::GameObject;
using engine::Vector3;
using Morvo::Module::Input::InputManager;
using Morvo::Module::Input::UserInput;

// value00 switches clicks, value01 switches drags, and value02 opens or closes both axes together.
// Listeners are not touched here, so the caller adds its own.
void TidlowCommon::InitInput(UserInput* input, bool value00, bool value01, bool value02) {
    if (!input) {
        Debug::LogError("TidlowCommon.InitInput: no input");
        return;
    }
    input->SetEnabled(true);
    input->useClick = value00;
    input->useDrag = value01;
    input->allowXAxis = value02;
    input->allowYAxis = value02;
    input->addBannerHeight = true;
    input->RefreshColliderData();
}

// Undoes the arming and drops the listeners but leaves the component enabled. To use the input
// again, call InitInput and add the listeners anew.
void TidlowCommon::InputRelease(UserInput* input) {
    if (!input) {
        Debug::LogError("TidlowCommon.InputRelease: no input");
        return;
    }
    input->RemoveAllListeners();
    input->allowXAxis = false;
    input->allowYAxis = false;
    input->useClick = false;
    input->useDrag = false;
}

// Pauses or resumes touch on an object: only the enabled state changes, so listeners and the
// click, drag and axis settings survive. Objects without a UserInput are passed over silently.
void TidlowCommon::SetUserTouch(GameObject* obj, bool value) {
    if (!obj) return;
    if (auto* input = obj->GetComponent<UserInput>()) input->SetEnabled(value);
}

Vector3 TidlowCommon::GetMouseWorldPosition(Camera* cam) {
    const Vector3 p = engine::Input::mousePosition();
    return GetCanvasWorldPosition(cam, p);
}

// If there is no main camera, the error is logged further down and the pointer's screen
// coordinates come back.
Vector3 TidlowCommon::GetMouseWorldPosition() { return GetMouseWorldPosition(Camera::main()); }

// The incoming z is dropped and 10 is used instead. Without a camera the result is still in screen
// coordinates, not in world units.
Vector3 TidlowCommon::GetCanvasWorldPosition(Camera* cam, Vector3 temp) {
    if (!cam) {
        Debug::LogError("TidlowCommon.GetCanvasWorldPosition: no camera");
        return {temp.x, temp.y, 10};
    }
    return cam->ScreenToWorldPoint({temp.x, temp.y, 10});
}

Vector3 TidlowCommon::GetTouchLocalPosition(engine::Transform* parent) { return GetTouchLocalPosition(parent, {}); }

// addPosition is a world-space offset, added before the conversion: under a parent scaled by 2, an
// offset of 1 moves the local result by 0.5. Without a parent the world position is returned.
Vector3 TidlowCommon::GetTouchLocalPosition(engine::Transform* parent, Vector3 addPosition) {
    const Vector3 world = InputManager::Instance()->GetInputWorldPosition() + addPosition;
    if (!parent) {
        Debug::LogError("TidlowCommon.GetTouchLocalPosition: no parent");
        return world;
    }
    return parent->InverseTransformPoint(world);
}

// Sets the order on one component only, the first found of sorting group, sprite and mesh. The
// group goes first because it decides how the renderers under it are sorted as a whole. Children
// are not searched, unlike in GetZOrder.
void TidlowCommon::SetOrder(GameObject* gameObject, int order) {
    if (!gameObject) {
        Debug::LogError("TidlowCommon.SetOrder: no object");
        return;
    }
    if (auto* g = gameObject->GetComponent<engine::SortingGroup>()) {
        g->sortingOrder = order;
    } else if (auto* s = gameObject->GetComponent<engine::SpriteRenderer>()) {
        s->SetSortingOrder(order);
    } else if (auto* m = gameObject->GetComponent<engine::MeshRenderer>()) {
        m->SetSortingOrder(order);
    } else {
        Debug::LogError("TidlowCommon.SetOrder: " + gameObject->name + " has nothing to sort");
    }
    // Touch priority follows the drawing order.
    InputManager::Instance()->SortByZOrder();
}

namespace {

// The object's own component wins over one found on a child.
template <typename T>
T* OnOrBelow(GameObject* obj) {
    if (auto* c = obj->GetComponent<T>()) return c;
    return obj->GetComponentInChildren<T>();
}

}  // namespace

// The kind of component outranks its place: a sorting group of order 2 on a child is reported
// before a sprite of order 5 on the object itself. -1 means nothing was found, but it can also be
// a real order.
int TidlowCommon::GetZOrder(GameObject* obj) {
    if (!obj) return -1;
    if (auto* g = OnOrBelow<engine::SortingGroup>(obj)) return g->sortingOrder;
    if (auto* s = OnOrBelow<engine::SpriteRenderer>(obj)) return s->sortingOrder();
    if (auto* m = OnOrBelow<engine::MeshRenderer>(obj)) return m->sortingOrder();
    return -1;
}

}  // namespace Top::Common
