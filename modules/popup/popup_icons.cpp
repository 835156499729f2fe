/*
 * Resolves icon paths to sprites in two stages: a real resource is preferred, and a placeholder
 * built from a fixed table stands in when none loads. Placeholders are made on demand and kept in
 * function-local statics, so repeated requests share one sprite until the program ends.
 */
#include "modules/popup/popup_icons.h"

#include <map>

#include "engine/assets/resources.h"
#include "engine/core/debug.h"

namespace Morvo::Module::Popup {

namespace {
struct IconArt {
    // Size in pixels; LoadPopupIcon divides it by 100 to get the sprite's size.
    engine::Vector2 pixels;
    engine::Color color;
    std::string art;  // the art kit's picture drawn over the shape, if it has one
};
const std::map<std::string, IconArt>& Art() {
    // Built on the first call, which avoids depending on the initialisation order of other static
    // objects.
    static const std::map<std::string, IconArt> art = {
        {"PopupResources/Icon/warning_circle", {{110, 110}, {0.95f, 0.55f, 0.2f, 1}, "art/popup/warning_circle.png"}},
        {"PopupResources/Icon/star_empty", {{80, 80}, {0.8f, 0.8f, 0.8f, 1}, "art/popup/star_empty.png"}},
        {"PopupResources/Icon/star_color", {{80, 80}, {1, 0.8f, 0.1f, 1}, "art/popup/star_filled.png"}},
        {"PopupResources/Icon/kidslock_circle_blue", {{120, 120}, {0.2f, 0.45f, 0.95f, 1}, ""}},
        {"PopupResources/Icon/kidslock_circle_green", {{120, 120}, {0.3f, 0.8f, 0.3f, 1}, ""}},
        {"PopupResources/Icon/kidslock_circle_yellow", {{120, 120}, {1, 0.85f, 0.1f, 1}, ""}},
        {"PopupResources/Icon/wifi", {{130, 100}, {0.3f, 0.6f, 0.95f, 1}, "art/popup/wifi.png"}},
        {"PopupResources/Icon/setting_like", {{90, 90}, {0.95f, 0.4f, 0.5f, 1}, "art/popup/setting_like.png"}},
        {"PopupResources/Icon/setting_privacy", {{90, 90}, {0.5f, 0.5f, 0.6f, 1}, "art/popup/setting_privacy.png"}},
        {"PopupResources/Icon/quit_tavi", {{160, 140}, {0.6f, 0.8f, 0.4f, 1}, "art/figures/tavi.png"}},
    };
    return art;
}
}  // namespace

std::shared_ptr<engine::Sprite> LoadPopupIcon(const std::string& path) {
    // Load is attempted only if some file extension is registered for sprites; otherwise the
    // lookup goes straight to the table.
    if (!engine::Resources::Extensions(typeid(engine::Sprite)).empty())
        if (auto s = engine::Resources::Load<engine::Sprite>(path)) return s;
    static std::map<std::string, std::shared_ptr<engine::Sprite>> placeholders;
    auto it = Art().find(path);
    // Checked before the cache is touched, so an unknown path leaves no null entry behind and
    // warns again on each request.
    if (it == Art().end()) {
        engine::Debug::LogWarning("Popup icon \"" + path + "\" is missing");
        return nullptr;
    }
    // operator[] inserts an empty pointer on the first request, and the reference lets the code
    // below fill that same slot.
    auto& cached = placeholders[path];
    if (!cached) {
        // Keeps what follows the last slash: "PopupResources/Icon/wifi" becomes "wifi".
        std::string name = path.substr(path.rfind('/') + 1);
        // For wifi, 130 by 100 pixels gives a size of 1.3 by 1.0.
        cached = engine::Sprite::CreatePlaceholder(name, it->second.pixels / 100.0f, it->second.color);
        cached->art = it->second.art;
    }
    return cached;
}

std::shared_ptr<engine::Sprite> CloseButtonSprite() {
    static std::shared_ptr<engine::Sprite> sprite;
    if (!sprite) {
        // The size is given already divided: 0.8 corresponds to 80 pixels in the table above.
        sprite = engine::Sprite::CreatePlaceholder("button_close", {0.8f, 0.8f}, {0.88f, 0.48f, 0.44f, 1});
        sprite->art = "art/buttons/button_close.png";
    }
    return sprite;
}

}  // namespace Morvo::Module::Popup
