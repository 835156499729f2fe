#pragma once
// The engine event raised by a touch target, with the target itself as argument.
#include "engine/core/event.h"

namespace Morvo::Module::Input {

class UserInput;
using UserInputEvent = engine::Event<UserInput*>;

}  // namespace Morvo::Module::Input
