// Where in the frame loop work started from Update lands.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"

namespace {
using engine::GameObject;
using engine::Time;

std::vector<std::string> g_events;
int g_base = 0;  // events name frames counted from the frame the driver acted in (0)

// Writes the frame relative to g_base: an event in frame 12 with the base at 10 ends in "@2".
// Expectations therefore do not depend on how many frames ran before.
void Mark(const std::string& what) { g_events.push_back(what + "@" + std::to_string(Time::frameCount - g_base)); }

class Late : public engine::Behaviour {
protected:
    void Start() override { Mark("Start"); }
    void FixedUpdate() override { Mark("Fixed"); }
};

engine::Routine Wait(float s) {
    Mark("wait");
    co_await engine::WaitForSeconds{s};
    Mark("resumed");
}

engine::Routine WaitReal(float s) {
    Mark("wait");
    co_await engine::WaitForSecondsRealtime{s};
    Mark("resumed");
}

// Runs `act` once, from its next Update.
class Driver : public engine::Behaviour {
public:
    std::function<void(Driver&)> act;

protected:
    void Update() override {
        if (!act) return;
        // Set before the action runs, so whatever the action marks at once counts as frame 0.
        g_base = Time::frameCount;
        // Moved out and cleared before the call, so the action runs once and may set a new `act`
        // that is not wiped afterwards. The explicit null is needed because a moved-from
        // std::function has no specified content.
        auto fn = std::move(act);
        act = nullptr;
        fn(*this);
    }
};

class FrameTimingTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(FrameTimingTest, ZeroWaitsStartedInUpdateResumeNextFrame) {
    struct Case {
        const char* name;
        bool realtime;
        float seconds;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"scaled zero", false, 0.0f, {"wait@0", "resumed@1"}},
        {"realtime zero", true, 0.0f, {"wait@0", "resumed@1"}},
        {"scaled, shorter than a frame", false, 0.001f, {"wait@0", "resumed@1"}},
        {"scaled, two frames", false, 2.0f / 60, {"wait@0", "resumed@2"}},
    };
    auto* d = GameObject::Create("d")->AddComponent<Driver>();
    // Gets the driver's Start out of the way, so each case begins in an ordinary Update.
    h.Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        d->act = [&](Driver& self) { self.StartCoroutine(c.realtime ? WaitReal(c.seconds) : Wait(c.seconds)); };
        h.Step(4);
        EXPECT_EQ(g_events, c.expected);
    }
}

TEST_F(FrameTimingTest, BehaviourEnabledInUpdateStartsBeforeTheNextFixedStep) {
    // A fixed step every frame.
    h.SetFrameTime(0.02);
    auto* go = GameObject::Create("x");
    auto* late = go->AddComponent<Late>();
    // Switched off before the first frame, so Start is still due when the driver enables it.
    late->SetEnabled(false);
    auto* d = go->AddComponent<Driver>();
    h.Step(2);
    d->act = [late](Driver&) { late->SetEnabled(true); };
    h.Step(3);
    // There is no Fixed@0, because frame 0 had done its fixed step before Update enabled the
    // behaviour. In frame 1 Start comes first, then the fixed step.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Start@1", "Fixed@1", "Fixed@2"}));

    // Made in Update rather than enabled: the same.
    engine::Object::DestroyImmediate(late);
    g_events.clear();
    d->act = [](Driver& self) { self.gameObject()->AddComponent<Late>(); };
    h.Step(3);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Start@1", "Fixed@1", "Fixed@2"}));
}

}  // namespace
