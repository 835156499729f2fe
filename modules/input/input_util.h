#pragma once
// Whether the pointer or a finger lies over a canvas control.
namespace Morvo::Module::Input {

class Util {
public:
    Util() = delete;
    // False when there is no current UI event system.
    static bool IsMouseOverUI();
    // The finger of touch `touchIndex`; an index out of range asks for the mouse instead.
    static bool IsTouchOverUI(int touchIndex);
};

}  // namespace Morvo::Module::Input
