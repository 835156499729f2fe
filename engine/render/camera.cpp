/*
 * Keeps a registry of enabled cameras and converts points between screen, viewport and world space
 * for an orthographic view. OnEnable and OnDisable maintain the registry that main searches.
 * Conversions meet in viewport space, where 0 to 1 spans the camera's rectangle, and pass z
 * through as depth along the camera's local axis.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> v;
    return v;
}
Ref<Camera>& MainCache() {
    static Ref<Camera> r;
    return r;
}
bool IsMain(Camera* c) { return c && c->isActiveAndEnabled() && c->gameObject()->tag == "MainCamera"; }
}  // namespace

// The registry holds raw pointers, so a destroyed camera must leave it here.
Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    Camera* c = MainCache().get();
    // The cached camera is tested again on each call, since its tag or active state may have
    // changed. While it qualifies it stays main, even if another tagged camera was enabled
    // earlier.
    if (IsMain(c)) return c;
    MainCache().reset();
    for (Camera* e : Enabled())
        if (IsMain(e)) {
            MainCache() = Ref<Camera>(e);
            return e;
        }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return Enabled(); }

void Camera::ResetAll() {
    Enabled().clear();
    MainCache().reset();
}

Rect Camera::pixelRect() const {
    // The rectangle is stored as fractions of the screen: x 0.5 on an 800-pixel-wide screen starts
    // at pixel 400.
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }
float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 0.0f;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    if (p.width <= 0 || p.height <= 0) {
        Debug::LogWarning("Camera: the viewport has no area; screen point maps to zero");
        return {};
    }
    return {(s.x - p.x) / p.width, (s.y - p.y) / p.height, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float a = aspect();
    // Viewport 0 to 1 becomes -1 to 1, scaled by the half height and, for x, the aspect. With size
    // 5 and aspect 2, viewport (1, 0.5) is local (10, 0).
    Vector3 local{(v.x * 2.0f - 1.0f) * orthographicSize_ * a, (v.y * 2.0f - 1.0f) * orthographicSize_, v.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Transform* t = transform();
    // Undoes translation, then rotation, the reverse of ViewportToWorldPoint; the transform's
    // scale takes no part in either.
    Vector3 local = t->rotation().Inverse() * (w - t->position());
    float a = aspect();
    if (orthographicSize_ == 0.0f || a == 0.0f) {
        Debug::LogWarning("Camera: orthographic size or viewport is zero; world point maps to zero");
        return {};
    }
    return {local.x / (orthographicSize_ * a) * 0.5f + 0.5f, local.y / orthographicSize_ * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    Rect p = pixelRect();
    // Tested here as well, because a zero viewport point would otherwise be converted to the
    // view's corner in the world.
    if (p.width <= 0 || p.height <= 0) {
        Debug::LogWarning("Camera: the viewport has no area; screen point maps to zero");
        return {};
    }
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace engine
