/*
 * Checks the effect manager itself and its fades and focus effects: how its objects are built,
 * when callbacks run, and when touches are blocked. Tests start effects through X(), let the
 * harness clock run to just before and just after an expected end, and read the overlay through
 * M(). The manager survives scene loads, and a scene-loaded callback waits in it for the next
 * load, so the order of effects and loads matters in these tests.
 */
#include <vector>

#include "engine/render/screen.h"
#include "engine/testing/input_driver.h"
#include "engine/tween/tweening.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "screen_effect_fixture.h"

namespace screen_effect_test {
namespace {

using engine::LogType;
using engine::tween::Tweening;

// Names come in sibling order, so a comparison checks the order of the children as well as which
// ones exist.
std::vector<std::string> ChildNames(engine::Transform* t) {
    std::vector<std::string> out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject()->name);
    return out;
}

TEST_F(ScreenEffectTest, FirstInstanceHasExtensionAndCanvasOnlyAndSurvivesLoads) {
    ScreenEffectManager* m = M();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "ScreenEffectManager");
    EXPECT_EQ(ChildNames(m->transform()), (std::vector<std::string>{"Extension", "Canvas"}));
    ASSERT_TRUE(m->Extension);
    EXPECT_EQ(m->Extension->gameObject()->name, "Extension");
    // Only the touch block on the canvas: no overlay is made before it is asked for.
    EXPECT_EQ(ChildNames(CanvasObject()->transform()), (std::vector<std::string>{"Block"}));
    EXPECT_FALSE(Blocked());

    h.LoadScene("FxSceneB");
    EXPECT_EQ(M(), m);
    EXPECT_EQ(ChildNames(CanvasObject()->transform()), (std::vector<std::string>{"Block"}));
}

TEST_F(ScreenEffectTest, OverlaysAreBuiltOnceBelowEarlierChildren) {
    auto* fade = M()->Fade();
    auto* sprite = M()->LoadingSprite();
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(M()->Fade(), fade);
    // Fade was asked for first, yet LoadingSprite stands before it: a new overlay goes to the
    // front of the list, which keeps Block last.
    EXPECT_EQ(ChildNames(CanvasObject()->transform()), (std::vector<std::string>{"LoadingSprite", "Fade", "Block"}));
    // Fade and focus templates start visible but transparent; loading overlays start hidden.
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    EXPECT_EQ(fade->image()->alpha(), 0.0f);
    EXPECT_EQ(M()->Focus()->image()->alpha(), 0.0f);
    EXPECT_FALSE(sprite->gameObject()->activeSelf());
    EXPECT_EQ(M()->LoadingSkeleton()->transform()->localScale(), engine::Vector3(0.1f, 0.1f, 0));
    EXPECT_EQ(fade->transform()->localScale(), engine::Vector3(1, 1, 0));
}

TEST_F(ScreenEffectTest, FadeInWithWhiteBlocksFadesLinearlyAndRunsSceneLoadedOnceAfterTheNextLoad) {
    int ends = 0, loaded = 0;
    // Starts as true so that the later false can only come from the end callback having run.
    bool blockedAtEnd = true;
    X()->FadeInWithWhite(
        [&] {
            ++ends;
            // Read inside the callback to fix the order: touches are freed first, then the
            // callback runs.
            blockedAtEnd = Blocked();
        },
        [&] { ++loaded; });
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(h.HasLog("called FadeInWithWhite", LogType::Log));
    auto* fade = M()->Fade();
    EXPECT_EQ(fade->image()->color().r, 1.0f);
    EXPECT_EQ(fade->image()->color().b, 1.0f);

    h.RunFor(0.5);
    // A quadratic ease would give 0.25 or 0.75 at the halfway point. The tolerance of 0.04 allows
    // for about two frames of 1/60 s.
    EXPECT_NEAR(fade->image()->alpha(), 0.5f, 0.04f);  // linear, not the library's default ease
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(ends, 0);
    h.RunFor(0.55);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(blockedAtEnd);
    EXPECT_FLOAT_EQ(fade->image()->alpha(), 1.0f);
    EXPECT_EQ(loaded, 0);

    h.LoadScene("FxSceneB");
    EXPECT_EQ(loaded, 1);
    // A second load shows that the callback was dropped after its first run.
    h.LoadScene("FxSceneA");
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ScreenEffectTest, BlackFadeTakesThreeSecondsAndFadeOutKeepsTheLastColour) {
    struct Case {
        bool black;
        float inDuration;
    };
    for (Case c : {Case{true, 3.0f}, Case{false, 1.0f}}) {
        SCOPED_TRACE(c.black ? "black" : "white");
        int ends = 0;
        if (c.black)
            X()->FadeInWithBlack([&] { ++ends; });
        else
            X()->FadeInWithWhite([&] { ++ends; });
        // Stops 0.1 s short of the end and then runs 0.1 s past it: 2.9 and 3.1 s for black, 0.9
        // and 1.1 s for white.
        h.RunFor(c.inDuration - 0.1);
        EXPECT_EQ(ends, 0);
        h.RunFor(0.2);
        EXPECT_EQ(ends, 1);

        h.ClearLog();
        X()->FadeOut([&] { ++ends; });
        EXPECT_TRUE(h.HasLog("called FadeOut", LogType::Log));
        auto* img = M()->Fade()->image();
        EXPECT_EQ(img->alpha(), 1.0f);  // fade-outs start opaque at once
        // FadeOut is given no colour, so the overlay must still hold black or white from the
        // fade-in.
        float rgb = c.black ? 0.0f : 1.0f;
        EXPECT_EQ(img->color().r, rgb);
        EXPECT_EQ(img->color().g, rgb);
        h.RunFor(1.05);
        EXPECT_EQ(ends, 2);
        EXPECT_EQ(img->alpha(), 0.0f);
        EXPECT_FALSE(Blocked());
    }
}

TEST_F(ScreenEffectTest, SceneLoadedCallbackIsReplacedByTheNextFadeAndMayStoreANewOne) {
    // A later fade without a callback drops the pending one.
    int first = 0;
    // The end callback is left empty; only the scene-loaded one is under test.
    X()->FadeInWithWhite({}, [&] { ++first; });
    X()->FadeOut();
    h.LoadScene("FxSceneB");
    EXPECT_EQ(first, 0);

    // A callback that starts the next fade with its own callback keeps that one for the
    // following load instead of losing it.
    int outer = 0, inner = 0;
    X()->FadeInWithWhite({}, [&] {
        ++outer;
        X()->FadeOut({}, [&] { ++inner; });
    });
    // The load comes while the fade has barely begun: the callback depends on the load, not on the
    // fade's end.
    h.LoadScene("FxSceneA");
    EXPECT_EQ(outer, 1);
    // The callback stored during this load must wait for the following one, so running a stored
    // callback must not also run or erase the one it stores.
    EXPECT_EQ(inner, 0);
    h.LoadScene("FxSceneB");
    EXPECT_EQ(inner, 1);
    h.LoadScene("FxSceneA");
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
}

TEST_F(ScreenEffectTest, TouchBlockStopsTapsOnTheSceneUntilTheFadeEnds) {
    auto* canvasGo = engine::GameObject::CreateUI("SceneCanvas");
    canvasGo->AddComponent<engine::ui::Canvas>();
    auto* buttonGo = engine::GameObject::CreateUI("Button", canvasGo->transform());
    engine::ui::RectTransform::Of(buttonGo->transform())->SetSizeDelta({300, 300});
    buttonGo->AddComponent<engine::ui::Image>();
    int clicks = 0;
    buttonGo->AddComponent<engine::ui::Button>()->onClick.AddListener([&] { ++clicks; });
    engine::testing::InputDriver input(h);
    // The middle of a 1280 by 720 screen, a size this test relies on and does not set.
    engine::Vector2 centre{640, 360};

    X()->FadeInWithBlack();
    h.Step();
    input.Tap(centre);
    EXPECT_EQ(clicks, 0);
    h.RunFor(3.1);
    // The same point now reaches the button, which shows that the earlier tap was held back by the
    // block and did not simply miss.
    input.Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenEffectTest, FocusSetsThePositionAsScreenFractions) {
    engine::Screen::SetResolution(1920, 1080);
    auto* focus = M()->Focus();
    focus->SetPosition({960, 540});
    engine::Vector4 p = focus->material()->GetVector("_MaskPosition");
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(p.w, 0.0f);
    // 480 / 1920 = 0.25 and 810 / 1080 = 0.75. The two differ, so swapped axes would show up.
    focus->SetPosition({480, 810});
    p = focus->material()->GetVector("_MaskPosition");
    EXPECT_FLOAT_EQ(p.x, 0.25f);
    EXPECT_FLOAT_EQ(p.y, 0.75f);
}

TEST_F(ScreenEffectTest, FocusInClosesByItsCurveAndFocusOutReusesItLeavingTheBlockOn) {
    engine::Screen::SetResolution(1920, 1080);
    int ins = 0, outs = 0;
    auto mask = std::make_shared<engine::Texture2D>(8, 8);
    X()->FocusIn({960, 540}, 1, engine::AnimationCurve::Linear(0, 0, 1, 1), mask, [&] { ++ins; });
    auto* focus = M()->Focus();
    // A reference to the live material, so each later read gives the current value through both
    // effects.
    const auto& mat = *focus->material();
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(focus->image()->alpha(), 1.0f);
    EXPECT_EQ(mat.GetFloat("_Scale"), 2.5f);
    EXPECT_EQ(mat.GetTexture("_MaskTex"), mask);
    h.RunFor(0.5);
    // Halfway along a linear curve 2.5 has dropped to 1.25. One frame moves it by about 0.04, so
    // 0.1 allows two frames.
    EXPECT_NEAR(mat.GetFloat("_Scale"), 1.25f, 0.1f);
    h.RunFor(0.55);
    EXPECT_EQ(ins, 1);
    EXPECT_EQ(mat.GetFloat("_Scale"), 0.0f);
    EXPECT_TRUE(h.HasLog("end", LogType::Log));
    EXPECT_TRUE(Blocked());

    // The named ease given to FocusOut is not applied: the curve stored by FocusIn still is.
    M()->Fade()->SetColor(engine::Color::black());
    // InQuad would give 2.5 * 0.25 = 0.625 halfway, well outside the range checked below. The null
    // mask leaves the one from FocusIn in place.
    X()->FocusOut({100, 100}, 1, engine::tween::Ease::InQuad, nullptr, [&] { ++outs; });
    EXPECT_EQ(mat.GetFloat("_Scale"), 0.0f);
    EXPECT_EQ(mat.GetTexture("_MaskTex"), mask);
    h.RunFor(0.5);
    EXPECT_NEAR(mat.GetFloat("_Scale"), 1.25f, 0.1f);
    h.RunFor(0.55);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(mat.GetFloat("_Scale"), 2.5f);
    // It was set to black just before FocusOut, so the white comes from that call.
    EXPECT_EQ(M()->Fade()->image()->color().r, 1.0f);  // the fade overlay is left white
    // Neither focus effect frees touches when it ends; a caller has to do that itself.
    EXPECT_TRUE(Blocked());
}

TEST_F(ScreenEffectTest, GlobalKillReachesFadesAndHides) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "with completion" : "without completion");
        int ends = 0;
        engine::Completion fade = X()->FadeInWithWhite([&] { ++ends; });
        X()->ShowLoadingSprite();
        // The hide waits 1 s, so at 0.5 s both it and the fade are still pending when the kill
        // comes.
        X()->HideLoadingSprite(1);
        h.RunFor(0.5);
        // The scene moves keep only their own "FadeAnim" tweens.
        Tweening::KillAll(complete, {engine::tween::TweenId("FadeAnim")});
        // Longer than what was left of the fade and the wait, so one that survived the kill would
        // show its effect.
        h.RunFor(2);
        EXPECT_EQ(ends, complete ? 1 : 0);
        // What a routine awaiting the fade would be told.
        ASSERT_TRUE(fade.done());
        EXPECT_EQ(fade.outcome(), complete ? engine::Outcome::Completed : engine::Outcome::Killed);
        // A kill without completion skips the end steps: the block stays on and the sprite stays
        // up. With completion both are carried out.
        EXPECT_EQ(Blocked(), !complete);
        EXPECT_EQ(M()->LoadingSprite()->gameObject()->activeSelf(), !complete);
        // Leave a clean slate for the next case.
        M()->SetTouchable(false);
        // Both cases share one manager, and a sprite left up would make the next show only warn.
        M()->LoadingSprite()->gameObject()->SetActive(false);
    }
}

TEST_F(ScreenEffectTest, CanvasFollowsTheMainCameraOfANewScene) {
    CanvasObject();  // the manager exists before the move
    auto* canvas = CanvasObject()->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(canvas->worldCamera()->gameObject()->name, "CameraA");
    h.LoadScene("FxSceneB");
    // The canvas outlives the scene whose camera it used, so it has to be bound again after a
    // load.
    M()->Fade();  // an overlay read binds at once
    ASSERT_NE(canvas->worldCamera(), nullptr);
    EXPECT_EQ(canvas->worldCamera()->gameObject()->name, "CameraB");
    h.LoadScene("FxSceneA");
    h.Step();  // and so does the next frame
    ASSERT_NE(canvas->worldCamera(), nullptr);
    EXPECT_EQ(canvas->worldCamera()->gameObject()->name, "CameraA");
}

}  // namespace
}  // namespace screen_effect_test
