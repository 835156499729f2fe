#pragma once
// The parental colour gate: the kids-lock popup in front of an action meant for adults. The
// adult touches three circles in the order the question names.
#include <functional>

class Parentgate {
public:
    // success runs after a passed gate, close whenever the popup goes (before success when both
    // run); either may be empty.
    static void Open(std::function<void()> success, std::function<void()> close, int track);
};
