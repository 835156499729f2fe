#pragma once
// Draws the scene from its components into an SDL renderer (a window's, or a software one on
// an offscreen surface), in the engine's order: the screen black, then cameras by depth inside
// their viewport rects, each showing the world's renderers by sorting layer and order (sprite
// masks applied), then the canvases back to front.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/placeholder_cache.h"
#include "engine/backend/sdl/text_renderer.h"
#include "engine/backend/sdl/texture_cache.h"
#include "engine/core/math.h"

namespace engine {
class Camera;
class Renderer;
class SpriteRenderer;
class LineRenderer;
class TrailRenderer;
class MeshRenderer;
class ParticleSystem;
namespace skeleton {
class SkeletonRig;
}
namespace ui {
class Canvas;
class Graphic;
class Image;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::sdl {

class SceneDrawer {
public:
    explicit SceneDrawer(SDL_Renderer* renderer);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // One whole frame into the renderer's target (not presented).
    void Draw();

    // Sorting layers, back to front. A layer not listed draws in front of them.
    static inline std::vector<std::string> sortingLayers{"Default"};

    // A local point to renderer pixels.
    struct Mapper;

private:
    void DrawCamera(Camera* cam);
    void DrawCanvas(ui::Canvas* canvas);
    void DrawSprite(SpriteRenderer* r, const Mapper& m);
    void DrawLine(LineRenderer* r, const Mapper& m, float pixelsPerUnit);
    void DrawTrail(TrailRenderer* r, const Mapper& m, float pixelsPerUnit);
    void DrawParticles(ParticleSystem* p, const Mapper& m, float pixelsPerUnit);
    void DrawImage(ui::Image* img, const Mapper& m, Color tint);
    void DrawRawImage(ui::RawImage* img, const Mapper& m, Color tint);
    void DrawCutout(ui::Image* img, const Mapper& m, Rect r, Color c);
    SDL_Texture* HoleTexture(const std::shared_ptr<Texture2D>& shape);
    void DrawText(ui::Text* t, const Mapper& m, Color tint);
    void Masked(const Renderer& r, SDL_Rect own, const std::function<void()>& draw);
    void MaskedPolyline(const Renderer& r, const std::vector<SDL_FPoint>& pts, const std::vector<float>& widths,
                        const std::vector<Color>& colours, bool loop);
    // masking: the renderer whose mask interaction applies (world figures), or null.
    void DrawFigure(skeleton::SkeletonRig& rig, const Mapper& m, float unitsScale, Color tint,
                    const Renderer* masking = nullptr);

    // Primitives in renderer pixels.
    void Quad(SDL_Texture* tex, const SDL_FPoint p[4], Rect uv, Color c);
    void RoundedRect(const Mapper& m, Rect local, Color c);
    void Corners(const SDL_Rect& box, int rad, SDL_Texture* disc, int discSize);
    int CornerRadius(const SDL_Rect& box) const;
    // A caption centred in an area (plate: on a plate of colour `behind` along its bottom).
    void Label(const std::string& text, SDL_FPoint centre, float widthPx, float heightPx, Color behind, float alpha,
               bool plate = false);
    TextRenderer::Line FitLabel(const std::string& text, float widthPx, float heightPx, SDL_Color ink, int& size);
    // RoundedRect and Label at once from a kept picture (drawing them and keeping the picture
    // when there is none yet); false, with nothing drawn, where a picture could not match them
    // pixel for pixel, and the caller draws them itself.
    // corners: the rectangle's corners already mapped, or null.
    bool PlaceholderPicture(const Mapper& m, Rect local, Color c, const std::string& name, SDL_FPoint centre,
                            const SDL_Rect& own, const SDL_FPoint* corners);
    void Polyline(const std::vector<SDL_FPoint>& pts, const std::vector<float>& widths,
                  const std::vector<Color>& colours, bool loop);
    void FanPolygon(SDL_Texture* tex, const std::vector<SDL_FPoint>& pts, const std::vector<SDL_FPoint>& uvs, Color c);

    // Clipping: the base clip (a camera's viewport, or the screen) narrowed by masks.
    void SetClip(const SDL_Rect* r);
    bool CameraUsable(const Camera* cam);
    SDL_Rect ViewportPixels(const Camera* cam) const;
    int LayerRank(const std::string& name);

    SDL_Renderer* r_;
    TextureCache textures_;
    TextRenderer text_;
    PlaceholderCache placeholders_;
    bool pictures_ = false;  // software renderers only: elsewhere fills and blends are cheap
    int outW_ = 0, outH_ = 0;
    float sx_ = 1, sy_ = 1;  // renderer pixels per screen pixel
    SDL_Rect base_{0, 0, 0, 0};
    bool hasBase_ = false;
    std::set<int> warnedCameras_;
    std::set<std::string> warnedLayers_;
    const Camera* cam_ = nullptr;      // the camera being drawn
    SDL_Texture* layer_ = nullptr;     // masked renderers are drawn here first
    SDL_Texture* layerOut_ = nullptr;  // and come back through here, masked
    int layerW_ = 0, layerH_ = 0;
    bool layerWarned_ = false;
    std::vector<uint8_t> maskPixels_;
    // The last cutout shape as a cover: white, opaque where the shape is clear.
    struct Hole {
        std::weak_ptr<Texture2D> source;
        bool disc = false;
        int applyCount = -1, width = -1, height = -1;
        SDL_Texture* texture = nullptr;
    } hole_;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
};

}  // namespace engine::sdl
