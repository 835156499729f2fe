// The countdown before a timed game: its pictures, the real-time timeline and the single run.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/widgets/count_down.h"
#include "tests/game/widgets/widgets_fixture.h"

namespace widgets_test {
namespace {

using Zaridar::CountDown;

class CountDownTest : public WidgetsTest {
protected:
    CountDown* cd = nullptr;
    GameObject* go = nullptr;

    // Built inactive, wired, then activated: the countdown starts on its first frame.
    void Build(int pictures, std::function<void()> act) {
        go = GameObject::Create("CountDown");
        go->SetActive(false);
        cd = go->AddComponent<CountDown>();
        for (int i = 0; i < pictures; ++i) {
            auto* p = GameObject::Create("Count" + std::to_string(i), go->transform());
            p->AddComponent<engine::SpriteRenderer>();
            cd->sprites.emplace_back(p);
        }
        cd->act = std::move(act);
        go->SetActive(true);
    }
    // Returns the index of the one active picture, -1 when none is active and 99 when several are,
    // so comparing with an index also fails if two pictures overlap. It reads each picture's own
    // flag, so hiding the parent alone does not give -1.
    int Shown() const {
        int shown = -1;
        for (size_t i = 0; i < cd->sprites.size(); ++i)
            if (cd->sprites[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : 99;
        return shown;
    }
};

TEST_F(CountDownTest, ShowsOnePictureASecondAndCallsBackAfterFourRealSeconds) {
    // At half speed a countdown on scaled time would need eight real seconds, so finishing near
    // four proves it ignores timeScale.
    engine::Time::timeScale = 0.5f;
    float doneAt = -1;
    const float t0 = engine::Time::unscaledTime;
    Build(4, [&] { doneAt = engine::Time::unscaledTime - t0; });
    h.Step();
    EXPECT_EQ(Shown(), 0);
    EXPECT_GT(go->transform()->localScale().x, 1.1f);  // pops in from 1.2
    // Moves the checks to the middle of each picture's second: the loop samples at about 1.5, 2.5
    // and 3.5 s, away from the switches.
    h.RunFor(0.5);
    for (int step = 1; step < 4; ++step) {
        h.RunFor(1.0);
        EXPECT_EQ(Shown(), step) << "at " << step + 0.5 << " s";
    }
    auto* last = cd->sprites[3]->GetComponent<engine::SpriteRenderer>();
    // About 3.5 s in, the last picture is partly faded, so its alpha lies strictly between the two
    // ends.
    EXPECT_GT(last->alpha(), 0.2f);
    EXPECT_LT(last->alpha(), 0.9f);
    EXPECT_LT(doneAt, 0);
    ASSERT_TRUE(h.RunUntil([&] { return doneAt >= 0; }, 1.0));
    // Each step's wait begins on the frame after the last one ended.
    EXPECT_NEAR(doneAt, 4.0f, 0.1f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(Shown(), -1);
    EXPECT_EQ(Sounds("countdown"), 1);
}

TEST_F(CountDownTest, RunsOncePerComponentLife) {
    int calls = 0;
    Build(4, [&] { ++calls; });
    // The extra 0.2 s covers the frames lost between steps.
    h.RunFor(4.2);
    ASSERT_EQ(calls, 1);
    go->SetActive(true);
    // Longer than a whole countdown, so a second run would have called back by now.
    h.RunFor(5.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cd->count, 4);
}

TEST_F(CountDownTest, TooFewPicturesAreReportedAndTheGameStillStarts) {
    int calls = 0;
    Build(2, [&] { ++calls; });
    h.RunFor(4.2);
    // Missing pictures do not shorten the timeline or block the callback.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.HasLogContaining("needs 4 pictures, has 2"));
    // Build gives every picture a renderer, so this message comes from the absent fourth picture.
    EXPECT_TRUE(h.HasLogContaining("the last picture has no sprite renderer"));
}

}  // namespace
}  // namespace widgets_test
