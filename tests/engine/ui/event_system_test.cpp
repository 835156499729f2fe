/*
 * Sends simulated mouse, finger and wheel input through the event system and checks which objects
 * hear of it and in what order. Most tests put a Recorder on an object, which logs the name of
 * each pointer event it receives, and compare that log or a count from it. The cases cover the
 * choice of the object hit, the passing of events up to parents, drags against clicks, and an
 * event system that is disabled or destroyed. Logs grow across taps, so a test clears them where
 * it needs a fresh count.
 */
#include "engine/ui/event_system.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::test {
namespace {

using Events = std::vector<std::string>;

// The canvas is 1280 x 720 with its centre at the screen's centre (640, 360).
TEST_F(UITest, PressGoesToTheTopRaycastTargetOnly) {
    Image* below = MakeImage("below", root(), {0, 0}, {400, 400});
    // Made after the other image under the same parent, so it lies on top. It covers x from 590 to
    // 690, the lower one x from 440 to 840.
    Image* above = MakeImage("above", root(), {0, 0}, {100, 100});
    auto* rb = below->gameObject()->AddComponent<Recorder>();
    auto* ra = above->gameObject()->AddComponent<Recorder>();

    in.Tap({640, 360});
    EXPECT_EQ(ra->events, (Events{"enter", "down", "up", "click"}));
    EXPECT_EQ(rb->Count("down"), 0);
    EXPECT_EQ(rb->Count("click"), 0);

    // Not a raycast target: the press passes through to the image below.
    above->raycastTarget = false;
    ra->events.clear();
    in.Tap({640, 360});
    EXPECT_EQ(rb->Count("click"), 1);
    EXPECT_EQ(ra->events, Events{"exit"});  // only left behind by the mouse

    // Outside the top image but inside the lower one.
    above->raycastTarget = true;
    rb->events.clear();
    // x = 790 is past the upper image's edge at 690 but within the lower one's at 840.
    in.Tap({640 + 150, 360});
    EXPECT_EQ(rb->Count("click"), 1);
}

TEST_F(UITest, UpGoesToThePressedObjectAndNoClickAfterLeavingIt) {
    auto* a = MakeImage("a", root(), {-200, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    auto* b = MakeImage("b", root(), {200, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    // Finger 0 presses the centre of a and jumps 400 px to the centre of b in one move, which is
    // far enough to start a drag.
    in.Press({440, 360}, 0);
    in.Move({840, 360}, 0);
    in.Release(0);
    // The drag and the up stay with a although the finger is over b by then. The exit comes before
    // the drag begins, and there is no click because the release is not over a.
    EXPECT_EQ(a->events, (Events{"enter", "down", "exit", "begin", "drag", "up", "end"}));
    EXPECT_EQ(b->events, (Events{"enter", "exit"}));  // the lifted finger leaves it
}

TEST_F(UITest, HandlersOnParentsReceiveEventsOfChildGraphics) {
    // The button object has no graphic of its own. Only the label can be hit, and the click
    // reaches the button by going up to the parent.
    GameObject* buttonObject = MakeUI("button", root(), {0, 0}, {300, 100});
    auto* button = buttonObject->AddComponent<Button>();
    MakeImage("label", buttonObject->transform(), {0, 0}, {100, 50});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(in.TapUI("Canvas/button/label"));
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    in.TapUI("Canvas/button/label");
    EXPECT_EQ(clicks, 1);
    // Switched on again, so that the group added next is the only thing holding the click back.
    button->SetInteractable(true);
    auto* group = buttonObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    in.TapUI("Canvas/button/label");
    EXPECT_EQ(clicks, 1);
    // A path that finds no object makes TapUI return false, while a successful tap returns true.
    EXPECT_FALSE(in.TapUI("Canvas/missing"));
}

TEST_F(UITest, DragBeginsPastTheThresholdAndEndsAtRelease) {
    auto* r = MakeImage("handle", root(), {0, 0}, {100, 100})->gameObject()->AddComponent<Recorder>();
    in.Press({640, 360});
    in.Move({645, 360});  // below the 10 px threshold
    EXPECT_EQ(r->Count("begin"), 0);
    // From 645 to 680 in three steps of about 11.7 px. The first step ends near 656.7, more than
    // 10 px from the press at 640, so the drag begins there and all three steps count as drags.
    in.MoveOver({680, 360}, 3);
    EXPECT_EQ(r->Count("begin"), 1);
    EXPECT_EQ(r->Count("drag"), 3);
    // The delta is the movement of the last step, 35 / 3, not the distance from the press.
    EXPECT_NEAR(r->lastDelta.x, 35.0f / 3, 1e-4);
    // Holding still sends no drag.
    h.Step();
    EXPECT_EQ(r->Count("drag"), 3);
    in.Release();
    // The release at x = 680 is still over the handle, which ends at 690. The object pressed is
    // also the one dragged, so the click is kept, and it comes between the up and the end.
    EXPECT_EQ(r->events, (Events{"enter", "down", "begin", "drag", "drag", "drag", "up", "click", "end"}));
}

TEST_F(UITest, DraggingAnotherHandlerCancelsThePressClick) {
    // The press lands on a button inside a draggable panel: the drag takes over.
    GameObject* panel = MakeUI("panel", root(), {0, 0}, {600, 600});
    auto* pr = panel->AddComponent<Recorder>();
    auto* img = MakeImage("button", panel->transform(), {0, 0}, {100, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The release at y = 460 is off the button, whose edge is at 410, and the panel has no graphic
    // to hit. The end still reaches the panel, because it goes to the object being dragged.
    in.Drag({640, 360}, {640, 460}, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pr->Count("begin"), 1);
    EXPECT_EQ(pr->Count("end"), 1);
    EXPECT_EQ(pr->Count("down"), 0);  // the button took the down
    EXPECT_FALSE(button->isPointerDown());
}

TEST_F(UITest, ScrollWheelReachesTheObjectUnderTheMouse) {
    auto* r = MakeImage("list", root(), {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
    // Both inputs are queued before the same step, so the wheel is handled with the mouse already
    // over the list.
    Input::QueueMouseMove({640, 360});
    Input::QueueScroll({0, -1});
    h.Step();
    EXPECT_EQ(r->Count("scroll"), 1);
}

TEST_F(UITest, PointerOverUIForMouseAndFingers) {
    MakeImage("panel", root(), {0, 0}, {200, 200});
    in.Move({640, 360});
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
    in.Move({10, 10});
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
    in.Press({640, 360}, 4);
    // With an id the question is about that finger alone: 4 is down on the panel, 5 has not
    // touched yet. Once 5 is down in the corner, the answer for it is still false.
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(4));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(5));
    in.Press({10, 10}, 5);
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(5));
}

TEST_F(UITest, NoEventsWithoutAnEnabledEventSystem) {
    auto* r = MakeImage("panel", root(), {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    in.Tap({640, 360});
    EXPECT_TRUE(r->events.empty());
    // Enabled again first, so the destruction below is tested on a working event system and not on
    // one already off.
    eventSystem->SetEnabled(true);
    DestroyImmediate(eventSystem->gameObject());
    EXPECT_EQ(EventSystem::current(), nullptr);
    in.Tap({640, 360});
    EXPECT_TRUE(r->events.empty());
}

TEST_F(UITest, CanvasSortingOrderAndCanvasGroupDecideWhatIsHit) {
    auto* low = MakeImage("low", root(), {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
    GameObject* topCanvas = GameObject::CreateUI("Top");
    auto* c2 = topCanvas->AddComponent<Canvas>();
    // The two images cover the same spot, so the sorting order of their canvases decides which one
    // is hit.
    c2->sortingOrder = 5;
    auto* high = MakeImage("high", topCanvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
    in.Tap({640, 360});
    EXPECT_EQ(high->Count("click"), 1);
    EXPECT_EQ(low->Count("click"), 0);

    auto* group = topCanvas->AddComponent<CanvasGroup>();
    // The images above stop taking hits and the tap falls through to the lower canvas. The count
    // of the high one stays at 1 from the first tap.
    group->blocksRaycasts = false;
    in.Tap({640, 360});
    EXPECT_EQ(low->Count("click"), 1);
    EXPECT_EQ(high->Count("click"), 1);
}

TEST_F(UITest, WorldSpritesAndEmptyCanvasesGetNoEvents) {
    auto* sprite = GameObject::Create("sprite");
    sprite->AddComponent<SpriteRenderer>()->SetSprite(Sprite::CreatePlaceholder("s", {20, 20}, Color::white()));
    auto* r = sprite->AddComponent<Recorder>();
    in.Tap({640, 360});
    EXPECT_TRUE(r->events.empty());
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
    // A zero-size image is never hit.
    MakeImage("flat", root(), {0, 0}, {0, 100});
    in.Move({640, 360});
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

// A click handler that switches the event system off or destroys it, by mouse or by finger:
// delivery stops there, with no stale pointer touched and no event after it.
TEST_F(UITest, HandlerThatDisablesOrDestroysTheEventSystemStopsDeliverySafely) {
    // One run of the test: the pointer that taps, whether the handler destroys or only deactivates
    // the event system, and the events the button object should log.
    struct Case {
        int pointer;
        bool destroy;
        Events want;
    };
    // All four runs expect the same log. The exit that follows the click is the last event the
    // object gets.
    const Case cases[] = {
        {engine::testing::InputDriver::kMouse, false, {"enter", "down", "up", "click", "exit"}},
        {0, false, {"enter", "down", "up", "click", "exit"}},
        {engine::testing::InputDriver::kMouse, true, {"enter", "down", "up", "click", "exit"}},
        {0, true, {"enter", "down", "up", "click", "exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pointer " << c.pointer << (c.destroy ? " destroy" : " disable"));
        // A second event system beside the fixture's. The handler takes this one away, and the
        // check on current() below expects the fixture's to be in charge afterwards.
        EventSystem* es = GameObject::Create("Events")->AddComponent<EventSystem>();
        GameObject* go = MakeUI("button", root(), {0, 0}, {100, 100});
        go->AddComponent<Image>();
        auto* r = go->AddComponent<Recorder>();
        auto* b = go->AddComponent<Button>();
        // The handler holds its own copy of the pointer and the case, so it depends on no variable
        // of the loop.
        b->onClick.AddListener([es, c] {
            if (c.destroy)
                DestroyImmediate(es->gameObject());
            else
                es->gameObject()->SetActive(false);
        });
        in.Tap({640, 360}, c.pointer);
        EXPECT_EQ(r->events, c.want);
        EXPECT_EQ(EventSystem::current(), eventSystem);
        eventSystem->SetEnabled(false);  // nothing left to deliver the next tap
        r->events.clear();
        in.Tap({640, 360}, c.pointer);
        EXPECT_TRUE(r->events.empty());
        // Switched on again for the next case, which expects it to be current once its own event
        // system is gone.
        eventSystem->SetEnabled(true);
        DestroyImmediate(go);
        // After a destroy case es points to a dead object and must not be touched; after a disable
        // case it still has to be removed.
        if (!c.destroy) DestroyImmediate(es->gameObject());
    }
}

}  // namespace
}  // namespace engine::ui::test
