/*
 * Compile-time constants for popup text colours and the toast's look, so using them needs no
 * set-up.
 */
#pragma once
// Shared look and timing of the popup module.
#include "engine/core/math.h"

namespace Morvo::Module::Popup {

struct Define {
    static constexpr engine::Color32 ACTIVE_TEXT_COLOR{72, 42, 20, 255};
    static constexpr engine::Color32 INACTIVE_TEXT_COLOR{129, 129, 129, 255};
    static constexpr engine::Color32 TOAST_TEXT_COLOR{255, 255, 255, 255};
    // Alpha 178 of 255 makes the black about 70 percent opaque.
    static constexpr engine::Color32 TOAST_BACKGROUND_COLOR{0, 0, 0, 178};
    static constexpr float TOAST_DURATION = 2.0f;
    static constexpr int TOAST_FONT_SIZE = 26;
    static constexpr float TOAST_BOTTOM_PADDING = 48.5f;
};

}  // namespace Morvo::Module::Popup
