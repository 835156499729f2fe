// Scene moves with their screen effects, the loading routines of the utility object and the
// back button, driven headless.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/testing/harness.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas.h"
#include "game/data/game_data.h"
#include "game/scene_move/canvas_back_button.h"
#include "game/scene_move/ui_setter.h"
#include "game/scene_move/util.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "services/server/server_manager.h"

namespace {

using engine::GameObject;
using engine::tween::Tweening;
using Morvo::Module::ScreenEffect::ScreenEffectManager;
using Zaridar::UISetter;
using Type = UISetter::EffectType;

constexpr const char* kFrom = "MoveTestFrom";
constexpr const char* kTo = "MoveTestTo";

// Each test starts in a registered scene that holds just a marker object and asks for a move. The
// helpers then read the active scene and the overlays of the shared ScreenEffectManager, which is
// how a test tells the phases of a move apart.
class SceneMoveTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene(kFrom, [](engine::Scene&) { GameObject::Create("FromMarker"); });
        engine::SceneManager::RegisterScene(kTo, [](engine::Scene&) { GameObject::Create("ToMarker"); });
        engine::SceneManager::RegisterScene("3.Home", [](engine::Scene&) { GameObject::Create("HomeMarker"); });
        h.LoadScene(kFrom);
    }
    static bool In(const std::string& name) { return engine::SceneManager::GetActiveScene().name() == name; }
    static bool SpriteShown() { return ScreenEffectManager::Instance()->LoadingSprite()->gameObject()->activeSelf(); }
    static bool ProgressShown() {
        return ScreenEffectManager::Instance()->LoadingProgress()->gameObject()->activeSelf();
    }
    // Puts a server answer with the banner enabled in place. With it, a missing "BannerAd() off"
    // line says something about the move and not about a banner that was disabled anyway.
    static void BannerOn() {
        auto r = std::make_shared<Morvo::Module::Server::InitResponse>();
        r->success = "true";
        r->data.init.use_admob.banner = 1;
        Morvo::Module::Server::ServerManager::Instance()->initResponse = r;
    }
    // A tween on a throwaway object, to see which tweens a move kills.
    engine::tween::Tween Probe(const char* id) {
        // The object survives scene loads and its tween runs for 10 seconds, longer than these
        // moves take. If the tween is found inactive, the move killed it; neither its end nor a
        // destroyed target explains it.
        auto* go = GameObject::Create(std::string("probe_") + id);
        engine::DontDestroyOnLoad(go);
        auto t = engine::tween::MoveX(go->transform(), 5, 10);
        // An empty string means no id at all, which is the kind of tween a move may sweep away.
        if (id[0]) t.SetId(id);
        return t;
    }
};

TEST_F(SceneMoveTest, FadeRunsTheEndCallbackRightAfterTheLoadAndBeforeTheFadeOut) {
    BannerOn();
    bool ended = false;
    // Starts as true so that the later check passes only if the callback ran and found no fade-out
    // in the log at that moment.
    bool fadeOutBeforeEnd = true;
    UISetter::OnMoveToScene("3.Home", Type::Fade, [&] {
        ended = true;
        fadeOutBeforeEnd = h.HasLogContaining("called FadeOut");
    });
    ASSERT_TRUE(h.RunUntil([&] { return ended; }, 3.0));
    EXPECT_FALSE(fadeOutBeforeEnd);
    // One frame after the callback the fade-out has to be requested. The callback thus works in
    // the new scene while the screen is still covered.
    h.Step();
    EXPECT_TRUE(In("3.Home"));
    EXPECT_TRUE(h.HasLogContaining("called FadeOut"));
    EXPECT_FALSE(h.HasLogContaining("BannerAd() off")) << "only a move to the hub hides the banner";
}

TEST_F(SceneMoveTest, LoadingAnimationShowsTheSpriteForASecondAndKillsAllButFadeAnim) {
    auto keep = Probe("FadeAnim");
    auto gone = Probe("");
    bool ended = false;
    UISetter::OnMoveToScene(kTo, Type::LoadingAnimation, [&] { ended = true; });
    // No frame has run since the call, so the tweens are killed inside OnMoveToScene itself. The
    // one tagged FadeAnim has to live through it.
    EXPECT_TRUE(keep.IsActive());
    EXPECT_FALSE(gone.IsActive());
    h.Step();
    EXPECT_TRUE(SpriteShown());
    // Together with the single step before, this stays just under the minimum second, so the old
    // scene must still be active even though the load itself is quick.
    h.RunFor(0.9);
    EXPECT_TRUE(In(kFrom)) << "at least 1 s of loading animation";
    ASSERT_TRUE(h.RunUntil([] { return In(kTo); }, 3.0));
    ASSERT_TRUE(h.RunUntil([&] { return ended; }, 1.0));
    // The end callback comes before the sprite is gone, so the overlay gets half a second more to
    // lift.
    h.RunFor(0.5);
    EXPECT_FALSE(SpriteShown());
}

TEST_F(SceneMoveTest, ProgressFillsHalfInTwentyStepsAndNeverMovesBack) {
    bool done = false;
    UISetter::OnMoveToScene(kTo, Type::LoadingProgress, [&] { done = true; });
    h.Step();
    ASSERT_TRUE(ProgressShown());
    // This pointer is read again after the scene has changed, which relies on the progress overlay
    // outliving the load.
    auto* slider = ScreenEffectManager::Instance()->LoadingProgress()->slider.get();
    std::vector<float> values;
    int framesToHalf = 0;
    // The cap on samples ends the loop if the scene never arrives; the assertion after it then
    // reports the failure instead of a hang.
    while (!In(kTo) && values.size() < 600) {
        values.push_back(slider->value());
        // Adding 0.025 twenty times in floats can end a hair below 0.5. The tolerance keeps that
        // frame from counting as one more step below half.
        if (slider->value() < 0.5f - 1e-3f) ++framesToHalf;
        h.Step();
    }
    ASSERT_TRUE(In(kTo));
    // The first step comes with the show; 19 more frames below half make 20 steps of 0.025.
    EXPECT_NEAR(values.front(), 0.025f, 1e-5f);
    EXPECT_EQ(framesToHalf + 1, 20);
    for (size_t i = 1; i < values.size(); ++i) ASSERT_GE(values[i], values[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The bar is full once the new scene is active, yet the callback has not run: it comes a
    // little later, and the overlay is hidden after that.
    EXPECT_FALSE(done);
    ASSERT_TRUE(h.RunUntil([&] { return done; }, 1.0));
    h.Step(2);
    EXPECT_FALSE(ProgressShown());
    EXPECT_TRUE(h.HasLog("LoadSceneAsync : MoveTestTo", engine::LogType::Log));
}

TEST_F(SceneMoveTest, AnUnknownSceneIsRefusedBeforeAnyOverlayShows) {
    auto probe = Probe("");
    for (Type t : {Type::Fade, Type::LoadingProgress, Type::LoadingAnimation}) {
        UISetter::OnMoveToScene("NoSuchScene", t);
        // Waits longer than the one second that the loading animation takes at least, so an
        // overlay or a move that starts late would still be noticed.
        h.RunFor(1.5);
        EXPECT_FALSE(SpriteShown());
        EXPECT_FALSE(ProgressShown());
    }
    // The refusal has to come before the tween sweep as well: a LoadingAnimation move that went
    // ahead would have killed this untagged tween.
    EXPECT_TRUE(probe.IsActive());
    EXPECT_EQ(h.CountLog("OnMoveToScene: no scene named NoSuchScene"), 3);
}

TEST_F(SceneMoveTest, BackButtonToAnotherSceneMovesWithItsOwnEffectWhateverShowAd) {
    auto* b = GameObject::Create("Back")->AddComponent<Zaridar::CanvasBackButton>();
    b->sceneName = kTo;
    b->effectType = Type::LoadingAnimation;
    b->showAd = false;
    bool completed = false;
    // OnComplete fires when a tween is completed but not when it is merely killed. With 10 seconds
    // to run and a single frame passed, the flag can come only from BackButton.
    engine::tween::MoveX(b->transform(), 3, 10).OnComplete([&] { completed = true; });
    h.Step();
    b->BackButton();
    EXPECT_TRUE(completed) << "running tweens are completed, not dropped";
    // The target is not the hub, so showAd = false has no effect here and the sound stays on.
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1.0f);
    ASSERT_TRUE(h.RunUntil([] { return In(kTo); }, 3.0));
}

TEST_F(SceneMoveTest, BackButtonToTheHubWithoutAdMutesUntilTheAdBreakEnds) {
    BannerOn();
    auto* b = GameObject::Create("Back")->AddComponent<Zaridar::CanvasBackButton>();
    b->sceneName = "Zaridar05ContentSelect";
    b->effectType = Type::LoadingAnimation;
    b->showAd = false;
    h.Step();
    b->BackButton();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_TRUE(h.HasLogContaining("BannerAd() off"));
    h.Step();
    EXPECT_TRUE(SpriteShown());
    // One frame plus 0.4 seconds is still inside the break of half a second. The 0.2 seconds that
    // follow carry the time past it, and the volume has to be back.
    h.RunFor(0.4);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 0.0f);
    h.RunFor(0.2);  // the break (closed at once on the desktop) ends after 0.5 s of real time
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1.0f);
}

TEST_F(SceneMoveTest, TouchGuideWaveStartsEachPulseATenthLater) {
    std::vector<engine::Transform*> ts;
    for (int i = 0; i < 4; ++i) ts.push_back(GameObject::Create("w" + std::to_string(i))->transform());
    UISetter::Tween_TouchGuide_Wait_Scale_Wave(ts);
    // After three seconds a new pulse of the first transform is due. The samples then fall at
    // about 3.05, 3.15, 3.25 and 3.35 seconds, each 0.05 after the start expected for transform i
    // and 0.05 before that of the next.
    h.RunFor(3.0);
    // Sample just after each start: the i-th has begun, the next not yet.
    for (int i = 0; i < 4; ++i) {
        h.RunFor(0.05);
        EXPECT_GT(ts[static_cast<size_t>(i)]->localScale().x, 1.0f) << i;
        // The last transform has no successor to compare with.
        if (i < 3) { EXPECT_FLOAT_EQ(ts[static_cast<size_t>(i) + 1]->localScale().x, 1.0f) << i; }
        h.RunFor(0.05);
    }
}

class UtilTest : public engine::testing::EngineTest {};

TEST_F(UtilTest, RandomArraysAreDistinctAndInRange) {
    struct Case {
        int lenth, min, max;
        size_t size;
    };
    // The upper bound is exclusive and the length is capped by the range: ten values from 0 to 5
    // give the five that exist. A length of zero or the empty range 3 to 3 gives an empty array.
    for (Case c : {Case{10, 0, 5, 5}, Case{3, 5, 100, 3}, Case{0, 0, 5, 0}, Case{4, 3, 3, 0}}) {
        for (int round = 0; round < 20; ++round) {
            auto v = Zaridar::Util::Instance()->GetRandomArray(c.lenth, c.min, c.max);
            ASSERT_EQ(v.size(), c.size);
            std::vector<int> sorted(v);
            std::sort(sorted.begin(), sorted.end());
            // std::unique finds only neighbouring duplicates, hence the sort before it. It returns
            // the end iterator when it removed nothing, which means that the values are distinct.
            EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
            for (int x : v) EXPECT_TRUE(x >= c.min && x < c.max) << x;
        }
    }
    EXPECT_TRUE(Zaridar::Util::Instance()->GetRandomArray(3, 9, 2).empty());
    EXPECT_TRUE(h.HasLogContaining("GetRandomArray: no values"));
}

TEST_F(UtilTest, ShuffleKeepsTheElements) {
    auto* u = Zaridar::Util::Instance();
    std::vector<int> empty, one{7}, many{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_TRUE(u->ShuffleArray(empty).empty());
    EXPECT_EQ(u->ShuffleArray(one), std::vector<int>{7});
    // ShuffleArray returns a reference to its argument, and the assignment copies from it. Sorting
    // the copy therefore leaves the shuffled vector as it is.
    std::vector<int> copy = u->ShuffleArray(many);
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(copy, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(&u->ShuffleArray(many), &many) << "shuffled in place";
}

TEST_F(UtilTest, GeometryHelpers) {
    auto* u = Zaridar::Util::Instance();
    auto* box = GameObject::Create("Box")->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 2});
    // The box spans -1 to 1 on both axes. The point lies far away in z and still counts as inside,
    // so depth plays no part in the test.
    EXPECT_TRUE(u->IsContains(box, {0.5f, 0.5f, 40}));
    EXPECT_TRUE(u->IsContains(box, {1, 1, 0})) << "the bounds include their edges";
    EXPECT_FALSE(u->IsContains(box, {1.5f, 0, 0}));

    auto* cam = GameObject::Create("Cam");
    cam->transform()->SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    auto* canvasGo = GameObject::CreateUI("Canvas");
    auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->SetWorldCamera(c);
    engine::ui::RectTransform::Of(canvas)->SetSizeDelta({1000, 500});
    engine::Vector2 p = u->WorldPointToScreenPoint({0, 0, 0}, canvas);
    EXPECT_NEAR(p.x, -420, 1e-3);
    EXPECT_NEAR(p.y, -210, 1e-3);
}

TEST_F(UtilTest, DelayCallbackCountsScaledTimeAndConnectivityFollowsTheEngine) {
    auto* u = Zaridar::Util::Instance();
    // At half speed a delay of 1 takes 2 seconds of harness time: after 1.5 seconds 0.75 has
    // counted and nothing runs, after 2.1 seconds it is 1.05 and the callback has run.
    engine::Time::timeScale = 0.5f;
    bool ran = false;
    u->DelayCallback(1, [&] { ran = true; });
    h.RunFor(1.5);
    EXPECT_FALSE(ran);
    h.RunFor(0.6);
    EXPECT_TRUE(ran);
    engine::Time::timeScale = 1;

    engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_FALSE(u->IsInternetConnect());
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    EXPECT_TRUE(u->IsInternetConnect());
    // Reachability is a static of the engine, like the time scale above. Both are put back so that
    // later tests start from normal values; the EXPECT checks do not leave the test early, so this
    // line is reached.
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace
