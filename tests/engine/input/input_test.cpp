/*
 * Feeds simulated mouse, touch and key events to the engine and checks the state that Input
 * reports frame by frame. Events enter in two ways: InputDriver calls show their effect right
 * away, while events queued directly on Input are checked after an h.Step(). Down and up edges
 * last one frame, so the number and order of steps between checks is part of what is tested.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::InputDriver;

class InputTest : public EngineTest {
protected:
    InputDriver in{h};
};

TEST_F(InputTest, MouseButtonIsDownHeldAndUpInSuccessiveFrames) {
    in.Press({10, 20});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    h.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    in.Release();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    h.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, PressAndReleaseQueuedInOneFrameAreSeenInTwo) {
    Input::QueueMouseButton(0, true);
    // This release arrives before any frame has seen the press, so it is held back for the
    // following frame. Applied together, the two would hide a quick click from code that polls
    // once per frame.
    Input::QueueMouseButton(0, false);
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndLeavesAfterEnding) {
    in.Press({100, 100}, 3);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    h.Step();
    // The finger neither moved nor lifted in this frame, so Began gives way to Stationary without
    // any new event.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.Move({130, 90}, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous position: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    in.Release(3);
    // An ended touch stays listed for one frame so that its last phase and position can still be
    // read; the next step removes it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(130, 90));
    h.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CanceledTouchAndSecondFingerWithMultiTouchOff) {
    Input::multiTouchEnabled = false;
    in.Press({1, 1}, 0);
    in.Press({2, 2}, 1);  // refused: one finger at a time
    EXPECT_EQ(Input::touchCount(), 1);
    // Finger 1 was refused, so lifting it must leave the touch of finger 0 alone.
    in.Release(1);
    EXPECT_EQ(Input::touchCount(), 1);
    // The final true marks the touch as canceled, which gives it the phase Canceled instead of
    // Ended.
    Input::QueueTouchUp(0, {1, 1}, true);
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);

    Input::multiTouchEnabled = true;
    // This frame drops the canceled touch, so the two touches counted below both come from the new
    // presses.
    h.Step();
    in.Press({1, 1}, 0);
    in.Press({2, 2}, 1);
    EXPECT_EQ(Input::touchCount(), 2);
}

// Mouse button 0, or the first finger acting as it; a second finger never takes over.
TEST_F(InputTest, PrimaryPointerFollowsMouseButtonZeroOrTheFirstFinger) {
    struct Frame {
        bool down, held, up;
        Vector2 pos;
    };
    auto expect = [&](Frame f, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Input::GetPointerDown(), f.down);
        EXPECT_EQ(Input::GetPointer(), f.held);
        EXPECT_EQ(Input::GetPointerUp(), f.up);
        EXPECT_EQ(Input::pointerPosition(), f.pos);
    };
    in.Press({10, 20});
    expect({true, true, false, {10, 20}}, "mouse down");
    in.Move({30, 40});
    expect({false, true, false, {30, 40}}, "mouse held");
    in.Release();
    expect({false, false, true, {30, 40}}, "mouse up");
    h.Step();
    expect({false, false, false, {30, 40}}, "mouse idle");
    Input::QueueMouseButton(1, true);  // another button is not the pointer
    h.Step();
    expect({false, false, false, {30, 40}}, "right button");
    // Queued without a step of its own, this release is left for the frame of the finger press
    // that follows.
    Input::QueueMouseButton(1, false);

    in.Press({100, 100}, 3);
    expect({true, true, false, {100, 100}}, "finger down");
    in.Press({200, 200}, 4);
    in.Move({110, 120}, 3);
    expect({false, true, false, {110, 120}}, "second finger down, first moved");
    in.Release(3);
    expect({false, false, true, {110, 120}}, "first finger up");
    h.Step();
    in.Move({210, 220}, 4);
    // Finger 4 is still down here, yet the pointer falls back to the idle mouse and its last
    // position, (30,40).
    expect({false, false, false, {30, 40}}, "the second finger does not take over");
    in.Release(4);
    h.Step();
    // The same finger id that was passed over before now drives the pointer, because it goes down
    // with no other finger present.
    in.Press({50, 60}, 4);
    expect({true, true, false, {50, 60}}, "a new first finger");
    Input::QueueTouchUp(4, {55, 65}, true);
    h.Step();
    expect({false, false, true, {55, 65}}, "a canceled finger ends the press");
}

TEST_F(InputTest, KeysAndTypedText) {
    in.KeyDown(KeyCode::Q);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    in.KeyUp(KeyCode::Q);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));
    in.Type("héllo");
    // The accented letter takes more than one byte in UTF-8 and must come through whole; the text
    // then lasts for this one frame.
    EXPECT_EQ(Input::inputString(), "héllo");
    h.Step();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TouchIndexOutOfRangeWarnsAndGivesDefault) {
    // No finger is down, so even index 0 would be out of range; the caller gets a default Touch
    // and a logged warning.
    Touch t = Input::GetTouch(2);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(h.HasLogContaining("GetTouch: index 2 out of range"));
}

}  // namespace
}  // namespace engine
