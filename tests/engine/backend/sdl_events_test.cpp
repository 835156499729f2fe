// SDL events into the engine's input, pause and quit, through the input phase of a frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_events.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using sdl::SdlEvents;

// Coordinates are window pixels counted from the top left. The default `which` of 0 stands for a
// real mouse, while SDL_TOUCH_MOUSEID marks an event that SDL made up from a touch.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// Unlike the mouse helper, x and y are fractions of the window from 0 to 1, as SDL reports
// fingers, so the window size does not change them.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(bool down, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// Fed events show up in Input only after h.Step() has run a frame, so the input tests feed first,
// step, then check.
class SdlEventsTest : public testing::EngineTest {
protected:
    void Feed(const SDL_Event& e) { events.Handle(e, 640, 360); }  // a window at half the screen's size
    SdlEvents events;
};

TEST_F(SdlEventsTest, MouseIsScaledToTheScreenWithItsOriginBottomLeft) {
    Feed(MouseButton(true, 100, 60));
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The screen is 1280x720 and the window 640x360, so both axes double: x is 100 * 2 = 200, and
    // y is 60 * 2 = 120 from the top, which flips to 600 from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 720 - 120);
    Feed(MouseButton(false, 100, 60));
    Feed(MouseButton(true, 5, 5, 0, SDL_BUTTON_RIGHT));
    h.Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(SdlEventsTest, FingersBecomeTouchesWithSmallReusedIdsAndTheirMouseCopiesAreDropped) {
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.0f));
    // This is the mouse copy of the first finger, at the same spot: 0.25 * 640 = 160 and 0.5 * 360
    // = 180. If it got through, one tap would count as a touch and a click.
    Feed(MouseButton(true, 160, 180, SDL_TOUCH_MOUSEID));
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(a.fingerId, 0);
    EXPECT_EQ(b.fingerId, 1);
    // 0.25 * 1280 = 320. A finger y of 0 is the top edge, which becomes 720 once the origin is at
    // the bottom.
    EXPECT_FLOAT_EQ(a.position.x, 320);
    EXPECT_FLOAT_EQ(a.position.y, 360);
    EXPECT_FLOAT_EQ(b.position.y, 720);
    EXPECT_EQ(a.phase, TouchPhase::Began);

    Feed(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    // A lifted finger must stay in the list for the frame that reports Ended, so index 1 is still
    // valid after this step.
    Feed(Finger(SDL_FINGERUP, 42, 0.75f, 0.0f));
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 640);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    // The lifted finger's id is free again; a motion of an unknown finger is ignored.
    Feed(Finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f));
    // Finger 9001 is still down and holds id 0, so the new finger must get 1, the id that finger
    // 42 gave up.
    Feed(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    h.Step();
    bool reused = false;
    for (const Touch& t : Input::touches()) reused |= t.fingerId == 1 && t.phase == TouchPhase::Began;
    EXPECT_TRUE(reused);
}

TEST_F(SdlEventsTest, KeysMapToKeyCodesAndEscapeIsTheBackKey) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},       {SDLK_9, KeyCode::Alpha9},
        {SDLK_F12, KeyCode::F12},       {SDLK_RETURN, KeyCode::Return},  {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_CAPSLOCK, KeyCode::None}};
    for (const Case& c : cases) EXPECT_EQ(SdlEvents::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);

    Feed(Key(true, SDLK_ESCAPE));
    h.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The key is still held from the first press, so GetKey stays true while GetKeyDown lasts for
    // one frame only.
    Feed(Key(true, SDLK_ESCAPE, true));  // auto-repeat is not a new press
    h.Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Feed(Key(false, SDLK_ESCAPE));
    h.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(SdlEventsTest, TypedTextReachesTheInputString) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The bytes C3 A9 are one accented letter in UTF-8 and must arrive unchanged. Backspace comes
    // as a key event, not as text, yet it has to end up in the same string as \b, after the
    // letters typed before it.
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "h\xC3\xA9");
    Feed(t);
    Feed(Key(true, SDLK_BACKSPACE));
    h.Step();
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9\b");
}

TEST_F(SdlEventsTest, FocusPausesAndResumesAndClosingQuits) {
    // No h.Step() here: pause and quit must take effect inside Handle itself, not at the next
    // frame.
    Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(Application::isPaused());
    Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(Application::isPaused());
    SDL_Event q{};
    q.type = SDL_QUIT;
    Feed(q);
    EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace engine
