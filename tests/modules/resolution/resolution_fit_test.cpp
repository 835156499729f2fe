/*
 * Checks the arithmetic of the screen fit and the canvas match without a scene or camera, by
 * running a table of screen shapes through ComputeResolutionFit and comparing its outputs.
 */
#include "modules/resolution/resolution_fit.h"

#include <gtest/gtest.h>

#include "modules/resolution/resolution_manager.h"

namespace {
using Morvo::Module::Resolution::CanvasMatchFor;
using Morvo::Module::Resolution::ComputeResolutionFit;

// Input and expected results for one screen. Sizes are half extents in world units, so sizeY
// equals ortho; the viewport is in fractions of the screen.
struct Screen {
    float w, h;
    float ortho;  // final orthographic size
    float sizeX, sizeY;
    float resX, resY;
    float vx, vy, vw, vh;
    float match;
};

// The screens the game ships on, from 1:1 tablets to 19.5:9 phones.
const Screen kScreens[] = {
    {1920, 1080, 3.6f, 6.4f, 3.6f, 1920, 1080, 0, 0, 1, 1, 1},
    {1280, 800, 4.0f, 6.4f, 4.0f, 1280, 800, 0, 0, 1, 1, 0},
    {2960, 1440, 3.6f, 7.4f, 3.6f, 2960, 1440, 0, 0, 1, 1, 1},
    {2400, 1080, 3.6f, 7.8f, 3.6f, 2340, 1080, 0.0125f, 0, 0.975f, 1, 1},
    {2048, 1536, 4.8f, 6.4f, 4.8f, 2048, 1536, 0, 0, 1, 1, 0},
    {1000, 1000, 4.8f, 6.4f, 4.8f, 1000, 750, 0, 0.125f, 1, 0.75f, 0},
};

// From 16:9 upwards the half height stays 3.6 and the width grows: 2960x1440 gives 3.6 x 2960 /
// 1440 = 7.4. Below that the half width stays 6.4 and the height grows: 1280x800 gives 6.4 x 800 /
// 1280 = 4.0.
TEST(ResolutionFitTest, ScreensTable) {
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        auto f = ComputeResolutionFit(s.w, s.h, {1280, 720});
        EXPECT_FLOAT_EQ(f.finalOrthographicSize, s.ortho);
        EXPECT_FLOAT_EQ(f.gameRealSize.x, s.sizeX);
        EXPECT_FLOAT_EQ(f.gameRealSize.y, s.sizeY);
        EXPECT_FLOAT_EQ(f.gameRealResolution.x, s.resX);
        EXPECT_FLOAT_EQ(f.gameRealResolution.y, s.resY);
        EXPECT_NEAR(f.viewport.x, s.vx, 1e-6);
        EXPECT_NEAR(f.viewport.y, s.vy, 1e-6);
        EXPECT_NEAR(f.viewport.width, s.vw, 1e-6);
        EXPECT_NEAR(f.viewport.height, s.vh, 1e-6);
        EXPECT_EQ(CanvasMatchFor(f.gameRealResolution), s.match);
    }
}

TEST(ResolutionFitTest, SixteenByNineIsExactlyTheDesignRatio) {
    using RM = Morvo::Module::Resolution::ResolutionManager;
    // Compared exactly, since a rounding difference could put a 16:9 screen on the wrong side of
    // the design ratio.
    EXPECT_EQ(1920.0f / 1080.0f, RM::DEFAULT_ASPECT);
    // 1:1 fits the design width first (6.4), then shrinks to the 4:3 viewport's half height.
    auto f = ComputeResolutionFit(1000, 1000, {1280, 720});
    EXPECT_FLOAT_EQ(f.cameraOrthographicSize, 6.4f);
    EXPECT_EQ(CanvasMatchFor({0, 0}), 1.0f);
}

}  // namespace
