// The window's drawing, on SDL's software renderer into an offscreen surface: what colour
// lands where.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/backend/sdl/font_chain.h"
#include "engine/backend/sdl/scene_drawer.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/text_renderer.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

using sdl::SceneDrawer;
using ui::Image;
using ui::RectTransform;

// The view is 10 units high, so 180 / 10 gives the 18 pixels. The world origin falls on pixel
// (160, 90), and a world point (x, y) lands on (160 + 18x, 90 + 18y); the pixel positions in the
// tests come from this.
constexpr int kW = 320, kH = 180;  // 18 pixels per world unit with an orthographic size of 5
const Color kBg{0, 0, 0, 1};

// Builds a small scene through the Make functions, draws it, and reads pixels back. The software
// renderer writes straight into surface_, so At can look at the surface's memory as soon as a draw
// is done. Tests change objects and draw again on the same drawer, which therefore carries what it
// has kept from frame to frame.
class DrawTest : public testing::EngineTest {
protected:
    void SetUp() override {
        Screen::SetResolution(kW, kH);
        // RGBA32 names the byte order in memory, red first on any machine, and At depends on that
        // when it reads four bytes.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        drawer_ = std::make_unique<SceneDrawer>(renderer_);
    }
    // The drawer goes first because it uses the renderer, and the renderer goes before the surface
    // it draws on. The null checks matter because TearDown also runs after an ASSERT in SetUp has
    // failed.
    void TearDown() override {
        drawer_.reset();
        // The layer list is static, so a test that adds layers would otherwise pass them on to the
        // next one.
        SceneDrawer::sortingLayers = {"Default"};
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // The camera stands at z -10, in front of the sprites at z 0. The viewport is in fractions of
    // the screen, so {0.5, 0, 0.5, 1} is the right half.
    Camera* MakeCamera(Color bg = kBg, float depth = 0, Rect viewport = {0, 0, 1, 1}) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 0, -10});
        auto* c = go->AddComponent<Camera>();
        c->backgroundColor = bg;
        c->depth = depth;
        c->SetRect(viewport);
        return c;
    }
    // Placeholder art named after its object (names are never drawn), captioned when asked.
    SpriteRenderer* MakeSprite(const std::string& name, Vector3 pos, Vector2 size, Color color, int order = 0,
                               const std::string& caption = "") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        auto sprite = Sprite::CreatePlaceholder(name, size, color);
        sprite->caption = caption;
        sr->SetSprite(sprite);
        sr->SetSortingOrder(order);
        return sr;
    }
    ui::Canvas* MakeCanvas(int order = 0) {
        GameObject* go = GameObject::CreateUI("Canvas");
        auto* c = go->AddComponent<ui::Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // A UI object of size w x h centred at (cx, cy) screen pixels of an overlay canvas.
    GameObject* MakeUI(const std::string& name, Transform* parent, float cx, float cy, float w, float h) {
        GameObject* go = GameObject::CreateUI(name, parent);
        auto* rt = RectTransform::Of(go->transform());
        rt->SetSizeDelta({w, h});
        // This sets the world position and not an offset from the parent, so a child of a panel at
        // (220, 90) is also given (220, 90) to sit at its centre.
        rt->SetPosition({cx, cy, 0});
        return go;
    }
    Image* MakeImage(Transform* parent, float cx, float cy, float w, float h, Color c) {
        auto* img = MakeUI("Image", parent, cx, cy, w, h)->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }

    // The step lets the engine update before the picture is made. Tests that must not advance time
    // or move anything call drawer_->Draw() directly.
    void Draw() {
        h.Step();
        drawer_->Draw();
    }
    // Screen pixel (origin bottom-left, as the engine counts).
    Color32 At(int x, int y) const {
        // Surface rows run from the top, so y 0 reads row 179. The pitch is in bytes and can be
        // more than four times the width. There is no range check, so callers must stay inside kW
        // by kH.
        auto* row = static_cast<const uint8_t*>(surface_->pixels) + (kH - 1 - y) * surface_->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Compares red, green and blue and ignores alpha. A wanted 0.5 becomes 128, so the usual
    // tolerance of 4 accepts 124 to 132, which leaves room for rounding in blending.
    static bool Near(Color32 got, Color want, int tol = 4) {
        auto d = [&](uint8_t g, float w) {
            return std::abs(static_cast<int>(g) - static_cast<int>(std::lround(w * 255)));
        };
        return d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol;
    }
    static std::string Str(Color32 c) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "(%d, %d, %d)", c.r, c.g, c.b);
        return buf;
    }
    // The area uses SDL's rectangle type, but its y is the lowest row, counted from the bottom as
    // At counts. The area must lie inside the surface.
    int CountNear(Color c, SDL_Rect area, int tol = 40) const {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) n += Near(At(x, y), c, tol);
        return n;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneDrawer> drawer_;
};

// The preprocessor splits arguments at commas inside braces, so a colour written as Color{...}
// needs parentheses around it. More text can be streamed after the macro.
#define EXPECT_COLOUR(x, y, want) \
    EXPECT_TRUE(Near(At(x, y), want)) << "at (" << (x) << ", " << (y) << "): " << Str(At(x, y))

TEST_F(DrawTest, PlaceholderSpriteIsARoundedRectangleAtItsScreenPosition) {
    Color bg{0.2f, 0.3f, 0.5f, 0};  // the clear colour's alpha does not show
    MakeCamera(bg);
    MakeSprite("", {2, 1, 0}, {2, 2}, Color::red());  // centre (196, 108), 36 pixels across
    Draw();
    EXPECT_COLOUR(196, 108, Color::red());
    EXPECT_COLOUR(196 - 16, 108, Color::red());
    EXPECT_COLOUR(20, 20, bg);
    // The sprite's square reaches 18 pixels each way, so this is its exact corner; a plain
    // rectangle would colour it.
    EXPECT_COLOUR(196 - 18, 108 - 18, bg);  // the corner pixel is rounded off
    EXPECT_COLOUR(196 + 20, 108, bg);

    // Turned, it still shows.
    FindObjectOfType<SpriteRenderer>()->transform()->SetEulerAngles({0, 0, 30});
    drawer_->Draw();
    EXPECT_COLOUR(196, 108, Color::red());
    // Turned back by 30 degrees, the offset (14, 3) is about (13.6, -4.4), well inside the
    // 18-pixel half width.
    EXPECT_COLOUR(196 + 14, 108 + 3, Color::red());
}

// Placeholders are copied from pictures kept across frames; a sprite whose colour, size or
// caption changes must show the new look, exactly as a drawer that never saw the old one draws it.
TEST_F(DrawTest, PlaceholderThatChangesIsRedrawnWithItsNewLook) {
    MakeCamera();
    SpriteRenderer* sr = MakeSprite("Box", {0, 0, 0}, {4, 3}, Color::white(), 0, "AB");  // 72 x 54 around (160, 90)
    // Copies the whole surface, so two frames can be compared byte for byte after the memory has
    // been drawn over.
    auto pixels = [&] {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels);
        return std::vector<uint8_t>(p, p + static_cast<size_t>(surface_->pitch) * kH);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
        int x, y;  // a pixel that shows the change
        Color want;
    };
    // At 1.5 times its width the sprite is 108 pixels across, from 106 to 214; its height stays
    // 54, from 63 to 117.
    const SDL_Rect box{106, 63, 108, 54};  // the sprite at its widest, in screen pixels

    const Color yellow{1, 0.9f, 0.2f, 1}, ink{0.1f, 0.1f, 0.1f, 1};  // light: written in dark ink, as on white
    const std::vector<Change> changes{
        {"colour", [&] { sr->SetColor(yellow); }, 130, 100, yellow},
        {"size",
         [&] {
             // The right edge moves from 196 to 214, so pixel 205 is background before the change
             // and yellow after it.
             sr->transform()->SetLocalScale({1.5f, 1, 1});
         },
         205, 100, yellow},
        // The longer caption writes more ink.
        {"caption",
         [&] {
             // The new sprite is white, but the renderer's own yellow still tints it. The pixel
             // checked, y 118, lies just above the top edge at 117, so the longer caption must not
             // spill over there.
             auto s = Sprite::CreatePlaceholder("Box", {4, 3}, Color::white());
             s->caption = "ABCDEFGH";
             sr->SetSprite(s);
         },
         160, 118, kBg},
    };
    for (int i = 0; i < 3; ++i) Draw();  // seen, kept, then copied
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Counted before the change is applied, as the caption case compares the ink of the new
        // picture with that of the old one.
        const int inkBefore = CountNear(ink, box, 60);
        c.apply();
        for (int i = 0; i < 3; ++i) Draw();
        EXPECT_COLOUR(c.x, c.y, c.want);
        if (std::string(c.what) == "caption") { EXPECT_GT(CountNear(ink, box, 60), inkBefore + 20); }
        // The copy must be taken now, because the second drawer paints on the same surface.
        std::vector<uint8_t> cached = pixels();
        SceneDrawer fresh(renderer_);
        fresh.Draw();
        EXPECT_TRUE(cached == pixels()) << "the frame differs from one drawn without kept pictures";
    }
}

TEST_F(DrawTest, TextureWithPixelsIsDrawnAsItIsAndFlips) {
    MakeCamera();
    // Quarters: red bottom-left, green bottom-right, blue top-left, white top-right.
    auto tex = std::make_shared<Texture2D>(8, 8);
    // Rows of a texture count from the bottom, so y below 4 is the lower half.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tex->SetPixel(x, y,
                          y < 4 ? (x < 4 ? Color::red() : Color::green()) : (x < 4 ? Color::blue() : Color::white()));
    GameObject* go = GameObject::Create("Picture");
    auto* sr = go->AddComponent<SpriteRenderer>();
    // 8 pixels at 2 per unit make 4 units. Each quarter is 36 pixels wide, so its middle is 18
    // pixels from the centre.
    sr->SetSprite(Sprite::Create(tex, {0, 0, 8, 8}, {0.5f, 0.5f}, 2.0f));  // 4 x 4 units: 72 pixels
    Draw();
    EXPECT_COLOUR(160 - 18, 90 - 18, Color::red());
    EXPECT_COLOUR(160 + 18, 90 - 18, Color::green());
    EXPECT_COLOUR(160 - 18, 90 + 18, Color::blue());
    EXPECT_COLOUR(160 + 18, 90 + 18, Color::white());

    // Only left and right change places: green comes to the bottom left and blue to the top right,
    // while the rows stay.
    sr->flipX = true;
    drawer_->Draw();
    EXPECT_COLOUR(160 - 18, 90 - 18, Color::green());
    EXPECT_COLOUR(160 + 18, 90 + 18, Color::blue());

    // Turned by the transform: upright turns and free angles alike.
    sr->flipX = false;
    go->transform()->SetEulerAngles({0, 0, 180});
    drawer_->Draw();
    EXPECT_COLOUR(160 + 18, 90 + 18, Color::red());
    EXPECT_COLOUR(160 - 18, 90 + 18, Color::green());
    go->transform()->SetEulerAngles({0, 0, 30});
    drawer_->Draw();
    // The quarter's middle (-18, -18) turned by 30 degrees is about (-6.6, -24.6); the green one,
    // (18, -18), goes to about (24.6, -6.6).
    EXPECT_COLOUR(160 - 7, 90 - 25, Color::red());  // the bottom-left quarter's middle, turned
    EXPECT_COLOUR(160 + 25, 90 - 7, Color::green());
}

TEST_F(DrawTest, WorldRenderersSortByLayerThenOrderThenGroup) {
    // The position in this list is the drawing order, so Front lies over Default whatever the
    // orders within the layers.
    SceneDrawer::sortingLayers = {"Default", "Front"};
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"higher order on top", "Default", 5, "Default", 1, true},
        {"lower order below", "Default", -1, "Default", 0, false},
        {"later layer beats order", "Front", -10, "Default", 10, true},
        {"earlier layer below", "Default", 10, "Front", 0, false},
    };
    MakeCamera();
    SpriteRenderer* a = MakeSprite("A", {0, 0, 0}, {3, 3}, Color::red());
    SpriteRenderer* b = MakeSprite("B", {0, 0, 0}, {3, 3}, Color::blue());
    // Both sprites have the same size and place, so the centre pixel shows which one was drawn
    // last.
    for (const Case& c : cases) {
        a->sortingLayerName = c.layerA;
        a->SetSortingOrder(c.orderA);
        b->sortingLayerName = c.layerB;
        b->SetSortingOrder(c.orderB);
        Draw();
        EXPECT_COLOUR(160, 90, c.aOnTop ? Color::red() : Color::blue()) << c.name;
    }

    // A sorting group lifts its whole subtree: the group's order counts, not the child's.
    a->SetSortingOrder(100);
    a->sortingLayerName = b->sortingLayerName = "Default";
    b->SetSortingOrder(0);
    GameObject* group = GameObject::Create("Group");
    group->AddComponent<SortingGroup>()->sortingOrder = 1;
    // b keeps its own order of 0 and takes part through the group's order of 1, so a at 100 still
    // covers it.
    b->transform()->SetParent(group->transform());
    Draw();
    EXPECT_COLOUR(160, 90, Color::red());
    // Both sprites now have order 0 of their own, and the group's 1 decides for b.
    a->SetSortingOrder(0);
    Draw();
    EXPECT_COLOUR(160, 90, Color::blue());
}

TEST_F(DrawTest, CamerasDrawByDepthInTheirViewportsWithBarsCleared) {
    // The camera that must draw last is made first, so the result has to come from the depth and
    // not from the order of creation.
    MakeCamera(Color::green(), 1, {0.5f, 0, 0.5f, 1});
    MakeCamera(Color::blue(), 0);
    MakeSprite("S", {0, 0, 0}, {1, 1}, Color::red());
    Draw();
    EXPECT_COLOUR(40, 90, Color::blue());
    EXPECT_COLOUR(280, 90, Color::green());
    // The deeper camera draws last, over the first one's sprite; its own view of the sprite is
    // centred in its half.
    EXPECT_COLOUR(160 + 2, 90, Color::green());
    // The right half is 160 pixels wide and starts at 160, so its view of the world origin is at
    // 160 + 80 = 240.
    EXPECT_COLOUR(240, 90, Color::red());

    // The blue camera shrinks to the first 80 columns and the green one still starts at 160, which
    // leaves 80 to 160 to no camera.
    for (Camera* c : Camera::allCameras())
        if (c->depth == 0) c->SetRect({0, 0, 0.25f, 1});
    Draw();
    EXPECT_COLOUR(120, 90, Color::black());  // no camera covers it
}

TEST_F(DrawTest, CanvasesDrawOverTheWorldBySortingOrder) {
    MakeCamera();
    MakeSprite("S", {0, 0, 0}, {4, 4}, Color::red());
    ui::Canvas* low = MakeCanvas(1);
    ui::Canvas* high = MakeCanvas(5);
    // The green image is made before the white one that shares its place, so it can only end up on
    // top through its canvas's higher order.
    MakeImage(high->transform(), 150, 90, 20, 20, Color::green());
    MakeImage(low->transform(), 170, 90, 20, 20, Color::blue());
    MakeImage(low->transform(), 150, 90, 20, 20, Color::white());
    Draw();
    EXPECT_COLOUR(150, 90, Color::green());
    EXPECT_COLOUR(172, 90, Color::blue());
    // The sprite reaches from 54 to 126 in height and the images from 80 to 100, so at 110 only
    // the sprite is left.
    EXPECT_COLOUR(160, 110, Color::red());  // world still shows around the UI
}

TEST_F(DrawTest, AlphaOfColoursAndCanvasGroupsBlends) {
    MakeCamera(Color::black());
    SpriteRenderer* s = MakeSprite("S", {-3, 0, 0}, {2, 2}, Color::red());
    s->SetAlpha(0.5f);
    ui::Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeUI("Panel", canvas->transform(), 220, 90, 40, 40);
    panel->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    auto* img = MakeImage(panel->transform(), 220, 90, 20, 20, Color::white());
    Draw();
    EXPECT_COLOUR(160 - 54, 90, (Color{0.5f, 0, 0, 1}));
    // The group's 0.5 halves the white image over black.
    EXPECT_COLOUR(220, 90, (Color{0.5f, 0.5f, 0.5f, 1}));
    img->SetAlpha(0.5f);
    Draw();
    // The image's own alpha multiplies with the group's: 0.5 x 0.5 = 0.25.
    EXPECT_COLOUR(220, 90, (Color{0.25f, 0.25f, 0.25f, 1}));
}

TEST_F(DrawTest, ImageFillShowsOnlyTheFilledPart) {
    using M = Image::FillMethod;
    struct Case {
        const char* name;
        M method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 filled, empty;  // offsets from the image centre in pixels
    };
    // The image is 40 pixels square, so offsets run from -20 to 20. A quarter filled from the
    // right covers 10 to 20, which holds 16 but not -5. Clockwise from the bottom goes to the left
    // side first. Three quarters clockwise from the top cover right, bottom and lower left, so
    // only the upper left stays empty.
    const Case cases[] = {
        {"horizontal from left", M::Horizontal, 0, true, 0.5f, {-10, 0}, {10, 0}},
        {"horizontal from right", M::Horizontal, 1, true, 0.25f, {16, 0}, {-5, 0}},
        {"vertical from bottom", M::Vertical, 0, true, 0.5f, {0, -10}, {0, 10}},
        {"radial 360 from bottom, clockwise", M::Radial360, 0, true, 0.5f, {-12, 0}, {12, 0}},
        {"radial 360 from bottom, counter-clockwise", M::Radial360, 0, false, 0.5f, {12, 0}, {-12, 0}},
        {"radial 360 three quarters from top", M::Radial360, 2, true, 0.75f, {-12, -12}, {-12, 12}},
        {"radial 90 from bottom-left, clockwise from the left edge", M::Radial90, 0, true, 0.5f, {-10, 10}, {10, -10}},
        {"radial 180 from bottom", M::Radial180, 0, true, 0.5f, {-12, 5}, {12, 5}},
        {"nothing filled", M::Horizontal, 0, true, 0.0f, {0, 0}, {-18, 0}},
    };
    MakeCamera();
    ui::Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas->transform(), 160, 90, 40, 40, Color::white());
    img->type = Image::Type::Filled;
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->SetFillAmount(c.amount);
        Draw();
        auto px = [&](Vector2 o) { return At(160 + static_cast<int>(o.x), 90 + static_cast<int>(o.y)); };
        // With an amount of 0 there is no filled point to look at, so that case checks only that
        // the left part stays empty.
        if (c.amount > 0) { EXPECT_TRUE(Near(px(c.filled), Color::white())) << c.name << ": " << Str(px(c.filled)); }
        EXPECT_TRUE(Near(px(c.empty), kBg)) << c.name << ": " << Str(px(c.empty));
    }
}

TEST_F(DrawTest, RectMaskClipsTheGraphicsBelowIt) {
    MakeCamera();
    ui::Canvas* canvas = MakeCanvas();
    GameObject* viewport = MakeUI("Viewport", canvas->transform(), 160, 90, 40, 40);
    viewport->AddComponent<ui::RectMask2D>();
    // The image would cover 110 to 210 across, but the viewport above it covers 140 to 180, so
    // pixel 185 must stay background.
    MakeImage(viewport->transform(), 160, 90, 100, 100, Color::green());
    Draw();
    EXPECT_COLOUR(160, 90, Color::green());
    EXPECT_COLOUR(175, 105, Color::green());
    EXPECT_COLOUR(185, 90, kBg);
    EXPECT_COLOUR(160, 60, kBg);
}

TEST_F(DrawTest, SpriteMaskInteraction) {
    struct Case {
        SpriteMaskInteraction how;
        bool showsInside, showsOutside;
    };
    const Case cases[] = {
        {SpriteMaskInteraction::None, true, true},
        {SpriteMaskInteraction::VisibleInsideMask, true, false},
        {SpriteMaskInteraction::VisibleOutsideMask, false, true},
    };
    MakeCamera();
    SpriteRenderer* s = MakeSprite("S", {0, 0, 0}, {6, 6}, Color::red());
    GameObject* maskGo = GameObject::Create("Mask");
    auto* mask = maskGo->AddComponent<SpriteMask>();
    // The mask covers 142 to 178 and the sprite 106 to 214, so pixel 196 is on the sprite but
    // outside the mask.
    mask->SetSprite(Sprite::CreatePlaceholder("mask", {2, 2}, Color::white()));
    for (const Case& c : cases) {
        s->maskInteraction = c.how;
        Draw();
        EXPECT_COLOUR(160, 90, c.showsInside ? Color::red() : kBg) << static_cast<int>(c.how);
        EXPECT_COLOUR(160 + 36, 90, c.showsOutside ? Color::red() : kBg) << static_cast<int>(c.how);
    }
    // A custom range leaves renderers outside it alone.
    s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 5;
    mask->frontSortingOrder = 10;
    Draw();
    // The sprite's order of 0 is outside the range 5 to 10, so this mask does not count for it.
    // With no mask to be inside of, it is not drawn at all.
    EXPECT_COLOUR(160, 90, kBg);
    s->SetSortingOrder(7);
    Draw();
    EXPECT_COLOUR(160, 90, Color::red());
    // Turned, the mask covers a diamond, not its upright rectangle.
    maskGo->transform()->SetEulerAngles({0, 0, 45});
    Draw();
    // The diamond's corners are 18 x 1.41, about 25 pixels, from the centre. A point shows when
    // its two offsets add up to less than that: 16 + 16 is outside, though an upright mask would
    // cover it, and 22 + 0 is inside.
    EXPECT_COLOUR(160 + 16, 90 + 16, kBg);
    EXPECT_COLOUR(160 + 22, 90, Color::red());
}

// A mask counts where its sprite's alpha is above the cutoff, not over its whole rectangle;
// figures take the switch as sprites do.
TEST_F(DrawTest, SlicedSpritesDrawAtTheirSizeWithBordersKept) {
    MakeCamera();
    // 1 x 1 unit at 10 pixels per unit: a 3-pixel red frame around blue.
    auto tex = std::make_shared<Texture2D>(10, 10, Color::red());
    // Pixels 3 to 6 in both directions are blue, which leaves three red ones on each side,
    // matching the border set below.
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x) tex->SetPixel(x, y, Color::blue());
    auto sprite = Sprite::Create(tex, Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
    sprite->SetBorder({3, 3, 3, 3});
    auto* sr = GameObject::Create("Beam")->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->SetSize({6, 2});  // 108 x 36 pixels; the frame stays 0.3 units = 5.4 pixels
    Draw();
    EXPECT_COLOUR(160, 90, Color::blue());
    // The half width is 54 pixels and the frame takes the outer 5.4, so blue runs out to about 48.
    // Stretching the whole picture would make the frame 32 pixels wide and this pixel red.
    EXPECT_COLOUR(160 - 45, 90, Color::blue());
    EXPECT_COLOUR(160 - 52, 90, Color::red());
    EXPECT_COLOUR(160 + 52, 90, Color::red());
    EXPECT_COLOUR(160, 90 + 16, Color::red());
    EXPECT_COLOUR(160 - 56, 90, kBg);
    // Placeholder art fills the size too; simple mode draws the sprite's own size.
    auto* ph = MakeSprite("P", {0, 3, 0}, {1, 1}, Color::green());
    ph->drawMode = SpriteDrawMode::Sliced;
    // 8 units are 144 pixels, so the bar reaches 72 pixels to each side; the sprite's own unit
    // would reach only 9.
    ph->SetSize({8, 1});
    sr->drawMode = SpriteDrawMode::Simple;
    Draw();
    EXPECT_COLOUR(160 + 60, 90 + 54, Color::green());
    // In simple mode the sprite is back to one unit, 18 pixels across, so the former frame
    // position is empty.
    EXPECT_COLOUR(160 - 52, 90, kBg);
    EXPECT_COLOUR(160, 90, Color::blue());
}

TEST_F(DrawTest, MasksClipByTheirSpritesAlphaForSpritesAndFigures) {
    MakeCamera();
    // 2 x 2 units: the left half opaque, the right half faint (below the cutoff).
    auto tex = std::make_shared<Texture2D>(40, 40, Color(1, 1, 1, 0.1f));
    // Only columns 0 to 19 are made opaque; the rest keep the alpha of 0.1 that the texture was
    // filled with.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) tex->SetPixel(x, y, Color::white());
    GameObject* maskGo = GameObject::Create("Mask");
    auto* mask = maskGo->AddComponent<SpriteMask>();
    // 40 pixels at 20 per unit are 2 units, 36 pixels on screen. The opaque half covers 142 to 160
    // and the faint half 160 to 178.
    mask->SetSprite(Sprite::Create(tex, Rect(0, 0, 40, 40), {0.5f, 0.5f}, 20));
    SpriteRenderer* s = MakeSprite("S", {0, 0, 0}, {6, 6}, Color::red());

    struct Case {
        SpriteMaskInteraction how;
        bool opaqueHalf, faintHalf, outside;
    };
    const Case cases[] = {
        {SpriteMaskInteraction::VisibleInsideMask, true, false, false},
        {SpriteMaskInteraction::VisibleOutsideMask, false, true, true},
        {SpriteMaskInteraction::None, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        s->maskInteraction = c.how;
        Draw();
        EXPECT_COLOUR(150, 90, c.opaqueHalf ? Color::red() : kBg);
        EXPECT_COLOUR(170, 90, c.faintHalf ? Color::red() : kBg);
        // Pixel 196 is still on the sprite, which reaches to 214, but beyond the mask's rectangle.
        EXPECT_COLOUR(196, 90, c.outside ? Color::red() : kBg);
    }
    // The edge follows the alpha: one column either side of the middle.
    s->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Draw();
    EXPECT_COLOUR(159, 100, Color::red());
    EXPECT_COLOUR(161, 100, kBg);
    // Half transparent sprites keep their colour through the mask.
    s->SetColor(Color(1, 1, 1, 0.5f));
    Draw();
    // Red at half alpha over black gives 0.5. Drawing it twice, or losing its alpha on the way
    // through the mask, would give another value.
    EXPECT_COLOUR(150, 90, Color(0.5f, 0, 0, 1));

    // A figure drawn only outside masks loses what lies under the opaque half.
    s->gameObject()->SetActive(false);
    // The figure is 4 by 2 units, 124 to 196 across, so pixel 130 is on the figure and outside the
    // mask.
    auto data = skeleton::SkeletonData::Parse(R"({
        "slots": [{"name": "body", "attachment": "body", "color": "#00FF00FF"}],
        "skins": {"default": {"body": {"body": {"width": 4, "height": 2}}}}
    })",
                                              "fig");
    ASSERT_TRUE(data);
    auto* fig = GameObject::Create("Figure")->AddComponent<skeleton::SkeletonAnimation>();
    fig->SetSkeletonData(data);
    ASSERT_TRUE(fig->Initialize(true));
    fig->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    Draw();
    EXPECT_COLOUR(150, 90, kBg);
    EXPECT_COLOUR(170, 90, Color::green());
    EXPECT_COLOUR(130, 90, Color::green());
    fig->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    Draw();
    EXPECT_COLOUR(150, 90, Color::green());
    EXPECT_COLOUR(170, 90, kBg);
    EXPECT_COLOUR(130, 90, kBg);
    fig->SetMaskInteraction(SpriteMaskInteraction::None);
    Draw();
    EXPECT_COLOUR(150, 90, Color::green());
    EXPECT_COLOUR(170, 90, Color::green());

    // Lines too.
    fig->gameObject()->SetActive(false);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // The line runs from 88 to 232 at the centre's height and is 9 pixels thick, so pixel 100 is
    // on the line but outside the mask.
    line->SetPositions({{-4, 0, 0}, {4, 0, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->SetStartColor(Color::blue());
    line->SetEndColor(Color::blue());
    line->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Draw();
    EXPECT_COLOUR(150, 90, Color::blue());
    EXPECT_COLOUR(170, 90, kBg);
    EXPECT_COLOUR(100, 90, kBg);
}

TEST_F(DrawTest, TextDrawsItsGlyphsInsideItsRectangleAndFallsBackFromAMissingFont) {
    // Without this font there might be no glyphs to count, so a missing file is reported here and
    // not as a puzzling pixel count below.
    ASSERT_TRUE(std::filesystem::exists(sdl::TextRenderer::defaultFont));
    MakeCamera();
    ui::Canvas* canvas = MakeCanvas();
    auto* text = MakeUI("Label", canvas->transform(), 160, 90, 200, 40)->AddComponent<ui::Text>();
    text->SetText("Hello");
    text->fontSize = 24;
    text->SetColor(Color::yellow());
    text->alignment = ui::TextAnchor::MiddleCenter;
    Draw();
    // Kept for the last check, which needs the count of regular glyphs in the same area, size and
    // colour.
    int inside = CountNear(Color::yellow(), {100, 80, 120, 20});
    EXPECT_GT(inside, 40);
    EXPECT_EQ(CountNear(Color::yellow(), {0, 0, kW, 60}), 0);

    // A font that cannot be opened must not lose the text: its path is logged and the glyphs are
    // drawn all the same.
    text->SetFont(std::make_shared<ui::Font>("Missing", "/nonexistent/font.ttf"));
    Draw();
    EXPECT_TRUE(h.HasLogContaining("/nonexistent/font.ttf"));
    EXPECT_GT(CountNear(Color::yellow(), {100, 80, 120, 20}), 40);

    // Bold glyphs are heavier.
    text->SetFont(nullptr);
    text->fontStyle = ui::Text::FontStyle::Bold;
    Draw();
    EXPECT_GT(CountNear(Color::yellow(), {100, 80, 120, 20}), inside);
}

// A placeholder shows its shape, never its sprite's name; a caption from content is written.
TEST_F(DrawTest, PlaceholdersWriteTheirCaptionButNeverTheirSpriteName) {
    MakeCamera({0.3f, 0.6f, 0.9f, 1});  // far from the ink
    const Color ink{0.1f, 0.1f, 0.1f, 1};
    SpriteRenderer* sr = MakeSprite("background_0", {0, 0, 0}, {6, 4}, Color::white());  // 108 x 72 around (160, 90)
    ui::Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas->transform(), 160, 150, 200, 50, Color::white());
    img->SetSprite(Sprite::CreatePlaceholder("button_clothes", {2, 0.5f}, Color::white()));
    // The areas match the two objects: 6 x 4 units around (160, 90), and a 200 x 50 image centred
    // at (160, 150).
    const SDL_Rect world{106, 54, 108, 72}, ui{60, 125, 200, 50};
    for (int i = 0; i < 3; ++i) Draw();  // kept pictures too
    EXPECT_EQ(CountNear(ink, world, 60), 0);
    EXPECT_EQ(CountNear(ink, ui, 60), 0);

    // The captions are changed on the sprites already in use, after their pictures were kept, so
    // the drawer has to notice the change by itself.
    sr->sprite()->caption = "Tavi";
    img->sprite()->caption = "Bath";
    for (int i = 0; i < 3; ++i) Draw();
    EXPECT_GT(CountNear(ink, world, 60), 20);
    EXPECT_GT(CountNear(ink, ui, 90), 10);
}

// Each glyph comes from the first font of the chain that has it: texts in the scripts the game
// speaks draw real glyphs, not the default font's empty boxes.
TEST_F(DrawTest, TextInEveryScriptDrawsItsGlyphsFromTheFallbackFonts) {
    struct Case {
        const char* script;
        char32_t sample;
        const char* text;
    };
    // The sample is one plain letter, used to ask whether an installed font has the script. The
    // Arabic text uses presentation forms, in which each joined shape has a code point of its own.
    const Case cases[] = {{"Hangul", U'\uD55C', "\uD55C\uAD6D\uC5B4"},
                          {"Arabic", U'\u0627', "\uFE8D\uFEDF\uFECC\uFEAE\uFE91\uFBFF\uFE94"},
                          {"Kana", U'\u3042', "\u3072\u3089\u304C\u306A"},
                          {"Han", U'\u6F22', "\u6F22\u5B57"}};
    MakeCamera();
    ui::Canvas* canvas = MakeCanvas();
    auto* text = MakeUI("Label", canvas->transform(), 160, 90, 300, 60)->AddComponent<ui::Text>();
    text->fontSize = 32;
    text->SetColor(Color::yellow());
    text->alignment = ui::TextAnchor::MiddleCenter;
    // All scripts are checked before the first one is drawn. The skip returns from the whole test,
    // so one missing font leaves none of them tested.
    for (const Case& c : cases)
        if (!sdl::AnyFaceCovers(c.sample))
            GTEST_SKIP() << "no installed font covers " << c.script
                         << "; scripts/setup installs them (fonts-noto-core, fonts-noto-cjk)";
    // A second text renderer, used only to look at how a text is split between fonts; the drawing
    // itself goes through drawer_.
    sdl::TextRenderer fonts(renderer_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Every glyph is found in some font of the chain.
        auto runs = fonts.Runs({}, 32, TTF_STYLE_NORMAL, c.text);
        ASSERT_FALSE(runs.empty());
        for (auto& r : runs) {
            // A run is a range of bytes in the text with one font. NextCodePoint moves i past a
            // whole UTF-8 sequence, three bytes for a Hangul syllable, so the loop visits letters
            // and not bytes.
            size_t i = r.begin;
            while (i < r.end) {
                char32_t cp = sdl::NextCodePoint(c.text, i);
                EXPECT_TRUE(TTF_GlyphIsProvided32(r.font, static_cast<Uint32>(cp)))
                    << std::hex << static_cast<unsigned>(cp);
            }
        }
        text->SetText(c.text);
        Draw();
        EXPECT_GT(CountNear(Color::yellow(), {10, 60, 300, 60}), 60);
    }
    // Latin and Hangul on one line: both are drawn, on one baseline.
    text->SetText("OK \uD55C\uAD6D");
    // Two runs or more mean that the line was split, with the Latin letters and the Hangul taken
    // from different fonts.
    EXPECT_GE(fonts.Runs({}, 32, TTF_STYLE_NORMAL, text->text()).size(), 2u);
}

// Wrapping follows the window's real glyph widths, so wrapped lines stay inside the rectangle.
TEST_F(DrawTest, WrappedTextStaysInsideItsRectangle) {
    MakeCamera();
    ui::Canvas* canvas = MakeCanvas();
    auto* text = MakeUI("Label", canvas->transform(), 160, 90, 120, 160)->AddComponent<ui::Text>();  // x 100..220
    text->fontSize = 20;
    text->SetColor(Color::yellow());
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->SetText("WWWW MMMM WWWWWWWWWW mmmm");  // wide glyphs: more than half the font size each
    Draw();
    EXPECT_GT(text->lines().size(), 2u);
    EXPECT_GT(CountNear(Color::yellow(), {100, 10, 120, 160}), 100);
    // The two strips cover the full height to the left of x 100 and from x 220 on, so a single
    // yellow pixel outside the rectangle's sides fails.
    EXPECT_EQ(CountNear(Color::yellow(), {0, 0, 100, kH}), 0);
    EXPECT_EQ(CountNear(Color::yellow(), {220, 0, kW - 220, kH}), 0);
}

TEST_F(DrawTest, LinkRunsAreDrawnInTheLinkColourWhereTheirHitTestIs) {
    MakeCamera();
    ui::Canvas* canvas = MakeCanvas();
    auto* text = MakeUI("Label", canvas->transform(), 160, 90, 300, 40)->AddComponent<ui::Text>();
    text->fontSize = 20;
    text->SetColor(Color::white());
    text->alignment = ui::TextAnchor::MiddleLeft;
    text->SetText(R"(plain words <link="x">linked</link>)");
    Draw();
    const Color link{0.1f, 0.35f, 0.85f, 1};
    auto boxes = text->LinkBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The box in screen pixels (the overlay canvas's units are pixels, centred at 160, 90).
    const ui::Text::LinkBox& b = boxes[0];
    // The link box is measured from the centre of the label with y upwards. Its top edge, 90 +
    // yMax from the bottom, becomes a row counted from the top, as SDL rectangles are.
    SDL_Rect inBox{static_cast<int>(160 + b.rect.x), static_cast<int>(kH - (90 + b.rect.yMax())),
                   static_cast<int>(b.rect.width), static_cast<int>(b.rect.height)};
    // The label's left edge is 150 pixels left of the centre, at x 10. This area runs from there
    // to 2 pixels short of the link, so soft glyph edges do not count. A link at -40 would give a
    // width of 110 - 2 = 108.
    SDL_Rect before{static_cast<int>(160 - 150), inBox.y, static_cast<int>(b.rect.x + 150) - 2, inBox.h};
    // At() counts rows from the bottom; convert the boxes' top rows back.
    auto count = [&](Color c, SDL_Rect r) { return CountNear(c, {r.x, kH - r.y - r.h, r.w, r.h}, 60); };
    EXPECT_GT(count(link, inBox), 20);
    EXPECT_EQ(count(link, before), 0);
    EXPECT_GT(count(Color::white(), before), 20);
    // The hit test agrees with where the window drew it.
    Vector2 centre{160 + b.rect.center().x, 90 + b.rect.center().y};
    // The result is dereferenced on the next line, so it must be checked with ASSERT. The overlay
    // canvas is asked without a camera.
    ASSERT_TRUE(text->LinkAtScreenPoint(centre, nullptr));
    EXPECT_EQ(*text->LinkAtScreenPoint(centre, nullptr), "x");
}

TEST_F(DrawTest, SkeletonShowsItsSlotsAtTheirBonesAndNoName) {
    auto data = skeleton::SkeletonData::Parse(R"({
        "name": "fig", "width": 4, "height": 4,
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2, "y": 0}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": "#FFFFFFFF"},
                  {"name": "hand", "bone": "arm", "attachment": "hand", "color": "#00FF00FF"}],
        "skins": {"default": {"body": {"body": {"width": 3, "height": 3}},
                              "hand": {"hand": {"width": 1, "height": 1}}}},
        "animations": {"wave": {"duration": 1.0}}
    })",
                                              "test");
    ASSERT_TRUE(data);
    MakeCamera();
    GameObject* go = GameObject::Create("Figure");
    auto* sk = go->AddComponent<skeleton::SkeletonAnimation>();
    sk->SetSkeletonData(data);
    ASSERT_TRUE(sk->Initialize(true));
    Draw();
    EXPECT_COLOUR(160, 90, Color::white());
    // The body ends 27 pixels from the centre and the hand covers 27 to 45, so this pixel belongs
    // to the hand alone.
    EXPECT_COLOUR(160 + 36, 90, Color::green());  // the hand on its bone, 2 units right
    const SDL_Rect body{160 - 20, 90 - 20, 40, 40};
    // The area lies well inside the 54-pixel body. Text written over the figure would cover white
    // pixels and lower this count.
    int plain = CountNear(Color::white(), body, 4);

    sk->state()->SetAnimation(0, "wave", true);
    Draw();
    EXPECT_EQ(CountNear(Color::white(), body, 4), plain);  // no animation name over the figure
}

// Pictures from the content folder stand in for placeholder shapes: a sprite's art, and a
// skeleton attachment's art with "{name}" standing for the figure's object. A picture that
// cannot be read leaves the shape, with one warning.
TEST_F(DrawTest, ArtIsDrawnOverPlaceholdersAndAMissingPictureLeavesTheShape) {
    const std::filesystem::path root = std::filesystem::path(h.dataDir()) / "content";
    std::filesystem::create_directories(root / "art");
    // The colour depends on the column alone, so each picture is made of upright stripes. An
    // ASSERT inside the lambda returns from the lambda and not from the test.
    auto png = [&](const std::string& name, std::function<uint32_t(int x)> colour) {
        std::vector<uint32_t> px(16 * 16);
        for (int i = 0; i < 16 * 16; ++i) px[static_cast<size_t>(i)] = colour(i % 16);
        ASSERT_TRUE(stbi_write_png((root / "art" / name).string().c_str(), 16, 16, 4, px.data(), 16 * 4));
    };
    const uint32_t red = 0xFF0000FF, blue = 0xFFFF0000, green = 0xFF00FF00;  // RGBA bytes, little-endian
    png("halves.png", [&](int x) { return x < 8 ? red : blue; });
    png("tavi.png", [&](int) { return green; });
    // The art paths are relative to this folder, so it must be set before the first draw looks for
    // them.
    Application::contentPath = root.string();

    MakeCamera();
    SpriteRenderer* sr = MakeSprite("Picture", {-4, 0, 0}, {4, 4}, Color::white());  // 72 px around (88, 90)
    sr->sprite()->art = "art/halves.png";
    SpriteRenderer* missing = MakeSprite("Missing", {5, 2, 0}, {2, 2}, Color::yellow());
    missing->sprite()->art = "art/none.png";
    // The object is called Tavi and the file tavi.png, so on a case-sensitive file system the
    // picture is found only if the name is put into the path in lower case.
    auto data = skeleton::SkeletonData::Parse(R"({
        "bones": [{"name": "root"}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body", "color": "#FFFFFFFF"}],
        "skins": {"default": {"body": {"body": {"width": 3, "height": 3, "art": "art/{name}.png"}}}}
    })",
                                              "test");
    ASSERT_TRUE(data);
    GameObject* go = GameObject::Create("Tavi");
    go->transform()->SetPosition({3, -2, 0});
    auto* sk = go->AddComponent<skeleton::SkeletonAnimation>();
    sk->SetSkeletonData(data);
    ASSERT_TRUE(sk->Initialize(true));
    Draw();
    // The second frame meets the unreadable picture again, and the count below must still be one.
    Draw();
    EXPECT_COLOUR(88 - 20, 90, Color::red());
    EXPECT_COLOUR(88 + 20, 90, Color::blue());
    EXPECT_COLOUR(160 + 54, 90 - 36, Color::green());  // the figure at (3, -2) units
    EXPECT_COLOUR(160 + 90, 90 + 36, Color::yellow());
    EXPECT_EQ(h.CountLog("Window: the art 'art/none.png' could not be read; its placeholder shape is drawn instead"),
              1);
}

// An animation moves the attachments with their bones: a hand raised and turned on its arm.
TEST_F(DrawTest, SkeletonAttachmentsFollowTheirAnimatedBones) {
    // The hand's picture sits 1 unit along its bone, which is 2 units from the root, so its middle
    // is at 3 units, or 54 pixels. At 0.5 units thick it reaches 4.5 pixels to each side.
    auto data = skeleton::SkeletonData::Parse(R"({
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 2}],
        "slots": [{"name": "hand", "bone": "arm", "attachment": "hand", "color": "#00FF00FF"}],
        "skins": {"default": {"hand": {"hand": {"width": 2, "height": 0.5, "x": 1}}}},
        "animations": {"raise": {"duration": 1, "bones": {"arm": {
            "translate": [{"time": 0, "y": 0}, {"time": 1, "y": 2}],
            "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}}}
    })",
                                              "test");
    ASSERT_TRUE(data);
    MakeCamera();
    auto* sk = GameObject::Create("Figure")->AddComponent<skeleton::SkeletonAnimation>();
    sk->SetSkeletonData(data);
    ASSERT_TRUE(sk->Initialize(true));
    Draw();
    // Lying along x from 2 to 4 units right of the centre (36 to 72 pixels).
    EXPECT_COLOUR(160 + 54, 90, Color::green());
    EXPECT_COLOUR(160 + 54, 90 + 27, kBg);
    // Played without looping, the animation stays at its last pose; a loop would start over at the
    // end of the second.
    sk->state()->SetAnimation(0, "raise", false);
    h.RunFor(1.0);
    Draw();
    // Now 2 units up and standing along y: from y 2 to 4 units, at x 2.
    EXPECT_COLOUR(160 + 54, 90, kBg);
    // The arm is at (2, 2) and turned by 90 degrees, so the 1-unit offset now points up and the
    // hand's middle is at (2, 3), pixel (196, 144).
    EXPECT_COLOUR(160 + 36, 90 + 54, Color::green());
    EXPECT_COLOUR(160 + 36 + 9, 90 + 54, kBg);
}

TEST_F(DrawTest, LinesAndParticlesShow) {
    MakeCamera();
    GameObject* lineGo = GameObject::Create("Line");
    auto* line = lineGo->AddComponent<LineRenderer>();
    line->SetPositions({{-4, -2, 0}, {4, -2, 0}});
    line->startWidth = line->endWidth = 0.5f;
    line->SetStartColor(Color::green());
    line->SetEndColor(Color::green());
    GameObject* psGo = GameObject::Create("Sparks");
    psGo->transform()->SetPosition({0, 2, 0});
    auto* ps = psGo->AddComponent<ParticleSystem>();
    ps->main.startSpeed = 1;
    ps->main.startColor = Color::yellow();
    h.RunFor(0.5);
    ASSERT_GT(ps->particleCount(), 0);
    // Drawn without another step, so the particles are still where the position read below says
    // they are.
    drawer_->Draw();
    EXPECT_COLOUR(160, 90 - 36, Color::green());
    // The line is 9 pixels thick, 4.5 to each side, so 8 pixels above its middle is background.
    EXPECT_COLOUR(160, 90 - 36 + 8, kBg);
    Vector3 p = ps->GetParticles().front().position;
    // The particle's position is taken as a world position and turned into pixels at 18 per unit
    // from the centre.
    EXPECT_COLOUR(160 + static_cast<int>(std::lround(p.x * 18)), 90 + static_cast<int>(std::lround(p.y * 18)),
                  Color::yellow());
}

TEST_F(DrawTest, DegenerateCamerasAndSpritesDrawNothingAndWarnOnce) {
    Camera* cam = MakeCamera(Color::blue());
    cam->SetOrthographicSize(0);
    SpriteRenderer* s = MakeSprite("S", {0, 0, 0}, {2, 2}, Color::red());
    Draw();
    // The second draw meets the same bad camera and must not add a warning.
    drawer_->Draw();
    // Black and not the camera's blue: a camera with no height does not even clear its viewport.
    EXPECT_COLOUR(160, 90, Color::black());
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);

    cam->SetOrthographicSize(5);
    s->transform()->SetLocalScale({0, 0, 1});
    GameObject::Create("Empty")->AddComponent<SpriteRenderer>();  // no sprite at all
    Draw();
    // The zero-scaled sprite and the renderer without a sprite leave the clear colour untouched.
    EXPECT_COLOUR(160, 90, Color::blue());
}

TEST_F(DrawTest, ScreenshotWritesThePictureAsPng) {
    MakeCamera(Color::blue());
    MakeSprite("S", {0, 0, 0}, {2, 2}, Color::red());
    Draw();
    std::string path = h.dataDir() + "/shot.png";
    ASSERT_TRUE(sdl::WriteScreenshot(renderer_, path));
    // Reading the file back with the engine's own loader checks the size and the colours of what
    // was really written.
    auto tex = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), kW);
    EXPECT_EQ(tex->height(), kH);
    Color centre = tex->GetPixel(160, 90), corner = tex->GetPixel(5, 5);
    EXPECT_NEAR(centre.r, 1, 0.02);
    EXPECT_NEAR(centre.b, 0, 0.02);
    EXPECT_NEAR(corner.b, 1, 0.02);
    EXPECT_NEAR(corner.a, 1, 0.001);

    // The folders do not exist and are not created, so the call returns false and logs the
    // failure.
    EXPECT_FALSE(sdl::WriteScreenshot(renderer_, h.dataDir() + "/no/such/dir/shot.png"));
    EXPECT_TRUE(h.HasLogContaining("could not write"));
}

}  // namespace
}  // namespace engine
