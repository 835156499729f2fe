// The trampoline: phases and lines, the catch rule, stuns, the stars' delay, the tutorial, the
// ending that runs once, and the whole routine from the hub to the reward.
#include <set>

#include "activities/tidying/game04_stage02_0.h"
#include "activities/tidying/game04_stage02_trash.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tweening.h"
#include "game/hub/contents.h"
#include "game/stage/stage_manager.h"
#include "game/widgets/count_down.h"
#include "services/analytics/analytics_manager.h"
#include "tests/game/hub/hub_play.h"
#include "tidying_fixture.h"

namespace {

using namespace tidytest;
using Zaridar::Game04Stage02_0;
using Zaridar::Game04Stage02_Trash;

// Drives the trampoline mini-game headless, frame by frame, and checks its rules from the outside
// through its state, counters, pool and sound trace. The tests built on this fixture go straight
// to the mini-game: StartGame builds the scene with the room skipped, Play then waits until the
// state is Playing, and Hang puts a chosen item over the catch box so that the next step decides
// its fate. StartGame must come first, since the other helpers read the game pointer it sets. The
// closing test uses the plain tidying fixture instead and reaches the mini-game from the hub by
// touch.
class TrampolineTest : public TidyingTest {
public:
    Game04Stage02_0* game = nullptr;

    // The scene with the room skipped: the mini-game's scenery up and its stage started.
    void StartGame(bool tutorialDone, int seed = 3) {
        // Stored before the stage starts, because the start chooses by it: with the key set the
        // count down shows at once, without it the state is TutorialDescend. False leaves the key
        // unset instead of writing 0.
        if (tutorialDone) engine::PlayerPrefs::SetInt(Game04Stage02_0::kTutorialKey, 1);
        AnalyticsManager::Instance()->Init();
        Load(1, seed);
        Room()->changeBackground[0]->SetActive(false);
        Room()->changeBackground[1]->SetActive(true);
        auto* manager = engine::GameObject::Find("StageManager")->GetComponent<Zaridar::StageManager>();
        manager->SetGame(1);
        game = engine::GameObject::Find("MiniGame")->GetComponent<Game04Stage02_0>();
        ASSERT_NE(game, nullptr);
    }
    void Play() {
        // Six seconds bound the wait through the count down. A failed ASSERT returns from this
        // helper only, not from the test that called it.
        ASSERT_TRUE(h.RunUntil([this] { return game->state() == Game04Stage02_0::Playing; }, 6));
    }
    // The point mixes two sources: x is the middle of the collider's world bounds, while y is the
    // height of the collider's transform, the height that the catch rule is tested against below.
    Vector3 CatchPoint() const {
        auto b = game->boxCollider2D->bounds();
        return {b.center.x, game->boxCollider2D->transform()->position().y, 0};
    }
    // An item hanging at `y` over the catch box, about to fall.
    Game04Stage02_Trash* Hang(int kind, float y) {
        // Kinds from 0 up are pieces and -1 is a bomb. The position CreateTrash chose is
        // overwritten on the next line, so a test knows how far the item is from the catch height.
        Game04Stage02_Trash* item = game->CreateTrash(kind, 0);
        item->transform()->SetPosition({CatchPoint().x, y, 0});
        return item;
    }
};

TEST_F(TrampolineTest, PhasesFollowTheCatchesAndLinesCarryTheirPiecesAndBombs) {
    // Counts on both sides of each boundary: 11/36 is about 0.31 and 12/36 about 0.33, 29/36 about
    // 0.81 and 30/36 about 0.83.
    const struct { int catches, phase; } phases[] = {{11, 0}, {12, 1}, {29, 1}, {30, 2}, {36, 2}};
    for (auto p : phases)
        EXPECT_EQ(Game04Stage02_0::PhaseOf(static_cast<float>(p.catches) / 36.0f), p.phase) << p.catches;

    StartGame(true);
    Play();
    // Lines of phase 0: 1 to 3 pieces, no bomb; the line count still rises.
    auto itemsOfLine = [&](auto&& make) {
        // Leftovers are put back to Free and hidden first, so that whatever is Falling after
        // make() belongs to the new line alone. No frame runs in between, so nothing can be caught
        // or lost before it is counted.
        for (auto& t : game->pool())
            if (t) {
                t->state = Game04Stage02_Trash::Free;
                t->gameObject()->SetActive(false);
            }
        make();
        int trash = 0, bombs = 0;
        // A trashType of zero marks a bomb; other values are pieces.
        for (auto& t : game->pool())
            if (t && t->state == Game04Stage02_Trash::Falling) (t->trashType ? trash : bombs)++;
        return std::pair<int, int>{trash, bombs};
    };
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        auto [trash, bombs] = itemsOfLine([&] { game->CreateTrashLine(); });
        EXPECT_GE(trash, 1);
        EXPECT_LE(trash, 3);
        EXPECT_EQ(bombs, 0);
        seen.insert(trash);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // Exactly 40 also shows that no line had been made when Playing began, and that lines without
    // a bomb still raise the counter.
    EXPECT_EQ(game->linesSinceBomb(), 40);

    // Phase 1: 2 or 3 pieces; the first line carries a bomb (phase-0 lines counted), then every
    // fourth. Phase 2: 2 to 4 pieces and a bomb every third line.
    const struct { int catches, minPieces, maxPieces, bombEvery; } phases2[] = {{12, 2, 3, 4}, {30, 2, 4, 3}};
    for (auto p : phases2) {
        SCOPED_TRACE(p.catches);
        game->SetCatches(p.catches);
        std::set<int> counts;
        for (int i = 0; i < 24; ++i) {
            const int before = game->linesSinceBomb();
            auto [trash, bombs] = itemsOfLine([&] { game->CreateTrashLine(); });
            EXPECT_GE(trash, p.minPieces);
            EXPECT_LE(trash, p.maxPieces);
            EXPECT_EQ(bombs, before + 1 >= p.bombEvery ? 1 : 0) << "line " << i;
            counts.insert(trash);
        }
        // Together with the range checks in the loop, the number of distinct counts proves that
        // each allowed size came up: 2 sizes for 2 to 3 pieces, 3 sizes for 2 to 4.
        EXPECT_EQ(static_cast<int>(counts.size()), p.maxPieces - p.minPieces + 1);
    }
}

TEST_F(TrampolineTest, OnlyAPieceAboveTheCatchHeightIsCaughtAndABombStunsForOneSecond) {
    StartGame(true);
    EXPECT_TRUE(game->countDown->gameObject()->activeSelf());  // a later play counts down at once
    EXPECT_EQ(game->state(), Game04Stage02_0::Before);
    Play();
    const float y = CatchPoint().y;
    // Falling 2 units a second: this one starts just below the catch height, the other above it.
    Game04Stage02_Trash* below = Hang(0, y - 0.001f);
    // One frame of 1/60 s moves an item about 0.03, so this one is still some 0.17 above the catch
    // height when the step tests it.
    Game04Stage02_Trash* above = Hang(1, y + 0.2f);
    h.Step();
    EXPECT_EQ(below->state, Game04Stage02_Trash::Falling);
    EXPECT_EQ(above->state, Game04Stage02_Trash::Flying);

    Game04Stage02_Trash* bomb = Hang(-1, y + 0.2f);
    h.Step();
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    // Still the full second, as the frame that sets the stun takes nothing off it.
    EXPECT_FLOAT_EQ(game->stun(), 1.0f);
    EXPECT_TRUE(SoundTrace::Played("tidyig_2_mumo_boom"));
    // While stunned a piece passes through and is lost below.
    Game04Stage02_Trash* passing = Hang(2, y + 0.2f);
    // Three frames lower the piece by about 0.1, so it is still above the catch height. Only the
    // stun can be the reason that it goes on falling.
    h.Step(3);
    EXPECT_EQ(passing->state, Game04Stage02_Trash::Falling);
    // The exact comparison works because the countdown stops at 0 and does not run below it. In
    // that second the piece drops about 2 units, far beneath the catch height, so the end of the
    // stun cannot catch it late.
    ASSERT_TRUE(h.RunUntil([&] { return game->stun() == 0; }, 1.1));
    EXPECT_GT(game->stun(), -1);
    ASSERT_TRUE(h.RunUntil([&] { return passing->state == Game04Stage02_Trash::Free; }, 5));
    EXPECT_FALSE(passing->gameObject()->activeSelf());
}

TEST_F(TrampolineTest, AStarReachesTheGaugeOneAndAHalfSecondsAfterItsCatch) {
    StartGame(true);
    Play();
    Hang(3, CatchPoint().y + 0.2f);
    h.Step();
    EXPECT_EQ(game->catches(), 0);
    // 1.45 s and then 0.1 s more bracket the star's delay of 1.5 s: not counted before it, counted
    // by 1.55 s.
    h.RunFor(1.45);
    EXPECT_EQ(game->catches(), 0);
    h.RunFor(0.1);
    EXPECT_EQ(game->catches(), 1);
    EXPECT_NEAR(game->progress(), 1.0f / 36, 1e-6f);
}

TEST_F(TrampolineTest, TheTutorialPieceHangsUntilTheCharacterIsDraggedUnderItAndCountsAsTheFirstCatch) {
    StartGame(false);
    EXPECT_EQ(game->state(), Game04Stage02_0::TutorialDescend);
    EXPECT_NEAR(game->charObject->position().x, 2.18f, 1e-4f);
    h.RunFor(1.6);
    EXPECT_EQ(game->state(), Game04Stage02_0::TutorialDrag);
    EXPECT_NEAR(game->tutorialObject->position().y, 1.38f, 1e-4f);
    EXPECT_TRUE(game->tutorial->activeSelf());
    // Right of 2.18 is held at 2.18; left of 0 ends the tutorial at 0.
    const Vector3 grab = game->charObject->position() + Vector3{0, 1, 0};
    // The pointer travels 3.2 to the left from x = 2.18, which would put the character at -1.02.
    // It must stop at 0 all the same.
    ASSERT_TRUE(input.DragWorld(grab, grab + Vector3{-3.2f, 0, 0}, 16));
    EXPECT_EQ(game->state(), Game04Stage02_0::TutorialCatch);
    EXPECT_FLOAT_EQ(game->charObject->position().x, 0);
    // The key is saved as the drag ends, before the piece has been caught.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Game04Stage02_0::kTutorialKey, 0), 1);
    EXPECT_FALSE(game->tutorial->activeSelf());
    // The five seconds have to cover the rest of the fall and the star's delay of 1.5 s.
    ASSERT_TRUE(h.RunUntil([&] { return game->catches() == 1; }, 5));
    EXPECT_TRUE(game->countDown->gameObject()->activeSelf());
    // Its endless spin ended at the catch, so the pooled piece comes back still.
    EXPECT_FALSE(engine::tween::Tweening::IsTweeningTarget(game->tutorialObject.get()));
    ASSERT_TRUE(h.RunUntil([&] { return game->state() == Game04Stage02_0::Playing; }, 6));
    h.Step();
    EXPECT_TRUE(SoundTrace::Played("tidyig_2_mumo_start"));
}

TEST_F(TrampolineTest, ThirtySixCatchesEndTheGameOnceAndFinishFollowsTheVoiceAndTheTruck) {
    StartGame(true);
    Play();
    engine::testing::AnalyticsRecorder::Current().Clear();
    // One piece more than the 36 needed, all at the same height, so that a single step catches
    // them together and one star is still to come once the game has ended.
    for (int i = 0; i < 37; ++i) Hang(i % 8, CatchPoint().y + 0.2f);
    h.Step();
    // At least 36 and not exactly 36, since several stars may arrive in the same frame.
    ASSERT_TRUE(h.RunUntil([&] { return game->catches() >= 36; }, 5));
    EXPECT_EQ(game->state(), Game04Stage02_0::Ended);
    h.Step(5);
    EXPECT_EQ(game->catches(), 37);                        // the late star still counts
    EXPECT_EQ(game->trampoline->AnimationName(), "idle");  // but does not cheer over the ending
    EXPECT_EQ(SoundTrace::Count("tidyig_2_trash_particle_02"), 0);
    // The count of 0 before this wait and of 1 after it place the sound within the ending, not at
    // the last catch.
    h.RunFor(1.1);
    EXPECT_EQ(SoundTrace::Count("tidyig_2_trash_particle_02"), 1);
    h.RunFor(0.6);
    EXPECT_FLOAT_EQ(game->charObject->position().x, 0);
    EXPECT_EQ(game->charManager->Sk()->AnimationName(), "game04_trampoline/done");
    EXPECT_FALSE(game->finished());
    ASSERT_TRUE(h.RunUntil([&] { return game->finished(); }, 4));  // the truck's 2 s leave and the voice
    // Eight idle seconds give a second ending time to show itself; the sound must still have
    // played only once.
    h.RunFor(8);
    EXPECT_EQ(SoundTrace::Count("tidyig_2_trash_particle_02"), 1);
}

TEST_F(TidyingTest, TheWholeRoutineFromTheHubsTapToTheReward) {
    AnalyticsManager::Instance()->Init();
    engine::PlayerPrefs::SetInt(Game04Stage02_0::kTutorialKey, 1);
    hubplay::StoreRound();
    // The hub is looked up anew at each use, because the routine leaves its scene and comes back
    // to a newly loaded one.
    auto hub = [] { return hubplay::Hub(); };
    SoundTrace::Enable();
    h.LoadScene(Zaridar::kHubScene);
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    ASSERT_TRUE(input.TapWorld(hub()->posParent->GetChild(3)->position() + Vector3{0, 1.2f, 0}));
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kTidyingScene && Room(); }, 10));
    h.RunFor(1.5);
    DoTrash();
    DoClean();
    DoDesk();
    DoBookcase();
    DoCloset();
    Game04Stage02_0* game = nullptr;
    // The object is searched for on each poll, as it may not be found yet; game stays null until
    // then and the state is read only after that test.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            auto* go = engine::GameObject::Find("MiniGame");
            game = go ? go->GetComponent<Game04Stage02_0>() : nullptr;
            return game && game->state() == Game04Stage02_0::Playing;
        },
        12));
    EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("session_start_PipPip_Clean_interaction"), 1);
    EXPECT_EQ(engine::testing::AnalyticsRecorder::Current().Count("session_start_PipPip_Clean_minigame"), 1);
    // Catch everything that falls by standing under it.
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (!game || game->state() != Game04Stage02_0::Playing) return true;
            for (auto& t : game->pool())
                if (t && t->state == Game04Stage02_Trash::Falling && t->trashType) {
                    Vector3 p = game->charObject->position();
                    game->charObject->SetPosition({t->transform()->position().x, p.y, p.z});
                    break;
                }
            return false;
        },
        240));
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kHubScene; }, 20));
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    // The default of -1 tells a key that was not stored from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Zaridar_gameClear_3", -1), 1);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace
