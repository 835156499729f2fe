// Steps 5 to 7: the shower cap, the shampoo drops and the foam.
#include <cmath>

#include "tests/activities/bath/bath_fixture.h"

namespace bathtest {

using Zaridar::Game03Stage01_4;
using Zaridar::Game03Stage01_5;
using Zaridar::Game03Stage01_6;

// Drops the cap away from the head first, then on it. The miss must still play the put sound,
// return the cap to its start and arm it again, so that the second drag begins from a known place.
TEST_F(BathTest, TheCapGoesBackOnAMissAndShowsTheCharactersOwnCapOnTheHead) {
    Open(2);
    PlayTo(4);
    auto* st = Stage<Game03Stage01_4>(4);
    ASSERT_TRUE(RunUntilArmed(st->input.get()));
    EXPECT_EQ(SlotAttachment("cap"), "");
    input.DragWorld(Pos(st->input.get()), {-4.5f, -2, 0}, 20);
    EXPECT_EQ(Played("bath_4_cap_put"), 1);
    ASSERT_TRUE(RunUntilArmed(st->input.get(), 2));
    EXPECT_NEAR(Pos(st->input.get()).x, Pos(st->startPos.get()).x, 1e-4);

    // Child 2 matches the character opened with Open(2), whose own cap is the "cap_zeri" expected
    // below.
    input.DragWorld(Pos(st->input.get()), st->capGuideParent->GetChild(2)->position(), 20);
    h.RunFor(0.4);
    EXPECT_EQ(SlotAttachment("cap"), "cap_zeri");
    EXPECT_FALSE(st->input->gameObject()->activeSelf());
    EXPECT_EQ(Played("bath_4_cap_stick"), 1);
    EXPECT_TRUE(RunUntilStage(5, 5));
}

// The count runs through three groups of five: 1 to 5 are poured on the head, 6 to 10 arrive after
// the release with no finger down, and 11 to 15 are poured on the body.
TEST_F(BathTest, ShampooCountsFiveDropsOnTheHeadGrowingTheBlobThenFiveOnTheBody) {
    Open(2);
    PlayTo(5);
    auto* st = Stage<Game03Stage01_5>(5);
    ASSERT_TRUE(RunUntilArmed(st->input.get()));
    const Vector3 zone = Centre(st->coll.get());

    // Pouring beside the zone: the drops sound, nothing counts.
    Hold(Pos(st->input.get()), zone, 15);
    EXPECT_EQ(st->sk->AnimationName(), "drop");
    input.MoveOver(ScreenOf(zone + Vector3{0, 3, 0}), 5);
    EXPECT_EQ(st->sk->AnimationName(), "idle");
    input.Release();
    EXPECT_EQ(st->count, 0);

    // Gives 0 when the slot or its attachment is missing, so the comparison fails with a number
    // where a null pointer would otherwise be followed.
    auto blobScale = [this](const char* slot) {
        auto* s = Sk()->skeleton()->FindSlot(slot);
        return s && s->attachment() ? s->attachment()->scaleX : 0.0f;
    };
    ASSERT_TRUE(RunUntilArmed(st->input.get()));
    Hold(Pos(st->input.get()), zone, 15);
    // Stops at four, since the fifth drop ends the head part. The expected scales are 1.8, 3.6,
    // 5.4 and 7.2.
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(h.RunUntil([st, n] { return st->count == n; }, 3));
        EXPECT_EQ(SlotAttachment("shampoo_head"), "shampoo_head");
        EXPECT_NEAR(blobScale("shampoo_head"), 1.8f * static_cast<float>(n), 1e-4);
    }
    // Taken before the fifth drop, as that drop moves the outline.
    const Vector3 head = st->guide->transform()->position();
    ASSERT_TRUE(h.RunUntil([st] { return st->count == 5; }, 3));
    EXPECT_FALSE(st->input->isActiveAndEnabled()) << "the head part ends at the fifth drop";
    EXPECT_GT(std::fabs(st->guide->transform()->position().y - head.y), 0.5f) << "the outline moved to the body";
    input.Release();
    ASSERT_TRUE(h.RunUntil([st] { return st->count == 10; }, 3));
    EXPECT_TRUE(Armed(st->input.get()));
    const int drops = Played("bath_5_shampoo_guide");
    h.RunFor(4.1);
    EXPECT_EQ(Played("bath_5_shampoo_guide"), drops) << "the body's hint is silent";

    // The centre is measured anew because zone was taken while the head was the target. At count
    // 14 the body has had four drops, and 4 x 1.8 gives the 7.2 checked below.
    Hold(Pos(st->input.get()), Centre(st->coll.get()), 15);
    ASSERT_TRUE(h.RunUntil([st] { return st->count == 14; }, 6));
    EXPECT_NEAR(blobScale("shampoo_body"), 7.2f, 1e-4);
    ASSERT_TRUE(h.RunUntil([st] { return st->count == 15; }, 3));
    input.Release();
    EXPECT_TRUE(RunUntilStage(6, 6));
}

// Runs the whole step for two characters because their head foam counts differ, and with them the
// index where the body foams begin.
TEST_F(BathTest, FoamRisesOnlyWhileTheBallMovesInTheZoneAndBothHeadCountsFinish) {
    for (int c : {0, 1}) {  // tavi has 10 head foams, mumo 9
        SCOPED_TRACE(c);
        Open(c);
        PlayTo(6);
        auto* st = Stage<Game03Stage01_6>(6);
        ASSERT_TRUE(RunUntilArmed(st->input.get()));
        const Vector3 zone = Centre(st->guideColl.get());
        Hold(Pos(st->input.get()), zone + Vector3{0, 3, 0}, 15);
        Rub(zone + Vector3{-0.2f, 3, 0}, zone + Vector3{0.2f, 3, 0}, 30);
        EXPECT_EQ(st->count[0], 0.0f) << "outside the zone nothing rises";
        input.MoveOver(ScreenOf(zone), 5);
        const float moved = st->count[0];
        EXPECT_GT(moved, 0.0f);
        h.RunFor(1.0);
        // An exact comparison is meant here: a finger held still for a second must leave the count
        // untouched.
        EXPECT_EQ(st->count[0], moved) << "a still finger adds nothing";
        // The number of head foams is also the index of the first body foam, since the head foams
        // come first among the children.
        const int h0 = st->upCount[static_cast<size_t>(c)];
        EXPECT_FALSE(st->formParent->GetChild(c)->GetChild(h0)->gameObject()->activeSelf())
            << "body foams stay hidden while the head is rubbed";
        // 2.5 s of moving drags in all fill the head.
        Rub(zone + Vector3{-0.2f, 0, 0}, zone + Vector3{0.2f, 0, 0}, static_cast<int>((2.5f - moved) * 60) + 1);
        EXPECT_NEAR(st->count[0], 2.5f, 0.01f);
        EXPECT_FALSE(st->input->isActiveAndEnabled()) << "the head is complete";
        EXPECT_EQ(SlotAttachment("shampoo_head"), "");
        input.Release();
        ASSERT_TRUE(h.RunUntil([st] { return st->stage == 1 && Armed(st->input.get()); }, 3));
        // Slightly more than the 2.5 s a part needs, so the body is sure to complete.
        RubPart(st, 2.6);
        ASSERT_TRUE(RunUntilStage(7, 5));
        // Covers head and body foams together: after the last part each must be full, opaque and
        // still active.
        for (size_t i = 0; i < st->count.size(); ++i) {
            // A part completes once the counts sum to within 0.02 (head) or 0.04 (all) of full.
            EXPECT_NEAR(st->count[i], 2.5f, 0.01f) << i;
            auto* foam = st->formParent->GetChild(c)->GetChild(static_cast<int>(i))->gameObject();
            EXPECT_NEAR(foam->GetComponent<engine::skeleton::SkeletonAnimation>()->skeleton()->color.a, 1.0f, 0.005f);
            EXPECT_TRUE(foam->activeSelf());
        }
    }
}

}  // namespace bathtest
