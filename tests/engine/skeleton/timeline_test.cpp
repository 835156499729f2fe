// Poses from animation timelines: bones, slots, draw order, tracks and mixes; the bone
// transforms they feed; the bone follower.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton.h"
#include "engine/testing/harness.h"

namespace engine::skeleton {
namespace {

// The arithmetic in the tests starts from this figure. Translate keys are added to the setup
// position, so 0.4 on the body, set up at y 1, gives 1.4. walk does not key root and jump does not
// key the arm, which shows what happens to unkeyed values, and idle keys nothing. Offset 2 moves
// the body from place 0 to place 2 in the draw order.
const char* kWalker = R"({
  "name": "walker",
  "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "y": 1},
             {"name": "arm", "parent": "body", "x": 1} ],
  "slots": [ {"name": "body", "bone": "body", "attachment": "body"},
             {"name": "arm", "bone": "arm", "attachment": "hand"},
             {"name": "hat", "bone": "body"} ],
  "skins": { "default": {
      "body": { "body": {"width": 1, "height": 2} },
      "arm": { "hand": {"width": 0.5, "height": 0.5}, "fist": {"width": 0.4, "height": 0.4} },
      "hat": { "cap": {"width": 1, "height": 0.3} } } },
  "animations": {
    "walk": { "duration": 1,
      "bones": { "body": { "translate": [ {"time": 0, "y": 0}, {"time": 0.5, "y": 0.4}, {"time": 1, "y": 0} ] },
                 "arm": { "rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90} ] } },
      "slots": { "arm": { "attachment": [ {"time": 0.5, "name": "fist"} ] },
                 "body": { "color": [ {"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#000000FF"} ] } },
      "drawOrder": [ {"time": 0.5, "offsets": [ {"slot": "body", "offset": 2} ]} ] },
    "jump": { "duration": 1,
      "bones": { "root": { "translate": [ {"time": 0, "y": 0}, {"time": 0.5, "y": 2}, {"time": 1, "y": 0} ] },
                 "body": { "scale": [ {"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 2, "y": 0.5} ] } } },
    "blink": { "duration": 1,
      "slots": { "hat": { "attachment": [ {"time": 0, "name": "cap"}, {"time": 0.5, "name": null} ] } },
      "bones": { "arm": { "rotate": [ {"time": 0, "angle": 40, "curve": "stepped"}, {"time": 1, "angle": 0} ] } } },
    "idle": { "duration": 1 }
  }
})";

// Holds a skeleton and an animation state built from the same parsed data. The state keeps the
// tracks and their times, the skeleton receives the pose, and Advance joins the two.
class TimelineTest : public testing::EngineTest {
protected:
    void SetUp() override {
        data = SkeletonData::Parse(kWalker, "walker");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use sk
        // and state without null checks.
        ASSERT_NE(data, nullptr);
        sk = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
    }
    // One frame: Update moves the track times, Apply writes the local pose, and
    // UpdateWorldTransform derives world positions from it. Updating the transforms before Apply
    // would leave world positions a frame behind.
    void Advance(float dt) {
        state->Update(dt);
        state->Apply(*sk);
        sk->UpdateWorldTransform();
    }
    // The name must exist in the figure, as the result is dereferenced unchecked; the same goes
    // for S.
    Bone& B(const char* n) { return *sk->FindBone(n); }
    Slot& S(const char* n) { return *sk->FindSlot(n); }
    std::string Att(const char* slot) {
        auto* a = S(slot).attachment();
        return a ? a->name : "-";
    }
    std::string Order() {
        std::string o;
        for (Slot* s : sk->drawOrder()) o += (o.empty() ? "" : ",") + s->name();
        return o;
    }
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> sk;
    std::unique_ptr<AnimationState> state;
};

TEST_F(TimelineTest, BonesSlotsAndDrawOrderFollowTheKeysAndGoBackWhenNoLongerKeyed) {
    state->SetAnimation(0, "walk", true);
    Advance(0.25f);
    EXPECT_NEAR(B("body").y, 1.2f, 1e-5f);
    EXPECT_NEAR(B("arm").rotation, 22.5f, 1e-4f);
    EXPECT_NEAR(B("arm").worldPosition().y, 1.2f, 1e-5f);  // carried up by its parent
    EXPECT_EQ(Att("arm"), "hand");                         // before the first attachment key: the setup one
    EXPECT_NEAR(S("body").color.r, 0.75f, 1e-5f);
    EXPECT_EQ(Order(), "body,arm,hat");
    Advance(0.25f);
    // The time is now exactly 0.5, and keys at that very time already count, hence the fist and
    // the new order.
    EXPECT_NEAR(B("body").y, 1.4f, 1e-5f);
    EXPECT_EQ(Att("arm"), "fist");
    EXPECT_EQ(Order(), "arm,hat,body");
    Advance(0.75f);  // loops round to 0.25
    EXPECT_NEAR(B("body").y, 1.2f, 1e-5f);
    EXPECT_EQ(Att("arm"), "hand");

    // A bone no animation keys keeps what the game set.
    B("root").x = 3;
    Advance(0.1f);
    EXPECT_FLOAT_EQ(B("root").x, 3);
    EXPECT_NEAR(B("arm").worldPosition().x, 4, 1e-5f);

    state->SetAnimation(0, "walk", false);
    Advance(0.5f);
    EXPECT_EQ(Order(), "arm,hat,body");
    // Without a mix the next animation takes over at once; what only walk keyed returns.
    state->SetAnimation(0, "idle", true);
    Advance(0.1f);
    // walk had left the body at 1.4 and the arm at 45 degrees. idle keys neither, so both fall
    // back to the setup pose, while root, keyed by neither animation, still holds the 3 set by
    // hand.
    EXPECT_FLOAT_EQ(B("body").y, 1);
    EXPECT_FLOAT_EQ(B("arm").rotation, 0);
    EXPECT_EQ(Att("arm"), "hand");
    EXPECT_EQ(S("body").color, Color::white());
    EXPECT_EQ(Order(), "body,arm,hat");
    EXPECT_FLOAT_EQ(B("root").x, 3);
}

TEST_F(TimelineTest, MixBlendsFromTheReplacedAnimationAndEmptyMixesToTheSetupPose) {
    state->SetAnimation(0, "walk", true);
    Advance(0.5f);
    auto e = state->SetAnimation(0, "jump", false);
    // The duration is set on the returned entry before the next Advance, in time for the whole
    // mix. After 0.25 of its 0.5 seconds the alpha is 0.5.
    e->mixDuration = 0.5f;
    Advance(0.25f);
    EXPECT_FLOAT_EQ(e->MixAlpha(), 0.5f);
    // body: walk at 0.75 gives 1.2, jump does not key it (setup 1): halfway, 1.1.
    EXPECT_NEAR(B("body").y, 1.1f, 1e-5f);
    // root: jump at 0.25 gives 1, walk does not key it (setup 0): halfway, 0.5.
    EXPECT_NEAR(B("root").y, 0.5f, 1e-5f);
    EXPECT_NEAR(B("body").scaleX, 1.125f, 1e-5f);  // 1 to 1.25 by half
    Advance(0.25f);
    // The mix has run its full 0.5 seconds, so walk is dropped and jump at 0.5 applies alone.
    EXPECT_EQ(e->mixingFrom(), nullptr);
    EXPECT_NEAR(B("root").y, 2, 1e-5f);
    EXPECT_FLOAT_EQ(B("body").y, 1);

    state->SetEmptyAnimation(0, 0.5f);
    Advance(0.25f);
    EXPECT_NEAR(B("root").y, 0.5f, 1e-5f);  // jump at 0.75 gives 1; halfway to the setup 0
    Advance(0.5f);
    EXPECT_FLOAT_EQ(B("root").y, 0);
    EXPECT_FLOAT_EQ(B("body").scaleX, 1);
}

TEST_F(TimelineTest, PairMixesAndTheDefaultMixSetNewEntriesMixDurations) {
    state->defaultMix = 0.1f;
    state->SetMix("walk", "jump", 0.4f);
    h.ClearLog();
    state->SetMix("walk", "fly", 1);
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);
    // Nothing plays before idle, and idle to walk has no pair of its own, so both entries take the
    // default.
    EXPECT_FLOAT_EQ(state->SetAnimation(0, "idle", true)->mixDuration, 0.1f);
    EXPECT_FLOAT_EQ(state->SetAnimation(0, "walk", true)->mixDuration, 0.1f);
    auto jump = state->SetAnimation(0, "jump", false);
    EXPECT_FLOAT_EQ(jump->mixDuration, 0.4f);
    // A queued entry takes its mix from the entry it will follow, here jump. No jump to idle pair
    // is set, so the default applies.
    EXPECT_FLOAT_EQ(state->AddAnimation(0, "idle", true, 0)->mixDuration, 0.1f);
    state->SetAnimation(0, "walk", true);
    // The walk set just above replaces jump and the queued idle, so the new entry follows walk and
    // gets the pair's 0.4.
    EXPECT_FLOAT_EQ(state->AddAnimation(0, "jump", false, 0)->mixDuration, 0.4f);
}

TEST_F(TimelineTest, PoseAtShowsOneAnimationAtATimeAndLeavesTheRest) {
    B("arm").rotation = 30;  // not keyed by jump: left alone
    // PoseAt writes the local pose directly, with no track involved, so the world transforms need
    // their own update afterwards.
    ASSERT_TRUE(AnimationState::PoseAt(*sk, "jump", 0.5f));
    sk->UpdateWorldTransform();
    EXPECT_FLOAT_EQ(B("root").y, 2);
    EXPECT_FLOAT_EQ(B("arm").rotation, 30);
    EXPECT_NEAR(B("body").scaleX, 1.5f, 1e-5f);
    // Time 5 is cut to the duration of 1, where root is back at 0 and the scale has reached 2.
    // Wrapping round would give time 0 and a scaleX of 1 instead.
    ASSERT_TRUE(AnimationState::PoseAt(*sk, "jump", 5));  // held at the end
    EXPECT_FLOAT_EQ(B("root").y, 0);
    EXPECT_FLOAT_EQ(B("body").scaleX, 2);
    h.ClearLog();
    EXPECT_FALSE(AnimationState::PoseAt(*sk, "fly", 0));
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);
}

TEST_F(TimelineTest, HigherTracksApplyOverLowerOnesByTheirAlpha) {
    state->SetAnimation(0, "walk", true);
    auto blink = state->SetAnimation(1, "blink", false);
    Advance(0.25f);
    EXPECT_EQ(Att("hat"), "cap");
    EXPECT_NEAR(B("body").y, 1.2f, 1e-5f);   // track 0 still moves the body
    EXPECT_FLOAT_EQ(B("arm").rotation, 40);  // stepped, and over walk's 22.5
    // A new alpha on a playing entry takes effect at the next Apply. walk at 0.5 has the arm at 45
    // and blink still holds 40, so the half mix is 42.5. An attachment cannot be blended: the null
    // key empties the hat even at alpha 0.5.
    blink->alpha = 0.5f;
    Advance(0.25f);
    EXPECT_EQ(Att("hat"), "-");
    EXPECT_NEAR(B("arm").rotation, (45 + 40) * 0.5f, 1e-4f);
}

TEST_F(TimelineTest, BoneTransformsTurnScaleAndMirror) {
    auto d = SkeletonData::Parse(R"({"bones": [
        {"name": "root", "x": 1, "rotation": 90, "scaleX": 2},
        {"name": "tip", "parent": "root", "x": 1, "rotation": -90}]})",
                                 "arm");
    ASSERT_NE(d, nullptr);
    Skeleton s(d);
    // The x axis of root points up and is doubled, so the tip's x of 1 lands 2 above root at (1,
    // 2). The turns of 90 and -90 degrees cancel out.
    Bone& tip = *s.FindBone("tip");
    EXPECT_NEAR(tip.worldPosition().x, 1, 1e-5f);
    EXPECT_NEAR(tip.worldPosition().y, 2, 1e-5f);  // along the turned, doubled x axis
    EXPECT_NEAR(tip.worldRotationX(), 0, 1e-4f);
    // This gives (1.5, 2.5): the tip's x axis has length 1, but its y axis lies along root's
    // doubled one, so 0.25 becomes 0.5. WorldToLocal has to undo that uneven scale as well as the
    // turn.
    Vector2 p = tip.LocalToWorld({0.5f, 0.25f});
    Vector2 back = tip.WorldToLocal(p);
    EXPECT_NEAR(back.x, 0.5f, 1e-5f);
    EXPECT_NEAR(back.y, 0.25f, 1e-5f);
    s.flipX = true;
    s.UpdateWorldTransform();
    EXPECT_NEAR(tip.worldPosition().x, -1, 1e-5f);
    EXPECT_NEAR(tip.worldPosition().y, 2, 1e-5f);
}

TEST_F(TimelineTest, MalformedTimelinesAreRefused) {
    const char* cases[] = {
        R"({"animations": {"a": {"bones": {"nobody": {"rotate": []}}}}})",
        R"({"animations": {"a": {"bones": {"root": {"twist": []}}}}})",
        R"({"animations": {"a": {"bones": {"root": {"rotate": [{"time": 0, "curve": "bouncy"}]}}}}})",
        R"({"animations": {"a": {"slots": {"nobody": {}}}}})",
        R"({"slots": [{"name": "s"}], "animations": {"a": {"slots": {"s": {"color": [{"color": "pink"}]}}}}})",
        R"({"slots": [{"name": "s"}], "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 3}]}]}}})",
        R"({"animations": {"a": {"bones": {"root": {"translate": [{"time": -1}]}}}}})",
    };
    // The draw order case has a single slot, so offset 3 from place 0 lies past the end. It is
    // refused in the same way as the unknown names, kinds and curves and the negative time: a null
    // result and one warning.
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        h.ClearLog();
        EXPECT_EQ(SkeletonData::Parse(text, "bad"), nullptr);
        EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);
    }
}

// The laser's muzzle: an object kept on the "gun" bone while the figure moves and the game
// places the bone.
TEST_F(TimelineTest, BoneFollowerKeepsItsObjectOnTheBone) {
    GameObject* fig = GameObject::Create("figure");
    fig->transform()->SetPosition({10, 0, 5});
    auto* sa = fig->AddComponent<SkeletonAnimation>();
    sa->SetSkeletonData(data);
    sa->startingAnimation = "walk";
    sa->startingLoop = true;
    ASSERT_TRUE(sa->Initialize(false));
    auto* follower = GameObject::Create("muzzle")->AddComponent<BoneFollower>();
    follower->skeletonAnimation = sa;
    // SetBone looks the name up in the skeleton, so the animation component is initialized and
    // assigned first.
    ASSERT_TRUE(follower->SetBone("arm"));
    h.SetFrameTime(0.25);
    h.Step();
    Vector3 p = follower->transform()->position();
    // The figure's 10 plus the arm's 1. walk changes the arm's height and rotation but not its x.
    EXPECT_NEAR(p.x, 11, 1e-4f);
    EXPECT_NEAR(p.y, sa->BoneWorldPosition(*sa->skeleton()->FindBone("arm")).y, 1e-5f);
    EXPECT_NEAR(p.z, 5, 1e-5f);
    EXPECT_NEAR(follower->transform()->eulerAngles().z, sa->skeleton()->FindBone("arm")->rotation, 0.01f);

    // Set by the game between frames, as the shooter aims.
    sa->skeleton()->FindBone("root")->SetLocalPosition(Vector2(-2, 0));
    follower->followZPosition = false;
    follower->transform()->SetPosition({0, 0, -1});
    h.Step();
    EXPECT_NEAR(follower->transform()->position().x, 9, 1e-4f);
    EXPECT_NEAR(follower->transform()->position().z, -1, 1e-5f);

    // A skin change rebuilds the skeleton: the bone is found again.
    ASSERT_TRUE(sa->Initialize(true));
    // The rebuilt skeleton has root back at 0, so the follower returns to x 11. A bone pointer
    // kept from before would belong to the replaced skeleton.
    h.Step();
    EXPECT_EQ(follower->bone(), sa->skeleton()->FindBone("arm"));
    EXPECT_NEAR(follower->transform()->position().x, 11, 1e-4f);

    h.ClearLog();
    EXPECT_FALSE(follower->SetBone("tail"));
    // Further frames with the unknown name must not add to the one warning that SetBone logged.
    h.Step(3);
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);
    Object::DestroyImmediate(fig);
    h.Step();  // a dead skeleton is simply not followed
    EXPECT_EQ(follower->bone(), nullptr);
}

// The engine's placeholder figures of content (the hub's, the dress-up screen's and the
// loading overlay's) idle and walk visibly: some attachment corner moves by at least a
// twentieth of a unit between two moments of each.
TEST_F(TimelineTest, ContentFiguresIdleAndWalkWithMovement) {
    // The shared figures every scene shows; routine props keep only the animations their stages play.
    int figures = 0;
    for (const char* name :
         {"hub_adult", "hub_character", "hub_dust", "hub_gift", "loading", "loading_skeleton", "clothes_character"}) {
        SCOPED_TRACE(name);
        auto d = SkeletonData::Load(std::string("skeleton/") + name);
        ASSERT_NE(d, nullptr);
        ++figures;
        for (const char* anim : {"idle", "walk"}) {
            SCOPED_TRACE(anim);
            ASSERT_NE(d->FindAnimation(anim), nullptr);
            Skeleton s(d);
            AnimationState st(d);
            st.SetAnimation(0, anim, true);
            // Collects the attachment corners in skeleton space, slot by slot in draw order; empty
            // slots add none. Two lists are compared by position, so their sizes are checked
            // first, which also keeps the index within the starting list.
            auto corners = [&] {
                std::vector<Vector2> out;
                for (Slot* slot : s.drawOrder())
                    if (auto* a = slot->attachment())
                        for (auto& o : a->offset) out.push_back(slot->bone().LocalToWorld(o));
                return out;
            };
            st.Apply(s);
            s.UpdateWorldTransform();
            std::vector<Vector2> start = corners();
            float most = 0;
            for (int i = 0; i < 8; ++i) {
                // Eight steps of an eighth cover the whole loop. The last one comes back round to
                // the start, so the movement has to show in the steps before it.
                st.Update(d->FindAnimation(anim)->duration / 8);
                st.Apply(s);
                s.UpdateWorldTransform();
                std::vector<Vector2> now = corners();
                ASSERT_EQ(now.size(), start.size());
                for (size_t k = 0; k < now.size(); ++k) most = std::max(most, (now[k] - start[k]).magnitude());
            }
            EXPECT_GT(most, 0.05f);
        }
    }
    EXPECT_EQ(figures, 7);
}

}  // namespace
}  // namespace engine::skeleton
