/*
 * Sizes and places root canvases, answers which canvas and camera govern a tree, and triggers
 * layout rebuilds. Enabled canvases register in the Live() list, whose order is the order they
 * were enabled in and later breaks ties in front-to-back sorting. ForceUpdateCanvases() places the
 * roots, where an enabled scaler first updates the scale factor, then marks canvases whose pixels
 * per unit changed, and lastly rebuilds the marked layouts.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*> v;
    return v;
}
// Depth first, parent before children and earlier siblings before later ones, so later entries
// draw on top. An inactive object cuts off its whole subtree; nested canvases are walked through
// like other objects.
void Collect(GameObject* go, std::vector<Graphic*>& out) {
    if (!go->activeInHierarchy()) return;
    for (auto& c : go->components())
        if (auto* g = engine::detail::ComponentAs<Graphic>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    for (auto& ch : go->children()) Collect(ch.get(), out);
}
bool SameBits(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
// A canvas may sit under a plain object (a manager's); its own world scale is what counts.
// Placement runs every frame: values already in place are not set again.
void SetWorldScale(RectTransform* rt, float k) {
    Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // An axis on which the parent has zero scale keeps k undivided, avoiding a division by zero.
    // For k = 2 under a parent scaled by 4, the local scale is 0.5.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    Vector3 s{div(k, ps.x), div(k, ps.y), div(k, ps.z)};
    if (!SameBits(s, rt->localScale())) rt->SetLocalScale(s);
}
void SetRotationIfMoved(RectTransform* rt, Quaternion q) {
    // Local and world rotation are the same only without a parent, so the cheap comparison is
    // limited to that case; under a parent the value is set every time.
    if (!rt->parent()) {
        Quaternion l = rt->localRotation();
        if (l.x == q.x && l.y == q.y && l.z == q.z && l.w == q.w) return;
    }
    rt->SetRotation(q);
}
void SetPositionIfMoved(RectTransform* rt, Vector3 p) {
    if (!rt->parent() && SameBits(rt->localPosition(), p)) return;
    rt->SetPosition(p);
}
}  // namespace

Canvas::~Canvas() { std::erase(Live(), this); }
// A canvas switched on or off changes which trees are laid out, and from where.
void Canvas::OnEnable() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    // The rebuild marked below covers the current value, so ForceUpdateCanvases() marks this
    // canvas again only if the value changes afterwards.
    seenPixelsPerUnit_ = referencePixelsPerUnit;
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(this));
    if (isRootCanvas()) UpdatePlacement();
}
void Canvas::OnDisable() {
    std::erase(Live(), this);
    LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(this));
}

void Canvas::ResetAll() { Live().clear(); }

Camera* Canvas::eventCamera() const {
    // The root's mode and camera decide, so a nested canvas's own settings have no effect here.
    // Only world space falls back to the main camera.
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (root->renderMode == RenderMode::WorldSpace) return root->worldCamera() ? root->worldCamera() : Camera::main();
    return root->worldCamera();
}

void Canvas::SetScaleFactor(float s) {
    // Written as a negated test so that NaN is refused too. UpdatePlacement() divides by this
    // factor.
    if (!(s > 0)) {
        Debug::LogWarning("Canvas: scale factor must be above zero; kept " + std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = s;
}

// Only enabled canvases above count, so disabling a parent canvas turns the nested one into a
// root.
bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parentObject(); p; p = p->parentObject())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Does not stop at the first match: the topmost enabled canvas wins, and this canvas is the
    // answer when there is none above.
    for (GameObject* p = gameObject()->parentObject(); p; p = p->parentObject())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

void Canvas::UpdatePlacement() {
    auto* rt = RectTransform::Of(this);
    if (!rt) {
        Debug::LogWarning("Canvas '" + gameObject()->name +
                          "' has no RectTransform (make it with GameObject::CreateUI)");
        return;
    }
    // Must come before scaleFactor_ is read below, or the canvas would be sized with the previous
    // factor. World-space canvases get the factor as well, but their rectangle is left where it
    // is.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply(*this);
    if (renderMode == RenderMode::WorldSpace) return;
    float s = scaleFactor_;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    if (renderMode == RenderMode::ScreenSpaceCamera && !cam && !warnedNoCamera_) {
        Debug::LogWarning("Canvas '" + gameObject()->name + "' has no camera; drawn as a screen overlay");
        warnedNoCamera_ = true;
    }
    // Finding a camera re-arms the warning, so losing it again is reported once more.
    if (cam) warnedNoCamera_ = false;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    if (!cam) {
        float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // Size times world scale always covers the screen: at 1920 x 1080 with factor 2 the
        // rectangle is 960 x 540 units, scaled by 2 and centred on (960, 540).
        rt->SetSizeDelta({w / s, h / s});
        SetRotationIfMoved(rt, Quaternion::identity());
        SetWorldScale(rt, s);
        SetPositionIfMoved(rt, {w * 0.5f, h * 0.5f, 0});
        return;
    }
    Rect px = cam->pixelRect();
    // World units covered by one pixel: an orthographic size of 5 over 1000 pixels gives 2 * 5 /
    // 1000 = 0.01. A viewport without height gives 0 instead of dividing by zero.
    float unitsPerPixel = px.height > 0 ? 2.0f * cam->orthographicSize() / px.height : 0.0f;
    rt->SetSizeDelta({px.width / s, px.height / s});
    SetRotationIfMoved(rt, cam->transform()->rotation());
    SetWorldScale(rt, s * unitsPerPixel);
    SetPositionIfMoved(rt, cam->ViewportToWorldPoint({0.5f, 0.5f, planeDistance}));
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    Collect(gameObject(), out);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Live())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    return out;
}

std::vector<Canvas*> Canvas::RootCanvasesFrontToBack() {
    std::vector<Canvas*> v = RootCanvases();
    // Reversing before a stable sort puts the later enabled canvas first among equal ranks.
    std::reverse(v.begin(), v.end());
    auto rank = [](Canvas* c) {
        // Overlays draw after every camera's output.
        bool overlay = c->eventCamera() == nullptr && c->renderMode != RenderMode::WorldSpace;
        // Compared as a pair, so sorting order only matters at equal depth. A camera canvas
        // without a camera ranks with the overlays; a world-space canvas with no camera at all
        // goes to the back.
        float depth = overlay ? 1e30f : c->eventCamera() ? c->eventCamera()->depth : -1e30f;
        return std::pair<float, int>(depth, c->sortingOrder);
    };
    std::stable_sort(v.begin(), v.end(), [&](Canvas* a, Canvas* b) { return rank(a) > rank(b); });
    return v;
}

void Canvas::ForceUpdateCanvases() {
    // Placement comes first because a scaler may write referencePixelsPerUnit, which the next loop
    // compares. That loop covers nested canvases too.
    for (Canvas* c : RootCanvases()) c->UpdatePlacement();
    // Images size by their sprite against the canvas's pixels per unit.
    for (Canvas* c : Live())
        if (c->referencePixelsPerUnit != c->seenPixelsPerUnit_) {
            c->seenPixelsPerUnit_ = c->referencePixelsPerUnit;
            LayoutRebuilder::MarkLayoutForRebuild(RectTransform::Of(c));
        }
    LayoutRebuilder::RebuildMarkedLayouts();
}

}  // namespace engine::ui
