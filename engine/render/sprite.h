#pragma once
// A sprite: a rectangle of a texture with a pivot, measured in world units through its
// pixels per unit. Physics outlines are in the sprite's local units around its pivot.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture2d.h"

namespace engine {

class Sprite : public Object {
public:
    // rect in texture pixels; pivot normalised within the rect. Null with a warning when the
    // texture is missing, the rect has no area or lies outside the texture, or ppu <= 0.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // Placeholder art: a texture of one colour, sizeInUnits across, centred pivot.
    static std::shared_ptr<Sprite> CreatePlaceholder(const std::string& name, Vector2 sizeInUnits, Color color,
                                                     float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    // Pivot in pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    // Nine-slice borders in pixels: left, bottom, right, top. A sliced renderer keeps them
    // unscaled and stretches the rest.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Border border() const { return border_; }
    void SetBorder(Border b) { border_ = b; }
    // Local bounds in world units (centre relative to the pivot).
    Bounds bounds() const;

    int GetPhysicsShapeCount() const { return static_cast<int>(shapes_.size()); }
    // Points of outline i; returns their number (0 and a warning for a bad index).
    int GetPhysicsShape(int i, std::vector<Vector2>& out) const;
    int GetPhysicsShapePointCount(int i) const;
    // Replaces the outlines (the default is the rect's outline).
    void OverridePhysicsShape(const std::vector<std::vector<Vector2>>& shapes) { shapes_ = shapes; }

    // Placeholder art only. caption: a short text for players written on the shape ("Tavi"),
    // never the sprite's own name. art: a picture file under the content root that the window
    // draws over the placeholder's rectangle (headless never reads it).
    std::string caption;
    std::string art;
    bool artTakesColour = false;  // the art is white: drawn in the placeholder's colour

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float ppu_ = 100.0f;
    Border border_;
    std::vector<std::vector<Vector2>> shapes_;
};

}  // namespace engine
