// The tidying room: the five jobs in any order, the drop rules of clean objects and trash, the
// basket's lid, the hint under popups, one popup at a time, and the ending that runs once.
#include "engine/audio/audio_listener.h"
#include "modules/input/user_input.h"
#include "tidying_fixture.h"

namespace {

using namespace tidytest;
using Morvo::Module::Input::UserInput;

TEST_F(TidyingTest, TheFiveJobsInAnyOrderEndInTheNarrationThePauseAndTheMiniGame) {
    using Job = void (TidyingTest::*)();
    const std::vector<std::vector<Job>> orders = {
        {&TidyingTest::DoClean, &TidyingTest::DoTrash, &TidyingTest::DoDesk, &TidyingTest::DoBookcase,
         &TidyingTest::DoCloset},
        {&TidyingTest::DoCloset, &TidyingTest::DoBookcase, &TidyingTest::DoTrash, &TidyingTest::DoDesk,
         &TidyingTest::DoClean},
    };
    for (size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE(o);
        engine::testing::AnalyticsRecorder::Current().Clear();
        Load(2, static_cast<int>(11 + o));
        for (size_t j = 0; j < orders[o].size(); ++j) {
            (this->*orders[o][j])();
            if (j + 1 < orders[o].size()) { EXPECT_FALSE(Room()->ending()) << "after job " << j; }
        }
        // The last job's cheer ends before the room celebrates.
        ASSERT_TRUE(h.RunUntil([&] { return Room()->ending(); }, 3));
        for (bool done : Room()->jobs()) EXPECT_TRUE(done);
        ASSERT_TRUE(h.RunUntil([] { return engine::AudioListener::volume == 0; }, 6));
        EXPECT_TRUE(SoundTrace::Played("narr_wonly_53"));
        EXPECT_EQ(SoundTrace::Count("tidyig_1_zeri_joy"), 1);
        EXPECT_EQ(CharacterAnimation(), "game04_clean/happy_done");
        engine::Ref<Game04Stage01_0> room(Room());
        h.RunFor(1.05);
        ASSERT_TRUE(room);
        EXPECT_EQ(engine::AudioListener::volume, 1);
        EXPECT_FALSE(room->changeBackground[0]->activeSelf());
        EXPECT_TRUE(room->changeBackground[1]->activeSelf());
        EXPECT_FALSE(room->gameObject()->activeSelf());  // the stage manager moved on
        EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("session_start_Zeri_Clean_interaction"), 1);
    }
}

TEST_F(TidyingTest, ACleanObjectAtExactlyOneUnitMissesAndJustInsideHits) {
    Load();
    Transform* o = Room()->cleanObject->GetChild(3);
    Transform* target = Room()->cleanEndPos->GetChild(3);
    auto* in = o->gameObject()->GetComponent<UserInput>();
    o->SetPosition(target->position() + Vector3{1.0f, 0, 0});
    ASSERT_FLOAT_EQ((o->position() - target->position()).magnitude(), 1.0f);
    in->onRelease.Invoke(in);
    h.RunFor(0.5);
    EXPECT_NEAR((o->position() - Room()->cleanHome(3)).magnitude(), 0, 1e-3f);  // back home
    EXPECT_TRUE(SoundTrace::Played("tidyig_1_zeri_wrong"));
    EXPECT_TRUE(in->enabled());
    o->SetPosition(target->position() + Vector3{0.999f, 0, 0});
    in->onRelease.Invoke(in);
    h.RunFor(0.5);
    EXPECT_NEAR((o->position() - target->position()).magnitude(), 0, 1e-3f);
    EXPECT_FALSE(in->enabled());
    EXPECT_FALSE(Room()->jobs()[Game04Stage01_0::kCleanJob]);
    // Putting all seven back sets the job on the seventh.
    DoClean();
    EXPECT_TRUE(Room()->jobs()[Game04Stage01_0::kCleanJob]);
    EXPECT_EQ(SoundTrace::Count("tidyig_1_object_stick"), 7);
}

TEST_F(TidyingTest, UnderAnOpenPopupTheRoomIsSilentUntouchableAndOpensNoSecondPopup) {
    Load();
    EXPECT_TRUE(Room()->hint().running());
    Open(0);
    EXPECT_TRUE(Room()->isOpenPopup());
    EXPECT_FALSE(Room()->hint().running());
    // A second popup is refused while one is open.
    Room()->OpenPopup(1);
    EXPECT_FALSE(Room()->popupManager->popups[1]->activeSelf());
    // A clean object under the popup cannot be picked up: the blocker takes the press.
    Transform* o = Room()->cleanObject->GetChild(0);
    const Vector3 before = o->position();
    ASSERT_TRUE(input.DragWorld(before, before + Vector3{0.5f, 0.8f, 0}, 8));
    EXPECT_NEAR((o->position() - before).magnitude(), 0, 1e-4f);

    // Finishing the desk closes its popup and its furniture ignores taps from then on.
    auto* d = Desk();
    for (int c = 0; c < d->objects->childCount(); ++c)
        for (int j = 0; j < d->objects->GetChild(c)->childCount(); ++j)
            DragTo(d->objects->GetChild(c)->GetChild(j), d->endPos->GetChild(c)->position());
    h.RunFor(4.5);
    EXPECT_TRUE(Room()->jobs()[0]);
    EXPECT_FALSE(Room()->isOpenPopup());
    EXPECT_TRUE(Room()->hint().running());
    Open(0);
    EXPECT_FALSE(Room()->isOpenPopup());
    EXPECT_FALSE(Room()->popupManager->popups[0]->activeSelf());
}

TEST_F(TidyingTest, TheBasketLidSoundsOnlyFromClosedAndAThrowEndingWhileHoldingStaysOpen) {
    Load();
    std::vector<Transform*> pieces;
    for (int k = 0; k < Room()->trashObject->childCount(); ++k) {
        Transform* p = Room()->trashObject->GetChild(k);
        if (Room()->trashSlotOf(p) >= 0) pieces.push_back(p);
    }
    ASSERT_EQ(pieces.size(), 5u);
    ASSERT_TRUE(input.PressWorld(pieces[0]->position()));
    h.Step();
    EXPECT_EQ(SoundTrace::Count("tidyig_1_can_lid"), 1);
    EXPECT_EQ(Room()->wasteBasket->AnimationName(), "open");
    for (int i = 1; i <= 10; ++i) input.MoveWorld(pieces[0]->position() * (1 - 0.1f * i) + BasketPoint() * (0.1f * i));
    input.Release();
    // While the throw runs another piece is picked up: no lid, and the basket stays open after.
    ASSERT_TRUE(input.PressWorld(pieces[1]->position()));
    h.RunFor(1.2);
    EXPECT_EQ(SoundTrace::Count("tidyig_1_can_lid"), 1);
    EXPECT_EQ(Room()->wasteBasket->AnimationName(), "idle_open");
    EXPECT_FALSE(pieces[0]->gameObject()->activeSelf());
    // Let go away from the basket: it closes with its lid.
    input.MoveWorld(pieces[1]->position() + Vector3{0.3f, 0.1f, 0});
    input.Release();
    h.RunFor(0.8);
    EXPECT_EQ(SoundTrace::Count("tidyig_1_can_lid"), 2);
    EXPECT_EQ(Room()->wasteBasket->AnimationName(), "idle");
}

TEST_F(TidyingTest, TheLastTrashThrownWhileAPopupClosesEndsTheRoomOnce) {
    Load();
    DoClean();
    DoDesk();
    DoBookcase();
    // Four of the five pieces.
    int thrown = 0;
    Transform* last = nullptr;
    for (int k = 0; k < Room()->trashObject->childCount(); ++k) {
        Transform* p = Room()->trashObject->GetChild(k);
        if (Room()->trashSlotOf(p) < 0) continue;
        if (thrown++ < 4)
            DragTo(p, BasketPoint(), 1.0);
        else
            last = p;
    }
    ASSERT_NE(last, nullptr);
    Open(2);
    auto* cl = Closet();
    while (!cl->strip().empty()) {
        Transform* item = cl->strip().front();
        const int kind = item->gameObject()->name.rfind("Top", 0) == 0 ? 0 : 1;
        Transform* hangers = cl->endPos->GetChild(kind);
        for (int hh = 0; hh < hangers->childCount(); ++hh)
            if (hangers->GetChild(hh)->gameObject()->GetComponent<engine::Collider2D>()->enabled()) {
                DragTo(item, hangers->GetChild(hh)->position());
                break;
            }
    }
    // The closet reports 2.5 s after the last hang; the popup closes, and while its cheer is
    // still playing the last piece goes into the basket.
    ASSERT_TRUE(h.RunUntil([&] { return Room()->jobs()[2] && !Room()->isOpenPopup(); }, 5));
    ASSERT_EQ(CharacterAnimation(), "game04_clean/happy");
    ASSERT_TRUE(input.DragWorld(last->position(), BasketPoint(), 6));
    h.RunFor(8);
    EXPECT_EQ(SoundTrace::Count("tidyig_1_particle"), 1);
    EXPECT_EQ(SoundTrace::Count("narr_wonly_53"), 1);
}

}  // namespace
