/*
 * Translates one SDL event per call into engine calls: pointer, touch, key and text input is
 * queued on Input, focus changes pause or resume Application, and a close request quits it.
 * Positions are first converted to engine screen pixels. The finger map is the state kept between
 * events, so a touch's down has to be handled before its moves and its up, which are dropped for a
 * finger that is not in the map.
 */
#include "engine/backend/sdl/sdl_events.h"

#include <set>

#include "engine/core/application.h"
#include "engine/render/screen.h"

namespace engine::sdl {

// The three ranges are mapped by offset, so the KeyCode letters, digits and function keys must
// stay contiguous and in SDL's order. SDLK_c, for example, is two past SDLK_a and becomes
// KeyCode::A + 2.
KeyCode SdlEvents::MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// A finger already in the map keeps its number. A new one gets the lowest number not in use: with
// 0 and 2 held, the next finger becomes 1. Without allocate an unknown finger gives -1 and the map
// is left alone.
int SdlEvents::FingerFor(SDL_FingerID id, bool allocate) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    std::set<int> used;
    for (auto& [k, v] : fingers_) used.insert(v);
    int n = 0;
    while (used.count(n)) ++n;
    fingers_[id] = n;
    return n;
}

void SdlEvents::Handle(const SDL_Event& e, int windowW, int windowH) {
    // Screen pixels per window unit: a 1920 wide screen in a 960 wide window gives 2, so x 100
    // becomes 200. A window size of zero falls back to 1 to avoid dividing by it.
    float kx = windowW > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(windowW) : 1.0f;
    float ky = windowH > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(windowH) : 1.0f;
    auto mouseAt = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * kx, static_cast<float>(Screen::height()) - static_cast<float>(y) * ky};
    };
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) {
        // SDL gives finger positions as fractions of the window from 0 to 1, so the window size is
        // not needed. A touch at y 0.25 on a 1000 pixel high screen lands at 750 from the bottom.
        return Vector2{f.x * static_cast<float>(Screen::width()), (1.0f - f.y) * static_cast<float>(Screen::height())};
    };
    switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Application::SetPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Application::SetPaused(false);
            break;
        // Touches also arrive as mouse events from SDL; those copies are dropped.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::QueueMouseMove(mouseAt(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            // Buttons other than left, right and middle are ignored.
            if (b < 0) break;
            // The position is queued ahead of the button, so the press or release is never paired
            // with an older pointer position.
            Input::QueueMouseMove(mouseAt(e.button.x, e.button.y));
            Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            {
                // A flipped wheel reports its amounts with the sign reversed; this turns them
                // back, so scrolling has one meaning for the engine.
                float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::QueueScroll({dir * e.wheel.preciseX, dir * e.wheel.preciseY});
            }
            break;
        case SDL_FINGERDOWN: Input::QueueTouchDown(FingerFor(e.tfinger.fingerId, true), fingerAt(e.tfinger)); break;
        case SDL_FINGERMOTION:
            if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0) Input::QueueTouchMove(id, fingerAt(e.tfinger));
            break;
        case SDL_FINGERUP:
            // The number is looked up before the erase, which frees it for the next finger that
            // lands.
            if (int id = FingerFor(e.tfinger.fingerId, false); id >= 0) {
                Input::QueueTouchUp(id, fingerAt(e.tfinger));
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            KeyCode k = MapKey(e.key.keysym.sym);
            // Text fields hear erase and return as typed characters, repeats included.
            if (down && k == KeyCode::Backspace) Input::QueueText("\b");
            if (down && k == KeyCode::Return) Input::QueueText("\n");
            // Auto-repeat is filtered here and not above: a held key is queued as one press, while
            // a held Backspace keeps producing text.
            if (k != KeyCode::None && !e.key.repeat) Input::QueueKey(k, down);
            break;
        }
        case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
        default: break;
    }
}

}  // namespace engine::sdl
