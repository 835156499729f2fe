// Pointer handlers that destroy objects the event system is still walking through.
#include <functional>
#include <map>

#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::test {
namespace {

using Events = std::vector<std::string>;

// One log shared by all Hooks, so the order of events across objects can be checked. It lies
// outside the components because they may be destroyed while the test still needs their entries.
Events g_events;

// Writes "<object>.<event>" and runs the action set for that event.
class Hooks : public UIBehaviour,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
public:
    // Actions by event name, such as "enter" or "down". An event without an entry is only logged.
    std::map<std::string, std::function<void()>> on;
    void OnPointerEnter(PointerEventData&) override { Run("enter"); }
    void OnPointerExit(PointerEventData&) override { Run("exit"); }
    void OnPointerDown(PointerEventData&) override { Run("down"); }
    void OnPointerUp(PointerEventData&) override { Run("up"); }
    void OnPointerClick(PointerEventData&) override { Run("click"); }

private:
    // Logs before it acts, since the action may destroy the object whose name is being logged.
    void Run(const std::string& what) {
        g_events.push_back(gameObject()->name + "." + what);
        auto it = on.find(what);
        if (it == on.end()) return;
        // The action may destroy this component and the map with it, so a copy is run: otherwise
        // the function would be destroyed while executing. Nothing after the call may use a
        // member.
        auto fn = it->second;
        fn();
    }
};

class HandlerDestructionTest : public UITest {
public:
    // parent (400 x 400) holds child (100 x 100) at the centre; sibling sits to the right.
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    GameObject* sibling = nullptr;
    // Runs once per test through the framework and again for each further case of the table test,
    // so it must build everything afresh, including an empty log.
    void SetUp() override {
        UITest::SetUp();
        g_events.clear();
        // On the screen the parent spans x from 440 to 840, the child 590 to 690 and the sibling
        // 990 to 1090, so each can be reached by a point of its own.
        parent = MakeImage("parent", root(), {0, 0}, {400, 400})->gameObject();
        child = MakeImage("child", parent->transform(), {0, 0}, {100, 100})->gameObject();
        sibling = MakeImage("sibling", root(), {400, 0}, {100, 100})->gameObject();
        for (GameObject* g : {parent, child, sibling}) g->AddComponent<Hooks>();
    }
    Hooks* H(GameObject* g) { return g->GetComponent<Hooks>(); }
};

TEST_F(HandlerDestructionTest, EnterAndExitHandlers) {
    // Arming takes the fixture as an argument because the table is built once, while every case
    // gets new objects. The action picks up the current pointers only when it is armed.
    struct Case {
        const char* name;
        bool leave;  // the pointer first rests on the child, then moves to the sibling
        std::function<void(HandlerDestructionTest&)> arm;
        Events expected;
    };
    // The expected lists rest on one order: enter and exit start at the child and go up to the
    // parent, and all exits come before the enter of the new object. An object destroyed on the
    // way drops out, and the rest still get their events.
    const Case cases[] = {
        {"entered child destroys itself",
         false,
         [](HandlerDestructionTest& t) { t.H(t.child)->on["enter"] = [g = t.child] { Object::DestroyImmediate(g); }; },
         {"child.enter", "parent.enter"}},
        {"entered child destroys its parent, still to be entered",
         false,
         [](HandlerDestructionTest& t) { t.H(t.child)->on["enter"] = [g = t.parent] { Object::DestroyImmediate(g); }; },
         {"child.enter"}},
        {"exited child destroys itself",
         true,
         [](HandlerDestructionTest& t) { t.H(t.child)->on["exit"] = [g = t.child] { Object::DestroyImmediate(g); }; },
         {"child.exit", "parent.exit", "sibling.enter"}},
        {"exited child destroys its parent, still to be exited",
         true,
         [](HandlerDestructionTest& t) { t.H(t.child)->on["exit"] = [g = t.parent] { Object::DestroyImmediate(g); }; },
         {"child.exit", "sibling.enter"}},
        {"exited child destroys the object about to be entered",
         true,
         [](HandlerDestructionTest& t) { t.H(t.child)->on["exit"] = [g = t.sibling] { Object::DestroyImmediate(g); }; },
         {"child.exit", "parent.exit"}},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already set up the first case. Later ones do it here, after the
        // clean-up at the end of the loop.
        if (!first) SetUp();
        first = false;
        if (c.leave) {
            // Rests the pointer on the child before the action is armed, and drops the enter
            // events this causes from the log.
            in.Move({640, 360});
            g_events.clear();
        }
        c.arm(*this);
        // x = 1040 is the sibling's centre, x = 640 the child's.
        in.Move(c.leave ? Vector2{1040, 360} : Vector2{640, 360});
        EXPECT_EQ(g_events, c.expected);
        // The pointer goes on working: away and back over whatever is left.
        g_events.clear();
        in.Move({10, 10});
        in.Tap({1040, 360});
        // Only what is left hears of it.
        for (auto& e : g_events) {
            // The name is the part before the dot: "child.enter" gives "child". The child is
            // looked up under the parent, the others directly under the canvas, and finding it in
            // either place is enough.
            std::string who = e.substr(0, e.find('.'));
            EXPECT_NE(
                GameObject::Find("Canvas/" + who) == nullptr && GameObject::Find("Canvas/parent/" + who) == nullptr,
                true)
                << e;
        }
        while (root()->childCount() > 0) Object::DestroyImmediate(root()->GetChild(0)->gameObject());
        // The next SetUp makes its own canvas and event system, so the old ones have to go first.
        Object::DestroyImmediate(canvasObject);
        Object::DestroyImmediate(eventSystem->gameObject());
        h.Step();
    }
}

TEST_F(HandlerDestructionTest, PressedObjectDestroyedByItsDownHandler) {
    H(child)->on["down"] = [g = child] { Object::DestroyImmediate(g); };
    in.Tap({640, 360});
    // The child goes at its down; the press falls to nobody and no up or click is sent to it.
    EXPECT_EQ(g_events, (Events{"child.enter", "parent.enter", "child.down"}));
    g_events.clear();
    in.Tap({640, 360});
    // With the child gone the parent is hit. It gets no second enter because the pointer has not
    // left it since the first tap.
    EXPECT_EQ(g_events, (Events{"parent.down", "parent.up", "parent.click"}));
}

}  // namespace
}  // namespace engine::ui::test
