#pragma once
#include "engine/core/math.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;

// Something drawn on a canvas. Raycast-target graphics catch pointer events and hide what
// lies below them from the event system.
class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Shortcut for fades: only the alpha changes.
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget = true;

    // The nearest enabled canvas at or above this object; null outside any canvas.
    Canvas* canvas() const;
    // Whether the screen point falls on this graphic (rectangle, masks and canvas groups).
    virtual bool Raycast(Vector2 screen, const Camera* eventCamera) const;

protected:
    Color color_ = Color::white();
};

}  // namespace engine::ui
