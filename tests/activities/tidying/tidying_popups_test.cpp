// The desk, bookcase and closet popups: where a drop counts, which slot or gap fills, the strip's
// reach, and when each reports back to the room.
#include <map>

#include "engine/render/sprite_renderer.h"
#include "modules/input/user_input.h"
#include "tidying_fixture.h"

namespace {

using namespace tidytest;

TEST_F(TidyingTest, DeskItemsGoOnlyToTheirOwnPlaceFillingSlotOneFirstAndTheDeskReportsHalfASecondAfterTheLast) {
    Load();
    Open(0);
    auto* d = Desk();
    Transform* item = d->objects->GetChild(2)->GetChild(0);
    const Vector3 home = d->home(item);
    DragTo(item, d->endPos->GetChild(0)->position());  // another category's place
    // The wrong place sends the item back to where it started.
    EXPECT_NEAR((item->position() - home).magnitude(), 0, 1e-3f);
    // The count starts at 1 and is also the index of the next slot to fill. The miss leaves it at
    // 1, the first good drop uses child 1 and raises it to 2, and the second uses child 2.
    EXPECT_EQ(d->counts()[2], 1);
    EXPECT_TRUE(SoundTrace::Played("tidyig_1_object_put"));
    DragTo(item, d->endPos->GetChild(2)->position());
    EXPECT_NEAR((item->position() - d->endPos->GetChild(2)->GetChild(1)->position()).magnitude(), 0, 1e-3f);
    EXPECT_EQ(d->counts()[2], 2);
    Transform* second = d->objects->GetChild(2)->GetChild(1);
    DragTo(second, d->endPos->GetChild(2)->position());
    EXPECT_NEAR((second->position() - d->endPos->GetChild(2)->GetChild(2)->position()).magnitude(), 0, 1e-3f);

    bool reported = false;
    // The room's own callback is kept and called from the new one. Without that call the room
    // would never hear of the finished desk, and the checks on its job and popup below would fail.
    auto previous = d->act;
    d->act = [&] {
        reported = true;
        previous();
    };
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < d->objects->GetChild(c)->childCount(); ++j) {
            Transform* t = d->objects->GetChild(c)->GetChild(j);
            // Items already in place have their input switched off, so this picks out those still
            // to be moved. They are dragged with no settle time, which keeps the last drop close
            // to the start of the timing below.
            if (t->gameObject()->GetComponent<Morvo::Module::Input::UserInput>()->enabled()) {
                ASSERT_TRUE(input.DragWorld(t->position(), d->endPos->GetChild(c)->position(), 12));
            }
        }
    // The checks at 0.45 s and 0.55 s close in on the half second from both sides.
    h.RunFor(0.45);
    EXPECT_FALSE(reported);
    h.RunFor(0.1);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(Room()->isOpenPopup());
    h.RunFor(2.05);  // the room closes the desk 2 s after the report
    EXPECT_TRUE(Room()->jobs()[0]);
    h.RunFor(0.5);
    EXPECT_FALSE(Room()->isOpenPopup());
}

TEST_F(TidyingTest, ABookFillsTheFirstGapOfItsColourInBothBookcasesAndTheArtEndsAtItsHeight) {
    Load(1, 5);
    Open(1);
    auto* b = Shelf();
    // Gaps are mirrored in the room from the start.
    for (int c = 0; c < 4; ++c)
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(b->popoupColorSet[static_cast<size_t>(c)]->GetChild(j)->gameObject()->activeSelf(),
                      b->stageColorSet[static_cast<size_t>(c)]->GetChild(j)->gameObject()->activeSelf());
    // The other three colours have one loose book each, which gives the total of 2 + 1 + 1 + 1 = 5
    // checked further down.
    const int c = b->colourOrder()[0];  // the colour with two loose books
    Transform* set = b->popoupColorSet[static_cast<size_t>(c)].get();
    int firstGap = -1;
    // The gap has to be found before the drop, because the drop fills it.
    for (int j = 0; j < 5 && firstGap < 0; ++j)
        if (!set->GetChild(j)->gameObject()->activeSelf()) firstGap = j;
    ASSERT_GE(firstGap, 0);
    Transform* loose = nullptr;
    // Either loose book of the colour will do, since the gap is chosen by order and not by book.
    for (int j = 0; j < b->objectParent->GetChild(c)->childCount(); ++j)
        if (b->objectParent->GetChild(c)->GetChild(j)->gameObject()->activeSelf())
            loose = b->objectParent->GetChild(c)->GetChild(j);
    ASSERT_NE(loose, nullptr);
    // Another colour's shelf is a miss.
    const int other = (c + 1) % 4;
    // Adding one modulo 4 gives a different colour for each c, for example 3 leads to 0. The book
    // has to stay loose and the count at 0.
    DragTo(loose,
           b->goalColl[static_cast<size_t>(b->shelfOfColour()[static_cast<size_t>(other)])]->transform()->position());
    EXPECT_TRUE(loose->gameObject()->activeSelf());
    EXPECT_EQ(b->finished(), 0);
    DragTo(loose,
           b->goalColl[static_cast<size_t>(b->shelfOfColour()[static_cast<size_t>(c)])]->transform()->position());
    EXPECT_FALSE(loose->gameObject()->activeSelf());
    EXPECT_TRUE(set->GetChild(firstGap)->gameObject()->activeSelf());
    // The same gap fills in the room's bookcase at the moment of the drop, not when the popup
    // closes.
    EXPECT_TRUE(b->stageColorSet[static_cast<size_t>(c)]->GetChild(firstGap)->gameObject()->activeSelf());

    for (int cc = 0; cc < 4; ++cc) {
        Transform* pile = b->objectParent->GetChild(cc);
        for (int j = 0; j < pile->childCount(); ++j) {
            Transform* book = pile->GetChild(j);
            if (!book->gameObject()->activeSelf()) continue;
            // No settle time between the drags, so the two seconds until the report can be counted
            // from the last book.
            ASSERT_TRUE(input.DragWorld(
                book->position(),
                b->goalColl[static_cast<size_t>(b->shelfOfColour()[static_cast<size_t>(cc)])]->transform()->position(),
                12));
        }
    }
    EXPECT_EQ(b->finished(), 5);
    h.RunFor(0.6);  // an absolute height, not a step down
    EXPECT_NEAR(b->bookCaseParent->position().y, -0.471f, 1e-4f);
    EXPECT_NEAR(b->background->position().y, -0.471f, 1e-4f);
    EXPECT_FALSE(Room()->jobs()[1]);
    // 0.6 + 1.45 = 2.05 s after the last book, just past the report, while the check before it
    // shows that the job was still open at 0.6 s.
    h.RunFor(1.45);  // the report comes 2 s after the last book
    EXPECT_TRUE(Room()->jobs()[1]);
    for (int cc = 0; cc < 4; ++cc)
        for (int j = 0; j < 5; ++j)
            EXPECT_TRUE(b->stageColorSet[static_cast<size_t>(cc)]->GetChild(j)->gameObject()->activeSelf());
}

TEST_F(TidyingTest, OnlyTheFirstFiveClosetSlotsCanBeTakenTheStripClosesUpAndTheClosetReportsItsThreeTops) {
    Load(0, 9);
    Open(2);
    auto* cl = Closet();
    // This is a copy, so strip[1] still means the same item after the first has left the closet's
    // own list.
    auto strip = cl->strip();
    ASSERT_EQ(strip.size(), 8u);
    // Index 5 is the sixth slot, the first one out of reach, so the drag must leave the item where
    // it is.
    Transform* far = strip[5];
    const Vector3 before = far->position();
    ASSERT_TRUE(input.DragWorld(before, before + Vector3{0, 2, 0}, 10));
    EXPECT_NEAR((far->position() - before).magnitude(), 0, 1e-3f);

    Transform* first = strip[0];
    const int kind = first->gameObject()->name.rfind("Top", 0) == 0 ? 0 : 1;
    Transform* hanger = cl->endPos->GetChild(kind)->GetChild(0);
    // The x is read from the item's parent, because the holder is what slides when the strip
    // closes up.
    const float holderX = strip[1]->parent()->position().x;
    const float pitch = Zaridar::Game04Stage01_Popup_2::kPitch;
    DragTo(first, hanger->position(), 0.25);
    EXPECT_FALSE(hanger->gameObject()->GetComponent<engine::Collider2D>()->enabled());
    // Half way through the 0.5 s close-up the next item is on its way to the first slot.
    EXPECT_LT(strip[1]->parent()->position().x, holderX);
    // At 0.25 s the holder has to be strictly between its old place and one pitch to the left,
    // which shows that it glides and does not jump.
    EXPECT_GT(strip[1]->parent()->position().x, holderX - pitch);
    h.RunFor(0.3);
    EXPECT_NEAR(strip[1]->parent()->position().x, holderX - pitch, 1e-3f);
    EXPECT_EQ(cl->strip().size(), 7u);

    // The rest, then the report at 2.5 s with the tops on hangers "0", "1" and "3".
    std::array<std::shared_ptr<engine::Sprite>, 3> reported{};
    bool got = false;
    // This takes the place of the room's callback, which is not called here: the test looks only
    // at what the closet hands over.
    cl->act = [&](const std::array<std::shared_ptr<engine::Sprite>, 3>& s) {
        reported = s;
        got = true;
    };
    std::map<std::string, std::shared_ptr<engine::Sprite>> onHanger;
    // The first item was hung before the map existed. If it was a top, it is on the first hanger
    // and has to be entered by hand.
    if (kind == 0) onHanger["0"] = first->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite();
    while (!cl->strip().empty()) {
        Transform* item = cl->strip().front();
        const int k = item->gameObject()->name.rfind("Top", 0) == 0 ? 0 : 1;
        Transform* hangers = cl->endPos->GetChild(k);
        for (int hh = 0; hh < hangers->childCount(); ++hh) {
            if (!hangers->GetChild(hh)->gameObject()->GetComponent<engine::Collider2D>()->enabled()) continue;
            // Only tops are noted, under the name of the hanger, as the report holds no bottoms.
            if (k == 0)
                onHanger[hangers->GetChild(hh)->gameObject()->name] =
                    item->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite();
            ASSERT_TRUE(input.DragWorld(item->position(), hangers->GetChild(hh)->position(), 12));
            // The 0.6 s lets the 0.5 s close-up finish before the next item is picked up. It is
            // left out after the last one, so that the 2.5 s are counted from that drop.
            if (!cl->strip().empty()) h.RunFor(0.6);
            break;
        }
    }
    // These counts start at 0, unlike the desk's, so they equal the number of items hung.
    EXPECT_EQ(cl->counts()[0], 5);
    EXPECT_EQ(cl->counts()[1], 3);
    // 2.45 s is just before the report and 2.55 s just after it.
    h.RunFor(2.45);
    EXPECT_FALSE(got);
    h.RunFor(0.1);
    ASSERT_TRUE(got);
    // The report's order is fixed by hanger: "0", "1", then "3". The tops on the other two hangers
    // are not part of it.
    EXPECT_EQ(reported[0], onHanger["0"]);
    EXPECT_EQ(reported[1], onHanger["1"]);
    EXPECT_EQ(reported[2], onHanger["3"]);
}

}  // namespace
