// Dropping stickers: sticking with its stored placement and layer, flying back into the strip,
// hopping off a button, clamping to the movable area, turning, and the facing of placed stickers.
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/tween/tweening.h"
#include "modules/input/input_manager.h"
#include "sticker_book_fixture.h"

namespace {

using namespace stickertest;

// Checks a drop from the strip together with its effect on the stickers already there, both in the
// scene and in the store.
TEST_F(StickerBookTest, ADropOnTheMapSticksOnTopAndStoresTheEightKeys) {
    Own({0, 1, 2});
    StorePlacement(0, 1, {-3, 1, 0}, 15);
    // The stored layers 15, 40 and 12 have gaps and do not follow the ids. Sorted, they are 12, 15
    // and 40 for ids 5, 1 and 2, which the drop turns into 10, 11 and 12, leaving 13 for the new
    // sticker.
    StorePlacement(0, 2, {3, 1, 0}, 40);
    StorePlacement(0, 5, {0, 0, 0}, 12);  // not owned, still placed
    LoadMap(0);
    ASSERT_EQ(Board()->Stickers().size(), 3u);
    LiftAndDrop(0, {-1, 1.5f, 0});
    h.RunFor(0.3);
    // Renumbered in drawn order from 10, the new one on top.
    EXPECT_EQ(Placed(5)->Layer(), 10);
    EXPECT_EQ(Placed(1)->Layer(), 11);
    EXPECT_EQ(Placed(2)->Layer(), 12);
    ASSERT_NE(Placed(0), nullptr);
    EXPECT_EQ(Placed(0)->Layer(), 13);
    EXPECT_EQ(PlayerPrefs::GetInt(Key(0, 0, "layer"), -1), 13);
    // The new numbers of the neighbours are written back too: sticker 1 was stored with 15 and now
    // reads 11.
    EXPECT_EQ(PlayerPrefs::GetInt(Key(0, 1, "layer"), -1), 11);
    for (const char* f : {"positionX", "positionY", "positionZ", "scaleX", "scaleY", "scaleZ", "layer", "flip"})
        EXPECT_TRUE(PlayerPrefs::HasKey(Key(0, 0, f))) << f;
    EXPECT_NEAR(PlayerPrefs::GetFloat(Key(0, 0, "positionX")), Placed(0)->transform()->position().x, 1e-4f);
    EXPECT_EQ(Placed(0)->transform()->parent(), Board()->transform());
    EXPECT_FLOAT_EQ(Placed(0)->transform()->localScale().y, 1);  // the pulse is over
    EXPECT_EQ(SlotShowing(0)->state, State::Used);
    // Another map is untouched.
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(1, 0, "positionX")));
}

// The flight back locks the panel, and the stored placement goes only when the sticker lands, not
// when it is released.
TEST_F(StickerBookTest, ADropOverTheStripFliesBackInHalfASecondAndForgetsThePlacement) {
    Own({0});
    StorePlacement(0, 0, {2, 1, 0}, 10);
    LoadMap(0);
    Zaridar::Sticker* placed = Placed(0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(SlotShowing(0)->state, State::Used);
    ASSERT_TRUE(input.DragWorld(placed->transform()->position(), {0.5f, -2.6f, 0}, 15));
    EXPECT_TRUE(Panel()->isRewind());
    EXPECT_FALSE(Panel()->interactable);
    // At 0.4 s the flight is still under way and the keys must exist. The further 0.15 s brings
    // the total to 0.55 s, just past the landing.
    h.RunFor(0.4);
    EXPECT_TRUE(PlayerPrefs::HasKey(Key(0, 0, "positionX")));  // not landed yet
    h.RunFor(0.15);
    EXPECT_FALSE(Panel()->isRewind());
    EXPECT_TRUE(Panel()->interactable);
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(0, 0, "positionX")));
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(0, 0, "layer")));
    EXPECT_EQ(SlotShowing(0)->state, State::Basic);
    EXPECT_NEAR(SlotShowing(0)->transform()->position().x, 0, 1e-3f);  // the strip centred on it
    // The board is looked at one step after the landing, which leaves the sticker's removal a
    // frame to take effect.
    h.Step();
    EXPECT_EQ(Placed(0), nullptr);
}

// Holds one lifted sticker through both cases: first dragged far outside the area, then released
// over a button.
TEST_F(StickerBookTest, CoveringAButtonHopsAStepTowardsTheMiddleAndClampingHoldsInsideTheArea) {
    Own({1});
    LoadMap(0);
    Zaridar::Sticker* s = nullptr;
    {
        auto* slot = SlotShowing(1);
        ASSERT_TRUE(input.PressWorld(slot->transform()->position()));
        // The hold has to last long enough to lift the sticker; until then there is no lifted
        // sticker to fetch.
        h.RunFor(0.15);
        s = Panel()->liftedSticker();
        ASSERT_NE(s, nullptr);
    }
    // Far out of the area: held at the area's edge less the sticker's extents.
    auto* area = Panel()->stickerMovableArea.get();
    // With the area centred on the origin its edges are plus and minus half its size, so the
    // expected limits need no offset.
    area->transform()->SetPosition({0, 0, 0});
    input.MoveWorld({-20, 20, 0});
    h.Step();
    // Half the sticker's width, also used for its height, where the check allows a wider
    // tolerance.
    const float hw = 0.8f;
    EXPECT_NEAR(s->transform()->position().x, -area->size().x / 2 + hw, 0.02f);
    EXPECT_NEAR(s->transform()->position().y, area->size().y / 2 - hw, 0.05f);

    // Over the back button: it hops by a seventh of its distance to the middle, then sticks.
    const Vector3 button = Panel()->blockAreas[0]->transform()->position();
    for (int i = 0; i < 10; ++i) input.MoveWorld(button);
    // The drop point is read from the sticker, not taken from the button, because the clamping may
    // hold it away from the pointer. The next check makes sure it still covers the button, without
    // which no hop would start.
    const Vector3 dropped = s->transform()->position();
    ASSERT_TRUE(s->Collider()->OverlapPoint({button.x, button.y}));
    input.Release();
    h.Step();
    const float len = dropped.magnitude();
    // A unit vector from the drop point to the origin. A drop exactly on the origin would divide
    // by zero, but the button lies away from it.
    const Vector3 u = dropped * (-1.0f / len);
    // The vertical part gets an extra half unit downwards before scaling. A drop at (-3, 4) has
    // length 5 and direction (0.6, -0.8), so the target is (-3 + 0.6 * 5/7, 4 - 1.3 * 5/7), about
    // (-2.57, 3.07).
    const Vector3 target = dropped + Vector3{u.x * len / 7, (u.y - 0.5f) * len / 7, 0};
    h.RunFor(0.25);
    EXPECT_NEAR(s->transform()->position().x, target.x, 1e-3f);
    EXPECT_NEAR(s->transform()->position().y, target.y, 1e-3f);
    // The stored place is the one after the hop. The default of 99 makes a missing key fail
    // instead of reading as a plausible position.
    EXPECT_NEAR(PlayerPrefs::GetFloat(Key(0, 1, "positionX"), 99), target.x, 1e-3f);
}

TEST_F(StickerBookTest, FacingTurnsPastFiveHundredthsAndAPlacedStickerKeepsItsFacingWhenPressed) {
    Own({0});
    LoadMap(0);
    auto* slot = SlotShowing(0);
    const Vector3 at = slot->transform()->position();
    ASSERT_TRUE(input.PressWorld(at));
    h.RunFor(0.15);
    auto* s = Panel()->liftedSticker();
    ASSERT_NE(s, nullptr);
    // The two moves add up to 0.08 sideways, more than the threshold, yet each is only 0.04. The
    // sticker must not turn, so the threshold applies to a single move and not to the sum.
    input.MoveWorld(at + Vector3{0.04f, 1.5f, 0});
    input.MoveWorld(at + Vector3{0.08f, 1.5f, 0});
    EXPECT_FALSE(s->isCurRightDir());  // 0.04 a frame is below the turn
    // Each of these moves goes 0.2 to the right, well past the threshold.
    for (int i = 1; i <= 10; ++i) input.MoveWorld(at + Vector3{0.08f + 0.2f * static_cast<float>(i), 3.0f, 0});
    EXPECT_TRUE(s->isCurRightDir());
    // Facing right is a mirrored picture, a horizontal scale of -1; the unturned picture faces
    // left.
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, -1);
    input.Release();
    h.RunFor(0.5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Key(0, 0, "scaleX")), -1);

    // Pressing it again keeps it facing right; it can still turn left and right.
    const Vector3 p = s->transform()->position();
    ASSERT_TRUE(input.PressWorld(p));
    h.Step();
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, -1);
    // A held sticker is drawn on layer 900, far above the placed ones, which are numbered from 10.
    EXPECT_EQ(s->Layer(), 900);
    // Steps of 0.1 to the left, each past the threshold, so the sticker turns left.
    for (int i = 1; i <= 5; ++i) input.MoveWorld(p + Vector3{-0.1f * static_cast<float>(i), 0, 0});
    EXPECT_FALSE(s->isCurRightDir());
    // The same path backwards, ending at the point of the press, so the sticker is released facing
    // right where it stood before.
    for (int i = 1; i <= 5; ++i) input.MoveWorld(p + Vector3{-0.5f + 0.1f * static_cast<float>(i), 0, 0});
    EXPECT_TRUE(s->isCurRightDir());
    input.Release();
    h.RunFor(0.5);

    // Rebuilt from the store it faces right and turns left on the first move left.
    LoadMap(0);
    auto* again = Placed(0);
    ASSERT_NE(again, nullptr);
    // The flag and the mirrored scale are checked separately, since a rebuilt sticker has to
    // restore both to agree with itself.
    EXPECT_TRUE(again->isCurRightDir());
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, -1);
}

// Runs the placing in a forked child so that its memory is lost with it, then resets the map that
// the child wrote to.
TEST_F(StickerBookTest, ResetClearsThisMapOnlyAndPlacementsSurviveAProcessThatDies) {
    Own({0, 1});
    StorePlacement(1, 1, {1, 1, 0}, 10);
    // A child process places sticker 0 on map 1 and dies without any flush.
    engine::PlayerPrefs::Reset();
    // The child gets a copy of this process's memory, so nothing it changes there reaches the
    // parent. Only what it has written to storage can be seen below.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        LoadMap(1);
        LiftAndDrop(0, {-2, 1, 0});
        h.RunFor(0.3);
        // _exit skips exit handlers and static destructors, so no saving at shutdown can help. The
        // exit code is the child's only report: 0 if the key was stored, 3 if not.
        _exit(PlayerPrefs::HasKey(Key(1, 0, "positionX")) ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit, so that is tested first; a child
    // killed by a signal fails here as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Drops the parent's own view of the prefs before it reads what the child stored.
    engine::PlayerPrefs::Reset();
    // A placement on another map, which the reset below must leave alone.
    StorePlacement(2, 0, {1, 1, 0}, 10);
    LoadMap(1);
    // One sticker comes from the parent's stored placement, the other from the child.
    ASSERT_EQ(Board()->Stickers().size(), 2u);
    ASSERT_NE(Placed(0), nullptr);
    EXPECT_NEAR(Placed(0)->transform()->position().x, -2, 0.05f);

    // Refresh only asks for confirmation and locks the panel. The placements go once the confirm
    // button is tapped, and that also unlocks the panel.
    Manager()->OnClickRefresh();
    EXPECT_FALSE(Panel()->interactable);
    h.Step(3);
    auto* confirm = engine::GameObject::Find("ConfirmButton");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(input.TapUI(PathOf(confirm)));
    h.Step(3);
    EXPECT_TRUE(Board()->Stickers().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(1, 0, "positionX")));
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(1, 1, "layer")));
    EXPECT_TRUE(PlayerPrefs::HasKey(Key(2, 0, "positionX")));
    EXPECT_TRUE(Panel()->interactable);
    EXPECT_EQ(SlotShowing(0)->state, State::Basic);
}

TEST_F(StickerBookTest, TheMovableBoundaryIsForgottenWithItsSceneAndDebugToolsNeedADebugBuild) {
    Own({0});
    LoadMap(0);
    LiftAndDrop(0, {0, 1, 0});
    // The drop has left a boundary in the input manager, whose instance is reached from outside
    // the scene. Without this check the null test after leaving would prove nothing.
    EXPECT_NE(Morvo::Module::Input::InputManager::Instance()->MovableBoundary(), nullptr);
    h.LoadScene(Zaridar::kHubScene);
    h.Step(2);
    EXPECT_EQ(Morvo::Module::Input::InputManager::Instance()->MovableBoundary(), nullptr);

    LoadMap(0);
    engine::Application::isDebugBuild = false;
    // Outside a debug build both tools must do nothing: sticker 5 is not gained, and sticker 0,
    // owned from the start, is not deleted.
    Manager()->AcquireAllSticker();
    Manager()->DeleteAllPrefs();
    EXPECT_FALSE(PlayerPrefs::HasKey("Zaridar_own_sticker_infos_key_5"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Zaridar_own_sticker_infos_key_0"));
    engine::Application::isDebugBuild = true;
    Manager()->AcquireAllSticker();
    // Ids run from 0 to 29, so key 29 shows that the last sticker was granted too.
    EXPECT_TRUE(PlayerPrefs::HasKey("Zaridar_own_sticker_infos_key_29"));
}

}  // namespace
