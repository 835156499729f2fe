/*
 * Sizes an image to the pixels of the texture part it shows.
 */
#include "engine/ui/raw_image.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace engine::ui {

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) {
        Debug::LogWarning("RawImage.SetNativeSize: '" + gameObject()->name + "' has no texture");
        return;
    }
    // With the anchors together, the size delta is the whole size: 256 pixels at uv width 0.5 give
    // 128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({texture_->width() * uvRect.width, texture_->height() * uvRect.height});
}

}  // namespace engine::ui
