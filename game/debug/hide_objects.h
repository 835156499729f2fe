#pragma once
// Development panel hider: its objects start hidden and a button toggles them.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Zaridar {

class HideObjects : public engine::Behaviour {
public:
    // Set before the component's object first becomes active: they are hidden then.
    std::vector<engine::Ref<engine::GameObject>> objects;

    void SetButton();
    void DeletePrefs();

protected:
    void Awake() override;
};

}  // namespace Zaridar
