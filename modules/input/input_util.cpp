/*
 * Asks the current UI event system whether the mouse or a finger is over a control, turning a
 * touch index into the finger id that the query takes.
 */
#include "modules/input/input_util.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace Morvo::Module::Input {

bool Util::IsMouseOverUI() {
    auto* es = engine::ui::EventSystem::current();
    return es && es->IsPointerOverGameObject();
}

bool Util::IsTouchOverUI(int touchIndex) {
    if (touchIndex < 0 || touchIndex >= engine::Input::touchCount()) return IsMouseOverUI();
    auto* es = engine::ui::EventSystem::current();
    return es && es->IsPointerOverGameObject(engine::Input::GetTouch(touchIndex).fingerId);
}

}  // namespace Morvo::Module::Input
