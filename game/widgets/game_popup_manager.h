#pragma once
// Opens one of a stage's panels over a dimmed background and closes it again. One panel at a
// time is expected: opening a second leaves the first open, and a close shrinks the panel
// opened last.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/completion.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Zaridar {

class GamePopupManager : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<engine::SpriteRenderer> background;
    std::vector<engine::Ref<engine::GameObject>> popups;
    // The panel opened last; -1 until one is opened, kept after a close.
    int popupIndex = -1;

    // `act` follows the panel's pop-in; the returned completion follows `act` (killed when the
    // pop-in is cut short, done at once for a missing panel).
    engine::Completion OpenPopup(int index, Callback act = {});
    // `act` follows the shrink of the panel that was open at the call, and the completion `act`.
    engine::Completion ClosePopup(Callback act = {});
    engine::GameObject* GetPopup(int index) const;

private:
    engine::GameObject* Panel(int index, const char* op) const;
};

}  // namespace Zaridar
