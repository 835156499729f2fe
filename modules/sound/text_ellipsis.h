#pragma once
// Debug aid for fitting texts: logs the preferred width of its object's UI text every frame.
#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace Morvo::Module::Sound {

class TextEllipsis : public engine::Behaviour {
protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Text> _text;
};

}  // namespace Morvo::Module::Sound
