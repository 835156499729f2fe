#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // A new sprite marks the layout around the image (its preferred size is the sprite's).
    void SetSprite(std::shared_ptr<Sprite> s) {
        if (s == sprite_) return;
        sprite_ = std::move(s);
        MarkLayout();
    }
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Sprite pixels per canvas unit (the sprite's ppu against the canvas's reference ppu).
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's own size; a warning without a sprite.
    void SetNativeSize();
    // The rectangle actually drawn: with preserveAspect, the sprite's aspect fitted inside.
    Rect drawnRect() const;

    // A see-through hole in the image (a spotlight over the screen). The shape's alpha is the
    // hole, stretched over a square `size` screen diagonals across centred at `centre` (fractions
    // of the screen, origin bottom-left); the image covers everything outside that square. Size
    // 0 covers the whole image; a null shape is a disc.
    struct Cutout {
        Vector2 centre{0.5f, 0.5f};
        float size = 0;
        std::shared_ptr<Texture2D> shape;
    };
    // Read at each draw, so a tweened hole shows its current size; nothing means no hole.
    std::function<std::optional<Cutout>()> cutout;

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
