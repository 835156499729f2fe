#pragma once
// Fills its object's UI text from a key of the language bundle when it is created, switching
// to the substitute font where the system language needs one.
#include <string>

#include "engine/core/behaviour.h"

namespace Morvo::Module::Localize {

class LocalizeSetupText : public engine::Behaviour {
public:
    LocalizeSetupText() = default;
    explicit LocalizeSetupText(std::string k) : key(std::move(k)) {}
    std::string key;

protected:
    void Awake() override;
};

}  // namespace Morvo::Module::Localize
