// The pan branch: pulling florets and leaves off their stalks, settling and pouring them into
// the pan.
#include <gtest/gtest.h>

#include "tests/activities/breakfast/breakfast_driver.h"

#include "activities/breakfast/game05_101.h"
#include "activities/breakfast/game05_200.h"
#include "activities/breakfast/game05_201.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace breakfast_test {

using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;

namespace {

Zaridar::Game05_200* PullStage(const BreakfastTest& t) { return t.Stage<Zaridar::Game05_200>(Zaridar::Breakfast::kVegetablePull); }

// Direction from the stalk root to the piece.
Vector3 Along(Morvo::Module::Input::UserInput* in) {
    return (in->transform()->position() - Zaridar::Game05_200::StalkRoot(in)->position()).normalized();
}

// Pulls every piece of the current vegetable that is still on its stalk.
void PullAll(BreakfastTest& t, int pulls) {
    auto* pull = PullStage(t);
    for (int n = 0; n < pulls; ++n) {
        auto& list = pull->state == 0 ? pull->flower : pull->spinachInput;
        Morvo::Module::Input::UserInput* next = nullptr;
        ASSERT_TRUE(t.h.RunUntil([&] {
            for (auto& in : list)
                if (in->enabled()) return (next = in.get()) != nullptr;
            return false;
        }, 8));
        const Vector3 at = next->transform()->position();
        ASSERT_TRUE(t.input.DragWorld(at, at + Along(next) * 1.3f, 12));
        t.h.Step();
    }
}

void PlayPull(BreakfastTest& t) {
    auto* pull = PullStage(t);
    ASSERT_TRUE(t.h.RunUntil([&] { return pull->gameObject()->activeSelf() && pull->flower[0]->enabled(); }, 8));
    PullAll(t, Zaridar::Game05_200::kFlorets);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.h.RunUntil([&] { return pull->state == 1 && pull->spinachInput[0]->enabled(); }, 8));
    PullAll(t, Zaridar::Game05_200::kLeaves);
}

class BreakfastPullTest : public BreakfastTest {
public:
    Zaridar::Game05_200* Pull() const { return PullStage(*this); }
    void PullAll(int pulls) { breakfast_test::PullAll(*this, pulls); }
    // Straight into the pulling stage, waiting until the florets are armed.
    void StartPull() {
        Load();
        // As the oven leaves it: the vegetable background up.
        Stage<Zaridar::Game05_101>(2)->changeBackground[1]->SetActive(true);
        Manager()->SetGame(Zaridar::Breakfast::kVegetablePull);
        ASSERT_TRUE(h.RunUntil([&] { return Pull()->flower[0]->enabled(); }, 4));
    }
    // One frame each, so the input manager has seen the touch.
    bool Press(Vector3 w) { return input.PressWorld(w) && (h.Step(), true); }
    bool MoveTo(Vector3 w) { return input.MoveWorld(w) && (h.Step(), true); }
    void Up() { input.Release(); h.Step(); }
    Morvo::Module::Input::UserInput* Floret(int i) const { return Pull()->flower[static_cast<size_t>(i)].get(); }
    static Transform* RootOf(Morvo::Module::Input::UserInput* in) { return Zaridar::Game05_200::StalkRoot(in); }
    static float StretchOf(Morvo::Module::Input::UserInput* in) { return RootOf(in)->localScale().y; }
    static bool Dynamic(Morvo::Module::Input::UserInput* in) {
        return in->gameObject()->GetComponent<engine::Rigidbody2D>()->bodyType() == engine::RigidbodyType2D::Dynamic;
    }
};

TEST_F(BreakfastPullTest, OnlyAPullAlongTheStalkStretchesAndPopsPastPointNine) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    auto* f = Floret(2);
    const Vector3 at = f->transform()->position();
    const Vector3 u = Along(f);
    const Vector3 side{-u.y, u.x, 0};
    // Sideways and towards the root: nothing changes.
    for (Vector3 to : {at + side * 1.5f, at - u * 1.5f}) {
        ASSERT_TRUE(Press(at));
        ASSERT_TRUE(MoveTo(to));
        EXPECT_FLOAT_EQ(StretchOf(f), 1);
        Up();
        h.RunFor(0.4);
        ASSERT_TRUE(f->enabled());
    }
    // Along the stalk: stretched by 1 + b u.y / 2, still on at 0.85, popped at 0.95.
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at + u * 0.85f));
    EXPECT_NEAR(StretchOf(f), 1 + 0.85f * u.y * 0.5f, 1e-3f);
    EXPECT_EQ(Pull()->count, 0);
    // Released before the pop: back to 1 in 0.3 s, input off meanwhile, then grabbable again.
    Up();
    EXPECT_FALSE(f->enabled());
    h.RunFor(0.32);
    EXPECT_NEAR(StretchOf(f), 1, 1e-4f);
    EXPECT_TRUE(f->enabled());
    SoundTrace::Clear();
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at + u * 0.95f));
    EXPECT_EQ(Pull()->count, 1);
    EXPECT_EQ(SoundTrace::Count("eat_3_vegetable_pull"), 1);
    EXPECT_FALSE(f->enabled());
    const float s = StretchOf(f);
    // No second pop from further drags; the piece regains its shape, then falls into the tray.
    ASSERT_TRUE(MoveTo(at + u * 1.5f));
    Up();
    EXPECT_EQ(Pull()->count, 1);
    h.RunFor(0.32);
    EXPECT_NEAR(f->transform()->parent()->localScale().y, 1 / s, 1e-3f);
    EXPECT_TRUE(Dynamic(f));
    EXPECT_FALSE(f->gameObject()->GetComponent<engine::Collider2D>()->isTrigger());
    EXPECT_EQ(RootOf(f)->parent(), Pull()->tray.get());
    EXPECT_EQ(f->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 8);
}

TEST_F(BreakfastPullTest, AHorizontalStalkPopsUnstretchedAndADownwardOneNeverFlips) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    // Horizontal: u.y = 0.
    auto* flat = Floret(0);
    RootOf(flat)->SetLocalEulerAngles({0, 0, 90});
    Vector3 at = flat->transform()->position();
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at + Along(flat) * 1.0f));
    EXPECT_EQ(Pull()->count, 1);
    EXPECT_NEAR(StretchOf(flat), 1, 1e-4f);
    Up();
    // Downward, one long drag step: 1 + 3 * -1 * 0.5 would be -0.5; the stretch holds at 0.1
    // and the piece's counter-scale goes to a finite 10.
    auto* down = Floret(5);
    RootOf(down)->SetLocalEulerAngles({0, 0, 180});
    at = down->transform()->position();
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at + Along(down) * 3.0f));
    EXPECT_EQ(Pull()->count, 2);
    EXPECT_FLOAT_EQ(StretchOf(down), Zaridar::Game05_200::kMinStretch);
    Up();
    h.RunFor(0.32);
    EXPECT_NEAR(down->transform()->parent()->localScale().y, 10, 1e-3f);
    // Upward stalks are untouched by the floor.
    EXPECT_FLOAT_EQ(Zaridar::Game05_200::Stretch(0.5f, {0, 1, 0}), 1.25f);
}

TEST_F(BreakfastPullTest, TheHandComesFourSecondsAfterTheLastTouchAndRefreshesEvery2Point3) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    auto* f = Floret(0);
    const Vector3 at = f->transform()->position();
    ASSERT_TRUE(Press(at));
    EXPECT_FALSE(Pull()->hand->activeSelf());
    Up();
    h.RunFor(3.95);
    EXPECT_FALSE(Pull()->hand->activeSelf());
    h.RunFor(0.1);
    ASSERT_TRUE(Pull()->hand->activeSelf());
    // It points at the first piece still on and moves along its stalk.
    EXPECT_NEAR((Pull()->handPos[0]->position() - at).magnitude(), 0, 1e-3f);
    EXPECT_NEAR((Pull()->handPos[1]->position() - (at + Along(f) * 2.0f)).magnitude(), 0, 1e-3f);
    h.RunFor(2.15);
    EXPECT_GT((Pull()->hand->transform()->position() - at).magnitude(), 1.5f);
    h.RunFor(0.1);
    EXPECT_TRUE(Pull()->hand->activeSelf());
    EXPECT_LT((Pull()->hand->transform()->position() - at).magnitude(), 0.1f);
    // A press ends it.
    ASSERT_TRUE(Press(at));
    EXPECT_FALSE(Pull()->hand->activeSelf());
    Up();
}

TEST_F(BreakfastPullTest, SixFloretsThenThreeLeavesTheFourthDropsAndTheStageEnds) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Pull()->spinachInput.size(), 4u);
    PullAll(Zaridar::Game05_200::kFlorets);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Pull()->count, 6);
    ASSERT_TRUE(h.RunUntil([&] { return Pull()->state == 1 && Pull()->spinachInput[0]->enabled(); }, 5));
    EXPECT_FALSE(Pull()->cauliflower->gameObject()->activeSelf());
    PullAll(Zaridar::Game05_200::kLeaves);
    ASSERT_FALSE(HasFatalFailure());
    // The third pop has just happened (the drag's last step and one more frame).
    auto* fourth = Pull()->spinachInput[3].get();
    EXPECT_FALSE(fourth->enabled());
    h.RunFor(0.9);
    EXPECT_FALSE(Dynamic(fourth));
    h.RunFor(0.15);
    EXPECT_TRUE(Dynamic(fourth));
    EXPECT_EQ(RootOf(fourth)->parent(), Pull()->tray.get());
    auto* next = Stage<Zaridar::Game05_201>(4)->gameObject();
    h.RunFor(0.85);
    EXPECT_FALSE(next->activeSelf());
    h.RunFor(0.15);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_FALSE(Pull()->gameObject()->activeSelf());
    // The florets, popped seconds ago, rest on the tray above its base.
    for (auto& in : Pull()->flower) EXPECT_GT(in->transform()->position().y, Pull()->tray->position().y - 0.1f);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}


TEST_F(BreakfastPullTest, ThePiecesSettleFreezeAndPourIntoThePan) {
    StartPull();
    ASSERT_FALSE(HasFatalFailure());
    PullAll(Zaridar::Game05_200::kFlorets);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(h.RunUntil([&] { return Pull()->state == 1 && Pull()->spinachInput[0]->enabled(); }, 5));
    PullAll(Zaridar::Game05_200::kLeaves);
    ASSERT_FALSE(HasFatalFailure());
    auto* pour = Stage<Zaridar::Game05_201>(4);
    ASSERT_TRUE(h.RunUntil([&] { return pour->gameObject()->activeSelf(); }, 3));
    // Six florets and four leaves on the tray.
    ASSERT_EQ(pour->bodys.size(), 10u);
    auto frozen = [&] {
        for (auto& b : pour->bodys)
            if (b->bodyType() != engine::RigidbodyType2D::Kinematic || b->velocity().magnitude() != 0 || b->angularVelocity() != 0) return false;
        return true;
    };
    h.RunFor(0.9);
    EXPECT_FALSE(frozen());
    h.RunFor(0.12);
    EXPECT_TRUE(frozen());
    for (auto& b : pour->bodys) EXPECT_TRUE(b->gameObject()->GetComponent<engine::Collider2D>()->isTrigger());
    // The pan to the stove, 0.7 s; the pour 1 s after it.
    h.RunFor(0.7);
    EXPECT_NEAR(pour->stage->position().x, Zaridar::Game05_201::kStoveX, 1e-4f);
    h.RunFor(0.95);
    EXPECT_NE(pour->bodys[0]->transform()->parent(), pour->pen.get());
    h.RunFor(0.1);
    for (auto& b : pour->bodys) {
        EXPECT_EQ(b->transform()->parent(), pour->pen.get());
        EXPECT_EQ(b->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FALSE(b->gameObject()->GetComponent<engine::Collider2D>()->isTrigger());
    }
    EXPECT_FALSE(pour->coll->enabled());
    EXPECT_EQ(pour->penFront->sortingOrder(), 7);
    // Back-rotation 5 s after arriving takes 1 s; then the pan's collider and the end.
    h.RunFor(4.9);
    EXPECT_EQ(Visits(5), false);
    h.RunFor(0.15);
    EXPECT_EQ(Visits(5), true);
    EXPECT_TRUE(pour->penColl->activeSelf());
    // The pieces landed in the pan, not under it.
    for (auto& b : pour->bodys) EXPECT_GT(b->transform()->position().y, pour->pen->position().y - 0.4f);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace

void AddPanPlayers(Players& p) {
    p[Zaridar::Breakfast::kVegetablePull] = PlayPull;  // the pour (4) plays by itself
}

}  // namespace breakfast_test
