// Toast and jam: cutting two slices off the loaf, dropping them into the toaster, the lever and
// the toasting, the knife into the jam jar and the two strokes that uncover the jam.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/activities/breakfast/breakfast_driver.h"

#include "activities/breakfast/game05_300.h"
#include "activities/breakfast/game05_301.h"
#include "activities/breakfast/game05_302.h"
#include "activities/breakfast/game05_303.h"
#include "activities/breakfast/game05_304.h"
#include "engine/audio/audio_listener.h"
#include "engine/backend/sdl/scene_drawer.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace breakfast_test {

using engine::Transform;
using engine::Vector3;
using Morvo::Module::Input::UserInput;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::Breakfast::kToast;

namespace {

Zaridar::Game05_300* Cutting(const BreakfastTest& t) { return t.Stage<Zaridar::Game05_300>(kToast); }
Zaridar::Game05_301* Dropping(const BreakfastTest& t) { return t.Stage<Zaridar::Game05_301>(kToast + 1); }
Zaridar::Game05_302* Toasting(const BreakfastTest& t) { return t.Stage<Zaridar::Game05_302>(kToast + 2); }
Zaridar::Game05_303* Dipping(const BreakfastTest& t) { return t.Stage<Zaridar::Game05_303>(kToast + 3); }
Zaridar::Game05_304* Spreading(const BreakfastTest& t) { return t.Stage<Zaridar::Game05_304>(kToast + 4); }

Vector3 CutAt(const BreakfastTest& t) { return Cutting(t)->line->transform()->position(); }
// Where the lever's touch area lies: the toaster's collider offset.
Vector3 LeverAt(const BreakfastTest& t) {
    auto* in = Toasting(t)->input.get();
    auto* box = in->gameObject()->GetComponent<engine::BoxCollider2D>();
    const Vector3 p = in->transform()->position();
    return {p.x + box->offset().x, p.y + box->offset().y, 0};
}

// A downward swipe through the cut line.
void Swipe(BreakfastTest& t) {
    const Vector3 at = CutAt(t);
    ASSERT_TRUE(t.input.DragWorld(at + Vector3{0, 0.8f, 0}, at - Vector3{0, 0.8f, 0}, 10));
}

void PlayCutting(BreakfastTest& t) {
    auto* cut = Cutting(t);
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(t.h.RunUntil([&] { return cut->state == 1 && cut->count == n; }, 8));
        Swipe(t);
    }
}

void PlayDropping(BreakfastTest& t) {
    auto* in = Dropping(t);
    ASSERT_TRUE(t.h.RunUntil([&] { return in->input->enabled(); }, 8));
    // The toaster is still coming in when the slices are armed.
    t.h.RunFor(0.55);
    const Vector3 goal = in->goal->transform()->position();
    ASSERT_TRUE(t.input.DragWorld(in->input->transform()->position(), goal, 12));
}

void PlayToasting(BreakfastTest& t) {
    auto* toast = Toasting(t);
    ASSERT_TRUE(t.h.RunUntil([&] { return toast->input->enabled(); }, 8));
    const Vector3 at = LeverAt(t);
    ASSERT_TRUE(t.input.DragWorld(at, at - Vector3{0, 3.8f, 0}, 12));
}

void PlayDipping(BreakfastTest& t) {
    auto* dip = Dipping(t);
    ASSERT_TRUE(t.h.RunUntil([&] { return dip->knife->enabled(); }, 8));
    ASSERT_TRUE(t.input.DragWorld(dip->knife->transform()->position(), dip->goalPos->position(), 12));
}

// The knife onto the toast, waiting until the first stroke is armed.
void KnifeOntoToast(BreakfastTest& t) {
    auto* s = Spreading(t);
    ASSERT_TRUE(t.h.RunUntil([&] { return s->knife->enabled(); }, 8));
    ASSERT_TRUE(t.input.DragWorld(s->knife->transform()->position(), s->goal->transform()->position(), 12));
    ASSERT_TRUE(t.h.RunUntil([&] { return s->knife->enabled(); }, 4));
}

void StrokeDown(BreakfastTest& t) {
    auto* s = Spreading(t);
    const Vector3 k = s->knife->transform()->position();
    ASSERT_TRUE(t.input.DragWorld(k, {k.x, -2.6f, 0}, 12));
}

void PlaySpreading(BreakfastTest& t) {
    auto* s = Spreading(t);
    KnifeOntoToast(t);
    if (::testing::Test::HasFatalFailure()) return;
    StrokeDown(t);
    ASSERT_TRUE(t.h.RunUntil([&] { return s->count == 1 && s->knife->enabled(); }, 4));
    StrokeDown(t);
}

class BreakfastToastTest : public BreakfastTest {
public:
    // Into the toast branch as the staple jump leaves it, then played up to stage `index`.
    void StartAt(int index) {
        Load();
        Zaridar::GameData::Instance()->stage05Select[2] = 1;
        Menu()->changeBackground[0]->SetActive(false);
        Spreading(*this)->changeBackground[0]->SetActive(true);
        Manager()->SetGame(kToast);
        if (index > kToast) PlayTo(index);
    }
    bool Press(Vector3 w) { return input.PressWorld(w) && (h.Step(), true); }
    // A press above the cut line and one downward sample step: the cut falls in that frame.
    void CutNow() {
        const Vector3 at = CutAt(*this);
        ASSERT_TRUE(Press(at + Vector3{0, 0.6f, 0}));
        ASSERT_TRUE(MoveTo(at + Vector3{0, 0.4f, 0}));
        ASSERT_EQ(Cutting(*this)->state, 0);
        Up();
    }
    bool MoveTo(Vector3 w) { return input.MoveWorld(w) && (h.Step(), true); }
    void Up() {
        input.Release();
        h.Step();
    }
    void ExpectNoErrors() {
        for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
    }
};

// ---- Slicing -------------------------------------------------------------------------------

TEST_F(BreakfastToastTest, OnlyADownwardSwipeThroughTheBoxCuts) {
    StartAt(kToast);
    auto* cut = Cutting(*this);
    ASSERT_TRUE(h.RunUntil([&] { return cut->state == 1; }, 3));
    EXPECT_TRUE(cut->hand->activeSelf());
    const Vector3 at = CutAt(*this);
    struct Case {
        const char* what;
        Vector3 from, to;
        int frames;
    };
    // The zigzag's samples step 0.5 sideways each: too slanted, though it runs downwards.
    const Case misses[] = {
        {"upwards", at - Vector3{0, 0.8f, 0}, at + Vector3{0, 0.8f, 0}, 10},
        {"beside the box", at + Vector3{-2.0f, 0.8f, 0}, at + Vector3{-2.0f, -0.8f, 0}, 10},
        {"slanted", at + Vector3{-0.5f, 0.8f, 0}, at + Vector3{0.5f, -0.2f, 0}, 2},
    };
    for (const Case& c : misses) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(input.DragWorld(c.from, c.to, c.frames));
        h.RunFor(0.1);
        EXPECT_EQ(cut->state, 1);
        EXPECT_EQ(cut->count, 0);
    }
    // A tap, and a press that wobbles less than a sample step, never cut.
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at - Vector3{0, 0.09f, 0}));
    Up();
    ASSERT_TRUE(input.TapWorld(at));
    EXPECT_EQ(cut->state, 1);
    // A slow downward swipe cuts: slice 0 slides to 2.043 in 0.5 s, and a swipe meanwhile does
    // nothing.
    SoundTrace::Clear();
    ASSERT_TRUE(input.DragWorld(at + Vector3{0, 0.8f, 0}, at - Vector3{0, 0.8f, 0}, 20));
    EXPECT_EQ(cut->state, 0);
    EXPECT_TRUE(SoundTrace::Played("eat_6_bread_cut"));
    ASSERT_TRUE(Press(at + Vector3{0, 0.6f, 0}));
    ASSERT_TRUE(MoveTo(at + Vector3{0, 0.3f, 0}));
    Up();
    EXPECT_EQ(cut->count, 0);
    h.RunFor(0.5);
    EXPECT_NEAR(cut->bread->GetChild(0)->position().x, 2.043f, 1e-3f);
    EXPECT_NEAR(cut->bread->GetChild(1)->position().x, 0.95f - Zaridar::Game05_300::kGuideShift, 1e-3f);
    ExpectNoErrors();
}

TEST_F(BreakfastToastTest, TheSecondGuideIsOneSliceLeftAndComesBackFourSecondsAfterTheFirstSlice) {
    StartAt(kToast);
    auto* cut = Cutting(*this);
    ASSERT_TRUE(h.RunUntil([&] { return cut->state == 1; }, 3));
    const Vector3 line0 = CutAt(*this);
    const Vector3 hand0 = cut->hand->transform()->position();
    CutNow();
    ASSERT_FALSE(HasFatalFailure());
    // The slide (0.5 s), then the hint's 4 s: the guide stays away until then.
    h.RunFor(0.5);
    EXPECT_EQ(cut->state, 1);
    EXPECT_EQ(cut->count, 1);
    EXPECT_NEAR(CutAt(*this).x, line0.x - 0.18f, 1e-4f);
    EXPECT_NEAR(cut->hand->transform()->position().x, hand0.x - 0.18f, 1e-4f);
    h.RunFor(3.9);
    EXPECT_FALSE(cut->hand->activeSelf());
    EXPECT_NEAR(cut->line->color().a, 0, 1e-4f);
    h.RunFor(0.35);
    EXPECT_TRUE(cut->hand->activeSelf());
    EXPECT_NEAR(cut->line->color().a, 1, 1e-4f);
    // The second cut: slice 1 slides to 1.325, and the stage ends 1 s after it has arrived.
    CutNow();
    ASSERT_FALSE(HasFatalFailure());
    h.RunFor(0.5);
    EXPECT_NEAR(cut->bread->GetChild(1)->position().x, 1.325f, 1e-3f);
    h.RunFor(0.9);
    EXPECT_FALSE(Visits(kToast + 1));
    h.RunFor(0.15);
    EXPECT_TRUE(Visits(kToast + 1));
    ExpectNoErrors();
}

// ---- Into the toaster ----------------------------------------------------------------------

TEST_F(BreakfastToastTest, SlicesMissingTheToasterGoHomeAndAHitFliesThemIntoTheSlots) {
    StartAt(kToast + 1);
    auto* in = Dropping(*this);
    ASSERT_TRUE(h.RunUntil([&] { return in->input->enabled(); }, 4));
    EXPECT_FALSE(in->bread[2]->gameObject()->activeSelf());
    const Vector3 home = in->input->transform()->position();
    EXPECT_NEAR(home.x, 4.671f, 1e-4f);
    EXPECT_NEAR(in->bread[1]->position().x, 4.171f, 1e-3f);
    SoundTrace::Clear();
    ASSERT_TRUE(input.DragWorld(home, {-3, -2, 0}, 10));
    EXPECT_TRUE(SoundTrace::Played("eat_7_bread_put"));
    EXPECT_FALSE(in->input->enabled());
    h.RunFor(0.32);
    EXPECT_NEAR((in->input->transform()->position() - home).magnitude(), 0, 1e-3f);
    EXPECT_TRUE(in->input->enabled());
    ASSERT_TRUE(input.DragWorld(home, in->goal->transform()->position(), 10));
    EXPECT_TRUE(SoundTrace::Played("eat_7_bread_stick"));
    h.RunFor(0.32);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Vector3 p = in->bread[static_cast<size_t>(i)]->position();
        EXPECT_NEAR(p.x, in->endPos[static_cast<size_t>(i)].x, 1e-3f);
        EXPECT_NEAR(p.y, in->endPos[static_cast<size_t>(i)].y, 1e-3f);
    }
    h.RunFor(0.75);
    EXPECT_TRUE(Visits(kToast + 2));
    ExpectNoErrors();
}

// ---- Toasting ------------------------------------------------------------------------------

TEST_F(BreakfastToastTest, TheLeverClicksOnlyPastItsTravelAndTheToastStaysDownWhileItToasts) {
    StartAt(kToast + 2);
    auto* toast = Toasting(*this);
    ASSERT_TRUE(h.RunUntil([&] { return toast->input->enabled(); }, 4));
    const Vector3 at = LeverAt(*this);
    const Vector3 rest = toast->bread->position();
    const Vector3 leverTop = toast->leverPos[0]->position();
    const Vector3 leverBottom = toast->leverPos[1]->position();
    // 3.4 down: most of the way, no click; back up 1.7 raises it to half way.
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at - Vector3{0, 3.4f, 0}));
    EXPECT_TRUE(toast->input->enabled());
    EXPECT_NEAR(toast->bread->position().y, rest.y - 1.54f * 3.4f / 3.5f, 1e-3f);
    ASSERT_TRUE(MoveTo(at - Vector3{0, 1.75f, 0}));
    EXPECT_NEAR(toast->ratio, 0.5f, 1e-3f);
    EXPECT_NEAR(toast->lever->position().y, (leverTop.y + leverBottom.y) / 2, 1e-3f);
    // Let go before the click: back up in 0.5 s with the put sound.
    SoundTrace::Clear();
    Up();
    EXPECT_TRUE(SoundTrace::Played("eat_7_toaster_put"));
    h.RunFor(0.5);
    EXPECT_NEAR(toast->bread->position().y, rest.y, 1e-3f);
    EXPECT_NEAR(toast->lever->position().y, leverTop.y, 1e-3f);
    // Past 3.5: the click; the finger's release changes nothing for the 3 s of toasting.
    ASSERT_TRUE(Press(at));
    ASSERT_TRUE(MoveTo(at - Vector3{0, 3.6f, 0}));
    EXPECT_FALSE(toast->input->enabled());
    EXPECT_TRUE(SoundTrace::Played("eat_7_toaster_on"));
    EXPECT_EQ(toast->toasterLight->state()->GetCurrent(0)->animation().name, "toasting");
    Up();
    const float down = rest.y - 1.54f;
    for (double wait : {0.5, 1.5, 1.4}) {
        h.RunFor(wait);
        EXPECT_NEAR(toast->bread->position().y, down, 1e-3f);
        EXPECT_NEAR(toast->lever->position().y, leverBottom.y, 1e-3f);
    }
    // Gauge in (0.5 s) then 3 s: the toasted looks are in, and the slices pop up in 0.2 s.
    h.RunFor(0.15);
    auto* look = toast->bread->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(look->color().a, 1, 1e-3f);
    EXPECT_NEAR(toast->gaugeStick->localPosition().y, 0, 1e-3f);
    h.RunFor(0.2);
    EXPECT_NEAR(toast->bread->position().y, rest.y, 1e-3f);
    EXPECT_EQ(toast->toasterLight->state()->GetCurrent(0)->animation().name, "idle");
    // 1 s later the toaster leaves (0.5 s), then the stage ends.
    h.RunFor(1.6);
    EXPECT_TRUE(Visits(kToast + 3));
    ExpectNoErrors();
}

// ---- Jam -----------------------------------------------------------------------------------

TEST_F(BreakfastToastTest, TheKnifeMissingTheJarGoesHomeAndAHitDipsItAndKeepsTheToastsDepth) {
    StartAt(kToast + 3);
    auto* dip = Dipping(*this);
    ASSERT_TRUE(h.RunUntil([&] { return dip->knife->enabled(); }, 4));
    const Vector3 home = dip->knife->transform()->position();
    EXPECT_NEAR(home.y, -1.082f, 1e-4f);
    EXPECT_TRUE(dip->hand->activeSelf());
    ASSERT_TRUE(input.DragWorld(home, {-4, 2, 0}, 10));
    EXPECT_FALSE(dip->hand->activeSelf());
    h.RunFor(0.52);
    EXPECT_NEAR((dip->knife->transform()->position() - home).magnitude(), 0, 1e-3f);
    EXPECT_TRUE(dip->knife->enabled());
    EXPECT_FALSE(dip->hand->activeSelf());
    ASSERT_TRUE(input.DragWorld(home, dip->goalPos->position(), 10));
    EXPECT_FALSE(dip->knife->enabled());
    h.RunFor(1.02);
    EXPECT_NEAR(dip->knife->transform()->eulerAngles().z, 150, 1e-2f);
    EXPECT_NEAR(dip->cover->localEulerAngles().z, 45, 1e-2f);
    EXPECT_FALSE(dip->knifeJam->activeSelf());
    h.RunFor(1.0);
    EXPECT_TRUE(dip->knifeJam->activeSelf());
    EXPECT_TRUE(Visits(kToast + 4));
    // The toast took its new width and height but kept its depth scale, so it still has an
    // inverse: re-parented under the plate it stays where it was, and points round-trip.
    Transform* toast = dip->bread.get();
    EXPECT_EQ(toast->parent(), dip->plate.get());
    const Vector3 s = toast->localScale();
    EXPECT_NEAR(s.x, 1.44f, 1e-4f);
    EXPECT_NEAR(s.y, 1.2f, 1e-4f);
    EXPECT_NEAR(s.z, 1, 1e-4f);
    EXPECT_NEAR(toast->localPosition().x, -1.606f + 1.7f, 1e-3f);
    const Vector3 p{0.3f, -0.7f, 0.5f};
    EXPECT_NEAR((toast->TransformPoint(toast->InverseTransformPoint(p)) - p).magnitude(), 0, 1e-4f);
    ExpectNoErrors();
}

TEST_F(BreakfastToastTest, StrokesGoDownOnlyEndExactlyAtTheBottomAndJumpToTheTableAfterThePause) {
    StartAt(kToast + 4);
    auto* s = Spreading(*this);
    EXPECT_FLOAT_EQ(s->knifePos[0].x, 1.063f);
    EXPECT_FLOAT_EQ(s->knifePos[1].x, 0.217f);
    EXPECT_FLOAT_EQ(s->knifePos[0].y, 1.29f);
    EXPECT_FLOAT_EQ(s->knifePos[1].y, 1.29f);
    // A miss of the toast returns the knife home in 0.5 s.
    ASSERT_TRUE(h.RunUntil([&] { return s->knife->enabled(); }, 4));
    const Vector3 home = s->knife->transform()->position();
    ASSERT_TRUE(input.DragWorld(home, {-5, 2.5f, 0}, 10));
    h.RunFor(0.52);
    EXPECT_NEAR((s->knife->transform()->position() - home).magnitude(), 0, 1e-3f);
    KnifeOntoToast(*this);
    ASSERT_FALSE(HasFatalFailure());
    Transform* k = s->knife->transform();
    EXPECT_NEAR(k->position().x, 1.063f, 1e-4f);
    EXPECT_NEAR(k->position().y, 0, 1e-4f);
    EXPECT_TRUE(s->hand1->activeSelf());
    // Down to -1, up again (nothing), lifted and pressed again: it goes on from -1.
    ASSERT_TRUE(Press(k->position()));
    EXPECT_FALSE(s->hand1->activeSelf());
    ASSERT_TRUE(MoveTo({1.063f, -1.0f, 0}));
    EXPECT_NEAR(k->position().y, -1.0f, 1e-4f);
    EXPECT_NEAR(s->mask[0]->position().y, -2.8f, 1e-4f);
    ASSERT_TRUE(MoveTo({1.063f, 0.5f, 0}));
    EXPECT_NEAR(k->position().y, -1.0f, 1e-4f);
    Up();
    ASSERT_TRUE(Press(k->position() + Vector3{0, 0.1f, 0}));
    ASSERT_TRUE(MoveTo({1.3f, -0.2f, 0}));
    EXPECT_NEAR(k->position().y, -1.0f, 1e-4f);
    EXPECT_EQ(s->count, 0);
    // Below the bottom: exactly -1.95 and the stroke is over at once (read in the same frame,
    // before the knife starts for the second stroke's top).
    SoundTrace::Clear();
    s->Stroke(-2.3f);
    EXPECT_EQ(k->position().y, s->endPosY);
    EXPECT_EQ(k->position().x, 1.063f);
    EXPECT_NEAR(s->mask[0]->position().y, -1.95f - 1.8f, 1e-4f);
    EXPECT_EQ(s->count, 1);
    EXPECT_FALSE(s->knife->enabled());
    h.Step();
    EXPECT_TRUE(SoundTrace::Played("eat_9_jam_spread"));
    Up();
    // The second stroke's top, 0.5 s later.
    h.RunFor(0.52);
    EXPECT_NEAR(k->position().x, 0.217f, 1e-4f);
    EXPECT_TRUE(s->knife->enabled());
    StrokeDown(*this);
    EXPECT_EQ(k->position().y, s->endPosY);
    EXPECT_TRUE(SoundTrace::Played("eat_9_jam_particle_02"));
    EXPECT_EQ(s->bread1->parent(), s->plate.get());
    // Jam fades (0.5 s), the knife leaves (0.5 s); the cover slice arrives 0.5 s after that.
    h.RunFor(1.02);
    EXPECT_LT(k->position().y, -8);
    h.RunFor(0.52);
    EXPECT_NEAR(s->bread1->localPosition().y, 0.45f, 1e-3f);
    EXPECT_TRUE(SoundTrace::Played("eat_9_bread_cover"));
    // 3 s after the knife left, the pause: silent for 1 s, then the table.
    h.RunFor(2.5);
    EXPECT_EQ(engine::AudioListener::volume, 0);
    EXPECT_FALSE(Visits(Zaridar::Breakfast::kTable));
    h.RunFor(0.9);
    EXPECT_FALSE(Visits(Zaridar::Breakfast::kTable));
    h.RunFor(0.15);
    EXPECT_TRUE(Visits(Zaridar::Breakfast::kTable));
    EXPECT_EQ(engine::AudioListener::volume, 1);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    EXPECT_FALSE(s->changeBackground[0]->activeSelf());
    ExpectNoErrors();
}

// Under a parent whose transform does not round-trip -1.95 exactly, the stroke still ends: the
// end is decided on the clamped value, not on the knife's position read back.
TEST_F(BreakfastToastTest, AStrokeEndsOnTheClampedValueEvenWhenThePositionReadsBackRounded) {
    StartAt(kToast + 4);
    auto* s = Spreading(*this);
    KnifeOntoToast(*this);
    ASSERT_FALSE(HasFatalFailure());
    Transform* k = s->knife->transform();
    Transform* odd = engine::GameObject::Create("Odd")->transform();
    k->SetParent(odd);
    // A turned and scaled parent through which -1.95 does not come back exactly.
    bool rounds = false;
    for (int i = 1; i <= 60 && !rounds; ++i) {
        odd->SetPosition({0.0137f * static_cast<float>(i), 0.0291f, 0});
        odd->SetLocalScale({1 + 0.0173f * static_cast<float>(i), 1 - 0.0041f * static_cast<float>(i), 1});
        odd->SetEulerAngles({0, 0, 1.3f * static_cast<float>(i)});
        k->SetPosition({1.063f, s->endPosY, 0});
        rounds = k->position().y != s->endPosY;
    }
    ASSERT_TRUE(rounds) << "no parent found that rounds the read-back";
    k->SetPosition({1.063f, 0, 0});
    s->Stroke(-1.95f);
    EXPECT_NE(k->position().y, s->endPosY);
    EXPECT_NEAR(k->position().y, s->endPosY, 1e-5f);
    EXPECT_EQ(s->count, 1);
    EXPECT_FALSE(s->knife->enabled());
}

// The whole branch from the menu's choice of toast, played by touches, up to the table.
TEST_F(BreakfastToastTest, TheToastBranchPlaysFromTheMenuToTheTable) {
    Load();
    choice = {0, 0, 1, 0, 1};
    PlayTo(Zaridar::Breakfast::kTable);
    ASSERT_FALSE(HasFatalFailure());
    for (int i = kToast; i <= kToast + 4; ++i) EXPECT_TRUE(Visits(i)) << i;
    EXPECT_FALSE(Visits(Zaridar::Breakfast::kFriedRice));
    // Both slices were cut and toasted, both strokes went to the bottom, the cover is on.
    EXPECT_EQ(Cutting(*this)->count, 1);
    for (int i = 0; i < 2; ++i) {
        auto* look =
            Toasting(*this)->bread->GetChild(i)->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
        EXPECT_NEAR(look->color().a, 1, 1e-3f);
        EXPECT_NEAR(Spreading(*this)->mask[static_cast<size_t>(i)]->position().y, -1.95f - 1.8f, 1e-4f);
    }
    EXPECT_NEAR(Spreading(*this)->bread1->localPosition().y, 0.45f, 1e-3f);
    ExpectNoErrors();
}

// The window's drawing of a stroke: jam shows on the toast where the first stroke's mask has
// passed, and the toast's own face where no mask has been.
TEST_F(BreakfastToastTest, TheStrokeMaskRevealsTheJamLayerInTheWindow) {
    StartAt(kToast + 4);
    auto* s = Spreading(*this);
    KnifeOntoToast(*this);
    ASSERT_FALSE(HasFatalFailure());
    StrokeDown(*this);
    // Keep the knife off the columns: it waits at the second stroke's top.
    h.RunFor(0.6);
    constexpr int kW = 640, kH = 360;
    const int w0 = engine::Screen::width(), h0 = engine::Screen::height();
    engine::Screen::SetResolution(kW, kH);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        engine::sdl::SceneDrawer drawer(renderer);
        h.Step();
        drawer.Draw();
    }
    auto* cam = engine::Camera::main();
    auto at = [&](Vector3 w) {
        const Vector3 sp = cam->WorldToScreenPoint(w);
        const int x = static_cast<int>(sp.x), y = kH - 1 - static_cast<int>(sp.y);
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    };
    // Both points on the toast's face, level with each other: column 0 stroked, column 1 not.
    const float y = -1.6f;
    const engine::Color stroked = at({1.063f, y, 0});
    const engine::Color untouched = at({0.217f, y, 0});
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    engine::Screen::SetResolution(w0, h0);
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
    };
    EXPECT_TRUE(near(stroked, {0.82f, 0.1f, 0.2f, 1})) << stroked.r << " " << stroked.g << " " << stroked.b;
    EXPECT_TRUE(near(untouched, {0.8f, 0.55f, 0.28f, 1})) << untouched.r << " " << untouched.g << " " << untouched.b;
    // The jam layer itself covers both points: only the mask tells them apart.
    auto* layer = s->plate->Find("Toast/JamLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::SpriteMaskInteraction::VisibleInsideMask);
}

}  // namespace

void AddToastPlayers(Players& p) {
    p[kToast] = PlayCutting;
    p[kToast + 1] = PlayDropping;
    p[kToast + 2] = PlayToasting;
    p[kToast + 3] = PlayDipping;
    p[kToast + 4] = PlaySpreading;
}

}  // namespace breakfast_test
