#pragma once
// Development launcher: starts the picked activity for the picked character as the hub would,
// except that its end does not count as a clear.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/ui/dropdown.h"

namespace Zaridar {

class TestContents : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Dropdown> dropChar;  // index = character 0-4
    engine::Ref<engine::ui::Dropdown> dropGame;  // index = activity 0-4

    void OnClickButton();
};

}  // namespace Zaridar
