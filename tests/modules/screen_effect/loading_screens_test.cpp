/*
 * Checks the loading overlays on the harness clock: the character sprite, the progress bar, the
 * overlay without background and the skeleton animation. Each test shows an overlay through X(),
 * reads its state through M() and then hides it, watching the touch block on the way. Overlays are
 * kept and reused between shows, so several tests show one twice to see what carries over and what
 * starts afresh. A show or hide that does not fit the current state is expected to log a warning.
 */
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "modules/screen_effect/loading_frames.h"
#include "modules/screen_effect/screen_effect_templates.h"
#include "screen_effect_fixture.h"

namespace screen_effect_test {
namespace {

using engine::LogType;

// The placeholder lets an image without a sprite be compared as text instead of dereferencing
// null.
std::string ShownSprite(engine::ui::Image* img) { return img->sprite() ? img->sprite()->name : std::string("<none>"); }

TEST_F(ScreenEffectTest, EveryCharacterHasItsLoadingFramesInContent) {
    for (const char* name : {"tavi", "mumo", "zeri", "pippip", "kea"})
        for (int i = 0; i < Morvo::Module::ScreenEffect::kLoadingSpriteFrameCount; ++i) {
            std::string path = fmt::format("Zaridar/Common/Image/loading_{}_{}", name, i);
            auto s = Morvo::Module::ScreenEffect::LoadLoadingFrame(path);
            ASSERT_NE(s, nullptr) << path;
            EXPECT_EQ(s->name, fmt::format("loading_{}_{}", name, i));
        }
    // A missing frame gives null and a log line naming it, so a caller has to allow for null.
    EXPECT_EQ(Morvo::Module::ScreenEffect::LoadLoadingFrame("Zaridar/Common/Image/loading_nobody_0"), nullptr);
    EXPECT_TRUE(h.HasLogContaining("loading_nobody_0"));
}

TEST_F(ScreenEffectTest, LoadingSpriteShowsTheSelectedCharactersFramesAtItsOwnRate) {
    // Set before the show, because the name decides which frames are loaded. The fixture's
    // TearDown clears the provider again.
    ScreenExtension::SetCharNameProvider([] { return std::string("zeri"); });
    int loaded = 0;
    X()->ShowLoadingSprite(10, true, [&] { ++loaded; });
    auto* s = M()->LoadingSprite();
    ASSERT_EQ(s->animationSprites.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        ASSERT_NE(s->animationSprites[i], nullptr);
        EXPECT_EQ(s->animationSprites[i]->name, fmt::format("loading_zeri_{}", i));
    }
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(s->backgroundImage()->color(), engine::Color(1, 1, 1, 1));
    // Frame 0 from the show, then one change every 0.5 s (its own rate of 2, not 10).
    auto* img = s->animationImage.get();
    std::vector<std::string> seen{ShownSprite(img)};
    // Sampling every 0.25 s, half the frame time, cannot skip a frame. Nine samples cover 2.25 s,
    // with changes at 0.5, 1, 1.5 and 2 s, hence frames 0 to 4.
    for (int step = 0; step < 9; ++step) {
        h.RunFor(0.25);
        std::string now = ShownSprite(img);
        if (now != seen.back()) seen.push_back(now);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"loading_zeri_0", "loading_zeri_1", "loading_zeri_2", "loading_zeri_3",
                                              "loading_zeri_4"}));
    // The last argument of the show is held until the next scene load and runs then.
    h.LoadScene("FxSceneB");
    EXPECT_EQ(loaded, 1);

    // A second show while shown only warns.
    h.ClearLog();
    X()->ShowLoadingSprite();
    EXPECT_TRUE(h.HasLog("이미 LoadingSprite가 활성화 되어 있습니다.", LogType::Warning));
}

TEST_F(ScreenEffectTest, LoadingSpriteFramesWrapAndBackgroundWarnsWhenUnchanged) {
    auto* s = M()->LoadingSprite();
    s->ActiveBackground(true);
    EXPECT_EQ(s->backgroundImage()->alpha(), 1.0f);
    s->ActiveBackground(true);
    EXPECT_TRUE(h.HasLog("이미 Background가 활성화 되어 있습니다.", LogType::Warning));
    s->ActiveBackground(false);
    EXPECT_EQ(s->backgroundImage()->alpha(), 0.0f);
    s->ActiveBackground(false);
    EXPECT_TRUE(h.HasLog("이미 Background가 비활성화 되어 있습니다.", LogType::Warning));

    // After Reset the index is 0 and each refresh advances it before it is read, so the list
    // begins at 1. The eighth refresh wraps from 7 to 0.
    s->Reset();
    std::vector<int> order;
    for (int i = 0; i < 9; ++i) {
        s->RefreshSprites();
        order.push_back(s->curSpriteIndex());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
}

TEST_F(ScreenEffectTest, HideLoadingSpriteWaitsScaledGameTime) {
    X()->ShowLoadingSprite();
    // At half speed a 3 s wait needs 6 s of harness time. The scale is static, so it is put back
    // further down.
    engine::Time::timeScale = 0.5f;
    X()->HideLoadingSprite(3);
    auto* s = M()->LoadingSprite();
    h.RunFor(5.8);  // 2.9 s of game time
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_TRUE(Blocked());
    // 6.2 s in all is 3.1 s of game time, past the 3 s wait.
    h.RunFor(0.4);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_FALSE(Blocked());
    engine::Time::timeScale = 1;

    X()->HideLoadingSprite(0);
    EXPECT_TRUE(h.HasLog("이미 LoadingSprite가 비활성화 되어 있습니다.", LogType::Warning));
}

TEST_F(ScreenEffectTest, ProgressSliderFillsInStepsAndASecondShowReturnsNull) {
    // Self-filling at 10 steps a second, 0.05 a step, so a full bar takes 20 steps or 2 s.
    auto* slider = X()->ShowLoadingProgress(true, 10, 0.05f);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(Blocked());
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    h.ClearLog();
    EXPECT_EQ(X()->ShowLoadingProgress(true), nullptr);
    EXPECT_TRUE(h.HasLog("이미 LoadingProgress가 활성화 되어 있습니다.", LogType::Warning));

    h.RunFor(2.05);  // 20 steps of 0.1 s, the first running on
    ASSERT_GE(values.size(), 20u);
    EXPECT_NEAR(values[0], 0.05f, 1e-5f);
    // Entry i holds (i + 1) * 0.05, so entry 18 is 0.95. The next step would reach 1, and 0 is
    // reported in its place.
    EXPECT_NEAR(values[18], 0.95f, 1e-4f);
    EXPECT_EQ(values[19], 0.0f);  // a full bar starts again empty
    EXPECT_TRUE(M()->LoadingProgress()->gameObject()->activeSelf());

    X()->HideLoadingProgress();
    h.Step(2);
    EXPECT_FALSE(M()->LoadingProgress()->gameObject()->activeSelf());
    EXPECT_FALSE(Blocked());
    X()->HideLoadingProgress();
    EXPECT_TRUE(h.HasLog("이미 LoadingProgress가 비활성화 되어 있습니다.", LogType::Warning));

    // Shown again without self-filling: a fresh, empty bar that stays where the caller puts it.
    slider = X()->ShowLoadingProgress(false);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 0.0f);
    slider->SetValue(0.4f);
    // Ten steps would have passed in this second if the bar were still filling itself.
    h.RunFor(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
}

TEST_F(ScreenEffectTest, NoBackgroundOverlayCaptionContinuesAcrossShows) {
    X()->ShowLoadingSpriteNoBG(10);
    auto* s = M()->LoadingSpriteNoBG();
    // The pointer stays good across the hide and the second show because the same overlay is
    // reused.
    auto* text = s->loadingText.get();
    EXPECT_EQ(text->text(), "Now Loading");
    h.RunFor(0.25);  // two steps
    EXPECT_EQ(text->text(), "Now Loading..");
    X()->HideLoadingSpriteNoBG();
    h.Step(2);
    EXPECT_FALSE(s->gameObject()->activeSelf());

    X()->ShowLoadingSpriteNoBG(10);
    EXPECT_EQ(text->text(), "Now Loading..");
    // One step on from the two dots kept over the hide. The caption cycles through none to three
    // dots, so the step after this one clears them.
    h.RunFor(0.15);
    EXPECT_EQ(text->text(), "Now Loading...");
    h.RunFor(0.1);
    EXPECT_EQ(text->text(), "Now Loading");
}

TEST_F(ScreenEffectTest, SkeletonOverlayOpensStaysBusyAndClosesFreeingTouches) {
    int opened = 0, closed = 0, loaded = 0;
    X()->ShowLoadingSkeleton([&] { ++opened; }, [&] { ++loaded; });
    auto* sk = M()->LoadingSkeleton();
    EXPECT_TRUE(sk->gameObject()->activeSelf());
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(sk->IsPlaying());
    EXPECT_EQ(sk->skeletonGraphic()->AnimationName(), "open");
    // The "open" animation ends between 0.7 and 0.9 s, and its callback must not come before that.
    h.RunFor(0.7);
    EXPECT_EQ(opened, 0);
    h.RunFor(0.2);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(sk->IsPlaying());

    // Still busy long after "open": a second show only warns.
    h.RunFor(5);
    h.ClearLog();
    X()->ShowLoadingSkeleton([&] { ++opened; });
    EXPECT_TRUE(h.HasLog("이미 LoadingSkeleton은 애니메이션 출력중입니다.", LogType::Warning));
    h.RunFor(1);
    // The refused show passed the same counter, so a 2 here would mean its callback had been kept.
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Blocked());

    h.LoadScene("FxSceneB");
    EXPECT_EQ(loaded, 1);
    // The 0.5 s is a wait before "close" starts: at 0.4 s the pose is still "open", at 0.9 s
    // "close" is running, and by 1.5 s it has ended and touches are free.
    X()->HideLoadingSkeleton(0.5f, [&] { ++closed; });
    h.RunFor(0.4);
    EXPECT_EQ(sk->skeletonGraphic()->AnimationName(), "open");
    h.RunFor(0.5);
    EXPECT_EQ(sk->skeletonGraphic()->AnimationName(), "close");
    EXPECT_TRUE(Blocked());
    h.RunFor(0.6);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(sk->gameObject()->activeSelf());  // left up, showing the last pose

    // Free again: a new show plays "open" once more.
    X()->ShowLoadingSkeleton([&] { ++opened; });
    h.RunFor(1);
    EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace screen_effect_test
