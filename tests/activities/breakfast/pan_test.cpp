// The pan branch: pulling florets and leaves off their stalks, settling and pouring them into
// the pan, the burner and stirring, the cut pieces' pour.
#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "tests/activities/breakfast/breakfast_driver.h"

#include "activities/breakfast/game05_101.h"
#include "activities/breakfast/game05_200.h"
#include "activities/breakfast/game05_201.h"
#include "activities/breakfast/game05_202.h"
#include "activities/breakfast/game05_220.h"
#include "activities/breakfast/game05_221.h"
#include "activities/breakfast/game05_400.h"
#include "activities/breakfast/game05_401.h"
#include "activities/breakfast/game05_402.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/widgets/gauge.h"
#include "game/widgets/gauge_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_manager.h"
#include "modules/sound/sound_trace.h"

namespace breakfast_test {

using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;

namespace {

Zaridar::Game05_200* PullStage(const BreakfastTest& t) {
    return t.Stage<Zaridar::Game05_200>(Zaridar::Breakfast::kVegetablePull);
}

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
        ASSERT_TRUE(t.h.RunUntil(
            [&] {
                for (auto& in : list)
                    if (in->enabled()) return (next = in.get()) != nullptr;
                return false;
            },
            8));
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

// Cut pieces as the knife work's gathering leaves them on the tray: a kinematic body, a trigger
// collider, the browned look as child 0, a sorting group.
std::vector<Transform*> CutPiecesOn(Transform* parent, int n) {
    namespace F = Zaridar::Figures;
    std::vector<Transform*> out;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* p = F::Create(
            "Cut", parent, {-2.1f + 0.6f * static_cast<float>(i % 8), 0.45f + 0.5f * static_cast<float>(i / 8), 0});
        F::Block("Browned", p->transform(), {}, {0.42f, 0.42f}, {0.6f, 0.38f, 0.15f, 1}, 1)->SetAlpha(0);
        p->transform()->GetChild(0)->gameObject()->SetActive(false);
        F::Block("Look", p->transform(), {}, {0.42f, 0.42f}, {0.95f, 0.5f, 0.15f, 1}, 0);
        p->AddComponent<engine::SortingGroup>()->sortingOrder = 4;
        p->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        F::Box(p, {0.42f, 0.42f}, {0, 0}, true);
        out.push_back(p->transform());
    }
    return out;
}

// The burner stages: tap the burner, take the spatula when it is armed, bring its tip into the
// pan and stir until the time is full (the spatula is then switched off).
void Stir(BreakfastTest& t, Morvo::Module::Input::UserInput* button, Morvo::Module::Input::UserInput* turner,
          Transform* tip, Transform* inside) {
    ASSERT_TRUE(t.h.RunUntil([&] { return button->enabled(); }, 4));
    ASSERT_TRUE(t.input.TapWorld(button->transform()->position()));
    ASSERT_TRUE(t.h.RunUntil([&] { return turner->enabled() && turner->useDrag; }, 4));
    const Vector3 grip = turner->transform()->position();
    const Vector3 in = inside->position() + (grip - tip->position());
    ASSERT_TRUE(t.input.PressWorld(grip));
    for (int f = 1; f <= 10; ++f) ASSERT_TRUE(t.input.MoveWorld(grip + (in - grip) * (static_cast<float>(f) / 10)));
    for (int f = 0; f < 600 && turner->enabled(); ++f)
        ASSERT_TRUE(t.input.MoveWorld(in + Vector3{f % 2 ? 0.3f : -0.3f, 0, 0}));
    t.input.Release();
    ASSERT_FALSE(turner->enabled());
}

void PlayBurner(BreakfastTest& t, int index) {
    auto* s = t.Stage<Zaridar::Game05_202>(index);
    ASSERT_NE(s, nullptr);
    Stir(t, s->buttonInput.get(), s->turner.get(), s->turnerPoint->transform(), s->coll->transform());
}

void PlayFriedRiceStir(BreakfastTest& t) {
    auto* s = t.Stage<Zaridar::Game05_402>(Zaridar::Breakfast::kFriedRice + 2);
    Stir(t, s->button.get(), s->turner.get(), s->point.get(), s->coll->transform());
}

// A fried-rice pour: the item, once armed, dragged onto the highlight.
Morvo::Module::Input::UserInput* PourItem(const BreakfastTest& t, int index) {
    if (auto* oil = t.Stage<Zaridar::Game05_400>(index)) return oil->oil.get();
    return t.Stage<Zaridar::Game05_401>(index)->rice.get();
}
void PlayPour(BreakfastTest& t, int index) {
    auto* item = PourItem(t, index);
    ASSERT_TRUE(t.h.RunUntil([&] { return item->enabled() && item->useDrag; }, 4));
    Transform* box = t.Stage<Zaridar::Game05_400>(Zaridar::Breakfast::kFriedRice)->box->transform();
    ASSERT_TRUE(t.input.DragWorld(item->transform()->position(), box->position(), 12));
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
    void Up() {
        input.Release();
        h.Step();
    }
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
            if (b->bodyType() != engine::RigidbodyType2D::Kinematic || b->velocity().magnitude() != 0 ||
                b->angularVelocity() != 0)
                return false;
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

// The burner stages alone: the view at the stove as the pour leaves it, a few cut pieces in the
// pan (their overlays show the browning).
class BreakfastBurnerTest : public BreakfastTest {
public:
    Zaridar::Game05_202* Burner(int index = 5) const { return Stage<Zaridar::Game05_202>(index); }
    void StartAt(int index, int staple) {
        Load();
        Zaridar::GameData::Instance()->stage05Select[2] = staple;
        Stage<Zaridar::Game05_101>(2)->changeBackground[1]->SetActive(true);
        auto* s = Burner(index);
        auto* view = Stage<Zaridar::Game05_201>(4)->stage.get();
        view->SetPosition({Zaridar::Game05_201::kStoveX, 0, 0});
        auto pieces = CutPiecesOn(s->pen.get(), 3);
        for (int i = 0; i < 3; ++i)
            pieces[static_cast<size_t>(i)]->SetLocalPosition({-1.0f + static_cast<float>(i), 0.2f, 0});
        Manager()->SetGame(index);
        h.Step();
    }
};

TEST_F(BreakfastBurnerTest, StirringCountsOnlyMovesInsideThePanAndBrownsWithTheGauge) {
    StartAt(5, 0);
    auto* s = Burner();
    ASSERT_EQ(s->bodys.size(), 3u);
    EXPECT_TRUE(SoundTrace::Played("eat_5_button_guide"));
    EXPECT_TRUE(s->cover->isTrigger());
    ASSERT_TRUE(input.TapWorld(s->buttonInput->transform()->position()));
    EXPECT_FALSE(s->buttonInput->enabled());
    EXPECT_FALSE(s->buttonInput->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(s->buttonInput->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(s->cover->isTrigger());
    for (const char* k : {"eat_5_button_select", "eat_5_burner_on", "eat_5_fry_01"})
        EXPECT_TRUE(SoundTrace::Played(k)) << k;
    EXPECT_EQ(s->fire->state()->GetCurrent(0)->animation().name, "on");
    // 1 s: overlays shown clear, gauge 1 in; the spatula comes to y 1.47 in 0.5 s, then is armed.
    ASSERT_TRUE(h.RunUntil([&] { return s->turner->enabled() && s->turner->useDrag; }, 2));
    EXPECT_EQ(s->fire->state()->GetCurrent(0)->animation().name, "fire");
    EXPECT_NEAR(s->turner->transform()->position().y, 1.47f, 1e-3f);
    EXPECT_EQ(s->gauge->selectGauge.get(), s->gauge->gauges[1].get());
    auto overlay = [&](size_t i) {
        return s->bodys[i]->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(overlay(i)->gameObject()->activeSelf());
        EXPECT_EQ(overlay(i)->color().a, 0);
    }
    Transform* spatula = s->turner->transform();
    const Vector3 grip = spatula->position();
    const Vector3 in = s->coll->transform()->position() + (grip - s->turnerPoint->transform()->position());
    ASSERT_TRUE(input.PressWorld(grip));
    EXPECT_TRUE(s->turnerPoint->activeSelf());
    // Moving outside the pan adds nothing.
    ASSERT_TRUE(input.MoveWorld(grip + Vector3{0.5f, 0, 0}));
    EXPECT_EQ(s->timer, 0);
    // Inside: every drag event adds the frame time, and the fry sound plays.
    for (int f = 1; f <= 10; ++f) ASSERT_TRUE(input.MoveWorld(grip + (in - grip) * (static_cast<float>(f) / 10)));
    const float afterIn = s->timer;
    EXPECT_GT(afterIn, 0);
    float expect = afterIn;
    for (int f = 0; f < 30; ++f) {
        ASSERT_TRUE(input.MoveWorld(in + Vector3{f % 2 ? 0.2f : -0.2f, 0, 0}));
        expect += 1.0f / 60;
    }
    EXPECT_NEAR(s->timer, expect, 1e-4f);
    EXPECT_NE(Morvo::Module::Sound::SoundManager::Instance()->GetEffectByKey("eat_5_fry_02"), nullptr);
    // Held still: nothing.
    const float held = s->timer;
    h.RunFor(0.5);
    EXPECT_EQ(s->timer, held);
    // Out of the pan: nothing, and the fry sound stops.
    ASSERT_TRUE(input.MoveWorld(in + Vector3{0, 2.5f, 0}));
    EXPECT_EQ(s->timer, held);
    EXPECT_EQ(Morvo::Module::Sound::SoundManager::Instance()->GetEffectByKey("eat_5_fry_02"), nullptr);
    // Release and grab again: the time stays.
    input.Release();
    EXPECT_FALSE(s->turnerPoint->activeSelf());
    EXPECT_EQ(s->timer, held);
    const Vector3 grip2 = spatula->position();
    const Vector3 in2 = s->coll->transform()->position() + (grip2 - s->turnerPoint->transform()->position());
    ASSERT_TRUE(input.PressWorld(grip2));
    ASSERT_TRUE(input.MoveWorld(in2));
    // Up to the end: overlays and gauge show the same ratio; exactly 1 when the time is full,
    // and the spatula is off in that frame.
    for (int f = 0; f < 400 && s->turner->enabled(); ++f) {
        ASSERT_TRUE(input.MoveWorld(in2 + Vector3{f % 2 ? 0.2f : -0.2f, 0, 0}));
        for (size_t i = 0; i < 3; ++i) ASSERT_EQ(overlay(i)->color().a, s->gauge->selectGauge->goalValue);
        ASSERT_EQ(s->gauge->selectGauge->goalValue, s->timer / s->timerMax);
    }
    EXPECT_FALSE(s->turner->enabled());
    EXPECT_EQ(s->timer, 4.0f);
    EXPECT_EQ(s->gauge->selectGauge->goalValue, 1.0f);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(overlay(i)->color().a, 1.0f);
    EXPECT_FALSE(s->turnerPoint->activeSelf());
    EXPECT_TRUE(SoundTrace::Played("eat_5_fry_particle_01"));
    EXPECT_TRUE(SoundTrace::Played("eat_5_fry_particle_02"));
    ASSERT_TRUE(input.MoveWorld(in2));
    EXPECT_EQ(s->timer, 4.0f);
    input.Release();
    // 1 s later: the flame goes off, the button looks off, the spatula leaves.
    h.RunFor(1.05);
    EXPECT_EQ(s->fire->state()->GetCurrent(0)->animation().name, "off");
    EXPECT_TRUE(s->buttonInput->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(s->buttonInput->transform()->GetChild(1)->gameObject()->activeSelf());
    h.RunFor(0.5);
    EXPECT_NEAR(s->turner->transform()->position().x, 9, 1e-3f);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(BreakfastBurnerTest, TheStapleJumpShowsItsBackgroundAndOnlyTheFirstBurnerResetsTheView) {
    struct Case {
        int index, staple, target;
        size_t shown;
        float viewX;
    };
    for (const Case& c : {Case{5, 0, 21, 2, 0}, Case{5, 1, 16, 1, 0}, Case{15, 0, 21, 2, Zaridar::Game05_201::kStoveX},
                          Case{15, 1, 16, 1, Zaridar::Game05_201::kStoveX}}) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.index << " staple " << c.staple);
        StartAt(c.index, c.staple);
        auto* s = Burner(c.index);
        PlayBurner(*this, c.index);
        if (HasFatalFailure()) return;
        // 1 s to the done step, 1 s to the fade, 0.8 s to white.
        h.RunFor(2.7);
        EXPECT_TRUE(s->gameObject()->activeSelf());
        ASSERT_TRUE(h.RunUntil([&] { return Active() == c.target; }, 0.3));
        EXPECT_FALSE(s->gameObject()->activeSelf());
        EXPECT_FALSE(s->changeBackground[0]->activeSelf());
        EXPECT_TRUE(s->changeBackground[c.shown]->activeSelf());
        EXPECT_FALSE(s->changeBackground[3 - c.shown]->activeSelf());
        EXPECT_FLOAT_EQ(Stage<Zaridar::Game05_201>(4)->stage->position().x, c.viewX);
        // Gauge 1, with the vegetables' icon (3) or the cut vegetables' (4).
        EXPECT_EQ(s->gauge->selectGauge.get(), s->gauge->gauges[1].get());
        EXPECT_EQ(s->gauge->selectGauge->iconImage->sprite(), s->gauge->icons[c.index == 5 ? 3 : 4]);
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
}

TEST_F(BreakfastTest, TheCutPiecesOnTheTrayPourIntoThePan) {
    Load();
    Stage<Zaridar::Game05_101>(2)->changeBackground[1]->SetActive(true);
    auto* pour = Stage<Zaridar::Game05_220>(14);
    pour->tray->SetLocalPosition({0, 0, 0});
    // As the gathering leaves them: on the tray, frozen.
    Transform* tray = pour->tray.get();
    std::vector<Transform*> pieces = CutPiecesOn(tray, 16);
    Manager()->SetGame(14);
    h.Step();
    EXPECT_EQ(pour->objects.size(), 16u);
    h.RunFor(0.95);
    EXPECT_FLOAT_EQ(pour->stage->position().x, 0);
    // The pan to the stove; the tray to (16.762, 1.888) at scale 1 in 1 s.
    h.RunFor(0.75);
    EXPECT_NEAR(pour->stage->position().x, Zaridar::Game05_201::kStoveX, 1e-4f);
    h.RunFor(0.3);
    EXPECT_NEAR(tray->localPosition().x, 16.762f, 1e-3f);
    EXPECT_NEAR(tray->localPosition().y, 1.888f, 1e-3f);
    EXPECT_NEAR(tray->localScale().x, 1, 1e-4f);
    // The pour 1 s after the pan.
    EXPECT_NE(pieces[0]->parent(), pour->pen.get());
    h.RunFor(0.75);
    EXPECT_TRUE(SoundTrace::Played("eat_5_vegetable_pour_02"));
    for (Transform* p : pieces) {
        EXPECT_EQ(p->parent(), pour->pen.get());
        EXPECT_EQ(p->gameObject()->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_FALSE(p->gameObject()->GetComponent<engine::Collider2D>()->isTrigger());
        EXPECT_EQ(p->gameObject()->GetComponent<engine::SortingGroup>()->sortingOrder, 5);
    }
    // The pan's own collider stays hidden here; the back-rotation 4 s after the pan, 1 s.
    EXPECT_FALSE(Stage<Zaridar::Game05_201>(4)->penColl->activeSelf());
    h.RunFor(3.9);
    EXPECT_FALSE(Visits(15));
    ASSERT_TRUE(h.RunUntil([&] { return Visits(15); }, 0.3));
    EXPECT_TRUE(SoundTrace::Played("eat_5_tray_out"));
    for (Transform* p : pieces)
        EXPECT_GT(p->position().y, pour->pen->position().y - 0.4f) << p->position().x << " " << p->gameObject()->name;
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

// The fried rice alone: its kitchen up, the stage started directly.
class BreakfastFriedRiceTest : public BreakfastTest {
public:
    Zaridar::Game05_400* Oil() const { return Stage<Zaridar::Game05_400>(Zaridar::Breakfast::kFriedRice); }
    Zaridar::Game05_401* Rice() const { return Stage<Zaridar::Game05_401>(Zaridar::Breakfast::kFriedRice + 1); }
    Zaridar::Game05_402* Stir() const { return Stage<Zaridar::Game05_402>(Zaridar::Breakfast::kFriedRice + 2); }
    void StartAt(int index) {
        Load();
        Stir()->changeBackground[0]->SetActive(true);
        SoundTrace::Clear();
        Manager()->SetGame(index);
        h.Step();
    }
    static std::string Playing(engine::skeleton::SkeletonAnimation* sk) {
        auto e = sk->state()->GetCurrent(0);
        return e ? e->animation().name : "";
    }
    engine::Vector3 Highlight() const { return Oil()->box->transform()->position(); }
};

TEST_F(BreakfastFriedRiceTest, TheOilSlidesHomeOnAMissAndPoursOverThePan) {
    StartAt(Zaridar::Breakfast::kFriedRice);
    auto* oil = Oil();
    Transform* bottle = oil->oil->transform();
    EXPECT_TRUE(SoundTrace::Played("eat_13_oil_appear"));
    ASSERT_TRUE(h.RunUntil([&] { return oil->oil->enabled() && oil->oil->useDrag; }, 1));
    EXPECT_NEAR(bottle->localPosition().y, 0, 1e-3f);
    const Vector3 home = bottle->position();
    // A miss: "_put", home in 0.5 s without a squash, then armed again; its hint 4 s later.
    ASSERT_TRUE(input.DragWorld(home, home + Vector3{-1.5f, 1.5f, 0}, 8));
    EXPECT_TRUE(SoundTrace::Played("eat_13_oil_put"));
    EXPECT_FALSE(oil->oil->enabled());
    h.RunFor(0.5);
    EXPECT_NEAR((bottle->localPosition() - Vector3{}).magnitude(), 0, 1e-3f);
    EXPECT_TRUE(oil->oil->enabled());
    EXPECT_NEAR(bottle->localScale().y, 1, 1e-4f);
    SoundTrace::Clear();
    h.RunFor(3.9);
    EXPECT_FALSE(SoundTrace::Played("eat_13_oil_guide"));
    h.RunFor(0.15);
    EXPECT_TRUE(SoundTrace::Played("eat_13_oil_guide"));
    // Held, the highlight blinks; dropped on it, the blink is rewound.
    ASSERT_TRUE(input.PressWorld(home));
    h.RunFor(0.25);
    EXPECT_GT(oil->box->color().a, 0.3f);
    for (int f = 1; f <= 8; ++f)
        ASSERT_TRUE(input.MoveWorld(home + (Highlight() - home) * (static_cast<float>(f) / 8)));
    input.Release();
    EXPECT_EQ(oil->box->color().a, 0);
    EXPECT_TRUE(SoundTrace::Played("eat_13_oil_particle"));
    // To the pouring place in 0.5 s, then "pour"; the oil grows from 0.5 s after, in 1.3 s.
    auto* sk = bottle->gameObject()->GetComponentInChildren<engine::skeleton::SkeletonAnimation>();
    ASSERT_TRUE(h.RunUntil([&] { return Playing(sk) == "pour"; }, 0.6));
    EXPECT_NEAR((bottle->localPosition() - oil->endPos->localPosition()).magnitude(), 0, 1e-3f);
    h.RunFor(0.45);
    EXPECT_TRUE(SoundTrace::Played("eat_13_oil_pour"));
    EXPECT_EQ(oil->oilPour->localScale().x, 0);
    h.RunFor(0.7);
    EXPECT_NEAR(oil->oilPour->localScale().x, 0.65f / 1.3f, 0.04f);
    // "out" when "pour" completes; the stage ends 1.5 s later (1 s, then the 0.5 s exit).
    ASSERT_TRUE(h.RunUntil([&] { return Playing(sk) == "out"; }, 1));
    h.RunFor(1.45);
    EXPECT_FALSE(Visits(Zaridar::Breakfast::kFriedRice + 1));
    ASSERT_TRUE(h.RunUntil([&] { return Visits(Zaridar::Breakfast::kFriedRice + 1); }, 0.1));
    EXPECT_NEAR(oil->oilPour->localScale().x, 1, 1e-4f);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(BreakfastFriedRiceTest, GrainsAndToppingsPopInOnceEachInTheSeededOrder) {
    std::vector<std::vector<int>> orders;
    for (uint32_t seed : {7u, 8u}) {
        SCOPED_TRACE(seed);
        StartAt(Zaridar::Breakfast::kFriedRice + 1);
        auto* rice = Rice();
        h.RunFor(0.9);
        EXPECT_FALSE(SoundTrace::Played("eat_13_rice_appear"));
        ASSERT_TRUE(h.RunUntil([&] { return rice->rice->enabled() && rice->rice->useDrag; }, 1));
        EXPECT_TRUE(SoundTrace::Played("eat_13_rice_appear"));
        engine::Random::InitState(seed);
        ASSERT_TRUE(input.DragWorld(rice->rice->transform()->position(), Highlight(), 8));
        // Frame by frame: when each child first grows, and how often it starts from 0.
        std::array<std::vector<int>, 2> start, pops;
        for (size_t g = 0; g < 2; ++g) {
            start[g].assign(static_cast<size_t>(rice->topping[g]->childCount()), -1);
            pops[g].assign(start[g].size(), 0);
        }
        for (int f = 0; f < 60 * 3; ++f) {
            h.Step();
            for (size_t g = 0; g < 2; ++g)
                for (size_t i = 0; i < start[g].size(); ++i) {
                    const bool grown = rice->topping[g]->GetChild(static_cast<int>(i))->localScale().x > 0;
                    if (grown && start[g][i] < 0) {
                        start[g][i] = f;
                        ++pops[g][i];
                    } else if (!grown && start[g][i] >= 0) {
                        start[g][i] = -1;  // shrank again: counted as a second pop next time
                    }
                }
        }
        for (size_t g = 0; g < 2; ++g) {
            const auto& order = g == 0 ? rice->rand01 : rice->rand02;
            std::vector<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> all(start[g].size());
            std::iota(all.begin(), all.end(), 0);
            EXPECT_EQ(sorted, all);
            // Child order[i] starts i steps (0.05 s grains, 0.02 s toppings) after the first.
            const float step = g == 0 ? Zaridar::Game05_401::kGrainStep : Zaridar::Game05_401::kToppingStep;
            for (size_t i = 0; i < order.size(); ++i) {
                const size_t c = static_cast<size_t>(order[i]);
                EXPECT_EQ(pops[g][c], 1);
                EXPECT_NEAR(start[g][c] - start[g][static_cast<size_t>(order[0])], static_cast<float>(i) * step * 60,
                            1.01f)
                    << g << " " << i;
                EXPECT_NEAR(rice->topping[g]->GetChild(static_cast<int>(c))->localScale().x, 1, 1e-4f);
            }
        }
        // The toppings follow 0.25 s after the grains began.
        EXPECT_NEAR(start[1][static_cast<size_t>(rice->rand02[0])] - start[0][static_cast<size_t>(rice->rand01[0])], 15,
                    1.01f);
        orders.push_back(rice->rand01);
        for (int i = 0; i < rice->topping[1]->childCount(); ++i) {
            const float z = rice->topping[1]->GetChild(i)->localEulerAngles().z;
            EXPECT_GE(z, 0);
            EXPECT_LE(z, 360);
        }
        ASSERT_TRUE(h.RunUntil([&] { return Visits(Zaridar::Breakfast::kFriedRice + 2); }, 1));
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
    EXPECT_NE(orders[0], orders[1]);
}

TEST_F(BreakfastFriedRiceTest, StirringTheRiceBrownsItInFiveSecondsThenPausesAndGoesToTheTable) {
    StartAt(Zaridar::Breakfast::kFriedRice + 2);
    auto* s = Stir();
    for (auto& g : s->topping)
        for (int i = 0; i < g->childCount(); ++i) g->GetChild(i)->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(SoundTrace::Played("eat_13_button_guide"));
    ASSERT_TRUE(input.TapWorld(s->button->transform()->position()));
    EXPECT_EQ(s->button->transform()->GetChild(1)->gameObject()->GetComponent<engine::SpriteRenderer>()->color(),
              engine::Color::white());
    EXPECT_EQ(Playing(s->fire.get()), "on");
    // When "on" completes: the flame loops, the steam, gauge 1; the grains jiggle.
    ASSERT_TRUE(h.RunUntil([&] { return Playing(s->fire.get()) == "fire"; }, 1));
    EXPECT_TRUE(SoundTrace::Played("eat_13_fry_01"));
    EXPECT_EQ(s->gauge->selectGauge.get(), s->gauge->gauges[1].get());
    Transform* grain = s->topping[0]->GetChild(0);
    const float x0 = grain->localPosition().x;
    h.Step(4);
    EXPECT_NE(grain->localPosition().x, x0);
    auto* topping = s->topping[1]->GetChild(0)->gameObject()->GetComponent<engine::Rigidbody2D>();
    EXPECT_EQ(topping->bodyType(), engine::RigidbodyType2D::Kinematic);
    // 1 s later the toppings fall free and the spatula comes; once it is up, its tip is solid.
    ASSERT_TRUE(h.RunUntil([&] { return topping->bodyType() == engine::RigidbodyType2D::Dynamic; }, 1.1));
    EXPECT_TRUE(SoundTrace::Played("eat_13_rice_appear"));
    EXPECT_TRUE(s->tunerPoint->isTrigger());
    ASSERT_TRUE(h.RunUntil([&] { return s->turner->enabled() && s->turner->useDrag; }, 0.6));
    EXPECT_FALSE(s->tunerPoint->isTrigger());
    const Vector3 grip = s->turner->transform()->position();
    const Vector3 in = s->coll->transform()->position() + (grip - s->point->position());
    ASSERT_TRUE(input.PressWorld(grip));
    ASSERT_TRUE(input.MoveWorld(grip + Vector3{0.4f, 0.5f, 0}));
    EXPECT_EQ(s->time, 0);
    ASSERT_TRUE(input.MoveWorld(in));
    EXPECT_FLOAT_EQ(s->time, 1.0f / 60);
    auto overlayAlpha = [&](int g, int i) {
        return s->topping[static_cast<size_t>(g)]
            ->GetChild(i)
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<engine::SpriteRenderer>()
            ->color()
            .a;
    };
    for (int f = 0; f < 400 && s->turner->enabled(); ++f) {
        ASSERT_TRUE(input.MoveWorld(in + Vector3{f % 2 ? 0.3f : -0.3f, 0, 0}));
        ASSERT_EQ(overlayAlpha(0, 5), s->gauge->selectGauge->goalValue);
        ASSERT_EQ(overlayAlpha(1, 3), s->gauge->selectGauge->goalValue);
    }
    EXPECT_FALSE(s->turner->enabled());
    EXPECT_EQ(s->time, 5.0f);
    EXPECT_EQ(s->gauge->selectGauge->goalValue, 1.0f);
    EXPECT_TRUE(SoundTrace::Played("eat_13_fry_particle_01"));
    EXPECT_EQ(Morvo::Module::Sound::SoundManager::Instance()->GetEffectByKey("eat_13_fry_01"), nullptr);
    input.Release();
    const float heldAt = s->turner->transform()->localPosition().y;
    // 1 s: the lit look off, the flame out, the tip a trigger again, the spatula down 8 in 0.5 s.
    h.RunFor(1.05);
    EXPECT_FALSE(s->button->transform()->GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(Playing(s->fire.get()), "off");
    EXPECT_TRUE(s->tunerPoint->isTrigger());
    h.RunFor(0.5);
    EXPECT_NEAR(s->turner->transform()->localPosition().y, heldAt - 8, 1e-3f);
    // 2 s after it has left: the pause (silence for 1 s), then the table.
    h.RunFor(1.9);
    EXPECT_EQ(engine::AudioListener::volume, 1);
    h.RunFor(0.15);
    EXPECT_EQ(engine::AudioListener::volume, 0);
    ASSERT_TRUE(h.RunUntil([&] { return Active() == Zaridar::Breakfast::kTable; }, 1.1));
    EXPECT_EQ(engine::AudioListener::volume, 1);
    EXPECT_FALSE(s->changeBackground[0]->activeSelf());
    EXPECT_TRUE(s->changeBackground[1]->activeSelf());
    EXPECT_FALSE(s->gameObject()->activeSelf());
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

// The pan stages draw over the kitchen: nothing of the menu's table may stay on screen.
TEST_F(BreakfastTest, TheMenuTableIsGoneOnceTheKitchenIsUp) {
    Load();
    PlayMenu({0, 0, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(h.RunUntil([&] { return Active() == 1; }, 6));
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(Food(c, 1)->gameObject()->activeInHierarchy()) << c;
}
}  // namespace

void AddPanPlayers(Players& p) {
    p[Zaridar::Breakfast::kVegetablePull] = PlayPull;  // the pours (4, 14) play by themselves
    p[Zaridar::Breakfast::kVegetablePull + 2] = [](BreakfastTest& t) {
        PlayBurner(t, Zaridar::Breakfast::kVegetablePull + 2);
    };
    p[15] = [](BreakfastTest& t) { PlayBurner(t, 15); };
    p[Zaridar::Breakfast::kFriedRice] = [](BreakfastTest& t) { PlayPour(t, Zaridar::Breakfast::kFriedRice); };
    p[Zaridar::Breakfast::kFriedRice + 1] = [](BreakfastTest& t) { PlayPour(t, Zaridar::Breakfast::kFriedRice + 1); };
    p[Zaridar::Breakfast::kFriedRice + 2] = PlayFriedRiceStir;
}

}  // namespace breakfast_test
