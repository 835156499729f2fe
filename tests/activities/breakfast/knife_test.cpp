// The knife branch: peeling, slicing and gathering.
#include <gtest/gtest.h>

#include "tests/activities/breakfast/breakfast_driver.h"

#include "activities/breakfast/game05_101.h"
#include "activities/breakfast/game05_210.h"
#include "activities/breakfast/game05_211.h"
#include "activities/breakfast/game05_212.h"
#include "activities/breakfast/game05_213.h"
#include "activities/breakfast/game05_214.h"
#include "activities/breakfast/game05_215.h"
#include "activities/breakfast/game05_216.h"
#include "activities/breakfast/game05_220.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/tidlow_common.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace breakfast_test {

using engine::Transform;
using engine::Vector3;
using Morvo::Module::Input::UserInput;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::Game05_211;
using Zaridar::PeelerStage;

namespace {

constexpr int kOnCarrot = Zaridar::Breakfast::kKnifeWork;
constexpr int kPeelCarrot = kOnCarrot + 1;
constexpr int kOnPotato = kOnCarrot + 4;
constexpr int kPeelPotato = kOnCarrot + 5;
constexpr int kCutCarrot = kOnCarrot + 2;
constexpr int kGatherCarrot = kOnCarrot + 3;
constexpr int kCutPotato = kOnCarrot + 6;
constexpr int kGatherPotato = kOnCarrot + 7;

Vector3 At(const UserInput* in) { return in->transform()->position(); }
bool Placing(const PeelerStage* s) { return s->knife->enabled() && s->knife->useClick && s->knife->allowXAxis; }
bool Stroking(const Game05_211* s, int n) {
    return s->count == n && s->knife->enabled() && s->knife->useDrag && !s->knife->allowXAxis;
}

// Waits for the placing to be armed and drags the peeler onto the vegetable.
void Place(BreakfastTest& t, PeelerStage* s) {
    ASSERT_TRUE(t.h.RunUntil(
        [&] { return s->gameObject()->activeSelf() && Placing(s) && At(s->knife.get()) == s->firstPos; }, 8));
    t.h.Step();
    ASSERT_TRUE(t.input.DragWorld(At(s->knife.get()), s->collider->bounds().center, 10));
}

// One whole stroke: from wherever the peeler is to past the path's end.
void Stroke(BreakfastTest& t, Game05_211* s, int n) {
    ASSERT_TRUE(t.h.RunUntil([&] { return Stroking(s, n); }, 8)) << "stroke " << n;
    t.h.Step();
    const Vector3 from = At(s->knife.get());
    ASSERT_TRUE(t.input.DragWorld(from, {s->PathPoint(n % 2, 2).x + 0.3f, from.y, 0}, 12));
}

void Peel(BreakfastTest& t, Game05_211* s) {
    for (int n = 0; n < Game05_211::kStrokes; ++n) {
        if (n == 2) Place(t, s);
        if (::testing::Test::HasFatalFailure()) return;
        Stroke(t, s, n);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The lowest piece that can be cut now, or -1.
int Cuttable(const Zaridar::Game05_212* s) {
    for (int i = 0; i < Zaridar::Game05_212::kCuts; ++i) {
        auto& c = s->carrotPiece[static_cast<size_t>(i)];
        if (c->gameObject()->activeInHierarchy() && c->enabled()) return i;
    }
    return -1;
}

// A swipe straight down across a point, in steps of 0.1.
void Swipe(BreakfastTest& t, Vector3 at) {
    ASSERT_TRUE(t.input.DragWorld(at + Vector3{0, 1.2f, 0}, at - Vector3{0, 1.2f, 0}, 24));
    t.h.Step();
}

void Slice(BreakfastTest& t, Zaridar::Game05_212* s, int until = Zaridar::Game05_212::kCuts) {
    ASSERT_TRUE(t.h.RunUntil([&] { return s->gameObject()->activeSelf() && Cuttable(s) == 0; }, 4));
    while (s->count < until) {
        ASSERT_TRUE(t.h.RunUntil([&] { return Cuttable(s) >= 0; }, 2)) << "after " << s->count << " cuts";
        const int before = s->count;
        Swipe(t, s->carrotPiece[static_cast<size_t>(Cuttable(s))]->bounds().center);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(s->count, before + 1);
    }
}

void Gather(BreakfastTest& t, Zaridar::Game05_213* s) {
    ASSERT_TRUE(
        t.h.RunUntil([&] { return s->gameObject()->activeSelf() && s->move->enabled() && s->move->useDrag; }, 4));
    t.h.RunFor(0.9);  // the tray comes up and the board's first hint pulse ends
    ASSERT_TRUE(t.input.DragWorld(s->move->transform()->position(), s->goal->bounds().center, 12));
}

class BreakfastKnifeTest : public BreakfastTest {
public:
    Zaridar::Game05_210* OnCarrot() const { return Stage<Zaridar::Game05_210>(kOnCarrot); }
    Game05_211* PeelCarrot() const { return Stage<Game05_211>(kPeelCarrot); }
    // Straight into the knife branch, as the oven stage leaves the scene for it.
    void StartKnife() {
        Load();
        choice = {0, 1, 1, 0, 0};
        Zaridar::GameData::Instance()->stage05Select = choice;
        Menu()->gameObject()->SetActive(false);
        Menu()->changeBackground[0]->SetActive(false);
        auto* oven = Stage<Zaridar::Game05_101>(2);
        oven->changeBackground[0]->SetActive(false);
        oven->changeBackground[1]->SetActive(true);
        oven->vegetable[1]->SetActive(true);
        Manager()->SetGame(kOnCarrot);
    }
    void StartPeeling() {
        StartKnife();
        Place(*this, OnCarrot());
        if (HasFatalFailure()) return;
        ASSERT_TRUE(h.RunUntil([&] { return Stroking(PeelCarrot(), 0); }, 3));
    }
    // Through the chain to stage `i`, the stages before it played.
    void StartAt(int i) {
        StartKnife();
        PlayTo(i, 60);
    }
    Zaridar::Game05_212* CutCarrot() const { return Stage<Zaridar::Game05_212>(kCutCarrot); }
    Transform* Piece(Zaridar::Game05_212* s, int i) const {
        return s->carrotPiece[static_cast<size_t>(i)]->transform();
    }
    // One cut in the frame of the move onto `c`: pressed just above it, then onto it.
    void CutAt(Vector3 c) {
        ASSERT_TRUE(Press(c + Vector3{0, 0.3f, 0}));
        ASSERT_TRUE(MoveTo(c));
        Up();
    }
    bool Press(Vector3 w) { return input.PressWorld(w) && (h.Step(), true); }
    bool MoveTo(Vector3 w) { return input.MoveWorld(w) && (h.Step(), true); }
    void Up() {
        input.Release();
        h.Step();
    }
    void NoErrors() {
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
};

TEST_F(BreakfastKnifeTest, ThePeelerReturnsFromAMissAndRestsOnTheCarrotAfterAHit) {
    StartKnife();
    auto* s = OnCarrot();
    ASSERT_TRUE(h.RunUntil([&] { return Placing(s); }, 3));
    EXPECT_NEAR(s->tray->position().y, Zaridar::Game05_210::kBoardY, 1e-4f);
    EXPECT_NEAR(s->carrot->position().x, Zaridar::Game05_210::kCarrotX, 1e-4f);
    const Vector3 home = At(s->knife.get());
    EXPECT_NEAR(home.x, PeelerStage::kParked.x, 1e-4f);
    // Dropped beside the carrot: back where it was picked up in 0.3 s, squashed, then armed.
    ASSERT_TRUE(input.DragWorld(home, {2.2f, 2.6f, 0}, 8));
    EXPECT_FALSE(s->knife->enabled());
    h.RunFor(0.25);
    EXPECT_GT((At(s->knife.get()) - home).magnitude(), 0.01f);
    h.RunFor(0.07);
    EXPECT_NEAR((At(s->knife.get()) - home).magnitude(), 0, 1e-4f);
    EXPECT_TRUE(s->knife->enabled());
    EXPECT_EQ(SoundTrace::Count("eff_4_vegetable_put"), 1);
    // Onto the carrot: upright at the stroke's start in 0.5 s, and the peeling begins.
    ASSERT_TRUE(input.DragWorld(home, s->collider->bounds().center, 8));
    EXPECT_EQ(SoundTrace::Count("eff_4_peeler_stick"), 1);
    h.RunFor(0.52);
    EXPECT_NEAR((At(s->knife.get()) - PeelerStage::kPlaced).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(s->knife->transform()->eulerAngles().z, 0, 1e-3f);
    EXPECT_TRUE(h.RunUntil([&] { return PeelCarrot()->gameObject()->activeSelf(); }, 0.2));
    NoErrors();
}

TEST_F(BreakfastKnifeTest, AStrokeOnlyAdvancesAlongXAndEndsTheMomentItPassesTheEnd) {
    StartPeeling();
    ASSERT_FALSE(HasFatalFailure());
    auto* s = PeelCarrot();
    const Vector3 p0 = s->PathPoint(0, 0), p1 = s->PathPoint(0, 1), p2 = s->PathPoint(0, 2);
    auto onCurve = [&](float r) {
        auto c = Top::Common::TidlowCommon::GetCurve({p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}, r);
        return Vector3{c.x, c.y, 0};
    };
    auto x = [&](float r) { return p0.x + (p2.x - p0.x) * r; };
    ASSERT_TRUE(Press(At(s->knife.get())));
    EXPECT_EQ(SoundTrace::Count("eff_4_peel"), 1);
    ASSERT_TRUE(MoveTo({x(0.5f), p0.y, 0}));
    EXPECT_NEAR(s->ratio, 0.5f, 1e-3f);
    EXPECT_NEAR((At(s->knife.get()) - onCurve(s->ratio)).magnitude(), 0, 1e-4f);
    const Vector3 furthest = At(s->knife.get());
    const Vector3 peelAt = s->peel->localPosition();
    // Backwards, past the start, and straight up or down: nothing moves.
    for (Vector3 to : {Vector3{x(0.3f), p0.y, 0}, Vector3{p0.x - 1.5f, p0.y, 0},
                       Vector3{x(0.5f) - 0.01f, p0.y + 1.8f, 0}, Vector3{x(0.5f) - 0.01f, p0.y - 1.2f, 0}}) {
        ASSERT_TRUE(MoveTo(to));
        EXPECT_NEAR(s->ratio, 0.5f, 1e-3f);
        EXPECT_EQ(At(s->knife.get()), furthest);
        EXPECT_EQ(s->peel->localPosition(), peelAt);
    }
    // Let go mid-stroke: the progress stays, and the next press carries on from it.
    Up();
    EXPECT_NEAR(s->ratio, 0.5f, 1e-3f);
    EXPECT_TRUE(s->knife->enabled());
    ASSERT_TRUE(Press(At(s->knife.get())));
    ASSERT_TRUE(MoveTo({x(0.75f), p0.y - 0.8f, 0}));
    EXPECT_NEAR(s->ratio, 0.75f, 1e-3f);
    EXPECT_EQ(s->count, 0);
    // Past the end in one move: the stroke ends at once, the strip is gone, the peeler is off.
    ASSERT_TRUE(MoveTo({p2.x + 2, p0.y, 0}));
    EXPECT_EQ(s->ratio, 1);
    EXPECT_NEAR((At(s->knife.get()) - p2).magnitude(), 0, 1e-4f);
    EXPECT_FALSE(s->carrotPeel[0]->gameObject()->activeSelf());
    EXPECT_TRUE(s->carrotPeel[1]->gameObject()->activeSelf());
    EXPECT_FALSE(s->knife->enabled());
    Up();
    // The peel drops for 0.5 s, then the peeler goes to the lower stroke's start in 0.5 s.
    h.RunFor(0.5);
    EXPECT_EQ(s->count, 1);
    EXPECT_EQ(s->ratio, 0);
    EXPECT_EQ(s->peel->localPosition(), s->peelMovePos[0]->localPosition());
    h.RunFor(0.52);
    EXPECT_NEAR((At(s->knife.get()) - s->PathPoint(1, 0)).magnitude(), 0, 1e-4f);
    EXPECT_TRUE(Stroking(s, 1));
    NoErrors();
}

TEST_F(BreakfastKnifeTest, AfterTwoStrokesTheCarrotTurnsAndThePeelerMustBePlacedAgain) {
    StartPeeling();
    ASSERT_FALSE(HasFatalFailure());
    auto* s = PeelCarrot();
    Stroke(*this, s, 0);
    Stroke(*this, s, 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(h.RunUntil([&] { return s->count == 2; }, 2));
    h.Step();
    EXPECT_EQ(SoundTrace::Count("eff_4_vegetable_spin"), 1);
    // Strokes do nothing now: the peeler flies off to the side while the carrot turns.
    EXPECT_FALSE(s->knife->enabled());
    h.RunFor(0.23);
    EXPECT_TRUE(s->carrotPeel[0]->gameObject()->activeSelf());
    EXPECT_FALSE(s->carrotPeel[1]->gameObject()->activeSelf());
    h.RunFor(0.23);
    EXPECT_TRUE(s->carrotPeel[1]->gameObject()->activeSelf());
    EXPECT_EQ(s->carrotPeel[0]->maskInteraction, engine::SpriteMaskInteraction::None);
    ASSERT_TRUE(h.RunUntil([&] { return Placing(s); }, 2));
    EXPECT_NEAR((At(s->knife.get()) - PeelerStage::kParked).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(s->knife->transform()->eulerAngles().z, 300, 1e-2f);
    // A miss flies back to where it was picked up in 0.3 s.
    const Vector3 home = At(s->knife.get());
    EXPECT_EQ(s->firstPos, home);
    ASSERT_TRUE(input.DragWorld(home, {1.5f, 2.8f, 0}, 8));
    h.RunFor(0.32);
    EXPECT_NEAR((At(s->knife.get()) - home).magnitude(), 0, 1e-4f);
    EXPECT_TRUE(Placing(s));
    // A hit puts it on the upper stroke's start, and strokes 3 and 4 finish the carrot.
    ASSERT_TRUE(input.DragWorld(home, s->collider->bounds().center, 8));
    ASSERT_TRUE(h.RunUntil([&] { return Stroking(s, 2); }, 1));
    EXPECT_NEAR((At(s->knife.get()) - PeelerStage::kPlaced).magnitude(), 0, 1e-4f);
    Stroke(*this, s, 2);
    Stroke(*this, s, 3);
    ASSERT_FALSE(HasFatalFailure());
    // The leafy top leaves the carrot for the view root and flies off; then the stage ends.
    ASSERT_TRUE(h.RunUntil([&] { return s->count == 4; }, 1));
    EXPECT_EQ(s->carrotLeaf->transform()->parent(), s->stage.get());
    const Vector3 leafFrom = s->carrotLeaf->transform()->position();
    ASSERT_TRUE(h.RunUntil([&] { return !s->gameObject()->activeSelf(); }, 1.2));
    EXPECT_NEAR((s->carrotLeaf->transform()->position() - (leafFrom + Vector3{-8, 4, 0})).magnitude(), 0, 1e-3f);
    EXPECT_EQ(SoundTrace::Count("eff_4_carrot_head"), 1);
    EXPECT_GT(Active(), kPeelCarrot);
    NoErrors();
}

TEST_F(BreakfastKnifeTest, TheStrokeHintShakesThePeelerAndThePlacingHintPulsesIt) {
    StartPeeling();
    ASSERT_FALSE(HasFatalFailure());
    auto* s = PeelCarrot();
    const Vector3 at = At(s->knife.get());
    SoundTrace::Clear();
    h.RunFor(3.95);
    EXPECT_EQ(SoundTrace::Count("eff_4_peeler_guide"), 0);
    h.RunFor(0.3);
    EXPECT_EQ(SoundTrace::Count("eff_4_peeler_guide"), 1);
    EXPECT_NEAR(At(s->knife.get()).x, at.x + 0.1f, 0.02f);
    EXPECT_EQ(s->knife->transform()->localScale(), Vector3(1, 1, 1));
    h.RunFor(0.8);
    EXPECT_NEAR(At(s->knife.get()).x, at.x, 1e-4f);
}

TEST_F(BreakfastKnifeTest, ATapOrAStepUnderTheSampleDistanceNeverCuts) {
    StartAt(kCutCarrot);
    ASSERT_FALSE(HasFatalFailure());
    auto* s = CutCarrot();
    ASSERT_TRUE(h.RunUntil([&] { return Cuttable(s) == 0; }, 2));
    EXPECT_TRUE(s->hand->activeSelf());
    const Vector3 c = s->carrotPiece[0]->bounds().center;
    ASSERT_TRUE(input.TapWorld(c));
    h.Step();
    EXPECT_EQ(s->count, 0);
    // The press hid the hand; held still and moved by less than 0.05: nothing.
    ASSERT_TRUE(Press(c));
    EXPECT_FALSE(s->hand->activeSelf());
    EXPECT_TRUE(s->eff[0]->emission.enabled);
    ASSERT_TRUE(MoveTo(c + Vector3{0.03f, 0.03f, 0}));
    h.Step();
    EXPECT_EQ(s->count, 0);
    // Further: one cut, the whole vegetable off and its halves hopping out of it.
    ASSERT_TRUE(MoveTo(c + Vector3{0.1f, 0.1f, 0}));
    EXPECT_EQ(s->count, 1);
    EXPECT_FALSE(s->carrotPiece[0]->gameObject()->activeSelf());
    EXPECT_TRUE(s->carrotPiece[1]->gameObject()->activeSelf());
    EXPECT_TRUE(s->carrotPiece[2]->gameObject()->activeSelf());
    EXPECT_EQ(SoundTrace::Count("eff_4_vegetable_piece"), 1);
    Up();
    EXPECT_FALSE(s->eff[0]->emission.enabled);
    // The hand comes back 4 s after the release.
    h.RunFor(3.9);
    EXPECT_FALSE(s->hand->activeSelf());
    h.RunFor(0.15);
    EXPECT_TRUE(s->hand->activeSelf());
    NoErrors();
}

TEST_F(BreakfastKnifeTest, FreshHalvesHopFirstAndOverlappingPiecesGiveTheLowerIndex) {
    StartAt(kCutCarrot);
    ASSERT_FALSE(HasFatalFailure());
    auto* s = CutCarrot();
    ASSERT_TRUE(h.RunUntil([&] { return Cuttable(s) == 0; }, 2));
    Transform* grand = Piece(s, 1)->parent()->parent();
    const float rest = grand->localPosition().y;
    CutAt(s->carrotPiece[0]->bounds().center);
    ASSERT_EQ(s->count, 1);
    // Right away, a swipe through both halves cuts nothing: their colliders are off mid-hop.
    const Vector3 left = grand->position();
    h.RunFor(0.2);
    EXPECT_GT(grand->localPosition().y, rest + 0.1f);
    ASSERT_TRUE(input.DragWorld(left + Vector3{-0.5f, 0, 0},
                                Piece(s, 2)->parent()->parent()->position() + Vector3{0.5f, 0, 0}, 10));
    h.Step();
    EXPECT_EQ(s->count, 1);
    // Landed (at most 0.8 s after the cut): back at rest, at their parents' origins, cuttable.
    h.RunFor(0.45);
    EXPECT_NEAR(grand->localPosition().y, rest, 1e-4f);
    EXPECT_EQ(Piece(s, 1)->localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(s->carrotPiece[1]->enabled());
    EXPECT_TRUE(s->carrotPiece[2]->enabled());
    // Piece 2 laid over piece 1: the lower index is the one cut.
    Piece(s, 2)->SetPosition(Piece(s, 1)->position());
    CutAt(Piece(s, 1)->position());
    EXPECT_EQ(s->count, 2);
    EXPECT_FALSE(s->carrotPiece[1]->gameObject()->activeSelf());
    EXPECT_TRUE(s->carrotPiece[2]->gameObject()->activeSelf());
    EXPECT_TRUE(s->carrotPiece[3]->gameObject()->activeSelf());
    EXPECT_TRUE(s->carrotPiece[4]->gameObject()->activeSelf());
    NoErrors();
}

TEST_F(BreakfastKnifeTest, AfterTheSeventhCutTouchesDoNothingAndTheStageEndsASecondLater) {
    StartAt(kCutCarrot);
    ASSERT_FALSE(HasFatalFailure());
    auto* s = CutCarrot();
    Slice(*this, s, Zaridar::Game05_212::kCuts - 1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(h.RunUntil([&] { return Cuttable(s) >= 0; }, 1));
    // The seventh cut lands in the move's frame; the release takes one more.
    CutAt(s->carrotPiece[static_cast<size_t>(Cuttable(s))]->bounds().center);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(s->count, 7);
    for (int i = 7; i < Zaridar::Game05_212::kPieces; ++i)
        EXPECT_TRUE(s->carrotPiece[static_cast<size_t>(i)]->gameObject()->activeSelf());
    ASSERT_TRUE(Press(Piece(s, 7)->position()));
    EXPECT_FALSE(s->eff[0]->emission.enabled);
    EXPECT_FALSE(s->hand->activeSelf());
    Up();
    // Seven frames since the cut (each driver call steps one): the end comes at the sixtieth.
    h.RunFor(52.0 / 60);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    h.RunFor(2.0 / 60);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_TRUE(Stage<Zaridar::Game05_213>(kGatherCarrot)->gameObject()->activeSelf());
    EXPECT_EQ(s->count, 7);
    NoErrors();
}

TEST_F(BreakfastKnifeTest, HoldingTheBoardGathersAMissScattersAndAHitEndsASecondLater) {
    StartAt(kGatherCarrot);
    ASSERT_FALSE(HasFatalFailure());
    auto* s = Stage<Zaridar::Game05_213>(kGatherCarrot);
    ASSERT_TRUE(h.RunUntil([&] { return s->move->enabled() && s->move->useDrag; }, 2));
    h.RunFor(0.6);
    Transform* board = s->move->transform();
    for (auto& p : s->carrotPiece) ASSERT_EQ(p->transform()->parent(), board);
    const Vector3 home = board->position();
    EXPECT_EQ(home, s->startPos->position());
    auto allAt = [&](int layout, float scale) {
        for (int i = 0; i < Zaridar::Game05_213::kPieces; ++i) {
            Transform* t = s->carrotPiece[static_cast<size_t>(i)]->transform();
            if ((t->localPosition() - board->GetChild(layout)->GetChild(i)->localPosition()).magnitude() > 1e-3f)
                return false;
            if (std::abs(t->localScale().x - scale) > 1e-3f) return false;
        }
        return true;
    };
    // Held: gathered at 0.9 within 0.3 s, the tray's glow blinking.
    ASSERT_TRUE(Press(home));
    h.RunFor(0.3);
    EXPECT_TRUE(allAt(0, 0.9f));
    EXPECT_GT(s->guide->color().a, 0);
    // Dropped beside the tray: scattered back at 1, the board home in 0.5 s.
    ASSERT_TRUE(MoveTo(home + Vector3{0, 2.5f, 0}));
    Up();
    EXPECT_EQ(s->guide->color().a, 0);
    EXPECT_FALSE(s->move->enabled());
    EXPECT_EQ(SoundTrace::Count("eff_4_vegetable_put"), 1);
    h.RunFor(0.32);
    EXPECT_TRUE(allAt(1, 1));
    EXPECT_GT((board->position() - home).magnitude(), 1e-3f);
    h.RunFor(0.2);
    EXPECT_NEAR((board->position() - home).magnitude(), 0, 1e-4f);
    EXPECT_TRUE(s->move->enabled());
    // Onto the tray: the board slides over it with the pieces; one second later they are the
    // tray's, with their orders, and the stage is over.
    ASSERT_TRUE(input.DragWorld(home, s->goal->bounds().center, 10));
    EXPECT_EQ(SoundTrace::Count("eff_4_vegetable_stick"), 1);
    h.RunFor(0.52);
    EXPECT_NEAR((board->localPosition() - Zaridar::Game05_213::kOverTray).magnitude(), 0, 1e-4f);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    h.RunFor(0.5);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    for (int i = 0; i < Zaridar::Game05_213::kPieces; ++i) {
        auto* p = s->carrotPiece[static_cast<size_t>(i)].get();
        EXPECT_EQ(p->transform()->parent(), s->parent.get());
        EXPECT_EQ(p->GetComponent<engine::SortingGroup>()->sortingOrder, s->order[static_cast<size_t>(i)]);
        EXPECT_NE(p->GetComponent<engine::Rigidbody2D>(), nullptr);
    }
    NoErrors();
}

TEST_F(BreakfastKnifeTest, ThePotatoPiecesJumpIntoTheirPlacesAndTheBoardStays) {
    StartAt(kGatherPotato);
    ASSERT_FALSE(HasFatalFailure());
    auto* s = Stage<Zaridar::Game05_216>(kGatherPotato);
    ASSERT_TRUE(h.RunUntil([&] { return s->move->enabled() && s->move->useDrag; }, 2));
    EXPECT_FALSE(s->eff->activeSelf());
    for (auto& p : s->carrotPiece)
        EXPECT_EQ(p->GetComponent<engine::SortingGroup>()->sortingOrder, Zaridar::Game05_216::kOnBoard);
    h.RunFor(0.9);
    Transform* board = s->move->transform();
    ASSERT_TRUE(input.DragWorld(board->position(), s->goal->bounds().center, 10));
    const Vector3 dropped = board->position();
    h.RunFor(0.25);
    // Mid-jump every piece is above both its start and its place.
    Transform* places = s->goal->transform()->GetChild(0);
    for (int i = 0; i < Zaridar::Game05_213::kPieces; ++i)
        EXPECT_GT(s->carrotPiece[static_cast<size_t>(i)]->transform()->position().y,
                  places->GetChild(i)->position().y + 1);
    h.RunFor(0.7);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    h.RunFor(0.07);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    for (int i = 0; i < Zaridar::Game05_213::kPieces; ++i)
        EXPECT_NEAR((s->carrotPiece[static_cast<size_t>(i)]->transform()->position() - places->GetChild(i)->position())
                        .magnitude(),
                    0, 1e-3f);
    EXPECT_EQ(board->position(), dropped);
    // Both vegetables' pieces, bodies and colliders, are the tray's for the pour.
    int onTray = 0;
    for (int i = 0; i < s->parent->childCount(); ++i) {
        auto* go = s->parent->GetChild(i)->gameObject();
        if (go->activeSelf() && go->GetComponent<engine::Rigidbody2D>()) ++onTray;
    }
    EXPECT_EQ(onTray, 16);
    NoErrors();
}

TEST_F(BreakfastKnifeTest, TheKnifeBranchPlaysFromTheMenuToTheTable) {
    Load();
    choice = {1, 1, 0, 1, 0};
    PlayTo(Zaridar::Breakfast::kTable);
    ASSERT_FALSE(HasFatalFailure());
    for (int i = kOnCarrot; i <= kGatherPotato + 2; ++i) EXPECT_TRUE(Visits(i)) << i;
    EXPECT_FALSE(Visits(Zaridar::Breakfast::kVegetablePull));
    // Both vegetables were peeled four times and cut seven times, and every piece went via the
    // tray into the pan.
    EXPECT_EQ(PeelCarrot()->count, 4);
    EXPECT_EQ(Stage<Zaridar::Game05_215>(kPeelPotato)->count, 4);
    EXPECT_EQ(CutCarrot()->count, 7);
    EXPECT_EQ(Stage<Zaridar::Game05_212>(kCutPotato)->count, 7);
    Transform* pan = Stage<Zaridar::Game05_220>(kGatherPotato + 1)->pen.get();
    for (int s : {kGatherCarrot, kGatherPotato})
        for (auto& p : Stage<Zaridar::Game05_213>(s)->carrotPiece) {
            EXPECT_EQ(p->transform()->parent(), pan);
            EXPECT_EQ(p->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
        }
    NoErrors();
}

}  // namespace

void AddKnifePlayers(Players& p) {
    p[kOnCarrot] = [](BreakfastTest& t) { Place(t, t.Stage<Zaridar::Game05_210>(kOnCarrot)); };
    p[kPeelCarrot] = [](BreakfastTest& t) { Peel(t, t.Stage<Game05_211>(kPeelCarrot)); };
    p[kOnPotato] = [](BreakfastTest& t) { Place(t, t.Stage<Zaridar::Game05_214>(kOnPotato)); };
    p[kPeelPotato] = [](BreakfastTest& t) { Peel(t, t.Stage<Zaridar::Game05_215>(kPeelPotato)); };
    p[kCutCarrot] = [](BreakfastTest& t) { Slice(t, t.Stage<Zaridar::Game05_212>(kCutCarrot)); };
    p[kGatherCarrot] = [](BreakfastTest& t) { Gather(t, t.Stage<Zaridar::Game05_213>(kGatherCarrot)); };
    p[kCutPotato] = [](BreakfastTest& t) { Slice(t, t.Stage<Zaridar::Game05_212>(kCutPotato)); };
    p[kGatherPotato] = [](BreakfastTest& t) { Gather(t, t.Stage<Zaridar::Game05_216>(kGatherPotato)); };
}

}  // namespace breakfast_test
