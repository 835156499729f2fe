// Curves, angles, play-area clamps, random draws, texture copies and the documents file.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "game/common/tidlow_common.h"
#include "modules/resolution/resolution_manager.h"
#include "tests/game/common/common_fixture.h"

namespace common_test {
namespace {

using engine::Vector2;
using Morvo::Module::Resolution::ResolutionManager;
using Top::Common::TidlowCommon;

// The helpers under test mostly take plain values, so the fixture adds nothing to its base. Where
// a result hangs on shared state, such as the random seed, the screen resolution, the real game
// size or the platform, the test sets that state before it calls the helper. Expected values are
// worked out by hand or rebuilt from the same ratios.
class MathHelperTest : public CommonTest {};

TEST_F(MathHelperTest, CurveClampsItsTimeAndMixesTheThreePoints) {
    const Vector2 s{0, 0}, c{4, 8}, e{8, 0};
    struct Case {
        float t;
        Vector2 want;
    };
    // Times below 0 give the start and above 1 the end. At 0.5 the weights are 0.25, 0.5 and 0.25,
    // so x is 0.5 * 4 + 0.25 * 8 = 4 and y is 0.5 * 8 = 4.
    for (const Case& k : {Case{-0.5f, s}, Case{0, s}, Case{2, e}, Case{0.5f, s * 0.25f + c * 0.5f + e * 0.25f}}) {
        SCOPED_TRACE(k.t);
        Vector2 p = TidlowCommon::GetCurve(s, c, e, k.t);
        EXPECT_NEAR(p.x, k.want.x, 1e-5f);
        EXPECT_NEAR(p.y, k.want.y, 1e-5f);
    }
}

TEST_F(MathHelperTest, AngleTurnsUpOntoTheDirection) {
    struct Case {
        Vector3 from, to;
        float deg;
    };
    // Angles run counterclockwise from straight up and are not negative here: left is 90, down is
    // 180 and right is 270, not -90.
    for (const Case& k :
         {Case{{0, 0, 0}, {1, 0, 0}, 270}, Case{{0, 0, 0}, {-1, 0, 0}, 90}, Case{{0, 0, 0}, {0, 1, 0}, 0},
          Case{{1, 1, 0}, {1, 0, 0}, 180}, Case{{0, 0, 0}, {-1, 1, 0}, 45}}) {
        SCOPED_TRACE(k.deg);
        EXPECT_NEAR(TidlowCommon::GetAngle(k.from, k.to), k.deg, 1e-3f);
    }
    // Here 90 degrees points up: radius 2 from (1, 1) lands on (1, 3). GetAngle calls the same 90
    // left, so its result can't be passed in unchanged.
    Vector2 p = TidlowCommon::GetAnglePos(2, 90, 1, 1);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 3, 1e-5f);
}

TEST_F(MathHelperTest, PaddingClampsIntoThePlayAreaLowerBoundFirst) {
    // The clamp reads these half extents from the shared manager. On the right, 6.4 - 1 leaves
    // 5.4. At the bottom, -3.6 + 1 + 0.6 gives -2, and z passes through untouched.
    ResolutionManager::Instance()->SetGameRealSize({6.4f, 3.6f});
    Vector3 p = TidlowCommon::GetPaddingPosition(1, 1, 1, 1, {10, -10, 5});
    EXPECT_FLOAT_EQ(p.x, 5.4f);
    EXPECT_FLOAT_EQ(p.y, 1 - 3.6f + 0.6f);  // the banner's strip at the bottom
    EXPECT_FLOAT_EQ(p.z, 5);
    EXPECT_FLOAT_EQ(TidlowCommon::GetPaddingPosition(1, 1, 1, 1, {0, -10, 0}, false).y, 1 - 3.6f);

    // Crossed margins: lower bound 2.6 lies above the upper bound -2.6.
    EXPECT_FLOAT_EQ(TidlowCommon::GetPaddingPosition(9, 9, 0, 0, {-100, 0, 0}).x, 2.6f);
    // With margins of 9 the lower bound is -6.4 + 9 = 2.6 and the upper 6.4 - 9 = -2.6. Zero is
    // below the lower bound and stops there, although it is also above the upper. Only a value
    // past 2.6, such as 3, gets to the second check and drops to -2.6.
    EXPECT_FLOAT_EQ(TidlowCommon::GetPaddingPosition(9, 9, 0, 0, {0, 0, 0}).x, 2.6f);
    EXPECT_FLOAT_EQ(TidlowCommon::GetPaddingPosition(9, 9, 0, 0, {3, 0, 0}).x, -2.6f);
    EXPECT_FLOAT_EQ(TidlowCommon::GetPaddingPosition(9, 9, 0, 0, {100, 0, 0}).x, -2.6f);
}

TEST_F(MathHelperTest, RealGameSizeHoldsBetweenTheAspectLimits) {
    auto* cam = engine::Camera::main();
    struct Case {
        int w, h;
        Vector2 want;
    };
    const float o = 3.6f;
    // At 16:9 the width is 3.6 * 1280 / 720 = 6.4. An aspect of 3 is held at 13/6, giving 7.8
    // wide. The square screen is narrower than 4:3, so its width stays 3.6 and the height shrinks
    // to 2.7.
    for (const Case& k : {Case{1280, 720, {o * 1280 / 720.0f, o}}, Case{3000, 1000, {o * 13 / 6.0f, o}},
                          Case{1000, 1000, {o, o / (4 / 3.0f)}}}) {
        SCOPED_TRACE(k.w);
        engine::Screen::SetResolution(k.w, k.h);
        Vector2 s = TidlowCommon::GetRealGameSize(cam);
        EXPECT_NEAR(s.x, k.want.x, 1e-4f);
        EXPECT_NEAR(s.y, k.want.y, 1e-4f);
    }
}

TEST_F(MathHelperTest, ColourTextAndDesignSize) {
    // Alpha is the last pair of digits: hex 80 is 128, about 0.5.
    EXPECT_EQ(TidlowCommon::GetColor("#FF000080"), (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(TidlowCommon::GetDesignSize().x, 1280);
    EXPECT_EQ(TidlowCommon::GetDesignSize().y, 720);
}

TEST_F(MathHelperTest, ShufflesKeepTheElementsAndLeaveTinyArraysAlone) {
    // A fixed seed keeps the later check that the order changed repeatable, since a shuffle may by
    // chance return its input.
    engine::Random::InitState(3);
    std::vector<int> none, one{42};
    TidlowCommon::ShuffleIntArray(none);
    TidlowCommon::ShuffleIntArray(one);
    TidlowCommon::SuffleIntArr(one);
    EXPECT_EQ(one, std::vector<int>{42});
    std::vector<std::string> empty;
    TidlowCommon::ShuffleList(empty);
    EXPECT_TRUE(empty.empty());

    std::vector<int> order(10);
    // The ten zeros are overwritten. The vector's size alone sets the range, so each of 0 to 9
    // must turn up once.
    TidlowCommon::SetRandIntArray(order);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> want(10);
    std::iota(want.begin(), want.end(), 0);
    EXPECT_EQ(sorted, want);
    EXPECT_NE(order, want);

    std::vector<std::string> names{"a", "b", "c", "d", "e", "f"};
    // The names start in alphabetical order, so sorting the shuffled list must restore this copy
    // exactly. A lost or doubled name would show.
    auto before = names;
    TidlowCommon::ShuffleList(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, before);
}

TEST_F(MathHelperTest, ProbabilityIsResolvedToAHundredthOfAPercent) {
    engine::Random::InitState(11);
    int zero = 0, hundred = 0, tiny = 0, half = 0;
    // At 0.01 percent, one draw in 10000, this many draws give about 20 hits. The even chance may
    // stray by 4000 from 100000, far more than random spread.
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        zero += TidlowCommon::GetProbability(0);
        hundred += TidlowCommon::GetProbability(100);
        tiny += TidlowCommon::GetProbability(0.01f);
        half += TidlowCommon::GetProbability(50);
    }
    // The two ends allow no tolerance: 0 must not hit once and 100 must not miss once.
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(hundred, n);
    EXPECT_GT(tiny, 0);  // about 20 expected
    EXPECT_LT(tiny, 60);
    EXPECT_NEAR(half, n / 2, n / 50);

    for (int i = 0; i < 100; ++i) {
        // The arguments are the largest distance from zero on each axis, not full widths.
        Vector2 v = TidlowCommon::RnadomVec(2, 0.5f);
        ASSERT_LE(std::abs(v.x), 2.0f);
        ASSERT_LE(std::abs(v.y), 0.5f);
    }
}

TEST_F(MathHelperTest, TextureClonesResizeAndSpriteCopies) {
    engine::Texture2D tex(2, 2, engine::Color::clear());
    tex.SetPixel(0, 0, {1, 0, 0, 1});
    tex.SetPixel(1, 0, {0, 1, 0, 0});  // invisible but coloured
    tex.SetPixel(0, 1, {0, 0, 1, 1});
    tex.SetPixel(1, 1, {1, 1, 1, 1});

    auto clone = TidlowCommon::GetClone(&tex);
    EXPECT_EQ(clone->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));
    // A pixel with zero alpha loses its colour in the plain clone, while GetCloneRemove with false
    // keeps the green.
    EXPECT_EQ(clone->GetPixel(1, 0), engine::Color::clear());
    EXPECT_EQ(clone->applyCount(), 1);
    EXPECT_EQ(TidlowCommon::GetCloneRemove(&tex, false)->GetPixel(1, 0), (engine::Color{0, 1, 0, 0}));

    // Each output pixel averages the source box from its left edge sample: with half width
    // 1, output 0 reads column 0 alone and output 1 columns 1 and 2.
    engine::Texture2D row(4, 1);
    // Output 1 is (0.2 + 0.6) / 2 = 0.4. Column 3 is not read at all, so its 1.0 must not show.
    const float reds[4] = {0, 0.2f, 0.6f, 1.0f};
    for (int x = 0; x < 4; ++x) row.SetPixel(x, 0, {reds[x], 0, 0, 1});
    auto half = TidlowCommon::ResizeTexture(&row, {2, 1});
    ASSERT_EQ(half->width(), 2);
    EXPECT_NEAR(half->GetPixel(0, 0).r, 0.0f, 0.01f);
    EXPECT_NEAR(half->GetPixel(1, 0).r, 0.4f, 0.01f);
    EXPECT_EQ(half->applyCount(), 1);
    auto big = TidlowCommon::ResizeTexture(&tex, {4, 4});
    EXPECT_EQ(big->GetPixel(0, 0), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(TidlowCommon::ResizeTexture(&tex, {0.5f, 3})->width(), 0);  // no whole pixel: empty

    // The sprite takes a shared texture, so the pixels of the local one are copied into a shared
    // one first.
    auto shared = std::make_shared<engine::Texture2D>(tex.width(), tex.height());
    shared->SetPixels32(tex.GetPixels32());
    // The rectangle covers only the white pixel at (1, 1), which must become pixel (0, 0) of the
    // copy.
    auto sprite = engine::Sprite::Create(shared, {1, 1, 1, 1});
    auto copy = TidlowCommon::CopyTexture2D(sprite.get());
    ASSERT_EQ(copy->width(), 1);
    EXPECT_EQ(copy->GetPixel(0, 0), engine::Color::white());

    auto whole = TidlowCommon::ToSprite(shared, 50);
    ASSERT_NE(whole, nullptr);
    EXPECT_FLOAT_EQ(whole->pixelsPerUnit(), 50);
    EXPECT_FLOAT_EQ(whole->rect().width, 2);
}

TEST_F(MathHelperTest, SaveStringWritesBesideTheAndroidDataFolder) {
    // Both settings are global to the process and are put back at the end. The checks in between
    // are EXPECTs, which do not leave the test on failure, so the restoring lines still run.
    const auto platform = engine::Application::platform;
    const auto data = engine::Application::persistentDataPath;
    engine::Application::platform = engine::RuntimePlatform::Android;
    // The file goes to a sibling of this last folder: the "files" part is dropped and
    // Assets/Resources/Json is appended to what remains.
    engine::Application::persistentDataPath = h.dataDir() + "/files";
    std::filesystem::create_directories(h.dataDir() + "/Assets/Resources/Json");

    TidlowCommon::SaveString("stage.json", "{\"a\":1}");
    const std::string path = h.dataDir() + "/Assets/Resources/Json/stage.json";
    EXPECT_TRUE(h.HasLog("PATH   " + path, engine::LogType::Log));
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "{\"a\":1}");

    // The new text is shorter than the old, so any leftover from the first write would show in the
    // second read.
    TidlowCommon::SaveString("stage.json", "b");  // replaced, not appended
    std::ifstream again(path);
    std::stringstream s2;
    s2 << again.rdbuf();
    EXPECT_EQ(s2.str(), "b");

    engine::Application::platform = platform;
    engine::Application::persistentDataPath = data;
}

}  // namespace
}  // namespace common_test
