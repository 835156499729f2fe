#pragma once
// Orders the input module's touch targets: the higher sorting order of the sprite renderer on a
// target's own object comes first (0 without one); equal orders compare equal, and the input
// module's sort is stable, so they keep their order.

namespace Morvo::Module::Input {
class UserInput;
}

namespace Zaridar {

class CustomSort {
public:
    int Compare(const Morvo::Module::Input::UserInput* x, const Morvo::Module::Input::UserInput* y) const;
    bool operator()(const Morvo::Module::Input::UserInput* x, const Morvo::Module::Input::UserInput* y) const {
        return Compare(x, y) < 0;
    }
};

}  // namespace Zaridar
