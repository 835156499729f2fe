#pragma once
// Tween shortcuts for rendering and UI components; the component is the tween's target.
//
//   ColorTo / Fade        SpriteRenderer, and any ui::Graphic (Image, Text): colour, alpha
//   ColorTo / Fade        SkeletonAnimation, SkeletonGraphic: the skeleton's colour, alpha
//                         (the skeleton in use at each step, so a skin change keeps the tween)
//   Fade                  ui::CanvasGroup alpha
//   FillAmount            ui::Image fill amount
//   AnchorPos(X, Y)       ui::RectTransform anchored position
//   OrthoSize             Camera orthographic size
//   LinePosition          one point of a LineRenderer
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace engine {
class SpriteRenderer;
class Camera;
class LineRenderer;
namespace skeleton {
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace skeleton
namespace ui {
class Graphic;
class Image;
class CanvasGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace engine::tween {

Tween ColorTo(SpriteRenderer* r, Color end, float duration);
Tween Fade(SpriteRenderer* r, float alpha, float duration);
Tween ColorTo(ui::Graphic* g, Color end, float duration);
Tween Fade(ui::Graphic* g, float alpha, float duration);
Tween ColorTo(skeleton::SkeletonAnimation* sk, Color end, float duration);
Tween Fade(skeleton::SkeletonAnimation* sk, float alpha, float duration);
Tween ColorTo(skeleton::SkeletonGraphic* sk, Color end, float duration);
Tween Fade(skeleton::SkeletonGraphic* sk, float alpha, float duration);
Tween Fade(ui::CanvasGroup* g, float alpha, float duration);
Tween FillAmount(ui::Image* image, float end, float duration);
Tween AnchorPos(ui::RectTransform* rt, Vector2 end, float duration, bool snapping = false);
Tween AnchorPosX(ui::RectTransform* rt, float end, float duration, bool snapping = false);
Tween AnchorPosY(ui::RectTransform* rt, float end, float duration, bool snapping = false);
Tween OrthoSize(Camera* cam, float end, float duration);
Tween LinePosition(LineRenderer* line, int index, Vector3 end, float duration);

}  // namespace engine::tween
