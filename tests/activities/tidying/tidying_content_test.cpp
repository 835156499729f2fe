// The counts the tidying stages rely on hold in the scene.
#include "activities/tidying/game04_stage01_popup_2.h"
#include "tidying_fixture.h"

namespace {

using namespace tidytest;

// The drag tests pair children by index, for example clean object i with end position i. A child
// added to or removed from the scene shows up here as a plain count.
TEST_F(TidyingTest, TheSceneHoldsTheCountsTheStagesRelyOn) {
    Load();
    auto* r = Room();
    EXPECT_EQ(r->cleanObject->childCount(), 7);
    EXPECT_GE(r->cleanStartPosParent->childCount(), 7);
    EXPECT_EQ(r->cleanEndPos->childCount(), 7);
    int beds = 0;
    for (int i = 0; i < 7; ++i)
        beds += r->cleanObject->GetChild(i)->gameObject()->name.find("bedding_dirty") != std::string::npos;
    EXPECT_EQ(beds, 1);
    EXPECT_GE(r->trashObject->childCount(), 5);
    EXPECT_EQ(r->trashStartPos->childCount(), 5);
    std::vector<std::string> furniture;
    for (auto& t : r->nonTouchTransforms) furniture.push_back(t->gameObject()->name);
    // The order matters too: the fixture opens the desk through index 1, the bookcase through 0
    // and the closet through 2.
    EXPECT_EQ(furniture, (std::vector<std::string>{"bookcase", "desk", "Closet"}));

    auto* d = Desk();
    ASSERT_EQ(d->objects->childCount(), 4);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(d->objects->GetChild(c)->childCount(),
                  Zaridar::Game04Stage01_Popup_0::kItems[static_cast<size_t>(c)]);
        // Items fill from child 1 on and child 0 takes none, so n items need n + 1 children.
        EXPECT_GE(d->endPos->GetChild(c)->childCount(),
                  Zaridar::Game04Stage01_Popup_0::kItems[static_cast<size_t>(c)] + 1);
    }
    EXPECT_GE(d->startPos->childCount(), 10);

    auto* b = Shelf();
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(b->popoupColorSet[static_cast<size_t>(c)]->childCount(), 5);
        EXPECT_EQ(b->stageColorSet[static_cast<size_t>(c)]->childCount(), 5);
        EXPECT_GE(b->objectParent->GetChild(c)->childCount(), 2);
    }
    EXPECT_EQ(b->startPos->childCount(), 5);

    auto* cl = Closet();
    // Five tops and three bottoms have moved onto the strip.
    EXPECT_EQ(cl->objects[0]->childCount() + Zaridar::Game04Stage01_Popup_2::kTops, 15);
    // Loading has already moved the strip's items, so 10 tops and 6 bottoms are left here.
    EXPECT_EQ(cl->objects[1]->childCount() + Zaridar::Game04Stage01_Popup_2::kBottoms, 9);
    ASSERT_EQ(cl->objectsPos->childCount(), 8);
    EXPECT_FLOAT_EQ(cl->objectsPos->localScale().x, 1);
    EXPECT_EQ(cl->endPos->GetChild(0)->childCount(), 5);
    EXPECT_EQ(cl->endPos->GetChild(1)->childCount(), 3);
    int named = 0;
    // The closet reports the tops on these three hangers, found by name.
    for (int h = 0; h < 5; ++h) {
        const std::string& n = cl->endPos->GetChild(0)->GetChild(h)->gameObject()->name;
        named += n == "0" || n == "1" || n == "3";
    }
    EXPECT_EQ(named, 3);
}

}  // namespace
