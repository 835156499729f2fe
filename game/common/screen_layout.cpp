/*
 * Scans the live scene and turns what it finds into a flat list of screen rectangles. Collect
 * makes three passes, over press handlers, then world touch colliders, then texts. UI objects get
 * their rectangle through their canvas, colliders through the main camera. Outside and ToJson work
 * only on the finished list, so they need no scene, and a list describes the moment Collect ran.
 */
#include "game/common/screen_layout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_mask.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "modules/input/user_input.h"

namespace Zaridar::ScreenLayout {

namespace {

// Walks up the parents and puts each name in front, so the root comes first, as in
// "Canvas/Popup/Close".
std::string PathOf(const engine::GameObject* go) {
    std::string p = go->name;
    for (auto* g = go->parentObject(); g; g = g->parentObject()) p = g->name + "/" + p;
    return p;
}

// Needs at least one point. Taking minima and maxima makes the order of the points irrelevant: (3,
// 5) and (1, 9) give x 1, y 5, width 2, height 4.
engine::Rect Around(const engine::Vector2* pts, int n) {
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The rectangle's screen box through its canvas (overlay canvases are in screen pixels).
bool ScreenRectOf(const engine::ui::RectTransform* rt, engine::Rect& out) {
    // The nearest enabled canvas at or above the object leads to its root canvas, whose render
    // mode and camera are used below.
    auto* graphicCanvas = [&]() -> engine::ui::Canvas* {
        for (auto* g = rt->gameObject(); g; g = g->parentObject())
            if (auto* c = g->GetComponent<engine::ui::Canvas>(); c && c->enabled()) return c->rootCanvas();
        return nullptr;
    }();
    if (!graphicCanvas) return false;
    const engine::Camera* cam = graphicCanvas->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay
                                    ? nullptr
                                    : graphicCanvas->worldCamera();
    // A canvas that is not an overlay but has no camera of its own is projected through the main
    // camera.
    if (graphicCanvas->renderMode != engine::ui::RenderMode::ScreenSpaceOverlay && !cam) cam = engine::Camera::main();
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    engine::Vector2 pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = engine::ui::RectTransformUtility::WorldToScreenPoint(cam, corners[i]);
    out = Around(pts, 4);
    return true;
}

bool Fits(const engine::ui::Text* t, engine::Rect local) {
    std::vector<std::string> lines = t->lines();
    if (lines.empty()) return true;
    constexpr float kSlack = 1.0f;
    for (const std::string& line : lines)
        if (t->MeasureWidth(line) > local.width + kSlack) return false;
    return t->preferredHeight() <= local.height + kSlack;
}

}  // namespace

const char* KindName(Element::Kind k) {
    switch (k) {
        case Element::Kind::Control: return "control";
        case Element::Kind::Touch: return "touch";
        case Element::Kind::Label: return "label";
    }
    return "?";
}

std::vector<Element> Collect() {
    std::vector<Element> out;
    // Controls: UI objects with something that answers a press (buttons, toggles, sliders,
    // the popups' own buttons), once per object.
    std::set<const engine::GameObject*> seen;
    for (auto* b : engine::FindObjectsOfType<engine::Behaviour>()) {
        if (!b->isActiveAndEnabled()) continue;
        bool presses = dynamic_cast<engine::ui::IPointerClickHandler*>(b) ||
                       dynamic_cast<engine::ui::IPointerDownHandler*>(b) ||
                       dynamic_cast<engine::ui::IPointerUpHandler*>(b);
        if (!presses) continue;
        // Only selectables can be switched off this way; other press handlers count whenever they
        // are active.
        if (auto* sel = dynamic_cast<engine::ui::Selectable*>(b); sel && !sel->interactable()) continue;
        auto* rt = engine::ui::RectTransform::Of(b);
        // The object is marked as seen only after the checks above, so a skipped behaviour does
        // not hide another handler on the same object.
        if (!rt || !seen.insert(b->gameObject()).second) continue;
        Element e;
        e.kind = Element::Kind::Control;
        e.path = PathOf(b->gameObject());
        // Without an enabled canvas above it, the object has no screen rectangle and is left out.
        if (ScreenRectOf(rt, e.rect)) out.push_back(e);
    }
    const engine::Camera* cam = engine::Camera::main();
    for (auto* u : engine::FindObjectsOfType<Morvo::Module::Input::UserInput>()) {
        if (!u->isActiveAndEnabled() || !cam) continue;
        engine::Collider2D* c = u->TouchCollider();
        if (!c || !c->enabled()) continue;
        engine::Bounds b = c->bounds();
        // A target drawn only inside a mask (a scrolling strip) counts where the mask shows it.
        if (auto* r = u->GetComponent<engine::Renderer>();
            r && r->maskInteraction == engine::SpriteMaskInteraction::VisibleInsideMask) {
            bool shown = false;
            for (auto* m : engine::FindObjectsOfType<engine::SpriteMask>()) {
                if (!m->isActiveAndEnabled()) continue;
                engine::Bounds mb = m->bounds();
                // Overlap of target and mask: x from 0 to 10 against a mask from 4 to 20 leaves 4
                // to 10. Merely touching edges do not count, and the first mask that overlaps
                // decides.
                engine::Vector3 lo{std::max(b.min().x, mb.min().x), std::max(b.min().y, mb.min().y), 0};
                engine::Vector3 hi{std::min(b.max().x, mb.max().x), std::min(b.max().y, mb.max().y), 0};
                if (lo.x < hi.x && lo.y < hi.y) {
                    b.SetMinMax(lo, hi);
                    shown = true;
                    break;
                }
            }
            if (!shown) continue;
        }
        engine::Vector2 pts[2] = {engine::Vector2(cam->WorldToScreenPoint(b.min())),
                                  engine::Vector2(cam->WorldToScreenPoint(b.max()))};
        Element e;
        e.kind = Element::Kind::Touch;
        e.path = PathOf(u->gameObject());
        e.rect = Around(pts, 2);
        out.push_back(e);
    }
    for (auto* t : engine::FindObjectsOfType<engine::ui::Text>()) {
        // Empty or fully transparent text shows nothing to read, so it makes no label.
        if (!t->isActiveAndEnabled() || t->text().empty() || t->color().a <= 0) continue;
        auto* rt = engine::ui::RectTransform::Of(t);
        Element e;
        e.kind = Element::Kind::Label;
        e.path = PathOf(t->gameObject());
        e.text = t->text();
        e.fits = Fits(t, rt->rect());
        if (ScreenRectOf(rt, e.rect)) out.push_back(e);
    }
    return out;
}

std::vector<Element> Outside(const std::vector<Element>& all, float w, float h, float slack) {
    std::vector<Element> out;
    for (const Element& e : all) {
        // A catcher that takes every press on the screen (under a popup) is meant to overhang it.
        if (e.rect.x <= 0 && e.rect.y <= 0 && e.rect.xMax() >= w && e.rect.yMax() >= h) continue;
        // With w = 1080 and slack 0.5, a right edge at 1080.5 passes and one at 1080.6 is
        // reported.
        if (e.rect.x < -slack || e.rect.y < -slack || e.rect.xMax() > w + slack || e.rect.yMax() > h + slack)
            out.push_back(e);
    }
    return out;
}

nlohmann::json ToJson(const std::vector<Element>& all, int width, int height) {
    nlohmann::json list = nlohmann::json::array();
    for (const Element& e : all) {
        // The top edge becomes y: with height 1920, a rectangle at y 100 that is 50 high gets 1920
        // - 150 = 1770.
        nlohmann::json j{{"kind", KindName(e.kind)},
                         {"path", e.path},
                         {"x", e.rect.x},
                         {"y", static_cast<float>(height) - e.rect.yMax()},
                         {"w", e.rect.width},
                         {"h", e.rect.height}};
        if (e.kind == Element::Kind::Label) {
            j["text"] = e.text;
            j["fits"] = e.fits;
        }
        list.push_back(std::move(j));
    }
    return {{"width", width}, {"height", height}, {"elements", std::move(list)}};
}

}  // namespace Zaridar::ScreenLayout
