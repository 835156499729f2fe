// Plain tweens (no update callback) run from the manager's hot table, tweens with an update
// callback take the general path: the two must render the same values frame by frame and keep
// the same semantics, whatever reaches the tween from outside or from its own setter.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

class PlainUpdateTest : public TweenTest {
protected:
    // Replaces the base SetUp with a frame of 1/30 s. The 0.7 s tweens compared below then take
    // about 21 frames a loop, so 90 frames cross several loop edges.
    void SetUp() override { h.SetFrameTime(1.0 / 30.0); }
};

// One scenario applied alike to plain and watched tweens. setup configures each new tween; the
// three hooks, each left null when unused, change tweens at different moments: before the frame,
// during the update, or in the middle of a write. Hooks test for an exact frame or write number,
// so an action happens once per tween.
struct PlainCase {
    std::string name;
    std::function<Tween(Tween)> setup;
    // Called once for each of the seven tweens, so a change to the whole library, such as its time
    // scale, is simply repeated with the same value.
    std::function<void(int frame, Tween&)> during = nullptr;  // before the frame, on each tween
    // From inside the frame's update, after every compared tween was updated.
    std::function<void(int frame, std::vector<Tween>&)> inside = nullptr;
    // From inside the setters of the compared setter tweens, on the tween being written.
    std::function<void(int write, Tween&)> onWrite = nullptr;
};

// Runs each case with matching pairs: a tween without an update callback and one that differs only
// in having one. After every frame the values, the state of the handles, the elapsed time and the
// loop count must agree, so a difference is reported at the first frame where it shows.
TEST_F(PlainUpdateTest, RendersTheSameValuesAsATweenWithAnUpdateCallback) {
    // Declared outside the case list because two lambdas capture it by reference. The loop gives
    // it a new object for each case before setup reads it.
    Ref<GameObject> target;
    const std::vector<PlainCase> cases = {
        {"default ease", [](Tween t) { return t; }},
        {"yoyo loops", [](Tween t) { return t.SetEase(Ease::InOutSine).SetLoops(4, LoopType::Yoyo); }},
        {"restart loops", [](Tween t) { return t.SetEase(Ease::Linear).SetLoops(3, LoopType::Restart); }},
        {"endless restart loops", [](Tween t) { return t.SetEase(Ease::InQuad).SetLoops(-1, LoopType::Restart); }},
        {"incremental loops", [](Tween t) { return t.SetEase(Ease::OutCubic).SetLoops(3, LoopType::Incremental); }},
        {"back overshoot", [](Tween t) { return t.SetEase(Ease::OutBack, 3.0f); }},
        {"elastic settings",
         [](Tween t) { return t.SetEase(Ease::OutElastic, 1.5f, 0.2f).SetLoops(2, LoopType::Yoyo); }},
        {"delay every loop", [](Tween t) { return t.SetDelay(0.2f, true).SetLoops(3, LoopType::Yoyo); }},
        {"relative from", [](Tween t) { return t.SetRelative().From(true); }},
        {"snapping", [](Tween t) { return t.SetSnapping().SetEase(Ease::Linear); }},
        {"time scale and pause", [](Tween t) { return t.SetLoops(-1, LoopType::Yoyo); },
         [](int f, Tween& t) {
             // At scale 2.5 a frame advances about 0.083 s, so a 0.7 s loop takes 8.4 frames and
             // its edges fall inside a frame instead of on its boundary.
             if (f == 10) Tweening::SetTimeScale(2.5f);
             if (f == 20) t.Pause();
             if (f == 25) t.Play();
             if (f == 40) t.Goto(0.3f, true);
             if (f == 50) t.Rewind();
             if (f == 55) t.Play();
         }},
        {"real time under a time scale",
         [](Tween t) { return t.SetUpdate(true).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo); },
         [](int f, Tween&) {
             // Real-time tweens ignore the engine's scale but not the library's: at 0.5 a loop
             // stretches from about 21 frames to 42.
             if (f == 5) Tweening::SetTimeScale(0.5f);
         }},
        {"ease changed mid-way", [](Tween t) { return t.SetLoops(-1, LoopType::Yoyo); },
         [](int f, Tween& t) {
             // Changing a running tween through its handle takes a plain one out of the hot table;
             // it has to come back with the new ease and keep its position.
             if (f == 12) t.SetEase(Ease::InBounce);
             if (f == 30) t.SetSnapping();
         }},
        {"paused, moved and killed from a later tween's callback",
         [](Tween t) { return t.SetEase(Ease::OutSine).SetLoops(-1, LoopType::Yoyo); }, nullptr,
         [](int f, std::vector<Tween>& ts) {
             // These changes arrive while the manager is in the middle of an update, after the
             // compared tweens have had their turn, so their effect on the values shows from the
             // next frame.
             for (Tween& t : ts) {
                 if (f == 8) t.Pause();
                 if (f == 14) t.Play();
                 if (f == 33) t.Goto(1.9f, true);
                 // An endless tween becomes finite here. Five loops end at 3.5 s, and from 1.9 s
                 // at frame 33 it gets to about 3.1 s by frame 70, so the kill comes before the
                 // natural end.
                 if (f == 47) t.SetLoops(5);  // while running
                 if (f == 70) t.Kill();
             }
         }},
        {"by id: paused, played, restarted, completed",
         [](Tween t) { return t.SetId("pair").SetEase(Ease::InCirc).SetLoops(6, LoopType::Yoyo); }, nullptr,
         [](int f, std::vector<Tween>&) {
             if (f == 9) Tweening::Pause("pair");
             if (f == 15) Tweening::Play("pair");
             if (f == 40) Tweening::Restart("pair");
             // Six loops need 4.2 s, about 126 frames, more than the 90 that are run, so this call
             // is what ends the tweens.
             if (f == 80) Tweening::Complete("pair");
         }},
        {"target destroyed mid-way",
         [&target](Tween t) { return t.SetTarget(target.get()).SetLoops(-1, LoopType::Yoyo); }, nullptr,
         [&target](int f, std::vector<Tween>&) {
             if (f == 27) Object::Destroy(target.get());
         }},
        {"a setter that kills its tween", [](Tween t) { return t.SetLoops(-1, LoopType::Yoyo); }, nullptr, nullptr,
         [](int write, Tween& t) {
             // Each tween counts its own writes, so the plain and the watched one are both killed
             // by their own seventeenth write.
             if (write == 17) t.Kill();
         }},
        {"a setter that pauses, then jumps its tween",
         [](Tween t) { return t.SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo); },
         [](int f, Tween& t) {
             if (f == 30) t.Play();
         },
         nullptr,
         [](int write, Tween& t) {
             // The pause at write 9 holds until the frame hook plays the tween again at frame 30.
             // The jump comes at write 31; the counter has already moved on, so a write made by
             // the jump itself would be number 32 and could not repeat it.
             if (write == 9) t.Pause();
             if (write == 31) t.Goto(0.45f, true);
         }},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases change the library's time scale, which would otherwise carry over into the
        // next case.
        Tweening::SetTimeScale(1);
        target = Ref<GameObject>(GameObject::Create("target"));
        // Short tweens made first end at different frames: the compared ones move down the
        // running list while they run.
        float fillers[4] = {};
        // The durations are 0.1, 0.4, 0.7 and 1.0 s, so at normal speed they end near frames 3,
        // 12, 21 and 30.
        for (int k = 0; k < 4; ++k) Tweening::To<float>(&fillers[k], 1.0f, 0.1f + 0.3f * static_cast<float>(k));
        float plain = 0, field = 0, watched = 0;
        Vector3 plain3{}, watched3{};
        Color fieldC(0, 0, 0, 0), watchedC(0, 0, 0, 0);
        int updates = 0, plainWrites = 0, watchedWrites = 0;
        // Sized in advance because the setters and hooks refer to the slots by index while the
        // tweens run.
        std::vector<Tween> ts(7);
        // The counter moves only in cases that have an onWrite; in the others both counts stay at
        // 0. It is raised before the hook runs, so the first write is number 1.
        auto writes = [&](int& n, Tween& t) {
            if (c.onWrite) c.onWrite(++n, t);
        };
        ts[0] = c.setup(Tweening::To<float>([&] { return plain; },
                                            [&](float v) {
                                                plain = v;
                                                writes(plainWrites, ts[0]);
                                            },
                                            7.5f, 0.7f));
        ts[1] = c.setup(Tweening::To<float>([&] { return watched; },
                                            [&](float v) {
                                                watched = v;
                                                writes(watchedWrites, ts[1]);
                                            },
                                            7.5f, 0.7f))
                    .OnUpdate([&] { ++updates; });
        ts[2] = c.setup(
            Tweening::To<Vector3>([&] { return plain3; }, [&](Vector3 v) { plain3 = v; }, Vector3(1, -2, 3), 0.7f));
        ts[3] = c.setup(Tweening::To<Vector3>([&] { return watched3; }, [&](Vector3 v) { watched3 = v; },
                                              Vector3(1, -2, 3), 0.7f))
                    .OnUpdate([] {});
        // Writes straight through a pointer, with no setter. It shares end value and duration with
        // the two float tweens above and is compared with the watched one.
        ts[4] = c.setup(Tweening::To<float>(&field, 7.5f, 0.7f));
        ts[5] = c.setup(Tweening::To<Color>(&fieldC, Color(1, 0.5f, -1, 2), 0.7f));
        ts[6] = c.setup(Tweening::To<Color>([&] { return watchedC; }, [&](Color v) { watchedC = v; },
                                            Color(1, 0.5f, -1, 2), 0.7f))
                    .OnUpdate([] {});
        int frame = 0;
        // Created last, so its callback runs after the compared tweens were updated. It loops
        // without end to cover all the frames, and reads frame by reference to see the current
        // number.
        Tween inside = Tweening::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetLoops(-1).OnUpdate([&] {
            if (c.inside) c.inside(frame, ts);
        });
        for (frame = 0; frame < 90; ++frame) {
            if (c.during)
                for (Tween& t : ts) c.during(frame, t);
            h.Step();
            ASSERT_FLOAT_EQ(plain, watched) << "frame " << frame;
            ASSERT_EQ(plainWrites, watchedWrites) << "frame " << frame;
            for (int i = 0; i < 3; ++i) ASSERT_FLOAT_EQ(plain3[i], watched3[i]) << "frame " << frame;
            ASSERT_FLOAT_EQ(fieldC.r, watchedC.r) << "frame " << frame;
            ASSERT_FLOAT_EQ(fieldC.a, watchedC.a) << "frame " << frame;
            // Each plain tween against its watched one (the setters' actions reach only the
            // float setter tweens).
            std::vector<std::pair<size_t, size_t>> pairs = {{0, 1}, {2, 3}, {5, 6}};
            // With an onWrite the watched float tween is killed, paused or moved by its own
            // setter. The pointer tween has no setter to do the same, so it is left out of those
            // cases.
            if (!c.onWrite) {
                ASSERT_FLOAT_EQ(field, watched) << "frame " << frame;
                pairs.push_back({4, 1});
            }
            for (auto [p, w] : pairs) {
                SCOPED_TRACE("tween " + std::to_string(p));
                // Equal values are not enough: a tween that wrongly stayed active, or lost count
                // of its loops, could still show the right number for a while.
                ASSERT_EQ(ts[p].IsActive(), ts[w].IsActive()) << "frame " << frame;
                ASSERT_EQ(ts[p].IsPlaying(), ts[w].IsPlaying()) << "frame " << frame;
                ASSERT_FLOAT_EQ(ts[p].Elapsed(), ts[w].Elapsed()) << "frame " << frame;
                ASSERT_EQ(ts[p].CompletedLoops(), ts[w].CompletedLoops()) << "frame " << frame;
            }
        }
        EXPECT_GT(updates, 0);
        inside.Kill();
        // The endless tweens hold references and pointers to locals of this iteration, so none may
        // survive into the next.
        Tweening::KillAll();
        // One case destroys the target itself, hence the check for null.
        if (GameObject* g = target.get()) Object::DestroyImmediate(g);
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
    // Half a second is 15 frames, so without the kill there would be far more than three writes.
    h.RunFor(0.5);
    EXPECT_EQ(writes, 3);
    EXPECT_FALSE(t.IsActive());
}

// Transform and renderer shortcuts write through typed writers: the same values as the same
// shortcut watched by an update callback, loop edges included, until the objects are destroyed.
TEST_F(PlainUpdateTest, ShortcutsRenderTheSameValuesAsWatchedOnes) {
    using Make = std::function<Tween(Transform*)>;
    const std::vector<std::pair<std::string, Make>> makers = {
        {"local move",
         [](Transform* t) {
             return LocalMove(t, {3, -1, 2}, 0.55f);
         }},
        {"world move on one axis", [](Transform* t) { return MoveX(t, 9, 0.4f); }},
        {"scale", [](Transform* t) { return Scale(t, 2.5f, 0.6f); }},
        {"rotate",
         [](Transform* t) {
             return Rotate(t, {0, 0, 120}, 0.5f);
         }},
        {"sprite colour", [](Transform* t) {
             return ColorTo(t->gameObject()->GetComponent<SpriteRenderer>(), Color(1, 0, 0.5f, 0.2f), 0.45f);
         }}};
    // Tweens a and b by the same shortcut under one parent, with an update callback only on b.
    // OutBack overshoots its end value, and the yoyo loops of 0.4 to 0.6 s give at least two loop
    // edges before the objects go at frame 45.
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        GameObject* parent = GameObject::Create("parent");
        // An offset parent makes world and local positions differ: a world x of 9 is a local x of
        // 8, so mixing up the two spaces would show.
        parent->transform()->SetPosition({1, 2, 0});
        GameObject* a = GameObject::Create("a", parent->transform());
        GameObject* b = GameObject::Create("b", parent->transform());
        auto* ra = a->AddComponent<SpriteRenderer>();
        auto* rb = b->AddComponent<SpriteRenderer>();
        Tween ta = make(a->transform()).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
        Tween tb = make(b->transform()).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {});
        for (int f = 0; f < 60; ++f) {
            if (f == 45) {  // at the end of the frame
                Object::Destroy(a);
                Object::Destroy(b);
            }
            h.Step();
            // The objects are gone once this frame ends, so a and b must not be read from here on.
            // Later frames look only at the tween handles.
            if (f == 45) continue;
            ASSERT_EQ(ta.IsActive(), tb.IsActive()) << "frame " << f;
            if (f > 45) {
                ASSERT_FALSE(ta.IsActive()) << "frame " << f;
                continue;
            }
            ASSERT_EQ(ta.CompletedLoops(), tb.CompletedLoops()) << "frame " << f;
            for (int i = 0; i < 3; ++i) {
                ASSERT_FLOAT_EQ(a->transform()->localPosition()[i], b->transform()->localPosition()[i]) << f;
                ASSERT_FLOAT_EQ(a->transform()->localScale()[i], b->transform()->localScale()[i]) << f;
            }
            ASSERT_FLOAT_EQ(a->transform()->eulerAngles().z, b->transform()->eulerAngles().z) << f;
            // Every maker is checked against all the properties, so the ones it does not animate
            // must stay equal too.
            ASSERT_FLOAT_EQ(ra->color().b, rb->color().b) << f;
            ASSERT_FLOAT_EQ(ra->color().a, rb->color().a) << f;
        }
        Object::DestroyImmediate(parent);
        Tweening::KillAll();
    }
}

// Kills empty places in the running list, which closes up later: the order of updates, the
// later of two tweens on one field winning, holds across it.
TEST_F(PlainUpdateTest, TheLaterTweenOnAFieldStillWinsWhenTheListClosesUp) {
    float x = 0, y = 0;
    // Given its full size at once: the tweens hold pointers to the elements, which a growing
    // vector would invalidate.
    std::vector<float> junk(80);
    std::vector<Tween> fillers;
    for (int k = 0; k < 40; ++k) fillers.push_back(Tweening::To<float>(&junk[k], 1, 1));
    Tween early = Tweening::To<float>(&x, 10, 1).SetLoops(-1, LoopType::Yoyo);
    for (int k = 40; k < 80; ++k) fillers.push_back(Tweening::To<float>(&junk[k], 1, 1));
    Tween late = Tweening::To<float>(&x, -10, 0.7f).SetLoops(-1, LoopType::Yoyo);
    Tweening::To<float>(&y, 10, 1).SetLoops(-1, LoopType::Yoyo);
    Tweening::To<float>(&y, -10, 0.7f).SetLoops(-1, LoopType::Yoyo);
    for (int f = 0; f < 40; ++f) {
        // The even fillers go first, leaving every second place empty on both sides of early, and
        // the odd ones follow at frame 9. All are killed well before their natural end at 1 s,
        // about frame 30.
        if (f == 3)
            for (int k = 0; k < 80; k += 2) fillers[k].Kill();
        if (f == 9)
            for (int k = 1; k < 80; k += 2) fillers[k].Kill();
        h.Step();
        ASSERT_FLOAT_EQ(x, y) << "frame " << f;
        ASSERT_TRUE(early.IsActive() && late.IsActive());
    }
    // Only the two tweens on x and the two on y remain.
    EXPECT_EQ(Tweening::ActiveCount(), 4);
}

// The table is only worth having if plain tweens do run from it: they enter it after their
// first update, leave it for a change made through a handle and come back after.
TEST_F(PlainUpdateTest, PlainTweensRunFromTheHotTable) {
    float x = 0, y = 0, z = 0;
    auto& m = engine::tween::detail::Manager::Get();
    Tween a = Tweening::To<float>(&x, 1, 2).SetLoops(-1, LoopType::Yoyo);
    Tween b = Tweening::To<float>([&] { return y; }, [&](float v) { y = v; }, 1, 2);
    // Has an update callback, so it is never counted: the highest count in this test is 2, for a
    // and b.
    Tweening::To<float>(&z, 1, 2).OnUpdate([] {});
    // Creating a tween does not put it in the table; its first update does.
    EXPECT_EQ(m.hotCount(), 0);
    h.Step();
    EXPECT_EQ(m.hotCount(), 2);
    a.Pause();
    // The pause takes a out at once, without waiting for an update, and the frames that follow do
    // not bring it back while it is paused.
    EXPECT_EQ(m.hotCount(), 1);
    h.Step(3);
    EXPECT_EQ(m.hotCount(), 1);
    a.Play();
    h.Step(2);
    EXPECT_EQ(m.hotCount(), 2);
    b.SetEase(Ease::InSine);
    // A change of ease also removes the tween immediately, and one update is enough for it to
    // return.
    EXPECT_EQ(m.hotCount(), 1);
    h.Step();
    EXPECT_EQ(m.hotCount(), 2);
    h.Step(120);  // a's loop edges stay in the table
    // These 120 frames are 4 s, so b, 2 s long, has finished and left. Only a remains, endless and
    // now past 4 s of play, which makes two completed loops.
    EXPECT_EQ(m.hotCount(), 1);
    EXPECT_GT(a.CompletedLoops(), 1);
}

}  // namespace
}  // namespace tween_test
