/*
 * Plays queued mouse, touch and key input through the engine and checks which target the manager
 * gives a press to and which events follow. A Recorder listens to the targets and to the manager
 * and appends a short text per event to one vector, so a single comparison covers both content and
 * order. Queued input takes effect in the next h.Step(), so a press, a move and a release take a
 * frame apiece.
 */
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/modules/input/input_fixture.h"

namespace input_test {
namespace {

using Morvo::Module::Input::ETouchType;

// Records every event of the targets and the manager, in order.
struct Recorder {
    std::vector<std::string> events;
    // The name is copied into the listeners but `this` is a plain pointer, so the Recorder has to
    // stay in place while its targets can still raise events. The suffix records IsEnter() at the
    // moment of the event.
    void Watch(UserInput* u) {
        const std::string n = u->gameObject()->name;
        u->onPress.AddListener(
            [this, n](UserInput* t) { events.push_back("press " + n + (t->IsEnter() ? " in" : "")); });
        u->onRelease.AddListener(
            [this, n](UserInput* t) { events.push_back("release " + n + (t->IsEnter() ? " in" : " out")); });
        // The position is read inside the listener, so the text shows where the target stands when
        // the event is raised. std::to_string writes six decimals, which is why x = 1 appears as
        // "1.000000".
        u->onDrag.AddListener([this, n](UserInput* t) {
            events.push_back("drag " + n + " " + std::to_string(t->transform()->position().x));
        });
    }
    // The number is the enum's own value; the tests here get 0 for a press that no target takes, 1
    // for one on a target and 2 for one on a canvas control.
    void WatchStarts(InputManager* m) {
        m->OnTouchStartEvent.AddListener(
            [this](ETouchType t, Vector3) { events.push_back("start " + std::to_string(static_cast<int>(t))); });
    }
};

TEST_F(InputTest, PressGoesToTheTopmostPressableTarget) {
    UserInput* low = Box("low", {0, 0, 0}, 1);
    UserInput* high = Box("high", {0.2f, 0, 0}, 5);
    Recorder r;
    r.Watch(low);
    r.Watch(high);
    r.WatchStarts(manager());

    // x = 0.1 lies in both boxes: low covers -0.5 to 0.5 and high -0.3 to 0.7, so the sorting
    // order decides.
    MouseDown({0.1f, 0, 0});
    MouseUp();
    high->useClick = high->useDrag = false;  // passed over: the press falls through
    MouseDown({0.1f, 0, 0});
    MouseUp();
    // Now neither box accepts the press, so the click leaves just "start 0", with no release, as
    // the one on empty space does.
    low->SetInteractable(false);
    MouseDown({0.1f, 0, 0});
    MouseUp();
    MouseDown({5, 3, 0});  // empty space
    MouseUp();
    EXPECT_EQ(r.events, (std::vector<std::string>{"press high in", "start 1", "release high in", "press low in",
                                                  "start 1", "release low in", "start 0", "start 0"}));
}

TEST_F(InputTest, EqualSortingOrdersKeepTheirRegistrationOrder) {
    // Enough targets that an unstable sort would reorder ties.
    std::vector<UserInput*> all;
    for (int i = 0; i < 40; ++i) all.push_back(Box("t" + std::to_string(i), {0, 0, 0}, i % 3));
    std::vector<UserInput*> expected;
    // Highest sorting order first, creation order within it: t2, t5 ... t38, then t1 ... t37, then
    // t0 ... t39.
    for (int order = 2; order >= 0; --order)
        for (int i = 0; i < 40; ++i)
            if (i % 3 == order) expected.push_back(all[static_cast<size_t>(i)]);
    EXPECT_EQ(manager()->Targets(), expected);

    std::string pressed;
    for (auto* u : all) u->onPress.AddListener([&](UserInput* t) { pressed = t->gameObject()->name; });
    MouseDown({0, 0, 0});
    // All forty boxes overlap here, so the head of the list wins.
    EXPECT_EQ(pressed, "t2");

    // A caller's own order is kept stable too.
    manager()->Sort([](const UserInput* a, const UserInput* b) { return a->GetZOrder() < b->GetZOrder(); });
    // Ascending order puts the group with sorting order 0 in front, and its first two members are
    // t0 and t3.
    EXPECT_EQ(manager()->Targets()[0], all[0]);
    EXPECT_EQ(manager()->Targets()[1], all[3]);
}

TEST_F(InputTest, DragRaisesOneEventPerMovedFrameAfterTheMove) {
    UserInput* u = Box("box", {0, 0, 2});
    Recorder r;
    r.Watch(u);
    MouseDown({0.25f, 0, 0});  // off centre: the target keeps its offset to the pointer
    MouseTo({0.25f, 0, 0});
    h.Step(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"press box in"}));
    // The grab offset is 0.25, so a pointer at 1.25 puts the target at 1.0.
    MouseTo({1.25f, 0, 0});
    MouseTo({2.25f, 1, 0});
    EXPECT_EQ(r.events, (std::vector<std::string>{"press box in", "drag box 1.000000", "drag box 2.000000"}));
    EXPECT_NEAR(u->transform()->position().y, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(u->transform()->position().z, 2.0f);  // keeps its own depth
    EXPECT_TRUE(u->IsClicked());

    MouseTo({4.25f, 1, 0});  // pointer leaves the target before the release... but it follows
    EXPECT_NEAR(u->transform()->position().x, 4.0f, 1e-4);
    u->useDrag = false;
    MouseTo({5.5f, -3, 0});  // no longer follows: the release point lies outside
    MouseUp();
    EXPECT_EQ(r.events.back(), "release box out");
    EXPECT_FALSE(u->IsEnter());
    EXPECT_FALSE(u->IsClicked());
    EXPECT_EQ(manager()->GrabbedTarget(), nullptr);
}

TEST_F(InputTest, BackKeyReleasesButDisablingTheGrabbedObjectRaisesNothing) {
    UserInput* a = Box("a", {-2, 0, 0});
    UserInput* b = Box("b", {2, 0, 0});
    Recorder r;
    r.Watch(a);
    r.Watch(b);
    MouseDown({-2, 0, 0});
    MouseTo({-1.5f, 0, 0});
    // The mouse button is still down here; the key alone ends the grab. The pointer is over the
    // box, hence "in".
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(r.events, (std::vector<std::string>{"press a in", "drag a -1.500000", "release a in"}));
    MouseTo({0, 0, 0});  // still held, but nothing is grabbed any more
    EXPECT_EQ(r.events.size(), 3u);
    MouseUp();

    MouseDown({2, 0, 0});
    // Deactivation drops the grab without a release event, so "press b in" stays the last entry
    // through the move and the button up.
    b->gameObject()->SetActive(false);
    MouseTo({2.5f, 0, 0});
    MouseUp();
    EXPECT_EQ(r.events.back(), "press b in");
    EXPECT_EQ(manager()->GrabbedTarget(), nullptr);
    MouseDown({-1.5f, 0, 0});  // free again
    EXPECT_EQ(r.events.back(), "press a in");
    engine::Application::SetPaused(true);
    // No frame is stepped: pausing the application raises the release within the call itself.
    EXPECT_EQ(r.events.back(), "release a in");
    engine::Application::SetPaused(false);
    MouseUp();

    MouseDown({-1.5f, 0, 0});
    manager()->SetPause(true);
    h.Step();
    EXPECT_EQ(r.events.back(), "release a in");
}

TEST_F(InputTest, SecondFingerIsIgnoredWhileOneHoldsATarget) {
    engine::Input::mousePresent = false;
    UserInput* a = Box("a", {-2, 0, 0});
    UserInput* b = Box("b", {2, 0, 0});
    Recorder r;
    r.Watch(a);
    r.Watch(b);
    engine::Input::QueueTouchDown(1, Screen({-2, 0, 0}));
    h.Step();
    // Finger 2 lands on b while finger 1 holds a, so b gets no press and moving that finger leaves
    // it where it is.
    engine::Input::QueueTouchDown(2, Screen({2, 0, 0}));
    h.Step();
    engine::Input::QueueTouchMove(2, Screen({3, 0, 0}));
    h.Step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"press a in"}));
    EXPECT_FLOAT_EQ(b->transform()->position().x, 2.0f);

    engine::Input::QueueTouchMove(1, Screen({-1, 0, 0}));
    h.Step();
    // The position is that of the finger holding the grab, not of finger 2 at x = 3.
    EXPECT_EQ(manager()->GetInputWorldPosition2d(), Vector2(-1, 0));
    engine::Input::QueueTouchUp(1, Screen({-1, 0, 0}));
    h.Step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"press a in", "drag a -1.000000", "release a in"}));

    engine::Input::QueueTouchDown(3, Screen({2, 0, 0}));  // finger 2 still rests on the screen
    h.Step();
    EXPECT_EQ(r.events.back(), "press b in");
    // No finger holds a grab after this: asking for its position warns and gives zero.
    engine::Input::QueueTouchUp(3, Screen({2, 0, 0}));
    h.Step();
    EXPECT_EQ(manager()->GetInputWorldPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(h.HasLogContaining("return Vector3.zero"));
}

}  // namespace
}  // namespace input_test

namespace input_test {
namespace {

TEST_F(InputTest, PressOnACanvasControlRaisesOnlyTheUIEvent) {
    UserInput* under = Box("under", {0, 0, 0}, 10);
    Recorder r;
    r.Watch(under);
    r.WatchStarts(manager());

    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    auto* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* panel = engine::GameObject::CreateUI("Panel", canvas->transform());
    auto* rt = static_cast<engine::ui::RectTransform*>(panel->transform());
    rt->SetSizeDelta({200, 200});  // centred on the screen, over the target
    panel->AddComponent<engine::ui::Image>();
    h.Step();

    MouseDown({0, 0, 0});
    MouseUp();
    // The target under the panel gets no press, although its sorting order is 10.
    EXPECT_EQ(r.events, (std::vector<std::string>{"start 2"}));

    engine::Input::mousePresent = false;  // the same for a finger
    engine::Input::QueueTouchDown(4, Screen({0, 0, 0}));
    h.Step();
    engine::Input::QueueTouchUp(4, Screen({0, 0, 0}));
    h.Step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"start 2", "start 2"}));

    // With the panel hidden the touch reaches the box again, and its press is recorded just before
    // "start 1".
    panel->SetActive(false);
    engine::Input::QueueTouchDown(5, Screen({0, 0, 0}));
    h.Step();
    EXPECT_EQ(r.events.back(), "start 1");
}

}  // namespace
}  // namespace input_test
