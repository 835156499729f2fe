/*
 * Wires a click callback and a picture request in one Init call, which can be repeated on the same
 * button.
 */
#include "services/more_app/image_url_button.h"

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "services/web_image/web_texture_cache.h"

namespace MoreApp {

void ImageUrlButton::Init(const std::string& imgUrl, std::function<void()> onInit, std::function<void()> onClick) {
    if (auto* button = GetComponent<engine::ui::Button>()) {
        // Without this, a second Init would leave the earlier onClick firing as well.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([onClick = std::move(onClick)] {
            if (onClick) onClick();
        });
    }
    engine::Ref<ImageUrlButton> self(this);
    WebTextureCache::Instance()->GetTexture(
        imgUrl, engine::Guard(self, [self, onInit = std::move(onInit)](bool, std::shared_ptr<engine::Texture2D> tex) {
            // A missing or zero-sized texture leaves the old picture in place, and onInit still
            // runs below.
            if (tex && self->image && tex->width() > 0 && tex->height() > 0) {
                self->image->SetSprite(engine::Sprite::Create(
                    tex, engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
                    {0.5f, 0.5f}));
            }
            if (onInit) onInit();
        }));
}

}  // namespace MoreApp
