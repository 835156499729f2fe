// The sewer-pipe puzzle: the answer rule, scrambling and pre-solving, taps, hints, the flow on
// the fixed step, the camera and the clogged pipe.
#include <set>

#include "activities/toilet/game_pipe.h"
#include "activities/toilet/game_pipe_popup.h"
#include "activities/toilet/pipe_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "tests/activities/toilet/toilet_fixture.h"

namespace toilettest {
namespace {

using namespace Zaridar;
using engine::Vector3;
using PT = PipeObject;

TEST(ToiletPipeRule, AnswerCheck) {
    struct Case {
        int type, answer, now;
        bool right;
        int typeAfter;
        bool rearm;
    };
    const Case cases[] = {
        // A decoy is never right, whatever its orientation, and re-arms the hint.
        {PT::Straight, -1, 0, false, PT::Straight, true},
        {PT::Bend, -1, 3, false, PT::Bend, true},
        // Equal index: right, the type stays.
        {PT::Straight, 1, 1, true, PT::Straight, false},
        {PT::Bend, 2, 2, true, PT::Bend, false},
        {PT::Reversed, 3, 3, true, PT::Reversed, false},
        // A bend at its answer mod 4: right and travelled backwards.
        {PT::Bend, 5, 1, true, PT::Reversed, false},
        {PT::Bend, 4, 0, true, PT::Reversed, false},
        // A bend elsewhere: wrong, the hint comes back.
        {PT::Bend, 5, 2, false, PT::Bend, true},
        {PT::Bend, 1, 3, false, PT::Bend, true},
        // A straight of equal parity: right and reversed; of other parity: wrong, hint not re-armed.
        {PT::Straight, 0, 2, true, PT::Reversed, false},
        {PT::Straight, 3, 1, true, PT::Reversed, false},
        {PT::Straight, 0, 1, false, PT::Straight, false},
        {PT::Straight, 2, 3, false, PT::Straight, false},
        // A reversed tile in another orientation: wrong, hint comes back.
        {PT::Reversed, 1, 2, false, PT::Reversed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " answer " << c.answer << " now " << c.now);
        const PT::Verdict v = PT::Judge(c.type, c.answer, c.now);
        EXPECT_EQ(v.right, c.right);
        EXPECT_EQ(v.type, c.typeAfter);
        EXPECT_EQ(v.rearmHint, c.rearm);
    }
}

TEST(ToiletPipeRule, ScrambledPathTilesNeverStartRight) {
    engine::Random::InitState(7);
    for (int type : {PT::Straight, PT::Bend}) {
        for (int answer = 0; answer < (type == PT::Bend ? 8 : 4); ++answer) {
            std::set<int> seen;
            for (int i = 0; i < 200; ++i) {
                const int now = PT::Scrambled(type, answer);
                ASSERT_GE(now, 0);
                ASSERT_LT(now, 4);
                EXPECT_FALSE(PT::Judge(type, answer, now).right) << type << " " << answer << " " << now;
                seen.insert(now);
            }
            EXPECT_EQ(seen.size(), type == PT::Bend ? 3u : 1u) << "bends take any wrong start, straights one";
        }
    }
}

class ToiletPipeTest : public ToiletTest {
protected:
    GamePipe* StartPipe(uint32_t seed = 1) {
        engine::Random::InitState(seed);
        Load(13, 1);
        ShowView("PipeView");
        auto* p = Stage<GamePipe>(13);
        h.Step();
        return p;
    }
    // Runs until the slot takes taps.
    bool Open(GamePipe* p, int slot, double timeout = 15) {
        return h.RunUntil([&] { return p->stageIndex == slot && !p->block->activeSelf() && !p->flowing(); }, timeout);
    }
};

TEST_F(ToiletPipeTest, ScramblingLeavesOnlyTwoPreSolvedTilesRightNeverTheFirst) {
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        GamePipe* p = StartPipe(seed);
        for (int slot = 0; slot < 2; ++slot) {
            std::vector<PipeObject*> path = p->Path(slot);
            ASSERT_EQ(path.size(), 5u);
            EXPECT_FALSE(path[0]->answerCheck) << "the first tile is never pre-solved";
            int locked = 0;
            for (PipeObject* t : path) {
                if (t->answerCheck) {
                    ++locked;
                    EXPECT_TRUE(PT::Judge(t->type, t->answerIndex, t->nowIndex).right);
                    EXPECT_FALSE(t->input->enabled());
                } else {
                    EXPECT_FALSE(PT::Judge(t->type, t->answerIndex, t->nowIndex).right) << t->gameObject()->name;
                }
                EXPECT_NEAR(
                    std::fmod(t->transform()->localEulerAngles().z + 360.0f * 4 - (t->Angle() + 360.0f * 4), 360.0f),
                    0.0f, 0.01f);
            }
            EXPECT_EQ(locked, 2);
        }
        EXPECT_EQ(Events("session_start_Mumo_Toilet_minigame"), static_cast<int>(seed));
    }
    ExpectNoErrors();
}

TEST_F(ToiletPipeTest, ATapTurnsAQuarterInAThirdOfASecondLocksWhenRightAndTheHintMarksTheFirstOpenTile) {
    GamePipe* p = StartPipe(3);
    ASSERT_TRUE(Open(p, 0));
    EXPECT_EQ(p->potato->AnimationName(0), "game01_pipe/idle");
    EXPECT_TRUE(SoundTrace::Played("narr_wonly_26"));
    PipeObject* first = p->Path(0)[0];

    // The hint marks the first open tile 2.5 s after it was armed.
    EXPECT_FALSE(p->touchGuide->gameObject()->activeSelf());
    h.RunFor(2.55);
    ASSERT_TRUE(p->touchGuide->gameObject()->activeSelf());
    EXPECT_NEAR(p->touchGuide->position().x, first->transform()->position().x, 1e-4f);
    EXPECT_NEAR(p->touchGuide->position().y, first->transform()->position().y, 1e-4f);

    // One tap: a quarter turn clockwise over 0.3 s; taps meanwhile do nothing.
    const int before = first->nowIndex;
    ASSERT_TRUE(input.TapWorld(first->transform()->position()));
    EXPECT_FALSE(p->touchGuide->gameObject()->activeSelf()) << "hidden on the tap";
    EXPECT_EQ(first->nowIndex, (before + 1) % 4);
    EXPECT_FALSE(first->input->enabled());
    ASSERT_TRUE(input.TapWorld(first->transform()->position()));
    EXPECT_EQ(first->nowIndex, (before + 1) % 4) << "no tap during the turn";
    h.RunFor(0.3);
    EXPECT_EQ(SoundTrace::Count("toilet_9_pipe_select"), 1);
    auto angle = [](float a) { return std::fmod(a + 720.0f, 360.0f); };
    EXPECT_NEAR(angle(first->transform()->localEulerAngles().z), angle(first->Angle()), 0.01f);

    // Turn until it locks: skin "set", input off for good.
    for (int i = 0; i < 4 && !first->answerCheck; ++i) {
        ASSERT_TRUE(input.TapWorld(first->transform()->position()));
        h.RunFor(0.35);
    }
    ASSERT_TRUE(first->answerCheck);
    EXPECT_EQ(first->pipe[0]->skeleton()->skinName(), "set");
    EXPECT_EQ(first->pipe[1]->skeleton()->skinName(), "set");
    EXPECT_FALSE(first->input->enabled());
    EXPECT_TRUE(SoundTrace::Played("narr_wonly_27"));
    const int nowIndex = first->nowIndex;
    input.TapWorld(first->transform()->position());
    h.RunFor(0.35);
    EXPECT_EQ(first->nowIndex, nowIndex);

    // The hint now marks the next open tile along the path.
    PipeObject* next = p->GetNonTouchPipe();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    h.RunFor(2.6);
    EXPECT_NEAR(p->touchGuide->position().x, next->transform()->position().x, 1e-4f);
}

TEST_F(ToiletPipeTest, AWrongTurnOfAStraightDoesNotRearmTheHint) {
    GamePipe* p = StartPipe(5);
    ASSERT_TRUE(Open(p, 0));
    // A straight put at its right orientation unchecked: the next turn has the other parity.
    PipeObject* straight = nullptr;
    for (PipeObject* t : p->Path(0))
        if (!t->answerCheck && t->type == PT::Straight) straight = t;
    ASSERT_NE(straight, nullptr);
    straight->nowIndex = straight->answerIndex;
    straight->RotatePipe(0);
    h.RunFor(2.6);
    ASSERT_TRUE(p->touchGuide->gameObject()->activeSelf());
    ASSERT_TRUE(input.TapWorld(straight->transform()->position()));
    EXPECT_FALSE(p->touchGuide->gameObject()->activeSelf());
    h.RunFor(0.35);
    EXPECT_FALSE(straight->answerCheck);
    EXPECT_TRUE(straight->input->enabled());
    h.RunFor(3);
    EXPECT_FALSE(p->touchGuide->gameObject()->activeSelf()) << "no hint until another turn re-arms it";
}

TEST_F(ToiletPipeTest, FlowTakesATenthOfASecondPerFixedStepPairAndFollowsEachTilesCurve) {
    // One frame per fixed step, so every frame advances the flow once.
    h.SetFrameTime(engine::Time::fixedDeltaTime);
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f);
    GamePipe* p = StartPipe(2);
    ASSERT_TRUE(Open(p, 0));
    // Solve slot 0 with one reversed straight (half a turn from its answer) when there is one.
    std::vector<PipeObject*> path = p->Path(0);
    for (PipeObject* t : path) {
        if (t->answerCheck) continue;
        t->nowIndex = t->type == PT::Straight ? (t->answerIndex + 2) % 4 : t->answerIndex % 4;
        t->RotatePipe(0);
        t->CheckAnswer();
    }
    for (PipeObject* t : path) ASSERT_TRUE(t->answerCheck);
    ASSERT_TRUE(h.RunUntil([&] { return p->flowing(); }, 3)) << "after the happy jump";
    engine::Transform* potato = p->potato->transform();
    // Each tile takes 10 steps of 0.02 s; at step k the potato is at its curve's share k/10.
    std::vector<std::string> visited;
    int checked = 0;
    while (p->flowing() && checked < 200) {
        PipeObject* tile = p->nowPipe.get();
        h.Step();
        ++checked;
        if (visited.empty() || visited.back() != tile->gameObject()->name) visited.push_back(tile->gameObject()->name);
    }
    EXPECT_EQ(visited.back(), "A Stop") << "the run stops at the \"Stop\" tile";
    EXPECT_EQ(p->nowPipe->gameObject()->name, "A Stop");
    // 5 path tiles, "A End" and "A Stop": 7 tiles of 10 steps.
    EXPECT_EQ(visited.size(), 7u);
    EXPECT_NEAR(checked, 70, 2);
    const Vector3 last = p->nowPipe->GetPointAt(1);
    EXPECT_NEAR(potato->position().x, last.x, 1e-4f);
    EXPECT_NEAR(potato->position().y, last.y, 1e-4f);
}

TEST_F(ToiletPipeTest, PointsAlongATileFollowItsTypeAndTurnWithIt) {
    GamePipe* p = StartPipe(4);
    PipeObject* t = p->Path(0)[1];
    for (int type : {PT::Straight, PT::Bend, PT::Reversed}) {
        t->type = type;
        for (float u : {0.0f, 0.25f, 0.5f, 1.0f}) {
            const float expect = type == PT::Reversed ? 0.3f + 0.7f * (1 - u) : 0.7f * u;
            const Vector3 a = t->GetPointAt(u), b = t->bezier->GetPointAt(expect, 500);
            EXPECT_NEAR(a.x, b.x, 1e-5f);
            EXPECT_NEAR(a.y, b.y, 1e-5f);
        }
    }
    // The curve turns with the tile: its start is the tile's top edge turned by the tile.
    t->nowIndex = 1;
    t->RotatePipe(0);
    const Vector3 start = t->bezier->GetPointAt(0, 500) - t->transform()->position();
    EXPECT_NEAR(start.x, 0.77f, 1e-3f);
    EXPECT_NEAR(start.y, 0.0f, 1e-3f);
}

TEST_F(ToiletPipeTest, SlotOneIsSeenFromBelowAndTenTapsClearTheClogInOrder) {
    GamePipe* p = StartPipe(6);
    SolveSlot(p, 0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Open(p, 1));
    EXPECT_NEAR(p->camera->position().y, GamePipe::kSlot1CameraY, 1e-4f);
    SolveSlot(p, 1);
    if (HasFatalFailure()) return;
    GamePipePopup* clog = p->popupGame[0].get();
    ASSERT_TRUE(h.RunUntil([&] { return clog->guide->activeSelf(); }, 10));
    EXPECT_EQ(p->nowPipe->gameObject()->name, "Trash Stop");
    ASSERT_TRUE(input.TapWorld(clog->trash->transform()->position()));
    EXPECT_TRUE(SoundTrace::Played("narr_wonly_28"));
    // Taps during the pop-in do nothing.
    h.Step(3);
    ASSERT_TRUE(input.TapWorld(clog->popup->transform()->position()));
    EXPECT_EQ(clog->count, 0);
    h.RunFor(0.6);
    for (int k = 0; k < 10; ++k) {
        ASSERT_TRUE(input.TapWorld(clog->popup->transform()->position()));
        EXPECT_EQ(clog->count, k + 1);
        for (int j = 0; j < 10; ++j) {
            auto* r = clog->trashs->GetChild(j)->gameObject()->GetComponent<engine::SpriteRenderer>();
            EXPECT_EQ(r->sortingOrder() == 30, j <= k) << "piece " << j << " after tap " << k;
        }
    }
    EXPECT_EQ(SoundTrace::Count("toilet_10_trash_boing"), 10);
    EXPECT_TRUE(SoundTrace::Played("toilet_10_particle"));
    EXPECT_FALSE(clog->trash->gameObject()->activeSelf());
    ASSERT_TRUE(input.TapWorld(clog->popup->transform()->position()));
    EXPECT_EQ(clog->count, 10) << "an eleventh tap does nothing";
    EXPECT_EQ(SoundTrace::Count("toilet_10_trash_boing"), 10);
    h.RunFor(1);
    EXPECT_EQ(clog->trashs->GetChild(9)->localScale(), (Vector3{0, 0, 0})) << "gone once the jump ends";

    // The water washes through, the popup closes, the potato flows on to the pipe's end.
    ASSERT_TRUE(h.RunUntil([] { return SoundTrace::Played("toilet_10_flow"); }, 6));
    EXPECT_TRUE(SoundTrace::Played("toilet_10_pass"));
    ASSERT_TRUE(RunUntilStarted(14, 3));
    EXPECT_EQ(p->nowPipe->gameObject()->name, "Out") << "the last run ends at a tile with no next";
    EXPECT_EQ(p->camera->position().x, 0.0f);
    EXPECT_EQ(p->camera->position().y, 0.0f);
    EXPECT_TRUE(Root("TankView")->activeSelf());
    EXPECT_FALSE(Root("PipeView")->activeSelf());
    ExpectNoErrors();
}

TEST_F(ToiletPipeTest, APathShorterThanThreeTilesIsLoggedAndPreSolvedAsFarAsItGoes) {
    engine::Random::InitState(9);
    GameData::Instance()->selectChar = 0;
    engine::SceneManager::RegisterScene("ToiletShortPath", [](engine::Scene&) {
        auto* m = Zaridar::Toilet::BuildToiletScene(13);
        auto* pipe = dynamic_cast<GamePipe*>(m->games[13].get());
        // Both variants of slot 0 lose all but their first two tiles.
        for (int v = 0; v < 2; ++v) {
            PipeObject* second = pipe->pipeStart[static_cast<size_t>(v)]->nextPipe.get();
            PipeObject* t = second;
            while (t && t->gameObject()->name.find("End") == std::string::npos) t = t->nextPipe.get();
            second->nextPipe = t;
        }
    });
    h.LoadScene("ToiletShortPath");
    h.Step(2);
    auto* p = Stage<GamePipe>(13);
    ASSERT_EQ(p->Path(0).size(), 2u);
    EXPECT_TRUE(h.HasLogContaining("the path of slot 0 has 2 tiles"));
    EXPECT_FALSE(p->Path(0)[0]->answerCheck);
    EXPECT_TRUE(p->Path(0)[1]->answerCheck) << "the one candidate is pre-solved";
    int locked = 0;
    for (PipeObject* t : p->Path(1)) locked += t->answerCheck ? 1 : 0;
    EXPECT_EQ(locked, 2);
}

}  // namespace
}  // namespace toilettest
