// Scripted plays of the toilet routine by touch: the interaction part alone, and the whole
// routine from the hub's tap to the reward.
#include "activities/toilet/game01_to_toilet.h"
#include "activities/toilet/game03_drag_to_toilet.h"
#include "activities/toilet/game04_try.h"
#include "activities/toilet/game05_flush_the_toilet.h"
#include "activities/toilet/game06_touch_toilet_tissue.h"
#include "activities/toilet/game07_waste_paper.h"
#include "activities/toilet/game09_flushing_the_toilet.h"
#include "activities/toilet/game10_to_basin.h"
#include "activities/toilet/game11_soap.h"
#include "activities/toilet/game12_water.h"
#include "activities/toilet/game13_towel.h"
#include "activities/toilet/game14_tank.h"
#include "activities/toilet/game_pipe.h"
#include "activities/toilet/game_pipe_popup.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/storage/player_prefs.h"
#include "game/hub/contents.h"
#include "game/hub/hub_scene.h"
#include "game/sticker/sticker_data_manager.h"
#include "services/analytics/analytics_manager.h"
#include "tests/activities/toilet/toilet_fixture.h"
#include "tests/game/hub/hub_play.h"

namespace toilettest {

using namespace Zaridar;
using engine::Vector3;

// The routine is played by touch alone, with waits in place of direct calls into the stages.
// PlayInteraction carries it from index 0 to the start of index 13, and PlayMiniGame goes on from
// there through both pipe slots, which SolveSlot turns right, then the clog and the tank, until
// index 15 starts. The first test runs the interaction part by itself; the second enters from the
// hub, runs both parts in that order and checks what the hub shows and stores afterwards. A step
// that taps too early is simply ignored by its stage, so the waits before the taps matter.
void ToiletTest::PlayInteraction() {
    ASSERT_TRUE(Started(0));
    h.RunFor(3.2);  // the opening narration
    auto* s1 = Stage<Game01ToToilet>(0);
    ASSERT_TRUE(input.TapWorld(Centre(s1->input.get())));
    ASSERT_TRUE(RunUntilStarted(1, 5)) << "walk and zoom";

    // The centre is read again because stage 1 ends with the set moved and zoomed.
    ASSERT_TRUE(input.TapWorld(Centre(s1->input.get())));
    ASSERT_TRUE(RunUntilStarted(2, 5)) << "trousers";

    auto* s3 = Stage<Game03DragToToilet>(2);
    ASSERT_TRUE(input.DragWorld(Centre(s3->input.get()), s3->hitPoint->bounds().center, 20));
    ASSERT_TRUE(RunUntilStarted(3, 2)) << "seat";

    auto* s4 = Stage<Game04Try>(3);
    // The first push adds 0.14 and later ones at least 0.03, less about 0.004 of decay per round,
    // so the gauge is full after some 35 presses at worst. The limit of 40 leaves room for the
    // extra press at full that ends the stage.
    for (int i = 0; i < 40 && !Started(4); ++i) {
        input.TapWorld(Centre(s4->input.get()));
        h.RunFor(0.1);
        // Once gameState is false more taps are useless, so the loop waits here for the next
        // stage, which also ends the loop.
        if (!s4->gameState) { ASSERT_TRUE(RunUntilStarted(4, 6)) << "fade to the bowl"; }
    }
    ASSERT_TRUE(Started(4)) << "push";

    h.RunFor(1.6);  // the water's hello
    auto* s5 = Stage<Game05FlushTheToilet>(4);
    ASSERT_TRUE(input.TapWorld(Centre(s5->input.get())));
    ASSERT_TRUE(RunUntilStarted(5, 6)) << "potato";

    // Stage 6 refuses taps during its first second.
    h.RunFor(1.1);
    auto* s6 = Stage<Game06TouchToiletTissue>(5);
    ASSERT_TRUE(input.TapWorld(Centre(s6->input.get())));
    ASSERT_TRUE(RunUntilStarted(6, 2)) << "roll";

    auto* s7 = Stage<Game07WastePaper>(6);
    const engine::Vector3 paper = Centre(s7->input.get());
    // The pull must exceed one unit downwards; 1.3 is enough to start the roll.
    ASSERT_TRUE(input.DragWorld(paper, paper + engine::Vector3{0, -1.3f, 0}, 10));
    h.RunFor(1.1);  // "unwind"
    ASSERT_TRUE(input.TapWorld(paper));
    ASSERT_TRUE(RunUntilStarted(7, 3)) << "paper";

    ASSERT_TRUE(RunUntilStarted(8, 6)) << "wipe";
    auto* s9 = Stage<Game09FlushingTheToilet>(8);
    // No wait is needed before this tap, since stage 8 starts index 8 with the lever popup already
    // open.
    ASSERT_TRUE(input.TapWorld(Centre(s9->input.get())));
    ASSERT_TRUE(RunUntilStarted(9, 3)) << "lever";

    auto* s10 = Stage<Game10ToBasin>(9);
    // The guide appears when the input is armed. A tap during the zoom out or the "happy"
    // animation would be lost.
    ASSERT_TRUE(h.RunUntil([&] { return s10->guide->activeSelf(); }, 6));
    ASSERT_TRUE(input.TapWorld(Centre(s10->input.get())));
    ASSERT_TRUE(RunUntilStarted(10, 6)) << "walk to the basin";

    auto* s11 = Stage<Game11Soap>(10);
    ASSERT_TRUE(h.RunUntil([&] { return s11->input->onPress.GetListenerCount() > 0; }, 6));
    const engine::Vector3 area = s11->box->bounds().center;
    // The final false keeps the finger down after the drag, so the rubbing continues the same hold
    // until Release.
    ASSERT_TRUE(input.DragWorld(Centre(s11->input.get()), area, 10, engine::testing::InputDriver::kMouse, false));
    Rub(area + engine::Vector3{-0.5f, 0, 0}, area + engine::Vector3{0.5f, 0, 0}, 4);
    input.Release();
    ASSERT_TRUE(RunUntilStarted(11, 2)) << "soap";

    auto* s12 = Stage<Game12Water>(11);
    // The press is held until the next stage starts and let go only then.
    input.PressWorld(Centre(s12->input.get()));
    ASSERT_TRUE(RunUntilStarted(12, 5)) << "water";
    input.Release();

    auto* s13 = Stage<Game13Towel>(12);
    const engine::Vector3 towel = Centre(s13->input.get());
    ASSERT_TRUE(input.PressWorld(towel));
    // Each round rubs every finger for 0.2 s under one held press. The loop stops when the
    // remaining times add up to 0, and 60 rounds bound it if they never do.
    for (int i = 0; i < 60 && !s13->fingerTimer.empty(); ++i) {
        for (auto& f : s13->fingers) Rub(f->position(), f->position() + engine::Vector3{0.2f, 0.1f, 0}, 0.2);
        float left = 0;
        for (float t : s13->fingerTimer) left += t;
        if (left == 0) break;
    }
    input.Release();
    ASSERT_TRUE(RunUntilStarted(13, 8)) << "towel and pause";
}

void ToiletTest::SolveSlot(GamePipe* pipe, int slot) {
    ASSERT_TRUE(h.RunUntil([&] { return pipe->stageIndex == slot && !pipe->block->activeSelf(); }, 15))
        << "slot " << slot;
    for (PipeObject* tile : pipe->Path(slot)) {
        // Pre-solved tiles skip this loop. A tile has four orientations and starts wrong, so three
        // taps reach any other: from 2 to 1 it goes 3, 0, 1. The wait of 0.35 s outlasts the turn
        // of 0.3 s, during which taps are ignored.
        for (int i = 0; i < 4 && !tile->answerCheck; ++i) {
            ASSERT_TRUE(input.TapWorld(tile->transform()->position()));
            h.RunFor(0.35);
        }
        ASSERT_TRUE(tile->answerCheck) << tile->gameObject()->name;
    }
}

void ToiletTest::PlayMiniGame() {
    auto* pipe = Stage<GamePipe>(13);
    SolveSlot(pipe, 0);
    // A failed ASSERT leaves only the function it is in, so the caller has to check for it or it
    // would play on from a broken state.
    if (HasFatalFailure()) return;
    SolveSlot(pipe, 1);
    if (HasFatalFailure()) return;
    GamePipePopup* clog = pipe->popupGame[0].get();
    ASSERT_TRUE(h.RunUntil([&] { return clog->guide->activeSelf(); }, 10)) << "the clog";
    ASSERT_TRUE(input.TapWorld(clog->trash->transform()->position()));
    // The popup takes no taps while it pops in. After that each tap counts at once, and ten clear
    // the clog.
    h.RunFor(0.6);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(input.TapWorld(clog->popup->transform()->position()));
    ASSERT_TRUE(RunUntilStarted(14, 10)) << "through the clog into the tank";

    auto* tank = Stage<Game14Tank>(14);
    ASSERT_TRUE(h.RunUntil([&] { return tank->input->onPress.GetListenerCount() > 0; }, 5));
    const Vector3 c = Centre(tank->input.get());
    ASSERT_TRUE(input.PressWorld(c));
    // The rub lasts 5.2 s in one unbroken press.
    Rub(c + Vector3{-0.5f, 0, 0}, c + Vector3{0.5f, 0, 0}, 5.2);
    input.Release();
    ASSERT_TRUE(RunUntilStarted(15, 6)) << "the drop leaves";
}

namespace {

TEST_F(ToiletTest, InteractionPartPlaysThroughByTouch) {
    Load(0, 1);
    PlayInteraction();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Events("session_start_Mumo_Toilet_interaction"), 1);
    ExpectNoErrors();
}

// The hub deals slot 0 to character 0 with the toilet; the clear comes back as a sticker.
TEST_F(ToiletTest, WholeRoutineFromTheHubsTapToTheRewardSticker) {
    Zaridar::RegisterHubScenes();
    AnalyticsManager::Instance()->Init();
    hubplay::StoreRound();
    // The hub is looked up anew on each call, because the scene changes twice and a kept pointer
    // would outlive its scene. It can be null while a scene loads, hence the test before inputOn.
    auto hub = [] { return hubplay::Hub(); };
    h.LoadScene(Zaridar::kHubScene);
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    ASSERT_TRUE(input.TapWorld(hub()->posParent->GetChild(0)->position() + Vector3{0, 1.2f, 0}));
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == Zaridar::kToiletScene; }, 10));
    ASSERT_TRUE(h.RunUntil([] { return Started(0); }, 2));
    h.RunFor(0.5);  // the loading overlay lifts
    PlayInteraction();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Events("session_start_Tavi_Toilet_interaction"), 1);
    PlayMiniGame();
    if (HasFatalFailure()) return;
    EXPECT_EQ(Events("session_start_Tavi_Toilet_minigame"), 1);

    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == Zaridar::kHubScene; }, 20));
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    // Character 0's own sticker came with the first visit; the clear brings the pair's (0 + 5 x 0 + 5).
    EXPECT_EQ(hub()->getStickerId, 5);
    EXPECT_TRUE(hub()->stickerManager->IsOwn(5));
    // The 1 has to survive this reset, which shows that the clear was really saved; the default of
    // -1 would mean it was lost.
    engine::PlayerPrefs::Reset();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Zaridar_gameClear_0", -1), 1);
    ExpectNoErrors();
}

}  // namespace
}  // namespace toilettest
