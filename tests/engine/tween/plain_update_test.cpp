// Tweens with no callbacks take a shorter update path than tweens with an update callback:
// the two must render the same values frame by frame and keep the same semantics.
#include <functional>
#include <string>
#include <vector>

#include "tween_fixture.h"

namespace tween_test {
namespace {

class PlainUpdateTest : public TweenTest {
protected:
    void SetUp() override { h.SetFrameTime(1.0 / 30.0); }
};

struct PlainCase {
    std::string name;
    std::function<Tween(Tween)> setup;
    std::function<void(int frame, Tween&)> during = nullptr;
};

TEST_F(PlainUpdateTest, RendersTheSameValuesAsATweenWithAnUpdateCallback) {
    const std::vector<PlainCase> cases = {
        {"default ease", [](Tween t) { return t; }},
        {"yoyo loops", [](Tween t) { return t.SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo); }},
        {"restart loops", [](Tween t) { return t.SetEase(Ease::Linear).SetLoops(3, LoopType::Restart); }},
        {"incremental loops", [](Tween t) { return t.SetEase(Ease::OutCubic).SetLoops(3, LoopType::Incremental); }},
        {"back overshoot", [](Tween t) { return t.SetEase(Ease::OutBack, 3.0f); }},
        {"elastic settings",
         [](Tween t) { return t.SetEase(Ease::OutElastic, 1.5f, 0.2f).SetLoops(2, LoopType::Yoyo); }},
        {"delay every loop", [](Tween t) { return t.SetDelay(0.2f, true).SetLoops(3, LoopType::Yoyo); }},
        {"relative from", [](Tween t) { return t.SetRelative().From(true); }},
        {"snapping", [](Tween t) { return t.SetSnapping().SetEase(Ease::Linear); }},
        {"time scale and pause", [](Tween t) { return t.SetLoops(-1, LoopType::Yoyo); },
         [](int f, Tween& t) {
             if (f == 10) Tweening::SetTimeScale(2.5f);
             if (f == 20) t.Pause();
             if (f == 25) t.Play();
             if (f == 40) t.Goto(0.3f, true);
             if (f == 50) t.Rewind();
             if (f == 55) t.Play();
         }},
        {"ease changed mid-way", [](Tween t) { return t.SetLoops(-1, LoopType::Yoyo); },
         [](int f, Tween& t) {
             if (f == 12) t.SetEase(Ease::InBounce);
             if (f == 30) t.SetSnapping();
         }},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tweening::SetTimeScale(1);
        float plain = 0, watched = 0;
        Vector3 plain3{}, watched3{};
        int updates = 0;
        Tween a = c.setup(Tweening::To<float>([&] { return plain; }, [&](float v) { plain = v; }, 7.5f, 0.7f));
        Tween b = c.setup(Tweening::To<float>([&] { return watched; }, [&](float v) { watched = v; }, 7.5f, 0.7f))
                      .OnUpdate([&] { ++updates; });
        Tween a3 = c.setup(
            Tweening::To<Vector3>([&] { return plain3; }, [&](Vector3 v) { plain3 = v; }, Vector3(1, -2, 3), 0.7f));
        Tween b3 = c.setup(Tweening::To<Vector3>([&] { return watched3; }, [&](Vector3 v) { watched3 = v; },
                                                 Vector3(1, -2, 3), 0.7f))
                       .OnUpdate([] {});
        for (int f = 0; f < 90; ++f) {
            if (c.during) {
                c.during(f, a);
                c.during(f, b);
                c.during(f, a3);
                c.during(f, b3);
            }
            h.Step();
            ASSERT_FLOAT_EQ(plain, watched) << "frame " << f;
            for (int i = 0; i < 3; ++i) ASSERT_FLOAT_EQ(plain3[i], watched3[i]) << "frame " << f;
            ASSERT_EQ(a.IsActive(), b.IsActive()) << "frame " << f;
            ASSERT_FLOAT_EQ(a.Elapsed(), b.Elapsed()) << "frame " << f;
        }
        EXPECT_GT(updates, 0);
        Tweening::KillAll();
    }
    Tweening::SetTimeScale(1);
}

TEST_F(PlainUpdateTest, ASetterThatKillsItsTweenStopsIt) {
    Tween t;
    int writes = 0;
    t = Tweening::To<float>([&] { return value; },
                            [&](float v) {
                                value = v;
                                if (++writes == 3) t.Kill();
                            },
                            1.0f, 1.0f)
            .SetLoops(-1, LoopType::Yoyo);
    h.RunFor(0.5);
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace tween_test
