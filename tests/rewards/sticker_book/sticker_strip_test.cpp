// The endless strip: slot ids, recycling in both directions, the hold that lifts a sticker and
// the moves that cancel it, the glide.
#include "sticker_book_fixture.h"

namespace {

using namespace stickertest;

TEST_F(StickerBookTest, ElevenSlotsOfThirtyStickersStartAroundIdZeroAndWrapBothWays) {
    Own({0, 1, 2});
    LoadMap(0);
    auto slots = Strip()->GetSlotList();
    ASSERT_EQ(slots.size(), 11u);
    EXPECT_EQ(slots[5]->Id(), 0);
    EXPECT_EQ(slots[0]->Id(), 25);
    EXPECT_EQ(slots[10]->Id(), 5);
    EXPECT_NEAR(slots[5]->transform()->position().x, 0, 1e-4f);
    EXPECT_EQ(slots[5]->state, State::Basic);
    EXPECT_EQ(slots[8]->state, State::Empty);

    // Scrolling left by three pitches recycles three slots to the right end.
    const float pitch = Strip()->pitch();
    Strip()->transform()->SetPosition({-3 * pitch + 0.01f, Strip()->transform()->position().y, 0});
    Strip()->UpdateByPos(Strip()->transform()->position().x);
    slots = Strip()->GetSlotList();
    EXPECT_EQ(slots[8]->Id(), 6);
    EXPECT_EQ(slots[9]->Id(), 7);
    EXPECT_EQ(slots[10]->Id(), 8);
    // One frame crossing many pitches recycles one slot per pitch; the row stays in step.
    Strip()->UpdateByPos(-40 * pitch);
    slots = Strip()->GetSlotList();
    for (size_t i = 1; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->Id(), (slots[i - 1]->Id() + 1) % 30);
        EXPECT_NEAR(slots[i]->transform()->localPosition().x - slots[i - 1]->transform()->localPosition().x, pitch,
                    1e-3f);
    }
    // And back to the right past the start: the slot before id 0 shows 29.
    Strip()->UpdateByPos(2 * pitch);
    slots = Strip()->GetSlotList();
    EXPECT_EQ(slots[7]->Id(), 0);
    EXPECT_EQ(slots[6]->Id(), 29);
}

TEST_F(StickerBookTest, AStillHoldOnAFreeSlotLiftsItsStickerAndAMovingPressStaysAScroll) {
    Own({0, 1});
    LoadMap(0);
    auto* slot = SlotShowing(0);
    const Vector3 at = slot->transform()->position();
    ASSERT_TRUE(input.PressWorld(at));
    h.RunFor(0.05);
    EXPECT_EQ(Panel()->liftedSticker(), nullptr);
    h.RunFor(0.1);
    ASSERT_NE(Panel()->liftedSticker(), nullptr);
    EXPECT_EQ(slot->state, State::Used);
    EXPECT_EQ(Panel()->liftedSticker()->Layer(), 900);
    // Made over its slot, then held inside the movable area (the strip lies below its bottom).
    EXPECT_NEAR(Panel()->liftedSticker()->transform()->position().x, at.x, 1e-3f);
    EXPECT_NEAR(Panel()->liftedSticker()->transform()->position().y, -3.6f + 0.5f + 0.8f, 0.02f);
    input.Release();
    h.RunFor(0.7);  // dropped over the strip: it flies back

    // Moving the strip by more than 0.1 within the hold cancels the lift, even resting afterwards.
    ASSERT_TRUE(input.PressWorld(at));
    for (int i = 1; i <= 3; ++i) input.MoveWorld(at + Vector3{0.1f * static_cast<float>(i), 0, 0});
    h.RunFor(0.3);
    EXPECT_EQ(Panel()->liftedSticker(), nullptr);
    EXPECT_TRUE(Panel()->canScroll());
    input.Release();

    // A still hold over a sticker not owned lifts nothing.
    h.RunFor(1);
    auto* empty = SlotShowing(3);
    ASSERT_TRUE(input.PressWorld(empty->transform()->position()));
    h.RunFor(0.3);
    EXPECT_EQ(Panel()->liftedSticker(), nullptr);
    input.Release();
}

TEST_F(StickerBookTest, ASwipeGlidesAndAPressDuringTheGlideGivesNoSpeedSpike) {
    Own({0});
    LoadMap(0);
    const Vector3 at{-2, -2.75f, 0};
    ASSERT_TRUE(input.PressWorld(at));
    for (int i = 1; i <= 6; ++i) input.MoveWorld(at + Vector3{0.4f * static_cast<float>(i), 0, 0});
    input.Release();
    h.Step();
    EXPECT_TRUE(Panel()->canSlide());
    EXPECT_GT(Panel()->scrollLastVel(), 30);
    const float before = Strip()->transform()->position().x;
    h.Step(5);
    EXPECT_GT(Strip()->transform()->position().x, before);

    // Pressed mid-glide and held still: the first frames read no movement.
    ASSERT_TRUE(input.PressWorld(at));
    h.Step(2);
    EXPECT_NEAR(Panel()->scrollLastVel(), 0, 1e-3f);
    input.Release();
    h.RunFor(3);
    EXPECT_FALSE(Panel()->canSlide());
}

}  // namespace
