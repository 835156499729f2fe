// Setting the table, feeding, clearing and the dishwasher.
#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/activities/breakfast/breakfast_driver.h"

#include "activities/breakfast/game05_500.h"
#include "activities/breakfast/game05_501.h"
#include "activities/breakfast/game05_600.h"
#include "activities/breakfast/game05_601.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/game_data.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_trace.h"

namespace breakfast_test {

using engine::Transform;
using engine::Vector3;
using Morvo::Module::Sound::SoundTrace;
using Zaridar::Game05_500;
using Zaridar::Game05_501;
using Zaridar::Game05_600;
using Zaridar::Game05_601;
using Zaridar::Game05_SideBar;
using Zaridar::GameData;

namespace {

constexpr int kSetting = Zaridar::Breakfast::kTable;

bool Arrived(const Game05_SideBar* s) {
    return s->gameObject()->activeSelf() && s->stickerBar->position().x == Game05_SideBar::kBarX &&
           s->scrollTouch->enabled();
}

// Inside the goal, a little off its centre so it stays clear of the screen margin.
Vector3 GoalPoint(const Game05_SideBar* s, int i) {
    const auto b = s->goalPos[static_cast<size_t>(i)]->bounds();
    return {b.center.x, b.center.y, 0};
}

// Lifts item i out of the bar sideways and drops it at `to`; one frame per step.
void DropItem(BreakfastTest& t, Game05_SideBar* s, int i, Vector3 to) {
    const Vector3 at = s->Item(i)->position();
    ASSERT_TRUE(t.input.PressWorld(at));
    t.h.Step();
    ASSERT_TRUE(t.input.MoveWorld(at + Vector3{-0.7f, 0, 0}));
    t.h.Step();
    ASSERT_TRUE(t.input.MoveWorld(to));
    t.h.Step();
    t.input.Release();
    t.h.Step();
}

// Plays a side-bar stage: waits for the bar, then places every item on its goal in turn.
void PlaySideBar(BreakfastTest& t, int entry) {
    auto* s = t.Stage<Game05_SideBar>(entry);
    ASSERT_TRUE(t.h.RunUntil([&] { return Arrived(s); }, 6));
    for (int i = 0; i < s->Total(); ++i) {
        ASSERT_TRUE(t.h.RunUntil([&] { return s->itemsInputs[static_cast<size_t>(i)]->enabled(); }, 3));
        DropItem(t, s, i, GoalPoint(s, i));
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(s->Placed(i)) << "item " << i;
    }
}

constexpr int kFeeding = kSetting + 1;

bool FeedingArmed(const Game05_501* f) {
    return f->gameObject()->activeSelf() && f->itemsInputs.size() == Game05_501::kItems && f->itemsInputs[0]->enabled();
}

// Carries item i to the mouth (pressed on its touch box, so the item keeps its offset).
void Feed(BreakfastTest& t, Game05_501* f, int i, bool release = true) {
    auto* in = f->itemsInputs[static_cast<size_t>(i)].get();
    ASSERT_TRUE(t.h.RunUntil([&] { return in->enabled(); }, 3)) << "item " << i;
    const Vector3 from = in->TouchCollider()->bounds().center;
    const Vector3 mouth = f->coll[static_cast<size_t>(GameData::Instance()->selectChar)]->bounds().center;
    ASSERT_TRUE(t.input.DragWorld({from.x, from.y, 0}, mouth + (from - in->transform()->position()), 6,
                                  engine::testing::InputDriver::kMouse, release));
}

void PlayFeeding(BreakfastTest& t) {
    auto* f = t.Stage<Game05_501>(kFeeding);
    ASSERT_TRUE(t.h.RunUntil([&] { return FeedingArmed(f); }, 3));
    // A first bite of everything, then the second ones: each item walks home while the next is fed.
    for (int n = 0; n < 2; ++n)
        for (int i = 0; i < Game05_501::kItems; ++i) {
            if (n >= Game05_501::kBites[static_cast<size_t>(i)]) continue;
            Feed(t, f, i);
            if (::testing::Test::HasFatalFailure()) return;
        }
}

constexpr int kClearing = kSetting + 2;
constexpr int kWashing = kSetting + 3;

bool WasherArmed(const Game05_601* w) { return w->gameObject()->activeSelf() && w->state == 1 && w->button->enabled(); }
Vector3 ButtonPoint(const Game05_601* w) { return w->button->TouchCollider()->bounds().center; }

void PlayWashing(BreakfastTest& t) {
    auto* w = t.Stage<Game05_601>(kWashing);
    ASSERT_TRUE(t.h.RunUntil([&] { return WasherArmed(w); }, 4));
    ASSERT_TRUE(t.input.PressWorld(ButtonPoint(w)));
    ASSERT_TRUE(t.h.RunUntil([&] { return w->state == 2; }, 6));
    t.input.Release();
}

}  // namespace

void AddTablePlayers(Players& p) {
    p[kSetting] = [](BreakfastTest& t) { PlaySideBar(t, kSetting); };
    p[kFeeding] = PlayFeeding;
    p[kClearing] = [](BreakfastTest& t) { PlaySideBar(t, kClearing); };
    p[kWashing] = PlayWashing;
}

namespace {

class BreakfastTableTest : public BreakfastTest {
public:
    Game05_500* Setting() const { return Stage<Game05_500>(kSetting); }
    // Straight into the table setting with this menu choice; `arrive` waits for the bar.
    void StartSetting(std::array<int, 5> menu, bool arrive = true) {
        Load();
        GameData::Instance()->stage05Select = menu;
        SoundTrace::Clear();
        Manager()->SetGame(kSetting);
        h.Step();
        if (arrive) {
            ASSERT_TRUE(h.RunUntil([&] { return Arrived(Setting()); }, 3));
        }
    }
    float ListY() const { return Setting()->itemParent->localPosition().y; }
    // A free spot of the bar (beside the items) at height y.
    static Vector3 BarPoint(float y) { return {Game05_SideBar::kBarX + 0.8f, y, 0}; }
    void Place(int i) { DropItem(*this, Setting(), i, GoalPoint(Setting(), i)); }
};

TEST_F(BreakfastTableTest, TheStartSwapsTheDrinkIntoEntryFourAndShowsTheChosenVariants) {
    for (auto menu : {std::array<int, 5>{1, 0, 1, 1, 0}, std::array<int, 5>{0, 1, 0, 0, 1}}) {
        StartSetting(menu, false);
        ASSERT_FALSE(HasFatalFailure());
        const auto& s = GameData::Instance()->stage05Select;
        EXPECT_EQ(s[3], menu[4]);
        EXPECT_EQ(s[4], menu[3]);
        for (int i = 0; i < Game05_500::kItems; ++i) {
            Transform* item = Setting()->Item(i);
            EXPECT_EQ(item->GetChild(s[static_cast<size_t>(i)])->gameObject()->activeSelf(), true) << i;
            EXPECT_EQ(item->GetChild(1 - s[static_cast<size_t>(i)])->gameObject()->activeSelf(), false) << i;
            EXPECT_FLOAT_EQ(item->localScale().x, Setting()->itemScale[static_cast<size_t>(i)]);
        }
        auto* cup = Setting()
                        ->goalPos[Game05_500::kDrink]
                        ->transform()
                        ->GetChild(0)
                        ->gameObject()
                        ->GetComponent<engine::skeleton::SkeletonAnimation>();
        EXPECT_EQ(cup->initialSkinName, s[4] ? "juice" : "milk");
        EXPECT_TRUE(SoundTrace::Played(fmt::format("narr_wonly_{}", 62 + GameData::Instance()->selectAdult)));
    }
}

TEST_F(BreakfastTableTest, ATapGivesNoFlingAMovingReleaseFlingsAndLosesThreePercentAFrame) {
    StartSetting({0, 0, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    // A tap: no speed, the list stays.
    ASSERT_TRUE(input.PressWorld(BarPoint(0)));
    h.Step();
    input.Release();
    h.Step();
    EXPECT_EQ(Setting()->speed, 0);
    EXPECT_FLOAT_EQ(ListY(), 0);
    // A drag up that is still moving at the release: the last movement times 100.
    ASSERT_TRUE(input.PressWorld(BarPoint(0)));
    h.Step();
    ASSERT_TRUE(input.MoveWorld(BarPoint(0.2f)));
    h.Step();
    EXPECT_NEAR(ListY(), 0.2f, 1e-4f);
    // The finger lifts while still moving: its last move and the lift come in one frame.
    engine::Vector2 screen;
    ASSERT_TRUE(engine::testing::InputDriver::WorldToScreen(BarPoint(0.25f), screen));
    engine::Input::QueueMouseMove(screen);
    engine::Input::QueueMouseButton(0, false);
    h.Step();
    const float v0 = Setting()->speed;
    EXPECT_NEAR(v0 / 0.97f, 5, 0.05f * 5);
    float v = v0, y = ListY();
    for (int f = 0; f < 3; ++f) {
        h.Step();
        EXPECT_NEAR(Setting()->speed, v * 0.97f, 1e-4f);
        EXPECT_NEAR(ListY(), y + v / 60, 1e-3f);
        v = Setting()->speed;
        y = ListY();
    }
    // The glide ends against the end marker: the column's bottom settles on it.
    h.RunFor(1.5);
    EXPECT_EQ(Setting()->speed, 0);
    const float bottom = Setting()->itemParent->position().y - Setting()->itemHeight * 5;
    EXPECT_NEAR(bottom, Setting()->startEndPos[1]->position().y, 1e-3f);
}

TEST_F(BreakfastTableTest, PulledPastTheTopOrWithThreeItemsLeftTheListSpringsBackInATenthOfASecond) {
    StartSetting({0, 0, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    auto dragBar = [&](float dy) {
        ASSERT_TRUE(input.PressWorld(BarPoint(0)));
        h.Step();
        ASSERT_TRUE(input.MoveWorld(BarPoint(dy)));
        h.Step();
        input.Release();
        h.Step();
    };
    // Pulled down past the rest: back to 0 in 0.1 s, the bar taking no touch meanwhile.
    dragBar(-0.6f);
    EXPECT_LT(ListY(), 0);
    EXPECT_FALSE(Setting()->scrollTouch->enabled());
    h.RunFor(0.1);
    EXPECT_NEAR(ListY(), 0, 1e-4f);
    EXPECT_TRUE(Setting()->scrollTouch->enabled());
    // With five items a drag up stays where it was left.
    dragBar(0.5f);
    h.RunFor(0.2);
    EXPECT_NEAR(ListY(), 0.5f, 1e-3f);
    dragBar(-0.5f);
    h.RunFor(0.2);
    // Two placed: three left, so even a drag up springs home.
    Place(0);
    h.RunFor(0.35);
    Place(1);
    h.RunFor(0.35);
    ASSERT_EQ(Setting()->itemCount, 3);
    dragBar(0.5f);
    h.RunFor(0.1);
    EXPECT_NEAR(ListY(), 0, 1e-4f);
}

TEST_F(BreakfastTableTest, HalfAUnitSidewaysLiftsTheItemWhichStaysAUnitInsideTheScreen) {
    StartSetting({0, 0, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    auto* s = Setting();
    Transform* item = s->Item(1);
    const Vector3 at = item->position();
    ASSERT_TRUE(input.PressWorld(at));
    h.Step();
    // Up and a little sideways: the bar scrolls with the finger, the item stays in its slot.
    ASSERT_TRUE(input.MoveWorld(at + Vector3{-0.45f, 0.3f, 0}));
    h.Step();
    EXPECT_EQ(s->state, 0);
    EXPECT_NEAR(ListY(), 0.3f, 1e-4f);
    ASSERT_TRUE(input.MoveWorld(at + Vector3{-0.55f, 0.3f, 0}));
    h.Step();
    EXPECT_EQ(s->state, 1);
    EXPECT_NEAR(item->position().x, at.x - 0.55f, 1e-4f);
    EXPECT_FLOAT_EQ(item->localScale().x, 1);
    // Dragged to a far corner: held one unit inside the view's edges.
    const Vector3 corner = engine::Camera::main()->ViewportToWorldPoint({1, 1, 0});
    ASSERT_TRUE(input.MoveWorld({-corner.x + 0.1f, corner.y - 0.1f, 0}));
    h.Step();
    EXPECT_NEAR(item->position().x, 1 - corner.x, 1e-4f);
    EXPECT_NEAR(item->position().y, corner.y - 1, 1e-4f);
    // Dropped off its goal: back to its slot, at its bar scale, in 0.3 s.
    input.Release();
    h.Step();
    EXPECT_TRUE(SoundTrace::Played("eat_10_food_put"));
    h.RunFor(0.32);
    EXPECT_NEAR(item->localPosition().x, 0, 1e-4f);
    EXPECT_NEAR(item->localScale().x, s->itemScale[1], 1e-4f);
    EXPECT_TRUE(s->itemsInputs[1]->enabled());
    EXPECT_FALSE(s->Placed(1));
}

TEST_F(BreakfastTableTest, ScrollingThroughAnItemOutOfTheBarEndsTheGestureWithoutAFling) {
    StartSetting({0, 0, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    auto* s = Setting();
    const Vector3 at = s->Item(2)->position();
    ASSERT_TRUE(input.PressWorld(at));
    ASSERT_TRUE(input.MoveWorld(at + Vector3{0, 1.0f, 0}));
    EXPECT_NEAR(ListY(), 1.0f, 1e-4f);
    // Up past the bar's top edge: the touch is dropped, the item can be taken again.
    ASSERT_TRUE(input.MoveWorld({at.x, 3.5f, 0}));
    EXPECT_EQ(s->speed, 0);
    EXPECT_TRUE(s->itemsInputs[2]->enabled());
    // Scrolled past the end marker, it settles there; the finger moves nothing any more.
    h.RunFor(0.15);
    const float y = ListY();
    EXPECT_NEAR(s->itemParent->position().y - 5 * s->itemHeight, s->startEndPos[1]->position().y, 1e-3f);
    ASSERT_TRUE(input.MoveWorld({at.x, 3.0f, 0}));
    EXPECT_EQ(ListY(), y);
    input.Release();
    EXPECT_EQ(s->speed, 0);
    EXPECT_EQ(s->state, 0);
}

TEST_F(BreakfastTableTest, ItemsStayPackedInTheirFirstOrderAfterPlacementsInAnyOrder) {
    // The second case places two items within 0.3 s of each other.
    const std::vector<std::vector<int>> orders = {{3, 0, 4}, {1, 2}, {4, 0, 2}};
    const std::vector<double> gaps = {0.35, 0.0, 0.1};
    for (size_t c = 0; c < orders.size(); ++c) {
        SCOPED_TRACE(c);
        StartSetting({0, 1, 0, 1, 0});
        ASSERT_FALSE(HasFatalFailure());
        auto* s = Setting();
        for (int i : orders[c]) {
            Place(i);
            ASSERT_TRUE(s->Placed(i));
            h.RunFor(gaps[c]);
        }
        h.RunFor(0.35);
        int k = 0;
        for (int i = 0; i < Game05_500::kItems; ++i) {
            if (s->Placed(i)) continue;
            EXPECT_NEAR(s->Slot(i)->localPosition().y, s->PackedY(k), 1e-4f) << "item " << i;
            ++k;
        }
        EXPECT_EQ(s->itemCount, k);
    }
}

TEST_F(BreakfastTableTest, HintBeatsPulseOnlyItemsInsideTheBandInAFixedShuffledOrder) {
    StartSetting({0, 0, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    auto* s = Setting();
    s->tween.Kill();
    // The bottom item hangs below -2.32: never pulsed; the four others come once in five beats
    // (one beat finds only the out-of-band item skipped).
    ASSERT_LT(s->Item(4)->position().y, Game05_SideBar::kHintBottom);
    std::vector<Transform*> pulsed;
    for (int b = 0; b < 8; ++b) pulsed.push_back(s->HintBeat());
    for (Transform* t : pulsed) EXPECT_NE(t, s->Item(4));
    EXPECT_EQ(std::set<Transform*>(pulsed.begin(), pulsed.begin() + 4).size(), 4u);
    EXPECT_TRUE(std::equal(pulsed.begin(), pulsed.begin() + 4, pulsed.begin() + 4));
    // Scrolled so that nothing lies in the band: a beat pulses nothing.
    s->itemParent->SetLocalPosition({0, 9, 0});
    EXPECT_EQ(s->HintBeat(), nullptr);
}

TEST_F(BreakfastTableTest, AnEarlyDropLeavesOneHintLoopAndNoneRunsOnceTheBarLeaves) {
    StartSetting({0, 0, 0, 0, 0}, false);
    ASSERT_FALSE(HasFatalFailure());
    engine::Ref<Game05_500> s(Setting());
    // While the bar still slides in: an item lifted and dropped off its goal.
    h.RunFor(0.25);
    ASSERT_FALSE(Arrived(s));
    DropItem(*this, s.get(), 0, {0, 0, 0});
    ASSERT_TRUE(SoundTrace::Played("eat_10_food_put"));
    ASSERT_TRUE(h.RunUntil([&] { return Arrived(s); }, 2));
    SoundTrace::Clear();
    h.RunFor(8.1);
    EXPECT_EQ(SoundTrace::Count("eat_8_knife_guide"), 2);
    // Every item placed; a touch on the leaving bar starts no loop again.
    for (int i = 0; i < Game05_500::kItems; ++i) {
        h.RunFor(0.35);
        Place(i);
    }
    ASSERT_TRUE(h.RunUntil([&] { return s->Ending(); }, 5));
    ASSERT_TRUE(input.PressWorld(s->stickerBar->position() + Vector3{0.8f, 0, 0}));
    h.Step();
    input.Release();
    SoundTrace::Clear();
    h.RunFor(9);
    EXPECT_EQ(SoundTrace::Count("eat_8_knife_guide"), 0);
    EXPECT_TRUE(!s || !s->gameObject()->activeSelf());
}

TEST_F(BreakfastTableTest, TheDrinkPoursAndCountsOnlyOnceTheBottleHasGone) {
    StartSetting({0, 0, 0, 1, 0});
    ASSERT_FALSE(HasFatalFailure());
    auto* s = Setting();
    for (int i = 0; i < Game05_500::kDrink; ++i) {
        Place(i);
        h.RunFor(0.35);
    }
    h.RunFor(1);
    ASSERT_EQ(s->finishCount, 4);
    Place(Game05_500::kDrink);
    ASSERT_TRUE(s->Placed(Game05_500::kDrink));
    Transform* drink = s->Item(Game05_500::kDrink);
    auto* cup = s->goalPos[Game05_500::kDrink]
                    ->transform()
                    ->GetChild(0)
                    ->gameObject()
                    ->GetComponent<engine::skeleton::SkeletonAnimation>();
    h.RunFor(0.4);
    EXPECT_TRUE(SoundTrace::Played("eat_10_food_pour"));
    EXPECT_EQ(cup->state()->GetCurrent(0)->animationName(), "pour");
    EXPECT_EQ(cup->initialSkinName, "juice");
    // Pour (1 s) and stand up (0.5 s), then 0.5 s down and away.
    h.RunFor(1.3);
    EXPECT_EQ(s->finishCount, 4);
    EXPECT_TRUE(drink->gameObject()->activeSelf());
    h.RunFor(0.7);
    EXPECT_FALSE(drink->gameObject()->activeSelf());
    EXPECT_EQ(s->finishCount, 5);
    EXPECT_TRUE(SoundTrace::Played("eat_10_bar_out"));
    EXPECT_EQ(cup->state()->GetCurrent(0)->animationName(), "full");
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

class BreakfastFeedingTest : public BreakfastTableTest {
public:
    Game05_501* Feeding() const { return Stage<Game05_501>(kFeeding); }
    // The table set through its bar, then the feeding stage armed.
    void StartFeeding(std::array<int, 5> menu = {0, 0, 0, 0, 1}) {
        StartSetting(menu);
        ASSERT_FALSE(HasFatalFailure());
        PlaySideBar(*this, kSetting);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(h.RunUntil([&] { return FeedingArmed(Feeding()); }, 5));
    }
    void FeedItem(int i, bool release = true) { Feed(*this, Feeding(), i, release); }
    std::string Mouth() const { return Feeding()->charManager->Sk()->state()->GetCurrent(0)->animationName(); }
    static std::string Ani(const std::string& name) { return GameData::Instance()->GetAniName(name); }
};

TEST_F(BreakfastFeedingTest, TheMealEndsOnlyWhenEveryFoodHasTwoBitesAndTheDrinkOneSip) {
    StartFeeding();
    ASSERT_FALSE(HasFatalFailure());
    auto* f = Feeding();
    // The hand guide shows at once.
    EXPECT_TRUE(f->HandShown());
    // Everything but the last bite of food 2.
    for (int i = 0; i < Game05_501::kItems; ++i)
        for (int n = 0; n < Game05_501::kBites[static_cast<size_t>(i)] - (i == 2 ? 1 : 0); ++n) {
            FeedItem(i);
            ASSERT_FALSE(HasFatalFailure());
        }
    h.RunFor(4.1);
    EXPECT_FALSE(f->finish);
    EXPECT_EQ(f->eatCount, (std::array<int, 5>{2, 2, 1, 2, 1}));
    // Used-up items are gone; the empty cup stands back home and takes no touch.
    EXPECT_FALSE(f->itemsInputs[0]->gameObject()->activeSelf());
    auto* cup = f->itemsInputs[Game05_501::kDrink].get();
    EXPECT_TRUE(cup->gameObject()->activeSelf());
    EXPECT_FALSE(cup->enabled());
    EXPECT_NEAR(cup->transform()->position().x, f->startPos[Game05_501::kDrink].x, 1e-4f);
    // The hand guide came back 4 s after the last release, on an item still in play.
    EXPECT_TRUE(f->HandShown());
    EXPECT_TRUE(f->itemsInputs[2]->enabled());
    EXPECT_TRUE(f->gameObject()->activeSelf());
    FeedItem(2);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(f->finish);
    // The last chewing (1.6 s), 1 s of cheering, then the fade's peak ends the stage.
    h.RunFor(1.7);
    EXPECT_EQ(Mouth(), Ani("happy"));
    EXPECT_TRUE(SoundTrace::Played("eat_11_particle"));
    EXPECT_TRUE(f->gameObject()->activeSelf());
    ASSERT_TRUE(h.RunUntil([&] { return !f->gameObject()->activeSelf(); }, 2.5));
    EXPECT_FALSE(f->changeBackground[0]->activeSelf());
    EXPECT_TRUE(f->changeBackground[1]->activeSelf());
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(BreakfastFeedingTest, APressWhileChewingReopensTheMouthWhenTheChewingEnds) {
    StartFeeding();
    ASSERT_FALSE(HasFatalFailure());
    FeedItem(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Mouth(), Ani("mouth_01"));
    // Food 1 pressed and held while the character still chews: the chewing goes on.
    const Vector3 at = Feeding()->itemsInputs[1]->TouchCollider()->bounds().center;
    ASSERT_TRUE(input.PressWorld(at));
    EXPECT_TRUE(Feeding()->isTouch);
    EXPECT_EQ(Mouth(), Ani("mouth_01"));
    ASSERT_TRUE(h.RunUntil([&] { return Feeding()->bitesEnded() == 1; }, 2));
    EXPECT_EQ(Mouth(), Ani("mouth_00"));
    // Let go beside the mouth: it closes and the food goes home.
    input.Release();
    EXPECT_EQ(Mouth(), Ani("idle"));
    EXPECT_TRUE(SoundTrace::Played("eat_11_food_put"));
}

TEST_F(BreakfastFeedingTest, ABiteThatReplacesTheChewingSkipsItsEndAndTheSipsCupStillComesBack) {
    StartFeeding({0, 0, 0, 1, 1});
    ASSERT_FALSE(HasFatalFailure());
    auto* f = Feeding();
    auto* sk = f->charManager->Sk();
    // The sip: the character holds the chosen drink's cup ("juice" here, entry 4 after the swap is 1).
    FeedItem(Game05_501::kDrink);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Mouth(), Ani("mouth_02"));
    EXPECT_NE(sk->skeleton()->FindSlot("cup")->attachment(), nullptr);
    EXPECT_EQ(sk->skeleton()->FindSlot("cup")->attachment()->name, "cup_juice");
    EXPECT_FALSE(f->itemsInputs[Game05_501::kDrink]->gameObject()->activeSelf());
    // A food bite before the sip ends: the cup comes back at once, the sip's end never runs.
    FeedItem(0);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(f->itemsInputs[Game05_501::kDrink]->gameObject()->activeSelf());
    EXPECT_EQ(sk->skeleton()->FindSlot("cup")->attachment(), nullptr);
    h.RunFor(0.5);
    FeedItem(0);  // the second bite replaces the first one's chewing too
    ASSERT_FALSE(HasFatalFailure());
    h.RunFor(2);
    EXPECT_EQ(f->bitesEnded(), 1);
    EXPECT_EQ(Mouth(), Ani("idle"));
}

TEST_F(BreakfastTableTest, ClearingPutsTheSevenDishesUprightInTheRackWithItsOwnSoundsAndNarration) {
    Load();
    auto* clear = Stage<Game05_600>(kClearing);
    clear->stickerBar->parent()->gameObject()->SetActive(true);
    SoundTrace::Clear();
    Manager()->SetGame(kClearing);
    h.Step();
    EXPECT_TRUE(SoundTrace::Played(fmt::format("narr_wonly_{}", 64 + GameData::Instance()->selectAdult)));
    EXPECT_TRUE(SoundTrace::Played("eat_12_bar_in"));
    // Seven items: the list can scroll, and springs back only past its ends.
    ASSERT_TRUE(h.RunUntil([&] { return Arrived(clear); }, 3));
    EXPECT_EQ(clear->itemCount, Game05_600::kItems);
    PlaySideBar(*this, kClearing);
    ASSERT_FALSE(HasFatalFailure());
    h.RunFor(0.55);
    for (int i = 0; i < Game05_600::kItems; ++i) {
        Transform* dish = clear->Item(i);
        EXPECT_EQ(dish->parent(), clear->goalPos[static_cast<size_t>(i)]->transform());
        EXPECT_NEAR(dish->localScale().x, 1, 1e-4f);
        EXPECT_NEAR(dish->localPosition().x, 0, 1e-4f);
    }
    EXPECT_TRUE(SoundTrace::Played("eat_12_dish_stick"));
    EXPECT_FALSE(SoundTrace::Played("eat_10_food_stick"));
    ASSERT_TRUE(h.RunUntil([&] { return !clear->gameObject()->activeSelf(); }, 3));
    EXPECT_TRUE(SoundTrace::Played("eat_12_bar_out"));
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

class BreakfastWasherTest : public BreakfastTest {
public:
    Game05_601* Washer() const { return Stage<Game05_601>(kWashing); }
    void StartWasher() {
        Load();
        Washer()->changeBackground[0]->SetActive(true);
        Manager()->SetGame(kWashing);
        ASSERT_TRUE(h.RunUntil([&] { return WasherArmed(Washer()); }, 3));
    }
    void Hold() { ASSERT_TRUE(input.PressWorld(ButtonPoint(Washer()))); }
};

TEST_F(BreakfastWasherTest, HoldsOfTwoThenThreeSecondsCompleteTheWashAndTheGaugeFollowsTheTime) {
    StartWasher();
    ASSERT_FALSE(HasFatalFailure());
    auto* w = Washer();
    EXPECT_EQ(w->washer->position().x, 0);
    Hold();
    h.RunFor(2);
    input.Release();
    const float held = w->timer;
    EXPECT_NEAR(held, 2, 0.05f);
    EXPECT_NEAR(w->gauge->localPosition().y, -2.7f * (1 - held / 5), 1e-4f);
    // Released: nothing advances, the hint comes back.
    SoundTrace::Clear();
    h.RunFor(4.1);
    EXPECT_EQ(w->timer, held);
    EXPECT_EQ(w->state, 1);
    EXPECT_TRUE(SoundTrace::Played("eat_12_washer_guide"));
    Hold();
    h.RunFor(2.9);
    EXPECT_EQ(w->state, 1);
    h.RunFor(0.2);
    EXPECT_EQ(w->state, 2);
    EXPECT_EQ(w->timer, 5);
    EXPECT_NEAR(w->gauge->localPosition().y, 0, 1e-5f);
    // Held past the end: lifting the finger does nothing; 2 s and the pause later the stage ends.
    SoundTrace::Clear();
    input.Release();
    h.RunFor(1.9);
    EXPECT_FALSE(SoundTrace::Played("eat_12_washer_guide"));
    EXPECT_TRUE(w->gameObject()->activeSelf());
    ASSERT_TRUE(h.RunUntil([&] { return !w->gameObject()->activeSelf(); }, 1.5));
    // The washer's room goes; the mini-game (which shows its own view) is next.
    EXPECT_FALSE(w->changeBackground[0]->activeSelf());
    EXPECT_EQ(Active(), Zaridar::Breakfast::kStages - 1);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(BreakfastWasherTest, SpotKLeavesPastItsShareOfTheTimeAndTheLastSpotAndFifthBeepComeInTheEndingFrame) {
    StartWasher();
    ASSERT_FALSE(HasFatalFailure());
    auto* w = Washer();
    const int n = static_cast<int>(w->dirty.size());
    ASSERT_GT(n, 5);
    SoundTrace::Clear();
    Hold();
    int seen = 0, beeps = 0;
    float before = w->timer;
    while (w->state == 1) {
        h.Step();
        // Each spot goes in the first frame whose held time passes 5 (k + 1) / n.
        for (; seen < w->intervalCount; ++seen) {
            const float due = 5.0f * static_cast<float>(seen + 1) / static_cast<float>(n);
            EXPECT_GT(w->state == 2 ? 5.0f + 1e-3f : w->timer, due) << "spot " << seen;
            EXPECT_LE(before, due) << "spot " << seen;
        }
        const int now = SoundTrace::Count("eat_12_washer_beep");
        if (w->state == 2) {
            EXPECT_EQ(now, 5);
            EXPECT_EQ(beeps, 4);
            EXPECT_EQ(w->intervalCount, n);
        }
        beeps = now;
        before = w->timer;
        ASSERT_LT(before, 6);
    }
    input.Release();
}

TEST_F(BreakfastWasherTest, ASpotAlreadyThrownOffDoesNotJiggleAgainOnTheNextPress) {
    StartWasher();
    ASSERT_FALSE(HasFatalFailure());
    auto* w = Washer();
    Hold();
    h.RunFor(1.2);
    input.Release();
    ASSERT_GT(w->intervalCount, 0);
    for (auto& t : w->aniTween) EXPECT_FALSE(t.IsPlaying());
    h.RunFor(0.8);  // the thrown spots have landed
    Hold();
    for (int k = 0; k < static_cast<int>(w->dirty.size()); ++k)
        EXPECT_EQ(w->aniTween[static_cast<size_t>(k)].IsPlaying(), k >= w->intervalCount) << k;
    EXPECT_FALSE(w->dirty[0]->gameObject()->activeSelf());
    input.Release();
}

}  // namespace
}  // namespace breakfast_test
