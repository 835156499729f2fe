#pragma once
// A button whose picture is loaded from a URL through the web image cache.
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/image.h"

namespace MoreApp {

class ImageUrlButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;

    // Replaces the click listeners of the button on this object by onClick; onInit runs once
    // the picture has been answered (set when there is one).
    void Init(const std::string& imgUrl, std::function<void()> onInit, std::function<void()> onClick);
};

}  // namespace MoreApp
