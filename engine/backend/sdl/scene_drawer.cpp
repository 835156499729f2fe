#include "engine/backend/sdl/scene_drawer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/backend/sdl/image_fill.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::sdl {

// Local points of one transform, through a camera (or none: screen-space overlay units are
// screen pixels), to renderer pixels with y down.
struct SceneDrawer::Mapper {
    const Transform* t = nullptr;
    const Camera* cam = nullptr;
    float sx = 1, sy = 1, screenH = 0;
    float scale = 1;  // local units per unit of the points given

    SDL_FPoint World(Vector3 w) const {
        Vector3 s = cam ? cam->WorldToScreenPoint(w) : w;
        return {s.x * sx, (screenH - s.y) * sy};
    }
    SDL_FPoint operator()(float x, float y) const {
        return World(t ? t->TransformPoint({x * scale, y * scale, 0}) : Vector3{x * scale, y * scale, 0});
    }
};

namespace {

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Rect Bounding(const SDL_FPoint* p, int n) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    int ix0 = static_cast<int>(std::floor(x0 + 0.5f)), iy0 = static_cast<int>(std::floor(y0 + 0.5f));
    int ix1 = static_cast<int>(std::floor(x1 + 0.5f)), iy1 = static_cast<int>(std::floor(y1 + 0.5f));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

SortingGroup* GroupOf(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parentObject())
        if (auto* sg = g->GetComponent<SortingGroup>(); sg && sg->isActiveAndEnabled()) return sg;
    return nullptr;
}

}  // namespace

namespace {
int TextStyle(const ui::Text* t) {
    int style = TTF_STYLE_NORMAL;
    if (t->fontStyle == ui::Text::FontStyle::Bold || t->fontStyle == ui::Text::FontStyle::BoldAndItalic)
        style |= TTF_STYLE_BOLD;
    if (t->fontStyle == ui::Text::FontStyle::Italic || t->fontStyle == ui::Text::FontStyle::BoldAndItalic)
        style |= TTF_STYLE_ITALIC;
    return style;
}
const Color kLinkColor{0.1f, 0.35f, 0.85f, 1};
// Captions over art sit low on a soft plate so they read on any picture.
const Color kCaptionPlate{1, 1, 1, 0.85f};
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer)
    : r_(renderer), textures_(renderer), text_(renderer), placeholders_(renderer) {
    SDL_RendererInfo info{};
    pictures_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Link hit tests measure with the font that draws them, at a fine reference size.
    ui::Text::measureHook = [this](const ui::Text& t, const std::string& utf8) {
        constexpr int kRef = 4;
        int w = text_.Measure(t.font() ? t.font()->path : std::string(), t.fontSize * kRef, TextStyle(&t), utf8);
        if (w <= 0 && !utf8.empty()) return static_cast<float>(ui::Text::CodePoints(utf8)) * t.glyphAdvance();
        return static_cast<float>(w) / kRef;
    };
}

SceneDrawer::~SceneDrawer() {
    ui::Text::measureHook = nullptr;
    if (layer_) SDL_DestroyTexture(layer_);
    if (layerOut_) SDL_DestroyTexture(layerOut_);
    if (hole_.texture) SDL_DestroyTexture(hole_.texture);
}

bool SceneDrawer::CameraUsable(const Camera* cam) {
    Rect p = cam->pixelRect();
    bool ok = cam->orthographicSize() != 0 && p.width > 0 && p.height > 0;
    if (!ok && warnedCameras_.insert(cam->GetInstanceID()).second)
        Debug::LogWarning("Window: camera '" + cam->gameObject()->name +
                          "' has no viewport area or a zero orthographic size; it draws nothing");
    return ok;
}

int SceneDrawer::LayerRank(const std::string& name) {
    auto it = std::find(sortingLayers.begin(), sortingLayers.end(), name);
    if (it != sortingLayers.end()) return static_cast<int>(it - sortingLayers.begin());
    if (warnedLayers_.insert(name).second)
        Debug::LogWarning("Window: sorting layer '" + name + "' is not listed; drawn in front of the listed ones");
    return static_cast<int>(sortingLayers.size());
}

void SceneDrawer::SetClip(const SDL_Rect* r) {
    if (r) {
        SDL_RenderSetClipRect(r_, r);
    } else if (hasBase_) {
        SDL_RenderSetClipRect(r_, &base_);
    } else {
        SDL_RenderSetClipRect(r_, nullptr);
    }
}

void SceneDrawer::Draw() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r_, &outW, &outH);
    outW_ = outW;
    outH_ = outH;
    sx_ = Screen::width() > 0 ? static_cast<float>(outW) / static_cast<float>(Screen::width()) : 1.0f;
    sy_ = Screen::height() > 0 ? static_cast<float>(outH) / static_cast<float>(Screen::height()) : 1.0f;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    hasBase_ = false;
    SDL_RenderSetClipRect(r_, nullptr);
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // The bars black; a first camera that fills the whole output paints over all of it anyway.
    bool covered = false;
    if (!cams.empty() && CameraUsable(cams.front())) {
        SDL_Rect v = ViewportPixels(cams.front());
        covered = v.x <= 0 && v.y <= 0 && v.x + v.w >= outW && v.y + v.h >= outH;
    }
    if (!covered) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
    }
    for (Camera* c : cams) DrawCamera(c);

    hasBase_ = false;
    SDL_RenderSetClipRect(r_, nullptr);
    std::vector<ui::Canvas*> canvases = ui::Canvas::RootCanvasesFrontToBack();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) DrawCanvas(*it);
    SDL_RenderSetClipRect(r_, nullptr);

    textures_.EndFrame();
    text_.EndFrame();
    placeholders_.EndFrame();
}

// ---------------------------------------------------------------- world

SDL_Rect SceneDrawer::ViewportPixels(const Camera* cam) const {
    Rect p = cam->pixelRect();
    SDL_FPoint corners[2] = {{p.x * sx_, (Screen::height() - p.y) * sy_},
                             {(p.x + p.width) * sx_, (Screen::height() - p.y - p.height) * sy_}};
    return Bounding(corners, 2);
}

void SceneDrawer::DrawCamera(Camera* cam) {
    if (!CameraUsable(cam)) return;
    cam_ = cam;
    base_ = ViewportPixels(cam);
    hasBase_ = true;
    SetClip(nullptr);
    Color bg = cam->backgroundColor;
    bg.a = 1;
    SDL_Color c = ToSdl(bg);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, 255);
    // Opaque: no blending, which in software is many times slower for the same pixels.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(r_, &base_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);

    struct Item {
        int kind;  // 0 sprite, 1 figure, 2 line, 3 trail, 4 particles
        Component* c;
        int layer, order, group, innerLayer, innerOrder;
        float z;
    };
    std::vector<Item> items;
    auto add = [&](int kind, Component* c, const std::string& layerName, int order) {
        Item it{kind, c, LayerRank(layerName), order, 0, 0, order, c->transform()->position().z};
        it.innerLayer = it.layer;
        if (SortingGroup* g = GroupOf(c->gameObject())) {
            it.layer = LayerRank(g->sortingLayerName);
            it.order = g->sortingOrder;
            it.group = g->GetInstanceID();
        }
        items.push_back(it);
    };
    for (Renderer* r : FindObjectsOfType<Renderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        if (dynamic_cast<SpriteRenderer*>(r))
            add(0, r, r->sortingLayerName, r->sortingOrder());
        else if (dynamic_cast<MeshRenderer*>(r))
            add(1, r, r->sortingLayerName, r->sortingOrder());
        else if (dynamic_cast<LineRenderer*>(r))
            add(2, r, r->sortingLayerName, r->sortingOrder());
        else if (dynamic_cast<TrailRenderer*>(r))
            add(3, r, r->sortingLayerName, r->sortingOrder());
    }
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
        if (ps->particleCount() > 0) add(4, ps, "Default", 0);
    // Farther from the camera (larger z) draws first among equals; ties keep scene order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.group != b.group) return a.group < b.group;
        if (a.innerLayer != b.innerLayer) return a.innerLayer < b.innerLayer;
        if (a.innerOrder != b.innerOrder) return a.innerOrder < b.innerOrder;
        return a.z > b.z;
    });

    float ppu = static_cast<float>(cam->pixelHeight()) / (2.0f * std::fabs(cam->orthographicSize())) * sy_;
    Mapper m{nullptr, cam, sx_, sy_, static_cast<float>(Screen::height())};
    for (const Item& it : items) {
        m.t = it.c->transform();
        switch (it.kind) {
            case 0: DrawSprite(static_cast<SpriteRenderer*>(it.c), m); break;
            case 1:
                if (auto* sa = it.c->GetComponent<skeleton::SkeletonAnimation>();
                    sa && sa->isActiveAndEnabled() && sa->valid())
                    DrawFigure(*sa, m, 1.0f, Color::white(), static_cast<Renderer*>(it.c));
                break;
            case 2: DrawLine(static_cast<LineRenderer*>(it.c), m, ppu); break;
            case 3: DrawTrail(static_cast<TrailRenderer*>(it.c), m, ppu); break;
            case 4: DrawParticles(static_cast<ParticleSystem*>(it.c), m, ppu); break;
        }
    }
    SetClip(nullptr);
}

void SceneDrawer::DrawSprite(SpriteRenderer* sr, const Mapper& m) {
    const auto& sprite = sr->sprite();
    if (!sprite || !sprite->texture()) return;
    Color tint = sr->color();
    if (tint.a <= 0) return;
    const Rect lr = sr->localRect();
    const Vector2 mn{lr.x, lr.y}, mx{lr.xMax(), lr.yMax()};
    if (mx.x - mn.x <= 0 || mx.y - mn.y <= 0) return;
    float x0 = mn.x, x1 = mx.x, y0 = mn.y, y1 = mx.y;
    if (sr->flipX) std::swap(x0, x1);
    if (sr->flipY) std::swap(y0, y1);
    SDL_FPoint p[4] = {m(x0, y0), m(x1, y0), m(x1, y1), m(x0, y1)};
    SDL_Rect own = Bounding(p, 4);
    if (Empty(own)) return;

    const TextureCache::Entry& e = textures_.Get(sprite->texture());
    auto body = [&] {
        if (e.placeholder) {
            Color c = e.fill * tint;
            Rect local{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
            SDL_FPoint centre{(p[0].x + p[2].x) * 0.5f, (p[0].y + p[2].y) * 0.5f};
            if (SDL_Texture* art = sprite->art.empty() ? nullptr : textures_.Art(sprite->art)) {
                // The picture stands for the placeholder: the renderer's tint applies, and the fill
                // only to white art made to take it.
                Quad(art, p, {0, 0, 1, 1}, sprite->artTakesColour ? c : tint);
                Label(sprite->caption, centre, static_cast<float>(own.w), static_cast<float>(own.h), kCaptionPlate,
                      tint.a, true);
                return;
            }
            // RoundedRect maps the rectangle's own corners; unflipped, they are p's.
            const bool sameCorners = !sr->flipX && !sr->flipY && local.xMax() == mx.x && local.yMax() == mx.y;
            if (!PlaceholderPicture(m, local, c, sprite->caption, centre, own, sameCorners ? p : nullptr)) {
                RoundedRect(m, local, c);
                Label(sprite->caption, centre, static_cast<float>(own.w), static_cast<float>(own.h), c, c.a);
            }
        } else if (e.texture) {
            const auto& tex = sprite->texture();
            Rect r = sprite->rect();
            float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
            if (sr->drawMode == SpriteDrawMode::Simple) {
                // p already runs mirrored when flipped, so the texture follows.
                Quad(e.texture, p, {r.x / tw, r.y / th, r.width / tw, r.height / th}, tint);
                return;
            }
            // Nine cells: the borders at their own size (shrunk alike when the size is smaller),
            // the middle stretched.
            const Sprite::Border bd = sprite->border();
            const float ppu = sprite->pixelsPerUnit();
            float bl = bd.left / ppu, br = bd.right / ppu, bb = bd.bottom / ppu, bt = bd.top / ppu;
            const float w = mx.x - mn.x, h = mx.y - mn.y;
            if (bl + br > w && bl + br > 0) {
                float k = w / (bl + br);
                bl *= k;
                br *= k;
            }
            if (bb + bt > h && bb + bt > 0) {
                float k = h / (bb + bt);
                bb *= k;
                bt *= k;
            }
            const float xs[4] = {mn.x, mn.x + bl, mx.x - br, mx.x}, ys[4] = {mn.y, mn.y + bb, mx.y - bt, mx.y};
            const float us[4] = {r.x, r.x + bd.left, r.xMax() - bd.right, r.xMax()};
            const float vs[4] = {r.y, r.y + bd.bottom, r.yMax() - bd.top, r.yMax()};
            auto fx = [&](float x) { return sr->flipX ? mn.x + mx.x - x : x; };
            auto fy = [&](float y) { return sr->flipY ? mn.y + mx.y - y : y; };
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                    SDL_FPoint q[4] = {m(fx(xs[i]), fy(ys[j])), m(fx(xs[i + 1]), fy(ys[j])),
                                       m(fx(xs[i + 1]), fy(ys[j + 1])), m(fx(xs[i]), fy(ys[j + 1]))};
                    Quad(e.texture, q, {us[i] / tw, vs[j] / th, (us[i + 1] - us[i]) / tw, (vs[j + 1] - vs[j]) / th},
                         tint);
                }
        }
    };
    if (sr->maskInteraction == SpriteMaskInteraction::None)
        body();
    else
        Masked(*sr, own, body);
}

// The renderer drawn alone into a layer over its own area, then kept only where the masks
// let it show (per pixel, by each mask sprite's alpha) and blended onto the target.
void SceneDrawer::Masked(const Renderer& r, SDL_Rect own, const std::function<void()>& draw) {
    SDL_Rect area;
    const SDL_Rect out{0, 0, outW_, outH_};
    if (!SDL_IntersectRect(&own, &out, &area)) return;
    if (hasBase_ && !SDL_IntersectRect(&area, &base_, &area)) return;
    if (Empty(area) || !cam_) return;
    std::vector<SpriteMask*> masks = SpriteMask::MasksFor(r);
    if (masks.empty() && r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) return;
    if (masks.empty()) {
        draw();
        return;
    }
    // One mask of a single colour (placeholder art), upright on screen, covers exactly its
    // rectangle: a clip shows what lies inside it, without the layer and its read-back.
    if (r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask && masks.size() == 1) {
        const SpriteMask* mk = masks.front();
        const TextureCache::Entry& me = textures_.Get(mk->sprite()->texture());
        if (me.placeholder) {
            if (!(me.fill.a > mk->alphaCutoff)) return;  // covers nothing
            Bounds mb = mk->sprite()->bounds();
            Mapper mm{mk->transform(), cam_, sx_, sy_, static_cast<float>(Screen::height())};
            SDL_FPoint q[4] = {mm(mb.min().x, mb.min().y), mm(mb.max().x, mb.min().y), mm(mb.max().x, mb.max().y),
                               mm(mb.min().x, mb.max().y)};
            auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
            if ((same(q[0].y, q[1].y) && same(q[2].y, q[3].y) && same(q[0].x, q[3].x) && same(q[1].x, q[2].x)) ||
                (same(q[0].x, q[1].x) && same(q[2].x, q[3].x) && same(q[0].y, q[3].y) && same(q[1].y, q[2].y))) {
                SDL_Rect clip = Bounding(q, 4);
                if (!SDL_IntersectRect(&clip, &area, &clip)) return;
                const SDL_Rect savedBase = base_;
                const bool savedHas = hasBase_;
                base_ = clip;
                hasBase_ = true;
                SetClip(nullptr);
                draw();
                base_ = savedBase;
                hasBase_ = savedHas;
                SetClip(nullptr);
                return;
            }
        }
    }
    // Without a layer (a renderer that cannot draw into textures) masks cannot apply: the
    // renderer is drawn whole, with one warning.
    auto unmasked = [&](const char* why) {
        if (!layerWarned_) {
            layerWarned_ = true;
            Debug::LogWarning(std::string("Window: sprite masks cannot apply (") + why + "): " + SDL_GetError());
        }
        draw();
    };
    if (!layer_ || layerW_ != outW_ || layerH_ != outH_) {
        if (layer_) SDL_DestroyTexture(layer_);
        if (layerOut_) SDL_DestroyTexture(layerOut_);
        layer_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
        layerOut_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, outW_, outH_);
        layerW_ = outW_;
        layerH_ = outH_;
        if (!layer_ || !layerOut_) {
            if (layer_) SDL_DestroyTexture(layer_);
            if (layerOut_) SDL_DestroyTexture(layerOut_);
            layer_ = layerOut_ = nullptr;
            unmasked("no layer");
            return;
        }
        SDL_SetTextureBlendMode(layerOut_, SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* prev = SDL_GetRenderTarget(r_);
    if (SDL_SetRenderTarget(r_, layer_) != 0) {
        unmasked("no drawing into a layer");
        return;
    }
    const SDL_Rect savedBase = base_;
    const bool savedHas = hasBase_, savedPictures = pictures_;
    base_ = area;
    hasBase_ = true;
    pictures_ = false;  // kept pictures are read back from the screen, not from a layer
    SetClip(nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderFillRect(r_, &area);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    draw();
    maskPixels_.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h) * 4);
    const bool read = SDL_RenderReadPixels(r_, &area, SDL_PIXELFORMAT_RGBA32, maskPixels_.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(r_, prev);
    base_ = savedBase;
    hasBase_ = savedHas;
    pictures_ = savedPictures;
    SetClip(nullptr);
    if (!read) return;

    // Pixel centres to world points and to each mask's texels, both linear in x and y.
    auto world = [&](float px, float py) {
        Vector3 w = cam_->ScreenToWorldPoint({px / sx_, static_cast<float>(Screen::height()) - py / sy_, 0});
        return Vector2{w.x, w.y};
    };
    const float fx = static_cast<float>(area.x) + 0.5f, fy = static_cast<float>(area.y) + 0.5f;
    const Vector2 w0 = world(fx, fy), wx = world(fx + 1, fy) - w0, wy = world(fx, fy + 1) - w0;
    struct Lin {
        const SpriteMask* m;
        Vector2 t0, tx, ty;
    };
    std::vector<Lin> lins;
    for (const SpriteMask* mk : masks) {
        Vector2 t0 = mk->WorldToTexel(w0);
        lins.push_back({mk, t0, mk->WorldToTexel(w0 + wx) - t0, mk->WorldToTexel(w0 + wy) - t0});
    }
    const bool inside = r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    for (int y = 0; y < area.h; ++y) {
        uint8_t* row = maskPixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(area.w) * 4;
        for (int x = 0; x < area.w; ++x) {
            uint8_t* px = row + x * 4;
            const uint8_t a = px[3];
            if (a == 0) continue;
            bool covered = false;
            for (const Lin& l : lins) {
                Vector2 t{l.t0.x + l.tx.x * x + l.ty.x * y, l.t0.y + l.tx.y * x + l.ty.y * y};
                if (l.m->TexelShows(t)) {
                    covered = true;
                    break;
                }
            }
            if (covered != inside) {
                px[3] = 0;
                continue;
            }
            // The layer holds colour multiplied by alpha; blending wants it plain.
            if (a < 255)
                for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::min(255, (px[k] * 255 + a / 2) / a));
        }
    }
    SDL_UpdateTexture(layerOut_, &area, maskPixels_.data(), area.w * 4);
    SDL_RenderCopy(r_, layerOut_, &area, &area);
}

void SceneDrawer::DrawLine(LineRenderer* lr, const Mapper& m, float ppu) {
    const auto& pts = lr->GetPositions();
    if (pts.size() < 2) return;
    std::vector<SDL_FPoint> px;
    std::vector<float> widths;
    std::vector<Color> colours;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        px.push_back(lr->useWorldSpace ? m.World(pts[i]) : m.World(m.t->TransformPoint(pts[i])));
        widths.push_back(Mathf::LerpUnclamped(lr->startWidth, lr->endWidth, t) * lr->widthMultiplier * ppu);
        colours.push_back(Color::Lerp(lr->startColor(), lr->endColor(), t));
    }
    MaskedPolyline(*lr, px, widths, colours, lr->loop);
}

void SceneDrawer::DrawTrail(TrailRenderer* tr, const Mapper& m, float ppu) {
    const int n = tr->positionCount();
    if (n < 2) return;
    std::vector<SDL_FPoint> px;
    std::vector<float> widths;
    std::vector<Color> colours;
    for (int i = 0; i < n; ++i) {
        // The newest point, at the object, carries the start width and colour.
        float t = static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        px.push_back(m.World(tr->GetPosition(i)));
        widths.push_back(Mathf::LerpUnclamped(tr->startWidth, tr->endWidth, t) * ppu);
        colours.push_back(Color::Lerp(tr->startColor, tr->endColor, t));
    }
    MaskedPolyline(*tr, px, widths, colours, false);
}

// Lines and trails take their renderer's mask interaction like sprites do.
void SceneDrawer::MaskedPolyline(const Renderer& r, const std::vector<SDL_FPoint>& pts,
                                 const std::vector<float>& widths, const std::vector<Color>& colours, bool loop) {
    if (r.maskInteraction == SpriteMaskInteraction::None) {
        Polyline(pts, widths, colours, loop);
        return;
    }
    SDL_Rect box = Bounding(pts.data(), static_cast<int>(pts.size()));
    float w = 1;
    for (float x : widths) w = std::max(w, x);
    const int pad = static_cast<int>(std::ceil(w * 0.5f)) + 1;
    box = {box.x - pad, box.y - pad, box.w + 2 * pad, box.h + 2 * pad};
    Masked(r, box, [&] { Polyline(pts, widths, colours, loop); });
}

void SceneDrawer::DrawParticles(ParticleSystem* ps, const Mapper& m, float ppu) {
    float size = std::max(4.0f, 0.12f * ppu);
    float h = size * 0.5f;
    for (const Particle& p : ps->GetParticles()) {
        SDL_FPoint c = m.World(p.position);
        SDL_FPoint q[4] = {{c.x - h, c.y + h}, {c.x + h, c.y + h}, {c.x + h, c.y - h}, {c.x - h, c.y - h}};
        Quad(textures_.disc(), q, {0, 0, 1, 1}, p.startColor);
    }
}

// Skeleton placeholder: each slot's attachment, in draw order, as a quad at its bone (turned
// and scaled with it) in its colour with an outline; one rounded rectangle of the figure's
// size when no slot shows anything. No name is written on it.
void SceneDrawer::DrawFigure(skeleton::SkeletonRig& rig, const Mapper& base, float unitsScale, Color tint,
                             const Renderer* masking) {
    skeleton::Skeleton* sk = rig.skeleton();
    if (!sk) return;
    Mapper m = base;
    m.scale = unitsScale;
    const Color skc = sk->color * tint;
    struct Part {
        SDL_FPoint q[4];
        Color c;
        SDL_Texture* art = nullptr;
    };
    std::vector<Part> parts;
    std::string figure;  // the object's name in lower case, for "{name}" in art paths
    if (const auto* comp = dynamic_cast<const Component*>(&rig); comp && comp->gameObject())
        for (char ch : comp->gameObject()->name)
            figure += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const skeleton::Slot* slot : sk->drawOrder()) {
        const skeleton::RegionAttachment* a = slot->attachment();
        if (!a || a->width <= 0 || a->height <= 0) continue;
        Color c = skc * slot->color * a->color;
        if (c.a <= 0) continue;
        Part part;
        for (int i = 0; i < 4; ++i) {
            Vector2 w = slot->bone().LocalToWorld(a->offset[i]);
            part.q[i] = m(w.x, w.y);
        }
        part.c = c;
        if (!a->art.empty()) {
            std::string path = a->art;
            if (size_t at = path.find("{name}"); at != std::string::npos) path.replace(at, 6, figure);
            part.art = textures_.Art(path);
        }
        parts.push_back(part);
    }
    const skeleton::SkeletonData& d = sk->data();
    const Rect whole{-d.width * 0.5f, -d.height * 0.5f, d.width, d.height};
    if (parts.empty() && skc.a <= 0) return;
    std::vector<SDL_FPoint> all;
    for (const Part& p : parts) all.insert(all.end(), p.q, p.q + 4);
    if (parts.empty()) {
        SDL_FPoint q[4] = {m(whole.x, whole.y), m(whole.xMax(), whole.yMax()), m(whole.x, whole.yMax()),
                           m(whole.xMax(), whole.y)};
        all.assign(q, q + 4);
    }
    auto body = [&] {
        if (parts.empty()) {
            RoundedRect(m, whole, skc);
            return;
        }
        for (const Part& p : parts) {
            if (p.art) {
                // The attachment's picture at the slot's place, turned and scaled with its bone.
                Quad(p.art, p.q, {0, 0, 1, 1}, Color{skc.r, skc.g, skc.b, p.c.a});
                continue;
            }
            Quad(nullptr, p.q, {0, 0, 1, 1}, p.c);
            Color edge{p.c.r * 0.55f, p.c.g * 0.55f, p.c.b * 0.55f, p.c.a};
            Polyline(std::vector<SDL_FPoint>(p.q, p.q + 4), std::vector<float>(4, 2.0f), std::vector<Color>(4, edge),
                     true);
        }
    };
    if (!masking || masking->maskInteraction == SpriteMaskInteraction::None) {
        body();
        return;
    }
    SDL_Rect box = Bounding(all.data(), static_cast<int>(all.size()));
    box = {box.x - 2, box.y - 2, box.w + 4, box.h + 4};  // the outline's width
    Masked(*masking, box, body);
}

// ---------------------------------------------------------------- canvases

void SceneDrawer::DrawCanvas(ui::Canvas* canvas) {
    Camera* cam = canvas->eventCamera();
    if (canvas->renderMode == ui::RenderMode::WorldSpace && !cam) return;
    if (cam && !CameraUsable(cam)) return;
    hasBase_ = false;
    Mapper m{nullptr, cam, sx_, sy_, static_cast<float>(Screen::height())};
    for (ui::Graphic* g : canvas->GraphicsInDrawOrder()) {
        auto* rt = g->rectTransform();
        if (!rt) continue;
        Color tint = Color::white();
        tint.a = ui::CanvasGroup::EffectiveAlpha(g->gameObject());
        if (tint.a <= 0 || g->color().a <= 0) continue;
        // Scroll view viewports and other rect masks above the graphic clip it.
        SDL_Rect clip{0, 0, 0, 0};
        bool clipped = false, hidden = false;
        for (GameObject* o = g->gameObject(); o && !hidden; o = o->parentObject())
            for (auto* mask : o->GetComponents<ui::RectMask2D>()) {
                if (!mask->isActiveAndEnabled()) continue;
                Vector3 wc[4];
                ui::RectTransform::Of(mask)->GetWorldCorners(wc);
                SDL_FPoint q[4] = {m.World(wc[0]), m.World(wc[1]), m.World(wc[2]), m.World(wc[3])};
                SDL_Rect mr = Bounding(q, 4);
                if (clipped && !SDL_IntersectRect(&clip, &mr, &mr)) mr = {0, 0, 0, 0};
                clip = mr;
                clipped = true;
                if (Empty(clip)) hidden = true;
            }
        if (hidden) continue;
        SetClip(clipped ? &clip : nullptr);
        m.t = rt;
        m.scale = 1;
        if (auto* img = dynamic_cast<ui::Image*>(g))
            DrawImage(img, m, tint);
        else if (auto* raw = dynamic_cast<ui::RawImage*>(g))
            DrawRawImage(raw, m, tint);
        else if (auto* text = dynamic_cast<ui::Text*>(g))
            DrawText(text, m, tint);
        else if (auto* sg = dynamic_cast<skeleton::SkeletonGraphic*>(g); sg && sg->valid()) {
            ui::Canvas* own = g->canvas();
            DrawFigure(*sg, m, own ? own->referencePixelsPerUnit : 100.0f, g->color() * tint);
        }
    }
    SetClip(nullptr);
}

void SceneDrawer::DrawImage(ui::Image* img, const Mapper& m, Color tint) {
    Rect r = img->drawnRect();
    if (r.width <= 0 || r.height <= 0) return;
    Color c = img->color() * tint;
    if (img->cutout) return DrawCutout(img, m, r, c);
    const auto& sprite = img->sprite();
    const TextureCache::Entry* e = sprite && sprite->texture() ? &textures_.Get(sprite->texture()) : nullptr;
    if (e && !e->placeholder && !e->texture) return;  // an empty texture
    if (e && e->placeholder) c = e->fill * c;
    SDL_Texture* tex = e ? e->texture : nullptr;
    Rect uv{0, 0, 1, 1};
    if (tex) {
        Rect sr = sprite->rect();
        float tw = static_cast<float>(sprite->texture()->width()), th = static_cast<float>(sprite->texture()->height());
        uv = {sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
    }
    if (img->type == ui::Image::Type::Filled) {
        std::vector<Vector2> shape =
            FillOutline(img->fillMethod, img->fillOrigin, img->fillClockwise, img->fillAmount());
        if (shape.size() < 3) return;
        std::vector<SDL_FPoint> pts, uvs;
        for (Vector2 n : shape) {
            pts.push_back(m(r.x + n.x * r.width, r.y + n.y * r.height));
            uvs.push_back({uv.x + n.x * uv.width, 1.0f - (uv.y + n.y * uv.height)});
        }
        FanPolygon(tex, pts, uvs, c);
        return;
    }
    if (e && e->placeholder) {
        SDL_FPoint a = m(r.x, r.y), b = m(r.xMax(), r.yMax());
        SDL_FPoint centre{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        if (SDL_Texture* art = sprite->art.empty() ? nullptr : textures_.Art(sprite->art)) {
            SDL_FPoint q[4] = {m(r.x, r.y), m(r.xMax(), r.y), m(r.xMax(), r.yMax()), m(r.x, r.yMax())};
            Quad(art, q, {0, 0, 1, 1}, sprite->artTakesColour ? c : img->color() * tint);
            Label(sprite->caption, centre, std::fabs(b.x - a.x), std::fabs(b.y - a.y), kCaptionPlate, c.a, true);
            return;
        }
        RoundedRect(m, r, c);
        Label(sprite->caption, centre, std::fabs(b.x - a.x), std::fabs(b.y - a.y), c, c.a);
        return;
    }
    SDL_FPoint q[4] = {m(r.x, r.y), m(r.xMax(), r.y), m(r.xMax(), r.yMax()), m(r.x, r.yMax())};
    Quad(tex, q, uv, c);
}

SDL_Texture* SceneDrawer::HoleTexture(const std::shared_ptr<Texture2D>& shape) {
    Hole& h = hole_;
    bool same = shape ? (!h.disc && h.source.lock() == shape && h.applyCount == shape->applyCount() &&
                         h.width == shape->width() && h.height == shape->height())
                      : h.disc;
    if (same && h.texture) return h.texture;
    if (h.texture) SDL_DestroyTexture(h.texture);
    h = Hole{};
    int w = shape ? shape->width() : 128, hh = shape ? shape->height() : 128;
    if (w <= 0 || hh <= 0) return nullptr;
    std::vector<uint32_t> px(static_cast<size_t>(w) * hh);
    std::vector<Color32> src = shape ? shape->GetPixels32() : std::vector<Color32>{};
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < w; ++x) {
            float open;
            if (shape) {
                open = src[static_cast<size_t>(hh - 1 - y) * w + x].a / 255.0f;  // the texture's row 0 is its bottom
            } else {
                float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / hh - 0.5f;
                open = Mathf::Clamp01((0.5f - std::sqrt(dx * dx + dy * dy)) * w + 0.5f);  // a soft pixel at the rim
            }
            auto cover = static_cast<uint32_t>(std::lround((1.0f - open) * 255.0f));
            px[static_cast<size_t>(y) * w + x] = (cover << 24) | 0xFFFFFFu;
        }
    h.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, hh);
    if (!h.texture) {
        Debug::LogWarning(std::string("Window: cannot make the cutout texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(h.texture, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(h.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(h.texture, SDL_ScaleModeLinear);
    h.source = shape;
    h.disc = !shape;
    h.applyCount = shape ? shape->applyCount() : 0;
    h.width = w;
    h.height = hh;
    return h.texture;
}

void SceneDrawer::DrawCutout(ui::Image* img, const Mapper& m, Rect r, Color c) {
    SDL_Color col = ToSdl(c);
    if (col.a == 0) return;
    SDL_FPoint corners[4] = {m(r.x, r.y), m(r.xMax(), r.y), m(r.xMax(), r.yMax()), m(r.x, r.yMax())};
    SDL_Rect own = Bounding(corners, 4);
    if (Empty(own)) return;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
    std::optional<ui::Image::Cutout> cut = img->cutout();
    SDL_Texture* tex = cut && cut->size > 0 ? HoleTexture(cut->shape) : nullptr;
    if (!tex) {
        SDL_RenderFillRect(r_, &own);
        return;
    }
    // The square in renderer pixels (y down), then the part of it the image covers.
    float side = cut->size * std::hypot(static_cast<float>(outW_), static_cast<float>(outH_));
    float cx = cut->centre.x * outW_, cy = (1.0f - cut->centre.y) * outH_;
    // Whole pixels, so the bands and the square meet without a seam.
    side = std::max(1.0f, std::round(side));
    float sq0x = std::round(cx - side * 0.5f), sq0y = std::round(cy - side * 0.5f), sq1x = sq0x + side,
          sq1y = sq0y + side;
    float o0x = own.x, o0y = own.y, o1x = own.x + own.w, o1y = own.y + own.h;
    float i0x = std::max(sq0x, o0x), i0y = std::max(sq0y, o0y), i1x = std::min(sq1x, o1x), i1y = std::min(sq1y, o1y);
    if (i0x >= i1x || i0y >= i1y) {
        SDL_RenderFillRect(r_, &own);
        return;
    }
    // Outside the square: four bands of plain cover.
    SDL_FRect bands[4] = {{o0x, o0y, o1x - o0x, i0y - o0y},
                          {o0x, i1y, o1x - o0x, o1y - i1y},
                          {o0x, i0y, i0x - o0x, i1y - i0y},
                          {i1x, i0y, o1x - i1x, i1y - i0y}};
    for (const SDL_FRect& b : bands)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRectF(r_, &b);
    // Inside: the cover texture over the whole square, clipped to the covered part.
    SDL_Rect keep{};
    bool clipped = SDL_RenderIsClipEnabled(r_);
    if (clipped) SDL_RenderGetClipRect(r_, &keep);
    SDL_Rect inner{static_cast<int>(i0x), static_cast<int>(i0y), static_cast<int>(i1x - i0x),
                   static_cast<int>(i1y - i0y)};
    SDL_Rect area = inner;
    if (clipped && !SDL_IntersectRect(&inner, &keep, &area)) return;
    SDL_RenderSetClipRect(r_, &area);
    SDL_Rect square{static_cast<int>(sq0x), static_cast<int>(sq0y), static_cast<int>(side), static_cast<int>(side)};
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopy(r_, tex, nullptr, &square);
    SDL_RenderSetClipRect(r_, clipped ? &keep : nullptr);
}

void SceneDrawer::DrawRawImage(ui::RawImage* img, const Mapper& m, Color tint) {
    Rect r = img->rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0) return;
    Color c = img->color() * tint;
    SDL_Texture* tex = nullptr;
    if (const auto& t = img->texture()) {
        const TextureCache::Entry& e = textures_.Get(t);
        if (e.placeholder)
            c = e.fill * c;
        else if (!e.texture)
            return;
        tex = e.texture;
    }
    SDL_FPoint q[4] = {m(r.x, r.y), m(r.xMax(), r.y), m(r.xMax(), r.yMax()), m(r.x, r.yMax())};
    Quad(tex, q, img->uvRect, c);
}

void SceneDrawer::DrawText(ui::Text* t, const Mapper& m, Color tint) {
    Rect r = t->rectTransform()->rect();
    if (r.width <= 0 || r.height <= 0) return;
    std::vector<std::string> lines = t->lines();
    if (lines.empty()) return;
    // The rectangle's frame in renderer pixels: origin top-left, x across, y down.
    SDL_FPoint tl = m(r.x, r.yMax()), tr = m(r.xMax(), r.yMax()), bl = m(r.x, r.y);
    float wpx = std::hypot(tr.x - tl.x, tr.y - tl.y), hpx = std::hypot(bl.x - tl.x, bl.y - tl.y);
    if (wpx <= 0 || hpx <= 0) return;
    SDL_FPoint ex{(tr.x - tl.x) / wpx, (tr.y - tl.y) / wpx}, ey{(bl.x - tl.x) / hpx, (bl.y - tl.y) / hpx};
    float k = hpx / r.height;  // pixels per canvas unit
    int size = static_cast<int>(std::lround(static_cast<float>(t->fontSize) * k));
    if (size < 2) return;
    int style = TextStyle(t);
    std::string file = t->font() ? t->font()->path : std::string();
    float lineH = t->lineHeight() * k;
    size_t shown = lines.size();
    if (t->verticalOverflow == ui::Text::VerticalWrapMode::Truncate) {
        shown = static_cast<size_t>(std::max(0.0f, std::floor((hpx + 0.5f) / lineH)));
        shown = std::min(shown, lines.size());
    }
    float blockH = lineH * static_cast<float>(shown);
    float fy = ui::AnchorFraction(t->alignment, 1), fx = ui::AnchorFraction(t->alignment, 0);
    Color c = t->color() * tint;
    auto boxes = t->LinkBoxes();
    auto at = [&](float a, float b) { return SDL_FPoint{tl.x + ex.x * a + ey.x * b, tl.y + ex.y * a + ey.y * b}; };
    for (size_t i = 0; i < shown; ++i) {
        // A line is drawn in pieces: plain text in the label's colour, link runs in the link
        // colour and underlined, each piece where the hit test places it.
        std::vector<std::pair<size_t, size_t>> cuts;  // [begin, end) of link runs on this line
        for (auto& b : boxes)
            if (b.line == static_cast<int>(i)) cuts.emplace_back(b.begin, b.end);
        std::sort(cuts.begin(), cuts.end());
        const std::string& text = lines[i];
        float lineW = cuts.empty() ? 0.0f : t->MeasureWidth(text) * k;
        auto piece = [&](size_t b, size_t e, bool link) {
            if (b >= e) return;
            std::string s = text.substr(b, e - b);
            Color pc = link ? kLinkColor * tint : c;
            TextRenderer::Line line = text_.Get(file, size, style, s, ToSdl(pc));
            if (!line.texture) return;
            float w = static_cast<float>(line.width), h = static_cast<float>(line.height);
            // Wrapping measured at a reference size; hinting at the drawn size may add a pixel
            // or two, which is taken back rather than drawn past the rectangle.
            if (cuts.empty() && t->horizontalOverflow == ui::Text::HorizontalWrapMode::Wrap && w > wpx) w = wpx;
            float x = cuts.empty() ? fx * (wpx - w) : fx * (wpx - lineW) + t->MeasureWidth(text.substr(0, b)) * k;
            float y = fy * (hpx - blockH) + lineH * static_cast<float>(i) + (lineH - h) * 0.5f;
            SDL_FPoint q[4] = {at(x, y + h), at(x + w, y + h), at(x + w, y), at(x, y)};
            Quad(line.texture, q, {0, 0, 1, 1}, Color::white());
            if (link) {
                float uy = y + h * 0.92f, th = std::max(1.0f, h * 0.06f);
                SDL_FPoint u[4] = {at(x, uy + th), at(x + w, uy + th), at(x + w, uy), at(x, uy)};
                Quad(nullptr, u, {0, 0, 1, 1}, pc);
            }
        };
        size_t pos = 0;
        for (auto& [b, e] : cuts) {
            piece(pos, b, false);
            piece(std::max(pos, b), e, true);
            pos = std::max(pos, e);
        }
        piece(pos, text.size(), false);
    }
}

// ---------------------------------------------------------------- primitives

// p: bottom-left, bottom-right, top-right, top-left; uv.y counts from the texture's bottom.
// Upright rectangles (nearly everything) go through the renderer's copy and fill, which are
// exact and fast in software; anything rotated or sheared becomes two textured triangles.
void SceneDrawer::Quad(SDL_Texture* tex, const SDL_FPoint p[4], Rect uv, Color c) {
    SDL_Color col = ToSdl(c);
    if (col.a == 0) return;
    float u0 = uv.x, u1 = uv.x + uv.width, vb = 1.0f - uv.y, vt = 1.0f - (uv.y + uv.height);
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[0].x, p[3].x) && same(p[1].x, p[2].x)) {
        SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::fabs(p[1].x - p[0].x),
                      std::fabs(p[0].y - p[3].y)};
        if (dst.w <= 0 || dst.h <= 0) return;
        if (!tex) {
            SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(r_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_Rect src{static_cast<int>(std::floor(std::min(u0, u1) * tw + 1e-3f)),
                     static_cast<int>(std::floor(std::min(vt, vb) * th + 1e-3f)),
                     std::max(1, static_cast<int>(std::lround(std::fabs(u1 - u0) * tw))),
                     std::max(1, static_cast<int>(std::lround(std::fabs(vb - vt) * th)))};
        src.x = std::clamp(src.x, 0, std::max(0, tw - 1));
        src.y = std::clamp(src.y, 0, std::max(0, th - 1));
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[0].y < p[3].y) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_RenderCopyExF(r_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Vertex v[4] = {{p[0], col, {u0, vb}}, {p[1], col, {u1, vb}}, {p[2], col, {u1, vt}}, {p[3], col, {u0, vt}}};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(r_, tex, v, 4, kIdx, 6);
}

// Upright: four corners copied from a disc of the exact size and three fills between them.
// Turned: nine cells, the corners cut from the disc texture, the rest plain.
void SceneDrawer::RoundedRect(const Mapper& m, Rect r, Color c) {
    SDL_Color col = ToSdl(c);
    if (col.a == 0) return;
    SDL_FPoint p[4] = {m(r.x, r.y), m(r.xMax(), r.y), m(r.xMax(), r.yMax()), m(r.x, r.yMax())};
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[0].x, p[3].x) && same(p[1].x, p[2].x)) {
        SDL_Rect box = Bounding(p, 4);
        if (Empty(box)) return;
        int rad = CornerRadius(box);
        SDL_SetRenderDrawBlendMode(r_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        SDL_Rect fills[3] = {{box.x + rad, box.y, box.w - 2 * rad, box.h},
                             {box.x, box.y + rad, rad, box.h - 2 * rad},
                             {box.x + box.w - rad, box.y + rad, rad, box.h - 2 * rad}};
        SDL_RenderFillRects(r_, fills, rad > 0 ? 3 : 1);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        if (rad <= 0) return;
        SDL_Texture* disc = textures_.Disc(2 * rad, col);
        int d = 2 * rad;
        if (!disc) {
            disc = textures_.disc();
            d = TextureCache::kDiscSize;
            SDL_SetTextureColorMod(disc, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(disc, col.a);
        }
        Corners(box, rad, disc, d);
        return;
    }
    float rad = std::min(r.width, r.height) * 0.18f;
    float xs[4] = {r.x, r.x + rad, r.xMax() - rad, r.xMax()};
    float ys[4] = {r.y, r.y + rad, r.yMax() - rad, r.yMax()};
    // Disc texture coordinates per grid line (from the texture's bottom).
    const float us[4] = {0, 0.5f, 0.5f, 1}, vs[4] = {0, 0.5f, 0.5f, 1};
    SDL_FPoint grid[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) grid[j][i] = m(xs[i], ys[j]);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_FPoint q[4] = {grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]};
            bool corner = i != 1 && j != 1;
            Quad(corner ? textures_.disc() : nullptr, q, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
        }
}

// A fifth or so of the short side, but no more than a button's: a backdrop keeps small corners
// instead of turning into an oval, and none where it runs from one edge of the screen to the other.
int SceneDrawer::CornerRadius(const SDL_Rect& box) const {
    if ((box.x <= 0 && box.x + box.w >= outW_) || (box.y <= 0 && box.y + box.h >= outH_)) return 0;  // edge to edge
    const int cap = std::max(8, static_cast<int>(std::lround(0.04f * static_cast<float>(std::min(outW_, outH_)))));
    return std::min(static_cast<int>(std::lround(std::min(box.w, box.h) * 0.18f)), cap);
}

// The rounded corners: quarters of a disc of diameter discSize.
void SceneDrawer::Corners(const SDL_Rect& box, int rad, SDL_Texture* disc, int d) {
    int h = d / 2;
    const SDL_Rect src[4] = {{0, 0, h, h}, {d - h, 0, h, h}, {0, d - h, h, h}, {d - h, d - h, h, h}};
    const SDL_Rect dst[4] = {{box.x, box.y, rad, rad},
                             {box.x + box.w - rad, box.y, rad, rad},
                             {box.x, box.y + box.h - rad, rad, rad},
                             {box.x + box.w - rad, box.y + box.h - rad, rad, rad}};
    for (int i = 0; i < 4; ++i) SDL_RenderCopy(r_, disc, &src[i], &dst[i]);
}

// The pixels are RoundedRect's and Label's exactly: the picture holds the fill with the name
// blended on, copied without blending; the corners come from the same disc as RoundedRect's.
// Only an opaque, upright rectangle whose name sits unscaled clear of the corner rows qualifies.
bool SceneDrawer::PlaceholderPicture(const Mapper& m, Rect r, Color c, const std::string& name, SDL_FPoint centre,
                                     const SDL_Rect& own, const SDL_FPoint* corners) {
    if (!pictures_) return false;
    SDL_Color col = ToSdl(c);
    if (col.a != 255) return false;
    SDL_FPoint p[4];
    if (corners)
        std::copy(corners, corners + 4, p);
    else
        p[0] = m(r.x, r.y), p[1] = m(r.xMax(), r.y), p[2] = m(r.xMax(), r.yMax()), p[3] = m(r.x, r.yMax());
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    if (!(same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[0].x, p[3].x) && same(p[1].x, p[2].x))) return false;
    SDL_Rect box = Bounding(p, 4);
    if (Empty(box)) return false;
    int rad = CornerRadius(box);
    SDL_Texture* disc = rad > 0 ? textures_.Disc(2 * rad, col) : nullptr;
    if (rad > 0 && !disc) return false;

    const float lw = static_cast<float>(own.w), lh = static_cast<float>(own.h);
    const bool named = !(name.empty() || lw < 12 || lh < 8 || c.a <= 0);
    PlaceholderCache::Look look{box.w, box.h, own.w, own.h, col, {0, 0, 0, 0}, {}};
    if (named) {
        look.ink = ToSdl(Luminance(c) > 0.55f ? Color{0.1f, 0.1f, 0.1f, c.a} : Color{1, 1, 1, c.a});
        look.name = name;
    }
    PlaceholderCache::Entry& e = placeholders_.Find(look);
    if (!e.laidOut) {
        e.laidOut = true;
        if (named) {
            int size = 0;
            TextRenderer::Line line = FitLabel(name, lw, lh, look.ink, size);
            if (line.texture) e.layout = {size, line.width, line.height};
        }
    }
    int dx = 0, dy = 0;
    if (e.layout.size > 0) {
        // Where Label's copy lands: SDL cuts its float rectangle to whole pixels toward zero.
        float hw = static_cast<float>(e.layout.width) * 0.5f, hh = static_cast<float>(e.layout.height) * 0.5f;
        float x0 = centre.x - hw, x1 = centre.x + hw, y0 = centre.y - hh, y1 = centre.y + hh;
        auto ix = static_cast<int>(std::min(x0, x1)), iy = static_cast<int>(std::min(y0, y1));
        auto iw = static_cast<int>(std::fabs(x1 - x0)), ih = static_cast<int>(std::fabs(y1 - y0));
        if (iw != e.layout.width || ih != e.layout.height) return false;
        dx = ix - box.x;
        dy = iy - box.y;
        if (dx < 0 || dx + iw > box.w || dy < rad || dy + ih > box.h - rad) return false;
    }
    SDL_Texture* pic = placeholders_.Picture(e, dx, dy);
    if (!pic) {
        // Drawn the usual way and read back whole, so nothing else may cut into it.
        if (!placeholders_.MayTake(look, e)) return false;
        SDL_Rect clip{0, 0, outW_, outH_}, inside;
        if (SDL_RenderIsClipEnabled(r_)) SDL_RenderGetClipRect(r_, &clip);
        if (!SDL_IntersectRect(&clip, &box, &inside) || !SDL_RectEquals(&inside, &box) || box.x < 0 || box.y < 0 ||
            box.x + box.w > outW_ || box.y + box.h > outH_)
            return false;
        RoundedRect(m, r, c);
        Label(name, centre, lw, lh, c, c.a);
        placeholders_.Take(look, e, dx, dy, box);
        return true;
    }
    const SDL_Rect mid{0, rad, box.w, box.h - 2 * rad}, midTo{box.x, box.y + rad, box.w, box.h - 2 * rad};
    SDL_RenderCopy(r_, pic, &mid, &midTo);
    if (rad > 0) {
        const SDL_Rect top{rad, 0, box.w - 2 * rad, rad}, topTo{box.x + rad, box.y, box.w - 2 * rad, rad};
        const SDL_Rect bottom{rad, box.h - rad, box.w - 2 * rad, rad},
            bottomTo{box.x + rad, box.y + box.h - rad, box.w - 2 * rad, rad};
        SDL_RenderCopy(r_, pic, &top, &topTo);
        SDL_RenderCopy(r_, pic, &bottom, &bottomTo);
        Corners(box, rad, disc, 2 * rad);
    }
    return true;
}

// The name's font size and line for an area of w x h pixels; no texture when it does not fit.
TextRenderer::Line SceneDrawer::FitLabel(const std::string& text, float w, float h, SDL_Color ink, int& size) {
    size = std::clamp(static_cast<int>(h * 0.22f) & ~1, 10, 24);
    TextRenderer::Line line = text_.Get({}, size, TTF_STYLE_BOLD, text, ink);
    if (line.width > 0 && static_cast<float>(line.width) > w * 0.9f) {
        size = static_cast<int>(static_cast<float>(size) * w * 0.9f / static_cast<float>(line.width));
        if (size < 7) return {};
        line = text_.Get({}, size, TTF_STYLE_BOLD, text, ink);
    }
    return line;
}

void SceneDrawer::Label(const std::string& text, SDL_FPoint centre, float w, float h, Color behind, float alpha,
                        bool plate) {
    if (text.empty() || w < 12 || h < 8 || alpha <= 0) return;
    // Dark writing on light colours, light on dark.
    Color ink = Luminance(behind) > 0.55f ? Color{0.1f, 0.1f, 0.1f, alpha} : Color{1, 1, 1, alpha};
    int size = 0;
    TextRenderer::Line line = FitLabel(text, w, h, ToSdl(ink), size);
    if (!line.texture) return;
    float hw = line.width * 0.5f, hh = line.height * 0.5f;
    if (plate) {
        // Along the bottom of the picture, on a rounded plate of its own.
        centre.y += h * 0.5f - hh - h * 0.04f;
        Color pc = behind;
        pc.a *= alpha;
        const float pad = static_cast<float>(size) * 0.35f;
        // Screen pixels with y up (the mapper flips them back), so the plate is upright.
        Mapper flat{nullptr, nullptr, 1, 1, 0};
        RoundedRect(flat, Rect{centre.x - hw - pad, -(centre.y + hh), 2 * (hw + pad), 2 * hh}, pc);
    }
    SDL_FPoint q[4] = {{centre.x - hw, centre.y + hh},
                       {centre.x + hw, centre.y + hh},
                       {centre.x + hw, centre.y - hh},
                       {centre.x - hw, centre.y - hh}};
    Quad(line.texture, q, {0, 0, 1, 1}, Color::white());
}

void SceneDrawer::Polyline(const std::vector<SDL_FPoint>& pts, const std::vector<float>& widths,
                           const std::vector<Color>& colours, bool loop) {
    const size_t n = pts.size();
    if (n < 2) return;
    verts_.clear();
    idx_.clear();
    size_t segs = loop ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        size_t j = (i + 1) % n;
        float dx = pts[j].x - pts[i].x, dy = pts[j].y - pts[i].y;
        float len = std::hypot(dx, dy);
        if (len <= 1e-4f) continue;
        float nx = -dy / len, ny = dx / len;
        float hi = std::max(widths[i], 1.0f) * 0.5f, hj = std::max(widths[j], 1.0f) * 0.5f;
        int base = static_cast<int>(verts_.size());
        SDL_Color ci = ToSdl(colours[i]), cj = ToSdl(colours[j]);
        verts_.push_back({{pts[i].x + nx * hi, pts[i].y + ny * hi}, ci, {0, 0}});
        verts_.push_back({{pts[j].x + nx * hj, pts[j].y + ny * hj}, cj, {0, 0}});
        verts_.push_back({{pts[j].x - nx * hj, pts[j].y - ny * hj}, cj, {0, 0}});
        verts_.push_back({{pts[i].x - nx * hi, pts[i].y - ny * hi}, ci, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx_.push_back(base + k);
    }
    if (!verts_.empty())
        SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                           static_cast<int>(idx_.size()));
}

void SceneDrawer::FanPolygon(SDL_Texture* tex, const std::vector<SDL_FPoint>& pts, const std::vector<SDL_FPoint>& uvs,
                             Color c) {
    SDL_Color col = ToSdl(c);
    verts_.clear();
    idx_.clear();
    for (size_t i = 0; i < pts.size(); ++i) verts_.push_back({pts[i], col, uvs[i]});
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i)
        for (int k : {0, i, i + 1}) idx_.push_back(k);
    SDL_RenderGeometry(r_, tex, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                       static_cast<int>(idx_.size()));
}

}  // namespace engine::sdl
