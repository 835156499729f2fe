#pragma once
// The progress bar's colours, read from the built-in text "CommonScene/loadingbar_data".
#include "engine/core/math.h"
#include "engine/data/json_utility.h"

namespace Morvo::Module::CommonScene {

struct ColorData {
    int r = 255, g = 255, b = 255, a = 255;
    ENGINE_JSON_FIELDS(ColorData, r, g, b, a)
    engine::Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
};

struct LoadingBarData {
    ColorData background;
    ColorData bar;
    ENGINE_JSON_FIELDS(LoadingBarData, background, bar)

    static constexpr const char* kPath = "CommonScene/loadingbar_data";
    // The record of the built-in resource; white on white (and a logged error) when it is
    // missing or unreadable.
    static LoadingBarData Load();
};

}  // namespace Morvo::Module::CommonScene
