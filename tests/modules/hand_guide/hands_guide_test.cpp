/*
 * Plays the hand-guide animations in simulated time and samples sprite, alpha, position, angle and
 * sound around the moments where they should change. A test builds a guide with Make while its
 * root is inactive, wires its fields, then calls Activate, which starts the guide and sets the
 * zero for At. At takes seconds since that activation, not since the previous call, so its times
 * must rise within a run. Activating again starts a new timeline.
 */
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "engine/tween/tweening.h"
#include "modules/hand_guide/hand_guide_gallery.h"
#include "modules/hand_guide/hands_guide_move.h"

namespace {
using namespace Morvo::Module::HandGuide;
using engine::GameObject;
using engine::Vector3;

// Checks next to a change are made a frame or two before or after it, so they do not depend on
// which side of a frame boundary it falls.
constexpr double kFrame = 1.0 / 60.0;

class HandGuideTest : public engine::testing::EngineTest {
protected:
    std::shared_ptr<engine::Sprite> open = engine::Sprite::CreatePlaceholder("open", {1, 1}, engine::Color::white());
    std::shared_ptr<engine::Sprite> press = engine::Sprite::CreatePlaceholder("press", {1, 1}, engine::Color::white());
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Create("guide", 0.2f);
    GameObject* root = nullptr;
    double t0 = 0;

    // The root is inactive before the component is added, so the guide cannot start until
    // Activate, when its fields are in place. Child and Activate work on this root, so Make comes
    // first.
    template <typename G>
    G* Make() {
        root = GameObject::Create("guide");
        root->SetActive(false);
        return root->AddComponent<G>();
    }
    GameObject* Child(const std::string& name, Vector3 at = {}) {
        auto* go = GameObject::Create(name, root->transform());
        go->transform()->SetLocalPosition(at);
        go->AddComponent<engine::SpriteRenderer>();
        return go;
    }
    // The start time is read right after enabling; calling this again resets the zero that At
    // measures from. At stops a microsecond early at most, so rounding does not cost an extra
    // frame.
    void Activate() {
        root->SetActive(true);
        t0 = engine::Runtime::exactTime();
    }
    // Steps until t seconds of game time have passed since activation.
    void At(double t) {
        while (engine::Runtime::exactTime() - t0 < t - 1e-6) h.Step();
    }
    static engine::SpriteRenderer* R(const engine::Ref<GameObject>& g) {
        return g->GetComponent<engine::SpriteRenderer>();
    }
};

// Expected course in seconds: the hand appears at 1.0, presses at 1.3, lets go at 1.45, fades from
// 1.75 to 2.05, and reappears at 5.05.
TEST_F(HandGuideTest, TapTimeline) {
    auto* g = Make<HandsGuideTouch>();
    g->basicSpr = open;
    g->holdSpr = press;
    g->handle = Child("hand");
    g->pointEffectSRr = Child("point")->GetComponent<engine::SpriteRenderer>();
    g->audioClip = clip;
    // Hidden by the test, so the full alpha seen after one second must come from the guide.
    R(g->handle)->SetAlpha(0);
    Activate();
    auto* hand = R(g->handle);
    auto* effect = g->pointEffectSRr.get();
    EXPECT_FALSE(effect->gameObject()->activeSelf());

    At(1.0 - kFrame);
    EXPECT_FLOAT_EQ(hand->alpha(), 0);
    At(1.0 + kFrame);
    EXPECT_FLOAT_EQ(hand->alpha(), 1);
    EXPECT_EQ(hand->sprite(), open);
    At(1.3 - kFrame);
    EXPECT_FALSE(g->audioSource()->isPlaying());
    At(1.3 + kFrame);
    EXPECT_EQ(hand->sprite(), press);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(effect->alpha(), 1);
    EXPECT_TRUE(g->audioSource()->isPlaying());
    At(1.45 + kFrame);
    EXPECT_EQ(hand->sprite(), open);
    At(1.75 - kFrame);
    EXPECT_FLOAT_EQ(hand->alpha(), 1);
    // Halfway through the 0.3 s fade; the wide range accepts different easing curves but not a
    // sudden cut.
    At(1.90);
    EXPECT_GT(hand->alpha(), 0.2f);
    EXPECT_LT(hand->alpha(), 0.8f);
    At(2.05 + kFrame);
    EXPECT_FLOAT_EQ(hand->alpha(), 0);
    EXPECT_FLOAT_EQ(effect->alpha(), 0);
    // The second cycle begins 3 s after the fade ended: 2.05 + 3 = 5.05. Its press follows 0.3 s
    // later, as in the first cycle.
    At(5.05 - kFrame);
    EXPECT_FLOAT_EQ(hand->alpha(), 0);
    At(5.05 + kFrame);
    EXPECT_FLOAT_EQ(hand->alpha(), 1);
    At(5.35 + kFrame);
    EXPECT_EQ(hand->sprite(), press);
}

// Three runs of one guide: stopped while the hand is visible, started again, then started with
// playOnWake off.
TEST_F(HandGuideTest, TapRestartsFromFirstWaitAndStaysStillWithoutPlayOnWake) {
    auto* g = Make<HandsGuideTouch>();
    g->basicSpr = open;
    g->holdSpr = press;
    g->handle = Child("hand");
    R(g->handle)->SetAlpha(0);
    Activate();
    At(1.2);
    EXPECT_FLOAT_EQ(R(g->handle)->alpha(), 1);
    root->SetActive(false);
    R(g->handle)->SetAlpha(0);
    // Still measured from the first activation; the guide stays inactive through this time, so a
    // delay that kept counting would be used up.
    At(3.0);
    Activate();
    At(0.9);
    EXPECT_FLOAT_EQ(R(g->handle)->alpha(), 0);  // waits startDelay again
    At(1.0 + kFrame);
    EXPECT_FLOAT_EQ(R(g->handle)->alpha(), 1);

    root->SetActive(false);
    g->playOnWake = false;
    R(g->handle)->SetAlpha(0);
    Activate();
    // Past both the first appearance at 1.0 and the second at 5.05, so a guide that had started
    // would have shown its hand.
    At(6);
    EXPECT_FLOAT_EQ(R(g->handle)->alpha(), 0);
}

// Effects appear at 1.1, 1.2 and 1.3 s and vanish together near 4.9 s.
TEST_F(HandGuideTest, HoldShowsEffectsATenthApartAndRestsBeforeEveryCycle) {
    auto* g = Make<HandsGuideHold>();
    g->basicSpr = open;
    g->holdSpr = press;
    g->handle = Child("hand");
    for (int i = 0; i < 3; ++i) g->pointEffectSRrs.emplace_back(R(Child("p" + std::to_string(i))));
    g->audioClip = clip;
    Activate();
    // One frame lets the guide set its opening state before it is read.
    h.Step();
    auto active = [&] {
        int n = 0;
        for (auto& e : g->pointEffectSRrs) n += e->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(R(g->handle)->sprite(), open);
    struct Step {
        double t;
        int effects;
    };
    // Samples sit just around each change. 6.01 s is 1.11 s into the second cycle and gives one
    // effect, as 1.11 s does in the first, so the start delay is repeated in each of these cycles.
    for (Step s : {Step{0.99, 0}, Step{1.05, 0}, Step{1.11, 1}, Step{1.21, 2}, Step{1.31, 3}, Step{4.85, 3},
                   Step{4.95, 0}, Step{5.95, 0}, Step{6.01, 1}}) {
        At(s.t);
        EXPECT_EQ(active(), s.effects) << "at " << s.t;
    }
    // Cycle two pressed 1 s (startDelay) after its start at 4.9.
    EXPECT_EQ(R(g->handle)->sprite(), press);
    EXPECT_NEAR(g->pointEffectSRrs[0]->alpha(), 0.7f, 1e-5);
}

// The hand presses at 1.3 s, travels from 1.6 to 2.6, is gone by 2.9 and starts over at 5.6.
TEST_F(HandGuideTest, DragCycle) {
    auto* g = Make<HandsGuideDrag>();
    g->startSpot = Child("start", {-2, 0, 0});
    g->endSpot = Child("end", {2, 0, 0});
    g->basicSpr = open;
    g->holdSpr = press;
    // Placed away from both spots, so x = -2 right after activation shows that the guide moved it.
    g->handle = Child("hand", {5, 5, 0});
    g->trailRenderer = g->handle->AddComponent<engine::TrailRenderer>();
    g->trailRenderer->time = 0.5f;
    g->audioClip = clip;
    R(g->handle)->SetAlpha(0);
    Activate();
    auto x = [&] { return g->handle->transform()->position().x; };
    EXPECT_NEAR(x(), -2, 1e-5);  // placed at the start spot at once
    At(1.3 + kFrame);
    EXPECT_EQ(R(g->handle)->sprite(), press);
    EXPECT_TRUE(g->audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(g->trailRenderer->time, 0.5f);
    At(1.6 - kFrame);
    EXPECT_NEAR(x(), -2, 1e-5);
    // Halfway through the one-second trip; the range proves movement without fixing the easing.
    At(2.1);
    EXPECT_GT(x(), -1.9f);
    EXPECT_LT(x(), 1.9f);
    At(2.6 + kFrame);
    EXPECT_NEAR(x(), 2, 1e-5);
    // The trail time is changed to -1 on arrival, having still been the 0.5 set above at the
    // press.
    EXPECT_FLOAT_EQ(g->trailRenderer->time, -1.0f);
    At(2.9 + 2 * kFrame);
    EXPECT_FLOAT_EQ(R(g->handle)->alpha(), 0);
    At(5.6 + 2 * kFrame);
    EXPECT_NEAR(x(), -2, 1e-5);
    EXPECT_GT(R(g->handle)->alpha(), 0);
    // The alpha is just above zero, so this hand fades in at the start of a cycle instead of
    // appearing at once.
    EXPECT_LT(R(g->handle)->alpha(), 0.2f);

    // Stopping kills the tagged sequence.
    root->SetActive(false);
    EXPECT_FALSE(engine::tween::Tweening::IsTweening(g->tweenId.AsText()));
}

// Outbound from 1.6 to 2.6 s, back from 5.6 to 6.6, outbound again from 9.6, with 3 s of rest at
// both ends.
TEST_F(HandGuideTest, BackAndForthPlaysItsSoundOutboundOnly) {
    auto* g = Make<HandsGuideDragTwoSide>();
    g->startSpot = Child("start", {-2, 0, 0});
    g->endSpot = Child("end", {2, 0, 0});
    g->basicSpr = open;
    g->holdSpr = press;
    g->handle = Child("hand");
    g->audioClip = clip;
    Activate();
    auto x = [&] { return g->handle->transform()->position().x; };
    At(1.6 + 2 * kFrame);
    EXPECT_TRUE(g->audioSource()->isPlaying());
    At(2.6 + kFrame);
    EXPECT_FLOAT_EQ(x(), 2);
    At(5.6 - kFrame);
    EXPECT_FLOAT_EQ(x(), 2);
    At(5.6 + 2 * kFrame);
    // The clip lasts 0.2 s and ended long ago, so silence here means that the return trip did not
    // start it again.
    EXPECT_FALSE(g->audioSource()->isPlaying());
    EXPECT_LT(x(), 2);
    At(6.6 + kFrame);
    EXPECT_FLOAT_EQ(x(), -2);
    At(9.6 + 2 * kFrame);
    EXPECT_TRUE(g->audioSource()->isPlaying());
    EXPECT_GT(x(), -2);
    // The hand still shows the pressed sprite on the second outbound trip.
    EXPECT_EQ(R(g->handle)->sprite(), press);
}

struct Circling {
    GameObject* circle;
    GameObject* pivot;
};

// Builds the rig shared by the circling guides: a circle, a pivot one unit above its centre and a
// hand beside them under the root. With radius 2 the guide scales the circle by 2, which carries
// the pivot to 1 * 2 = 2 units from the centre, where the hand is expected.
template <typename G>
Circling Wire(G* g, HandGuideTest& t, GameObject* root) {
    auto* circle = GameObject::Create("circle", root->transform());
    auto* pivot = GameObject::Create("pivot", circle->transform());
    pivot->transform()->SetLocalPosition({0, 1, 0});
    g->circle = circle;
    g->pivot = pivot;
    g->handle = GameObject::Create("hand", root->transform());
    g->radius = 2;
    return {circle, pivot};
}

// The arc waits 1 s and then swings 60 degrees in the next second.
TEST_F(HandGuideTest, ArcDisabledMidSwingStaysSilentAndRestartsFromZero) {
    auto* g = Make<HandsGuideCircle>();
    auto c = Wire(g, *this, root);
    g->audioClip = clip;
    Activate();
    EXPECT_FLOAT_EQ(c.circle->transform()->localScale().x, 2);
    EXPECT_FLOAT_EQ(g->handle->transform()->localPosition().y, 2);
    At(1.0 + 2 * kFrame);
    EXPECT_TRUE(g->audioSource()->isPlaying());
    At(1.5);
    // About 30 degrees is expected halfway; the limits allow for easing.
    float z = c.circle->transform()->localEulerAngles().z;
    EXPECT_GT(z, 10);
    EXPECT_LT(z, 50);
    // The hand follows the pivot.
    EXPECT_NEAR((g->handle->transform()->position() - c.pivot->transform()->position()).magnitude(), 0, 0.15f);
    root->SetActive(false);
    EXPECT_FLOAT_EQ(c.circle->transform()->localEulerAngles().z, 0);
    // Silenced by hand, so a sound heard later could come only from a swing that had outlived the
    // disabling.
    g->audioSource()->Stop();
    At(3);
    EXPECT_FALSE(g->audioSource()->isPlaying());
    EXPECT_FLOAT_EQ(c.circle->transform()->localEulerAngles().z, 0);
    Activate();
    // The second run waits its full second from an angle of zero instead of resuming the broken
    // swing.
    At(1.0 - kFrame);
    EXPECT_FLOAT_EQ(c.circle->transform()->localEulerAngles().z, 0);
    EXPECT_FALSE(g->audioSource()->isPlaying());
    At(2.0 + 2 * kFrame);
    EXPECT_NEAR(c.circle->transform()->localEulerAngles().z, 60, 0.5f);
}

TEST_F(HandGuideTest, FullCircleTurnsWithoutAJumpAndStopResetsIt) {
    auto* g = Make<HandsGuideAllSide>();
    auto c = Wire(g, *this, root);
    Activate();
    // Clockwise at 360 degrees a second: every frame turns by about 6 degrees, across turns too.
    h.Step();
    float prev = c.circle->transform()->localEulerAngles().z;
    // 150 frames at 6 degrees make two and a half turns, so the join between turns is crossed
    // twice.
    for (int i = 0; i < 150; ++i) {
        h.Step();
        float z = c.circle->transform()->localEulerAngles().z;
        // Takes the shortest signed way round, so going from 3 to 357 degrees counts as -6 and not
        // as 354.
        float d = engine::Mathf::DeltaAngle(prev, z);
        EXPECT_NEAR(d, -6.0f, 1.0f) << "frame " << i;
        prev = z;
    }
    EXPECT_TRUE(engine::tween::Tweening::IsTweening(g->tweenId));
    root->SetActive(false);
    // Disabling must end the tween as well as reset the angle, or the tween would go on turning
    // the circle.
    EXPECT_FALSE(engine::tween::Tweening::IsTweening(g->tweenId));
    EXPECT_FLOAT_EQ(c.circle->transform()->localEulerAngles().z, 0);
}

// A pass turns 180 degrees clockwise in one second and then starts again from zero. At 0.9 s that
// is -162, read as 198; at 1.1 s it is -18, read as 342, where a continuous turn would read 162. A
// frame is worth 3 degrees, hence the tolerance of 4.
TEST_F(HandGuideTest, HalfCircleJumpsBackEachPass) {
    auto* g = Make<HandsGuideAllSide>();
    auto c = Wire(g, *this, root);
    g->rotateAngle = 180;
    Activate();
    At(0.9);
    EXPECT_NEAR(c.circle->transform()->localEulerAngles().z, 360 - 162, 4);
    At(1.1);
    EXPECT_NEAR(c.circle->transform()->localEulerAngles().z, 360 - 18, 4);
}

TEST_F(HandGuideTest, GalleryRunsEveryKind) {
    RegisterHandGuideScenes();
    h.LoadScene("HandGuideGallery");
    // Six seconds takes the tap, drag and hold guides into their second cycle, so errors on
    // repeating would show in the log as well.
    h.RunFor(6);
    for (const char* n : {"HandsGuideTouch", "HandsGuideHold", "HandsGuideDrag", "HandsGuideDragTwoSide",
                          "HandsGuideCircle", "HandsGuideAllSide"})
        EXPECT_NE(GameObject::Find(n), nullptr) << n;
    EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());
    EXPECT_TRUE(h.Logs(engine::LogType::Warning).empty());
}

}  // namespace
