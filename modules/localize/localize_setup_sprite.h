#pragma once
// Sets its object's sprite (renderer and UI image) to a texture of the language bundle when
// it is created.
#include <string>

#include "engine/core/behaviour.h"

namespace Morvo::Module::Localize {

class LocalizeSetupSprite : public engine::Behaviour {
public:
    LocalizeSetupSprite() = default;
    explicit LocalizeSetupSprite(std::string name) : imgName(std::move(name)) {}
    std::string imgName;

protected:
    void Awake() override;
};

}  // namespace Morvo::Module::Localize
