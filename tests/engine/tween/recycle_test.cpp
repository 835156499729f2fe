// Callbacks of a tween killed while one of its callbacks runs stay with that tween: the
// tween that next takes its pooled slot never runs them.
#include <map>

#include "engine/core/game_object.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

// Counts runs by name, so a callback carried over into a reused slot shows up as a count that is
// too high once Churn has run.
class RecycleTest : public TweenTest {
protected:
    std::map<std::string, int> calls;
    std::function<void()> Count(const std::string& what) {
        // what is copied because the callback runs long after the argument is gone; calls is
        // reached through the fixture.
        return [this, what] { ++calls[what]; };
    }
    // Tweens with no callbacks of their own, run to their end and killed: they take the freed slots.
    void Churn() {
        // Captured by reference, so no tween made here may still run when Churn returns. The kill
        // by id below ends the one that is still going.
        float sink = 0;
        std::vector<Tween> made;
        for (int i = 0; i < 4; ++i)
            made.push_back(
                Tweening::To<float>([&] { return sink; }, [&](float v) { sink = v; }, 1, 0.25f).SetId("churn"));
        // 0.75 s, well past the 0.25 s these tweens last.
        h.Step(3);
        made.push_back(Tweening::To<float>([&] { return sink; }, [&](float v) { sink = v; }, 1, 5.0f).SetId("churn"));
        h.Step();
        Tweening::Kill(TweenId("churn"));
        Tweening::Kill(TweenId("churn"), true);
        // These handles are stale by now, and Complete on them must not run anything either.
        for (auto& t : made) t.Complete();
        h.Step(2);
    }
};

TEST_F(RecycleTest, KilledInsideItsOwnOnCompleteAfterComplete) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> kill;
    };
    Object* target = GameObject::Create("target");
    const Case cases[] = {
        {"by handle", [](Tween& t) { t.Kill(); }},
        {"by handle, completing", [](Tween& t) { t.Kill(true); }},
        {"by id", [](Tween&) { Tweening::Kill(TweenId("mine")); }},
        {"by target", [target](Tween&) { Tweening::KillTarget(target); }},
        {"all", [](Tween&) { Tweening::KillAll(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each starts from empty counts.
        calls.clear();
        // Declared before it is assigned so that the callback can capture it by reference; it
        // holds the real handle by the time Complete runs.
        Tween t;
        t = FloatTo(1, 1)
                .SetId("mine")
                .SetTarget(target)
                .OnComplete([&, kill = c.kill] {
                    ++calls["complete"];
                    kill(t);
                })
                .OnKill(Count("kill"));
        h.Step();
        // Runs OnComplete, which kills the tween from within. The completion under way must not
        // kill it again, hence exactly one "kill" below.
        t.Complete();
        EXPECT_FALSE(t.IsActive());
        Churn();
        EXPECT_EQ(calls["complete"], 1);
        EXPECT_EQ(calls["kill"], 1);
    }
}

TEST_F(RecycleTest, KilledByAnotherTweensOnKill) {
    // Made before a, whose OnKill captures it by reference.
    Tween b = FloatTo(1, 1).OnKill(Count("b kill")).OnComplete(Count("b complete"));
    Tween a = FloatTo(1, 1)
                  .OnKill([&] {
                      ++calls["a kill"];
                      b.Kill();
                  })
                  .OnComplete(Count("a complete"));
    h.Step();
    // Nests two kills: b dies while a's OnKill is still on the stack.
    a.Kill();
    Churn();
    EXPECT_EQ(calls["a kill"], 1);
    EXPECT_EQ(calls["b kill"], 1);
    EXPECT_EQ(calls["a complete"], 0);
    EXPECT_EQ(calls["b complete"], 0);
}

TEST_F(RecycleTest, KillByTargetWhoseCallbackDestroysTheTarget) {
    auto* go = GameObject::Create("target");
    Tween first = FloatTo(1, 1).SetTarget(go).OnKill([&] {
        ++calls["first kill"];
        Object::DestroyImmediate(go);
    });
    Tween second = FloatTo(1, 1).SetTarget(go).OnKill(Count("second kill"));
    h.Step();
    // Both tweens write value, so an unchanged value after the next step shows that neither still
    // runs.
    const float before = value;
    EXPECT_EQ(Tweening::KillTarget(go), 1);  // the pass goes on by the target's identity, not its memory
    EXPECT_EQ(calls["first kill"], 1);
    EXPECT_FALSE(first.IsActive());
    h.Step();
    EXPECT_FALSE(second.IsActive());  // its target is gone: dropped at the next update
    EXPECT_EQ(value, before);
}

TEST_F(RecycleTest, SequenceKilledInsideItsOnComplete) {
    Sequence s;
    s = Tweening::NewSequence().Append(FloatTo(1, 1)).OnKill(Count("kill"));
    s.OnComplete([&] {
        ++calls["complete"];
        s.Kill();
    });
    h.Step();
    s.Complete();
    // Each sequence lasts 0.5 s and gets 0.75 s, so it ends by itself and its handle is stale when
    // Complete is called.
    for (int i = 0; i < 3; ++i) {
        Sequence other = Tweening::NewSequence().Append(FloatTo(2, 0.25f)).AppendInterval(0.25f);
        h.Step(3);
        other.Complete();
    }
    EXPECT_EQ(calls["complete"], 1);
    EXPECT_EQ(calls["kill"], 1);
}

}  // namespace
}  // namespace tween_test
