/*
 * Builds skeletons from a small figure and from content files, then checks what comes back through
 * bones, slots and skins. Parsed data is shared between skeletons while each skeleton keeps its
 * own pose, so a change made through one must not show in another. Refused calls are judged by a
 * false or null result, often together with the number of warnings, so the log is cleared just
 * before them. The component tests set their fields before Initialize and let the harness move
 * time.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/testing/harness.h"
#include "skeleton_fixture.h"

namespace engine::skeleton {
namespace {

using SkeletonTest = testing::EngineTest;

TEST_F(SkeletonTest, BonesSlotsAndFlip) {
    Skeleton sk(test::Figure());
    Bone* eye = sk.FindBone("eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->parent()->name(), "body");
    // The constructor already computes world transforms, so this position is right without a call
    // to UpdateWorldTransform.
    EXPECT_EQ(eye->worldPosition(), Vector2(1.5f, 3));
    eye->SetLocalPosition(Vector2(0, 0));
    sk.flipX = true;
    sk.UpdateWorldTransform();
    // With a zero local position the eye sits on its parent at (1, 2), and flipX mirrors x to -1.
    // A new local position or flip reaches the world positions through UpdateWorldTransform, hence
    // the call before this check.
    EXPECT_EQ(eye->worldPosition(), Vector2(-1, 2));
    EXPECT_EQ(sk.FindBone("tail"), nullptr);

    Slot* body = sk.FindSlot("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->color, Color(1, 0, 0, 1));
    EXPECT_EQ(body->attachment()->name, "body");
    EXPECT_EQ(sk.FindSlot("hat")->attachment(), nullptr);
}

TEST_F(SkeletonTest, AttachmentsAndSkins) {
    Skeleton sk(test::Figure());
    EXPECT_TRUE(sk.SetAttachment("hat", "cap"));
    EXPECT_EQ(sk.FindSlot("hat")->attachment()->name, "cap");
    EXPECT_TRUE(sk.SetAttachment("hat", ""));
    EXPECT_EQ(sk.FindSlot("hat")->attachment(), nullptr);

    // Unknown slot or attachment: a warning and no change.
    EXPECT_TRUE(sk.SetAttachment("hat", "cap"));
    h.ClearLog();
    EXPECT_FALSE(sk.SetAttachment("tail", "cap"));
    EXPECT_FALSE(sk.SetAttachment("hat", "crown"));
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 2u);
    EXPECT_EQ(sk.FindSlot("hat")->attachment()->name, "cap");

    // The first skin applies the setup attachments; a later one swaps those it has and
    // leaves the others (found in the default skin) alone.
    EXPECT_TRUE(sk.SetSkin("basic"));
    EXPECT_FLOAT_EQ(sk.FindSlot("body")->attachment()->width, 1.5f);
    // The hat wore a cap until now and is empty in the setup pose, so null here shows that the
    // first SetSkin resets the slot.
    EXPECT_EQ(sk.FindSlot("hat")->attachment(), nullptr);
    EXPECT_TRUE(sk.SetAttachment("hat", "cap"));
    EXPECT_TRUE(sk.SetSkin("default"));
    EXPECT_FLOAT_EQ(sk.FindSlot("body")->attachment()->width, 1.0f);
    EXPECT_EQ(sk.FindSlot("hat")->attachment()->name, "cap");
    EXPECT_FALSE(sk.SetSkin("gold"));
    EXPECT_EQ(sk.skinName(), "default");
}

// A blob that grows with each drop: the scale lands on this slot's own copy only.
TEST_F(SkeletonTest, ScaledAttachmentStaysOnItsSlotAndNameBringsBackTheOriginal) {
    auto data = test::Figure();
    Skeleton a(data), b(data);
    Slot* slot = a.FindSlot("body");
    const RegionAttachment* shared = slot->attachment();
    // Both skeletons point at the parsed attachment, so the first scaling has to switch this slot
    // to a private copy, which is why the pointer changes.
    ASSERT_TRUE(slot->SetAttachmentScale(1.8f, 3.6f));
    const RegionAttachment* own = slot->attachment();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "body");
    EXPECT_FLOAT_EQ(own->scaleX, 1.8f);
    // Offset: the corners of the 1 x 2 rectangle scaled around its centre.
    EXPECT_NEAR(own->offset[0].x, -0.9f, 1e-5f);
    // The half sizes 0.5 and 1 times 1.8 and 3.6 give 0.9 and 3.6. Corner 0 has both signs
    // negative and corner 2 both positive.
    EXPECT_NEAR(own->offset[0].y, -3.6f, 1e-5f);
    EXPECT_NEAR(own->offset[2].x, 0.9f, 1e-5f);
    EXPECT_NEAR(own->offset[2].y, 3.6f, 1e-5f);
    // The shared data and the other figure keep the original.
    EXPECT_FLOAT_EQ(shared->scaleX, 1);
    EXPECT_NEAR(shared->offset[2].y, 1.0f, 1e-5f);
    EXPECT_EQ(b.FindSlot("body")->attachment(), shared);
    // Growing again edits the same copy; setting the copy again keeps it.
    ASSERT_TRUE(slot->SetAttachmentScale(5.4f, 5.4f));
    EXPECT_EQ(slot->attachment(), own);
    slot->SetAttachment(slot->attachment());
    // A scale counts from the original size, not from the last scale: the result is 5.4 and not
    // 1.8 x 5.4 = 9.72.
    EXPECT_FLOAT_EQ(slot->attachment()->scaleX, 5.4f);
    // Setting it by name brings the unscaled one back; clearing empties the slot.
    ASSERT_TRUE(a.SetAttachment("body", "body"));
    EXPECT_EQ(slot->attachment(), shared);
    ASSERT_TRUE(a.SetAttachment("body", ""));
    EXPECT_EQ(slot->attachment(), nullptr);
    h.ClearLog();
    EXPECT_FALSE(slot->SetAttachmentScale(2, 2));
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);

    // By name, the skin in use comes first, then the default skin.
    ASSERT_TRUE(a.SetSkin("basic"));
    ASSERT_TRUE(a.SetAttachment("body", "body"));
    EXPECT_FLOAT_EQ(slot->attachment()->width, 1.5f);
    ASSERT_TRUE(a.SetAttachment("hat", "cap"));
    EXPECT_FLOAT_EQ(a.FindSlot("hat")->attachment()->height, 0.5f);
}

TEST_F(SkeletonTest, MalformedDataIsRefusedWithAWarning) {
    const char* cases[] = {
        "{ not json",
        R"({"bones": {"name": "root"}})",
        R"({"bones": [{"name": "a", "parent": "nobody"}]})",
        R"({"slots": [{"name": "s", "bone": "nobody"}]})",
        R"({"slots": [{"name": "s", "color": "reddish"}]})",
        R"({"skins": {"default": {"nobody": {}}}})",
        R"({"animations": {"a": {"duration": 1, "events": [{"time": 2, "name": "late"}]}}})",
        R"({"animations": {"a": {"duration": -1}}})",
        R"([1, 2])",
    };
    // Apart from the first, these are valid JSON with a wrong shape, reference or range, such as
    // an event at time 2 in an animation that lasts 1. Exactly one warning per text shows that a
    // refusal is reported once, with no follow-on messages.
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        h.ClearLog();
        EXPECT_EQ(SkeletonData::Parse(text, "bad"), nullptr);
        EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);
    }
}

TEST_F(SkeletonTest, LoadsFromContentAndRefusesPathsOutsideIt) {
    auto d = SkeletonData::Load("skeleton/loading");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->FindAnimation("open"), nullptr);
    // Compares pointers, so a second load that parsed the file afresh would fail here.
    EXPECT_EQ(SkeletonData::Load("skeleton/loading.json"), SkeletonData::Load("skeleton/loading.json"));

    // A real file outside the content folder stays out of reach.
    std::string outside = h.dataDir() + "/outside.json";
    // The file holds a valid figure, so a refusal below must come from where it lies and not from
    // its content.
    std::ofstream(outside) << test::kFigureJson;
    std::string rel = std::filesystem::relative(outside, Application::contentPath).string();
    h.ClearLog();
    EXPECT_EQ(SkeletonData::Load(rel), nullptr);
    EXPECT_EQ(SkeletonData::Load(outside), nullptr);
    EXPECT_EQ(SkeletonData::Load("skeleton/none"), nullptr);
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 3u);
}

TEST_F(SkeletonTest, ResourcesLoadSkeletonDataFiles) {
    std::filesystem::path root = h.dataDir() + "/content";
    std::filesystem::create_directories(root / "resources" / "Skeleton");
    std::ofstream(root / "resources" / "Skeleton" / "figure.skel.json") << test::kFigureJson;
    Application::contentPath = root.string();
    // The name carries neither the resources folder nor the .skel.json ending; the lookup supplies
    // both.
    auto d = Resources::Load<SkeletonData>("Skeleton/figure");
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->FindAnimation("walk"), nullptr);
}

TEST_F(SkeletonTest, WorldComponentDrawsThroughItsMeshRenderer) {
    auto* go = GameObject::Create("figure");
    go->transform()->SetPosition({10, 20, 0});
    auto* sa = go->AddComponent<SkeletonAnimation>();
    sa->SetSkeletonData(test::Figure());
    sa->initialSkinName = "basic";
    sa->startingAnimation = "walk";
    sa->startingLoop = true;
    // Initialize applies the skin and starts the animation named above, so those fields have to be
    // set before it.
    ASSERT_TRUE(sa->Initialize(false));
    sa->SetSortingOrder(7);
    // The test adds no MeshRenderer itself; it comes with the component.
    EXPECT_EQ(go->GetComponent<MeshRenderer>()->sortingOrder(), 7);
    EXPECT_EQ(sa->AnimationName(), "walk");
    EXPECT_EQ(sa->skeleton()->skinName(), "basic");
    // The eye at (1.5, 3) in the skeleton plus the object at (10, 20) gives (11.5, 23).
    EXPECT_EQ(sa->BoneWorldPosition(*sa->skeleton()->FindBone("eye")), Vector3(11.5f, 23, 0));
    h.RunFor(0.5);
    EXPECT_NEAR(sa->state()->GetCurrent(0)->trackTime, 0.5f, 1e-4f);
}

// The loading overlay's use: one non-looping animation whose completion is reported once.
TEST_F(SkeletonTest, UiComponentPlaysOnceAndReportsTheEnd) {
    auto* go = GameObject::CreateUI("overlay");
    auto* sg = go->AddComponent<SkeletonGraphic>();
    EXPECT_NE(sg->rectTransform(), nullptr);
    ASSERT_TRUE(sg->LoadSkeletonData("skeleton/loading"));
    ASSERT_TRUE(sg->Initialize(false));
    int ends = 0;
    sg->state()->SetAnimation(0, "open", false)->Complete.AddListener([&](TrackEntry*) { ++ends; });
    h.RunFor(0.9);
    // The animation must still be running after 0.9 seconds and have ended by 1.9.
    EXPECT_EQ(ends, 0);
    h.RunFor(1.0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(sg->AnimationName(), "open");
}

}  // namespace
}  // namespace engine::skeleton
