#pragma once
#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace Morvo::Module::Popup {

// The icon at path from the built-in resources; without a file there, the module's own
// placeholder art of that icon (a named sprite of the icon's size). Unknown paths log a
// warning and give null.
std::shared_ptr<engine::Sprite> LoadPopupIcon(const std::string& path);

// The close button every popup shows: a round badge with an x from the art kit.
std::shared_ptr<engine::Sprite> CloseButtonSprite();

}  // namespace Morvo::Module::Popup
