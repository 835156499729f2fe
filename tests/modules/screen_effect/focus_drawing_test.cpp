// The spotlight as the window draws it: the overlay covers the screen except for its hole.
#include <memory>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/scene_drawer.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/texture2d.h"
#include "modules/screen_effect/focus.h"
#include "tests/modules/screen_effect/screen_effect_fixture.h"

namespace screen_effect_test {
namespace {

constexpr int kW = 320, kH = 180;
const engine::Color kScene{0.9f, 0.2f, 0.1f, 1};

class FocusDrawingTest : public ScreenEffectTest {
protected:
    void SetUp() override {
        ScreenEffectTest::SetUp();
        engine::Screen::SetResolution(kW, kH);
        engine::Camera::main()->backgroundColor = kScene;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        drawer_ = std::make_unique<engine::sdl::SceneDrawer>(renderer_);
    }
    void TearDown() override {
        drawer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        ScreenEffectTest::TearDown();
    }
    void Draw() { drawer_->Draw(); }
    // Whether the scene shows at a screen pixel (origin bottom-left) more than the black cover;
    // the hole's rim blends the two.
    bool Open(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + (kH - 1 - y) * surface_->pitch + x * 4;
        uint32_t px = *reinterpret_cast<const uint32_t*>(p);
        return ((px >> 16) & 0xFF) > 115;  // the red channel of ARGB8888
    }
    int CountOpen() const {
        int n = 0;
        for (int y = 0; y < kH; y += 4)
            for (int x = 0; x < kW; x += 4) n += Open(x, y);
        return n;
    }
    static constexpr int kSamples = (kW / 4) * (kH / 4);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::sdl::SceneDrawer> drawer_;
};

TEST_F(FocusDrawingTest, FocusInOpensTheWholeScreenAtFullScaleAndCoversItWhenClosed) {
    // From a corner as well as the centre: at 2.5 the hole reveals everything.
    for (engine::Vector2 at : {engine::Vector2{160, 90}, engine::Vector2{5, 5}}) {
        SCOPED_TRACE(at.x);
        X()->FocusIn(at, 1, engine::tween::Ease::Linear);
        Draw();
        EXPECT_EQ(CountOpen(), kSamples);
        h.RunFor(0.8);  // mostly closed: a disc round the centre
        Draw();
        EXPECT_TRUE(Open(static_cast<int>(at.x), static_cast<int>(at.y)));
        int half = CountOpen();
        EXPECT_GT(half, 0);
        EXPECT_LT(half, kSamples);
        h.RunFor(0.3);
        Draw();
        EXPECT_EQ(CountOpen(), 0);
    }
    // Opening again from closed.
    X()->FocusOut({160, 90}, 1, engine::tween::Ease::Linear);
    Draw();
    EXPECT_EQ(CountOpen(), 0);
    h.RunFor(1.1);
    Draw();
    EXPECT_EQ(CountOpen(), kSamples);
}

TEST_F(FocusDrawingTest, TheHoleIsTheMaskShapeAroundTheCentre) {
    auto* focus = M()->Focus();
    focus->SetAlpah(1);
    focus->SetPosition({100, 90});
    focus->SetSize(0.25f);  // a square of about 92 pixels, 46 either side of the centre
    Draw();
    // The template's mask is round: the square's corners stay covered.
    EXPECT_TRUE(Open(100, 90));
    EXPECT_TRUE(Open(100 + 40, 90));
    EXPECT_TRUE(Open(100, 90 - 40));
    EXPECT_FALSE(Open(100 + 40, 90 + 40));
    EXPECT_FALSE(Open(100 + 52, 90));
    EXPECT_FALSE(Open(300, 170));

    // A mask open only in its upper half (texture row 0 is the bottom).
    auto upper = std::make_shared<engine::Texture2D>(8, 8);
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x) upper->SetPixel(x, y, engine::Color::white());
    upper->Apply();
    focus->SetTexture2D(upper);
    Draw();
    EXPECT_TRUE(Open(100, 90 + 20));
    EXPECT_TRUE(Open(100 + 40, 90 + 40));
    EXPECT_FALSE(Open(100, 90 - 20));

    // Transparent overlay: nothing covered, whatever the hole.
    focus->SetSize(0);
    focus->SetAlpah(0);
    Draw();
    EXPECT_EQ(CountOpen(), kSamples);
}

}  // namespace
}  // namespace screen_effect_test
