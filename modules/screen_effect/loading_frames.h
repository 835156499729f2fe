#pragma once
// Loading-frame sprites among the built-in resources. A path is read by the engine's sprite
// loader when one is registered; otherwise from placeholder art, a "<path>.sprite.json" file:
//   {"name": "loading_zeri_0", "size": [2.4, 2.4], "color": "#F6C85FFF"}
// with the size in world units (100 pixels each).
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace Morvo::Module::ScreenEffect {

// Null when the frame is missing or unreadable (a warning names it).
std::shared_ptr<engine::Sprite> LoadLoadingFrame(const std::string& path);

}  // namespace Morvo::Module::ScreenEffect
