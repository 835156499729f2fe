// Animation chains, track changes, slots and heights on a small figure.
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/time.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/common/tidlow_common.h"
#include "tests/game/common/common_fixture.h"

namespace common_test {
namespace {

using engine::skeleton::SkeletonAnimation;
using engine::skeleton::SkeletonData;
using engine::skeleton::SkeletonGraphic;
using Top::Common::TidlowCommon;

// Body 2 high around the root, hat 1 high on a head bone 1.5 up: 3 units from -1 to 2.
constexpr const char* kFigure = R"({
  "name": "kid",
  "bones": [ {"name": "root"}, {"name": "eye", "parent": "root", "x": 0.2, "y": 1.5} ],
  "slots": [ {"name": "body", "bone": "root", "attachment": "body"},
             {"name": "hat", "bone": "eye", "attachment": "hat"} ],
  "skins": { "default": { "body": { "body": {"width": 1, "height": 2} },
                          "hat": { "hat": {"width": 1, "height": 1}, "cap": {"width": 1, "height": 0.5} } },
             "red": { "body": { "body": {"width": 1, "height": 2} } } },
  "animations": { "hello": {"duration": 0.5}, "wave": {"duration": 0.5}, "idle": {"duration": 1.0},
                  "game01_toilet/hello": {"duration": 0.5} }
})";

// Each test parses the small figure anew, sends it through the skeleton helpers and reads the
// outcome from its animation state, slots or bones. Time moves only when a test runs the harness,
// so callback times follow from the durations in the figure: half a second for hello and wave, one
// second for idle.
class SkeletonHelperTest : public CommonTest {
protected:
    // The type picks the component, and ui only picks how its object is made, so a SkeletonGraphic
    // caller passes true. The data is set before Initialize, so that there is something to build
    // from.
    template <typename T>
    T* Figure(engine::Transform* parent = nullptr, bool ui = false) {
        auto* go = ui ? GameObject::CreateUI("Kid", parent) : GameObject::Create("Kid", parent);
        auto* sk = go->AddComponent<T>();
        sk->SetSkeletonData(SkeletonData::Parse(kFigure, "kid"));
        sk->Initialize(true);
        return sk;
    }
};

TEST_F(SkeletonHelperTest, ChainPlaysOnceEachThenLoopsTheLastAndCallsBackAsAsked) {
    auto* sk = Figure<SkeletonAnimation>();
    std::vector<float> atStart, atLoops;
    const float t0 = engine::Time::time;
    // Hyphens split the chain: hello runs to 0.5 s, wave to 1.0 s, then idle loops. The last flag
    // asks for one call when idle begins instead of one at each loop end.
    TidlowCommon::SetSkeletonAnimation(sk, "hello-wave-idle", true, true,
                                       [&] { atStart.push_back(engine::Time::time - t0); });
    h.RunFor(0.3);
    EXPECT_EQ(sk->AnimationName(), "hello");
    h.RunFor(0.5);
    EXPECT_EQ(sk->AnimationName(), "wave");
    // This reaches 3.3 s, past two loop ends of idle, so a count of one shows that the loops did
    // not call again.
    h.RunFor(2.5);
    EXPECT_EQ(sk->AnimationName(), "idle");
    ASSERT_EQ(atStart.size(), 1u);  // once, when idle begins
    EXPECT_NEAR(atStart[0], 1.0f, 0.05f);

    auto* other = Figure<SkeletonAnimation>();
    const float t1 = engine::Time::time;
    TidlowCommon::SetSkeletonAnimation(other, "hello-wave-idle", true, false,
                                       [&] { atLoops.push_back(engine::Time::time - t1); });
    // Idle starts at 1 s and its loops end at 2, 3 and 4 s. The extra 0.05 s lets the last one
    // land despite frame rounding.
    h.RunFor(4.05);
    ASSERT_EQ(atLoops.size(), 3u);  // the end of every loop of idle
    EXPECT_NEAR(atLoops[0], 2.0f, 0.05f);
    EXPECT_NEAR(atLoops[2], 4.0f, 0.05f);
}

TEST_F(SkeletonHelperTest, SingleNameCallsBackAtEveryLoopEnd) {
    auto* sk = Figure<SkeletonAnimation>();
    int loops = 0;
    // A name may hold a folder part.
    TidlowCommon::SetSkeletonAnimation(sk, "game01_toilet/hello", true, true, [&] { ++loops; });
    h.RunFor(1.55);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(sk->AnimationName(), "game01_toilet/hello");
}

TEST_F(SkeletonHelperTest, SetAnimationKeepsARunningAnimationAndEmptyEndsTheTrack) {
    auto* sk = Figure<SkeletonAnimation>();
    TidlowCommon::SetAnimation(sk, "idle");
    h.RunFor(0.5);
    auto entry = sk->state()->GetCurrent(0);
    // Asking for the running animation again must leave the same track entry in place. A restart
    // would put its time back to 0 instead of about 0.5.
    TidlowCommon::SetAnimation(sk, "idle");
    EXPECT_EQ(sk->state()->GetCurrent(0), entry);
    EXPECT_GT(entry->trackTime, 0.4f);

    // An empty name leaves an entry on the track, holding the empty animation. Only StopAnimation
    // below makes the current entry null, so callers can't treat the two alike.
    TidlowCommon::SetAnimation(sk, "");
    ASSERT_NE(sk->state()->GetCurrent(0), nullptr);
    EXPECT_TRUE(sk->state()->GetCurrent(0)->isEmptyAnimation());

    TidlowCommon::SetAnimation(sk, "wave", false);
    TidlowCommon::StopAnimation(sk);
    EXPECT_EQ(sk->state()->GetCurrent(0), nullptr);
}

TEST_F(SkeletonHelperTest, FrozenFrameShowsTheAskedPoint) {
    auto* sk = Figure<SkeletonAnimation>();
    TidlowCommon::SetSkeletonAnimationTime(sk, "idle", 0.25f);
    // A full second passes with the time scale at 0, and the track must still stand at 0.25.
    h.RunFor(1);
    auto e = sk->state()->GetCurrent(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->animationName(), "idle");
    EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
    EXPECT_FLOAT_EQ(sk->timeScale, 0);
}

TEST_F(SkeletonHelperTest, SlotsSkinsAndBones) {
    auto* sk = Figure<SkeletonAnimation>();
    // The pointer leads to the figure's own slot, so it shows each later change without another
    // lookup.
    auto* hat = sk->skeleton()->FindSlot("hat");
    TidlowCommon::SetSkeletonSlot(sk, "hat", "cap");
    ASSERT_NE(hat->attachment(), nullptr);
    EXPECT_EQ(hat->attachment()->name, "cap");
    // An empty attachment name clears the slot.
    TidlowCommon::SetSkeletonSlot(sk, "hat", "");
    EXPECT_EQ(hat->attachment(), nullptr);
    TidlowCommon::SetSkeletonSlot(sk, "no_slot", "cap");  // left alone, nothing logged as error
    TidlowCommon::SetSkeletonSlotColor(sk, "no_slot", {1, 0, 0, 1});
    EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());
    TidlowCommon::SetSkeletonSlotColor(sk, "body", {1, 0, 0, 1});
    EXPECT_EQ(sk->skeleton()->FindSlot("body")->color, (engine::Color{1, 0, 0, 1}));

    ASSERT_NE(TidlowCommon::FindEye(sk), nullptr);
    EXPECT_EQ(TidlowCommon::FindBone(sk, "missing"), nullptr);
    // Without a position argument the bone's y goes from 1.5 to 0.
    TidlowCommon::SetEyeLocalPos(TidlowCommon::FindEye(sk));
    EXPECT_FLOAT_EQ(TidlowCommon::FindEye(sk)->y, 0);

    TidlowCommon::ChangeSkeletonSkin(sk, "red");
    EXPECT_EQ(sk->skeleton()->skinName(), "red");
    // This takes the game object rather than the skeleton component, and the order arrives at the
    // component's own sorting order.
    TidlowCommon::ChangeSkeletonOrder(sk->gameObject(), 42);
    EXPECT_EQ(sk->sortingOrder(), 42);
}

TEST_F(SkeletonHelperTest, HeightsInCanvasScale) {
    auto* plain = Obj("World", nullptr, 10);  // not a UI rectangle: its scale does not count
    auto* canvas = GameObject::CreateUI("Panel", plain)->transform();
    canvas->SetLocalScale({1, 1.5f, 1});
    auto* ui = Figure<SkeletonGraphic>(canvas, true);
    ui->transform()->SetLocalScale({1, 2, 1});
    // The body spans -1 to 1 and the hat 1 to 2, so the raw height is 3 whatever the transforms
    // say.
    EXPECT_FLOAT_EQ(TidlowCommon::CalculateSkeletonHeight(ui->skeleton()), 3.0f);
    // Here the scales of the figure and its UI parent count: 3 * 2 * 1.5 = 9.
    EXPECT_FLOAT_EQ(TidlowCommon::CalculateAnimationMaxHeight(ui, "idle", 30), 9.0f);

    EXPECT_FLOAT_EQ(TidlowCommon::CalculateAnimationMaxHeight(ui, "nope", 30), 0);
    EXPECT_TRUE(h.HasLog("Animation 'nope' not found.", engine::LogType::Error));
    EXPECT_FLOAT_EQ(TidlowCommon::CalculateAnimationMaxHeight(ui, "idle", 0), 0);  // would never advance

    // No data was set on this one, so it fails with its own message and 0, before any animation
    // lookup can matter.
    auto* empty = GameObject::CreateUI("Empty")->AddComponent<SkeletonGraphic>();
    EXPECT_FLOAT_EQ(TidlowCommon::CalculateAnimationMaxHeight(empty, "idle", 30), 0);
    EXPECT_TRUE(h.HasLog("Skeleton is not available.", engine::LogType::Error));

    // Slots are taken by reference so that the figure's own are emptied. With nothing left to
    // measure, the height is minus infinity and not 0, which a caller must expect before scaling
    // by it.
    for (auto& slot : ui->skeleton()->slots()) slot.SetAttachment(nullptr);
    EXPECT_EQ(TidlowCommon::CalculateSkeletonHeight(ui->skeleton()), -std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace common_test
