// Stages 11 to 13 and the pause into the mini-game: soap, water, towel.
#include <algorithm>
#include <numeric>

#include "activities/toilet/game11_soap.h"
#include "activities/toilet/game12_water.h"
#include "activities/toilet/game13_towel.h"
#include "engine/audio/audio_listener.h"
#include "engine/physics/box_collider_2d.h"
#include "modules/screen_effect/loading_sprite.h"
#include "modules/screen_effect/screen_effect_manager.h"
#include "tests/activities/toilet/toilet_fixture.h"

namespace toilettest {
namespace {

using namespace Zaridar;
using engine::Vector3;

// Plays the soap, water and towel stages by touch, each started on its own in a freshly built
// scene. Since the earlier stages are skipped, every test first sets up what they would have left:
// the basin view and, where needed, grown bubbles or hands in place. It then presses and rubs on
// the stage's input target, reads timers, bubbles, slot colours and sounds, and waits for the next
// stage to start. Waits just short of a delay and just past it pin down the timing.
int Grown(const std::vector<engine::Ref<engine::Transform>>& bubbles) {
    int n = 0;
    for (auto& b : bubbles) n += b->localScale().x > 0 ? 1 : 0;
    return n;
}

class ToiletBasinTest : public ToiletTest {
protected:
    // Leaves the stage ready for the first press. The 0.9 s check shows that the voice holds back
    // for its first second, and a listener on onPress is the sign that the intro is over and
    // touches count.
    Game11Soap* StartSoap() {
        Load(10, 2);
        ShowView("BasinView");
        auto* s = Stage<Game11Soap>(10);
        h.RunFor(0.9);
        EXPECT_FALSE(SoundTrace::Played("narr_wonly_23"));
        // 1 s, narr_wonly_23 (3 s), the hands come in.
        EXPECT_TRUE(h.RunUntil([&] { return s->input->onPress.GetListenerCount() > 0; }, 4));
        EXPECT_TRUE(SoundTrace::Played("gauge_in"));
        EXPECT_EQ(s->hand->transform()->localPosition(), (Vector3{0, 0, 0}));
        return s;
    }
};

TEST_F(ToiletBasinTest, SoapFillsOnlyWhileRubbedInsideTheAreaOneBubbleADragAtMost) {
    Game11Soap* s = StartSoap();
    // Sorted as a copy, so the stage keeps its own shuffled order. Equality with 0 to 15 rules out
    // both gaps and duplicates.
    std::array<int, 16> sorted = s->bubbleIndex;
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 16> identity{};
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity) << "a permutation of the 16 bubbles";
    // 3.5 s of rubbing shared among 16 bubbles: 3.5 / 16 = 0.21875.
    EXPECT_FLOAT_EQ(s->interval, 0.21875f);
    EXPECT_TRUE(s->handGuide->activeSelf());

    // Outside the area: no gauge, no bubbles, idle hands.
    const Vector3 soap = Centre(s->input.get());
    ASSERT_TRUE(input.PressWorld(soap));
    EXPECT_TRUE(SoundTrace::Played("toilet_8_soap_select"));
    EXPECT_FALSE(s->handGuide->activeSelf());
    // A full second of dragging around the soap's own place, which lies outside the area, must
    // count for nothing.
    Rub(soap + Vector3{0.2f, 0, 0}, soap + Vector3{-0.2f, 0.1f, 0}, 1);
    EXPECT_EQ(s->gaugePower, 0.0f);
    EXPECT_EQ(Grown(s->bubbles), 0);
    EXPECT_EQ(s->hand->AnimationName(0), "idle");

    // Inside: the first rubbing event grows the first bubble.
    const Vector3 area = s->box->bounds().center;
    input.MoveWorld(area);
    EXPECT_EQ(s->hand->AnimationName(0), "washing");
    EXPECT_EQ(s->currentIndex, 1);
    // Long frames grow one bubble each, however far the rubbing time runs ahead.
    h.SetFrameTime(0.5);
    // Three half-second frames bring about 1.5 s of rubbing, time enough for more than six bubbles
    // at 0.21875 s each, yet only three are added to the first. The side changes each time so that
    // each move is a real drag.
    for (int i = 0; i < 3; ++i) input.MoveWorld(area + Vector3{i % 2 ? 0.3f : -0.3f, 0, 0});
    // Back to 60 frames a second, since the waits and tolerances below rely on short frames.
    h.SetFrameTime(1.0 / 60);
    ASSERT_GT(s->gaugePower, 4 * s->interval);
    EXPECT_EQ(s->currentIndex, 4);
    EXPECT_EQ(Grown(s->bubbles), 4);

    // A release keeps the rubbing time and the bubbles; the soap goes home, the hint follows 4 s later.
    const float power = s->gaugePower;
    input.Release();
    // The soap cannot be grabbed while it travels home; input returns on arrival.
    EXPECT_FALSE(s->input->enabled());
    h.RunFor(0.35);
    EXPECT_EQ(s->input->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(s->input->enabled());
    EXPECT_EQ(s->gaugePower, power);
    // The hint's 4 s run from the arrival, not from the release: 4.25 s after the release it is
    // still hidden, and by 4.45 s it shows.
    h.RunFor(3.9);
    EXPECT_FALSE(s->handGuide->activeSelf());
    h.RunFor(0.2);
    EXPECT_TRUE(s->handGuide->activeSelf());

    // Rubbing on to past 3.5 s: the soap goes back and the gauge slides out 0.5 s later.
    ASSERT_TRUE(input.PressWorld(Centre(s->input.get())));
    input.MoveWorld(area);
    int events = 0;
    // The stage disables the input when the gauge is full, which ends the loop. The limit of 400
    // moves, over 6 s of frames, keeps a stuck gauge from hanging the test.
    while (s->input->enabled() && events < 400) {
        input.MoveWorld(area + Vector3{events % 2 ? 0.4f : -0.4f, 0, 0});
        ++events;
        EXPECT_LE(s->currentIndex, 4 + events);
    }
    EXPECT_GT(s->gaugePower, 3.5f);
    // Only the last drag may carry the time past 3.5 s, so the excess stays under two frames.
    EXPECT_LT(s->gaugePower, 3.5f + 2.0f / 60);
    EXPECT_TRUE(SoundTrace::Played("toilet_8_soap_particle"));
    EXPECT_FALSE(SoundTrace::Played("gauge_out"));
    input.Release();
    h.RunFor(0.45);
    EXPECT_FALSE(SoundTrace::Played("gauge_out"));
    h.RunFor(0.1);
    EXPECT_TRUE(SoundTrace::Played("gauge_out"));
    ASSERT_TRUE(RunUntilStarted(11, 0.6));
    EXPECT_EQ(Grown(s->bubbles), 16);
    ExpectNoErrors();
}

TEST_F(ToiletBasinTest, WaterTimeAddsUpOverHoldsAndOneBubbleGoesEveryQuarterSecond) {
    Load(11);
    ShowView("BasinView");
    auto* s = Stage<Game12Water>(11);
    // The bubbles are set to full size, as the soap stage would have left them; otherwise there
    // would be nothing to wash off.
    for (auto& b : s->bubbles) b->SetLocalScale({1, 1, 1});
    h.RunFor(0.5);
    ASSERT_TRUE(input.PressWorld(Centre(s->input.get())));
    EXPECT_EQ(s->handle->AnimationName(0), "watertap");
    EXPECT_EQ(s->water->AnimationName(0), "waterdrop");
    EXPECT_EQ(s->currentIndex, 1) << "the first bubble goes on the first frame of water";
    h.RunFor(1.0);
    // One bubble at 0 s and one at each quarter up to 1 s: 0, 0.25, 0.5, 0.75 and 1 make five.
    EXPECT_EQ(s->currentIndex, 5);
    h.RunFor(1.0);
    input.Release();
    EXPECT_EQ(s->water->AnimationName(0), "waterdrop_off");
    EXPECT_TRUE(SoundTrace::Played("toilet_8_faucet_02"));
    const float held = s->timer;
    EXPECT_NEAR(held, 2.0f, 0.04f);
    h.RunFor(1);
    EXPECT_EQ(s->timer, held) << "no water while released";

    ASSERT_TRUE(input.PressWorld(Centre(s->input.get())));
    // About 2 s were kept from the first hold, so the total of 4 s is reached within 2.2 s. A
    // timer that restarted on each press would run into the limit.
    ASSERT_TRUE(h.RunUntil([&] { return !s->input->enabled(); }, 2.2));
    EXPECT_GT(s->timer, 4.0f);
    EXPECT_EQ(s->currentIndex, 16);
    // The last bubble needs a moment to shrink to nothing, and Grown counts a bubble until its
    // scale is 0.
    h.RunFor(0.35);
    EXPECT_EQ(Grown(s->bubbles), 0);
    ASSERT_TRUE(RunUntilStarted(12, 0.3));
    const auto* slot = s->hand->skeleton()->FindSlot("hand_droplet_r_3");
    ASSERT_NE(slot, nullptr);
    EXPECT_FLOAT_EQ(slot->color.a, 1.0f) << "the droplets faded in";
    input.Release();
    ExpectNoErrors();
}

TEST_F(ToiletBasinTest, TowelDriesEachFingerWithinReachInEightTenthsThenPausesIntoTheMiniGame) {
    Load(12);
    ShowView("BasinView");
    auto* s = Stage<Game13Towel>(12);
    // The hands are put where the soap stage brings them in, because the finger positions used
    // below move with them.
    s->hand->transform()->SetLocalPosition({0, 0, 0});
    ASSERT_EQ(s->fingers.size(), 10u);
    h.RunFor(0.5);
    engine::Transform* towel = s->input->transform();
    ASSERT_TRUE(input.PressWorld(Centre(s->input.get())));
    EXPECT_TRUE(towel->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(towel->GetChild(0)->gameObject()->activeSelf());

    // Over the left thumb: the right hand is out of reach.
    const Vector3 thumb = s->fingers[0]->position();
    // A drag keeps the distance between pointer and towel. Adding this offset to a target puts the
    // towel's own origin on it, and reach is measured from that origin.
    const Vector3 grip = Centre(s->input.get()) - towel->position();
    input.MoveWorld(thumb + grip);
    Rub(thumb + grip + Vector3{0.05f, 0, 0}, thumb + grip, 0.4);
    // A finger's timer counts down from 0.8 s, so 0.4 s of rubbing leaves about 0.4.
    EXPECT_NEAR(s->fingerTimer[0], 0.4f, 0.02f);
    for (size_t i = 5; i < 10; ++i) EXPECT_EQ(s->fingerTimer[i], 0.8f) << i;
    const auto* slot = s->hand->skeleton()->FindSlot("finger_l_0");
    // The slot fades with the time left: 0.4 of 0.8 gives an alpha of about one half.
    EXPECT_NEAR(slot->color.a, s->fingerTimer[0] / 0.8f, 1e-5f);
    Rub(thumb + grip + Vector3{0.05f, 0, 0}, thumb + grip, 0.6);
    // The second rub brings the total to 1 s, more than the 0.8 needed; the timer stops at exactly
    // 0.
    EXPECT_EQ(s->fingerTimer[0], 0.0f);
    // With every finger in reach dry, rubbing there sounds nothing.
    Rub(thumb + grip + Vector3{0.05f, 0, 0}, thumb + grip, 0.5);
    bool reachDry = true;
    // Confirms the precondition of the sound check: fingers within 1 unit of the towel, neighbours
    // of the thumb included, must be dry, or the towel would rightly go on sounding.
    for (size_t i = 0; i < 10; ++i)
        if (engine::Vector3::Distance(s->fingers[i]->position(), towel->position()) <= 1)
            reachDry = reachDry && s->fingerTimer[i] == 0;
    ASSERT_TRUE(reachDry);
    const int sounds = SoundTrace::Count("toilet_8_towel_02");
    Rub(thumb + grip + Vector3{0.05f, 0, 0}, thumb + grip, 0.3);
    EXPECT_EQ(SoundTrace::Count("toilet_8_towel_02"), sounds);

    // A release keeps the drying; the towel goes home.
    const std::vector<float> kept = s->fingerTimer;
    input.Release();
    h.RunFor(0.35);
    EXPECT_EQ(towel->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(towel->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(s->fingerTimer, kept);

    // Dry the rest finger by finger.
    ASSERT_TRUE(input.PressWorld(Centre(s->input.get())));
    const Vector3 grip2 = Centre(s->input.get()) - towel->position();
    // The stage disables the input when the last finger is dry, so the loop may end early. 0.9 s
    // on each is enough even for one that is still fully wet.
    for (size_t i = 0; i < 10 && s->input->enabled(); ++i) {
        const Vector3 f = s->fingers[i]->position() + grip2;
        Rub(f + Vector3{0.05f, 0, 0}, f, 0.9);
    }
    ASSERT_FALSE(s->input->enabled());
    EXPECT_TRUE(SoundTrace::Played("toilet_8_towel_back"));
    input.Release();

    // 0.3 s home, 4 s, then the muted pause of 2 s.
    using Morvo::Module::ScreenEffect::ScreenEffectManager;
    auto overlay = [] { return ScreenEffectManager::Instance()->LoadingSprite()->gameObject()->activeSelf(); };
    ASSERT_TRUE(h.RunUntil(overlay, 4.5));
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    // Emptied during the pause, so that the music found afterwards must have started after this
    // point.
    SoundTrace::Clear();
    h.RunFor(1.95);
    EXPECT_TRUE(overlay());
    EXPECT_EQ(engine::AudioListener::volume, 0.0f);
    EXPECT_FALSE(Started(13));
    // 1.95 s without a start and then at most 0.1 s more hold the pause to about 2 s.
    ASSERT_TRUE(RunUntilStarted(13, 0.1));
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_TRUE(SoundTrace::Played("bgm_toilet_02"));
    EXPECT_FALSE(Root("BasinView")->activeSelf());
    EXPECT_TRUE(Root("PipeView")->activeSelf());
    EXPECT_TRUE(Manager()->games[13]->gameObject()->activeSelf());
    h.RunFor(0.2);
    EXPECT_FALSE(overlay());
    ExpectNoErrors();
}

}  // namespace
}  // namespace toilettest
