/*
 * Turns queued device events into one stable input state per frame. The Queue methods only append
 * to the queue; Process clears last frame's one-frame answers, runs the events through Apply in
 * order, puts back those that must wait, and then derives the touch list and the primary pointer.
 * The getters read that shared state and change nothing, so their answers hold until the next
 * Process or Reset. The state has no lock, so queueing, processing and reading belong on one
 * thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>

#include "engine/core/debug.h"
#include "engine/core/systems.h"
#include "engine/core/time.h"

namespace engine {
namespace {

enum class EvKind { MouseMove, MouseButton, Scroll, TouchDown, TouchMove, TouchUp, Key, Text };

// One queued event of whichever kind; fields that a kind does not use keep neutral values.
struct Ev {
    EvKind kind;
    int id = 0;         // button, finger or key
    bool flag = false;  // down / canceled
    Vector2 pos;
    std::string text;
};

struct Finger {
    Touch touch;
    bool beganThisFrame = false;
};

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

// What a frame sees, plus the events still to come. The held flags, the mouse position and the
// fingers carry over from frame to frame, while the down and up flags, scroll and text are rebuilt
// by each Process.
struct InputState {
    std::vector<Ev> queue;
    Vector2 mouse;
    Vector2 scroll;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::vector<Finger> fingers;
    std::vector<int> ignoredFingers;  // fingers refused while multi-touch is off
    std::vector<Touch> touches;
    std::string text;
    int primaryFinger = -1;  // finger acting as the primary pointer, -1 for none
    bool pointerDown = false, pointerHeld = false, pointerUp = false;
    Vector2 pointerPos;
};

InputState& S() {
    static InputState s;
    return s;
}

Finger* FindFinger(int id) {
    for (auto& f : S().fingers)
        if (f.touch.fingerId == id) return &f;
    return nullptr;
}

bool Ignored(int id) {
    auto& v = S().ignoredFingers;
    return std::find(v.begin(), v.end(), id) != v.end();
}

// Together with the event id this names one physical control, so finger 1 and mouse button 1 do
// not block each other. The kinds in class 3 are accepted by Apply at once and so never block
// anything.
int DeviceClass(EvKind k) {
    switch (k) {
        case EvKind::MouseButton: return 0;
        case EvKind::Key: return 1;
        case EvKind::TouchDown:
        case EvKind::TouchMove:
        case EvKind::TouchUp: return 2;
        default: return 3;
    }
}

void Push(Ev e) { S().queue.push_back(std::move(e)); }

// False when the event must wait for the next frame (a release of something pressed in this
// very frame: each press is seen as down for one whole frame before its release).
bool Apply(const Ev& e) {
    InputState& s = S();
    switch (e.kind) {
        case EvKind::MouseMove: s.mouse = e.pos; return true;
        case EvKind::Scroll: s.scroll += e.pos; return true;
        case EvKind::MouseButton: {
            // An unknown button counts as handled; returning false would put the event back in the
            // queue frame after frame.
            if (e.id < 0 || e.id >= kButtons) return true;
            if (e.flag) {
                // A repeated press of a button already held sets no second down.
                if (!s.held[e.id]) s.down[e.id] = true;
                s.held[e.id] = true;
            } else {
                // Press and release queued together take two frames: the first has down and held
                // set and refuses the release, the second starts with down cleared, so the release
                // sets up and clears held.
                if (s.down[e.id]) return false;
                if (s.held[e.id]) s.up[e.id] = true;
                s.held[e.id] = false;
            }
            return true;
        }
        case EvKind::Key: {
            int k = e.id;
            // Index 0 is KeyCode::None, which is never stored; KeyIndex relies on that when it
            // returns 0 for a bad key.
            if (k <= 0 || k >= kKeys) return true;
            if (e.flag) {
                if (!s.keyHeld[k]) s.keyDown[k] = true;
                s.keyHeld[k] = true;
            } else {
                if (s.keyDown[k]) return false;
                if (s.keyHeld[k]) s.keyUp[k] = true;
                s.keyHeld[k] = false;
            }
            return true;
        }
        case EvKind::Text: s.text += e.text; return true;
        case EvKind::TouchDown: {
            if (FindFinger(e.id) || Ignored(e.id)) {
                Debug::LogWarning(fmt::format("Input: finger {} is already down", e.id));
                return true;
            }
            bool othersDown = false;
            // Fingers that ended in this frame are still in the list but no longer count as down.
            for (auto& f : s.fingers)
                if (f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled) othersDown = true;
            if (!Input::multiTouchEnabled && othersDown) {
                // The id is remembered until its own release, so the finger stays refused even if
                // the other fingers lift or multi-touch is turned on meanwhile.
                s.ignoredFingers.push_back(e.id);
                return true;
            }
            Finger f;
            f.touch.fingerId = e.id;
            f.touch.position = f.touch.rawPosition = e.pos;
            f.touch.phase = TouchPhase::Began;
            f.touch.deltaTime = Time::unscaledDeltaTime;
            f.beganThisFrame = true;
            s.fingers.push_back(f);
            return true;
        }
        case EvKind::TouchMove: {
            Finger* f = FindFinger(e.id);
            if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return true;
            // Moves within a frame add up: from x 10 to 13 and then to 18 gives a delta of 3 + 5 =
            // 8, measured from where the finger stood when the frame began.
            f->touch.deltaPosition += e.pos - f->touch.position;
            f->touch.position = e.pos;
            // A finger that moves in its first frame stays Began, so readers do not miss the start
            // of the touch; its delta still grows.
            if (!f->beganThisFrame && f->touch.deltaPosition.sqrMagnitude() > 0) f->touch.phase = TouchPhase::Moved;
            return true;
        }
        case EvKind::TouchUp: {
            if (Ignored(e.id)) {
                auto& v = s.ignoredFingers;
                v.erase(std::find(v.begin(), v.end(), e.id));
                return true;
            }
            Finger* f = FindFinger(e.id);
            if (!f) return true;
            // As with buttons, a tap shorter than a frame shows Began now and ends in the next
            // frame.
            if (f->beganThisFrame) return false;
            // The lift can carry a last bit of movement, so it is added before the phase changes.
            f->touch.deltaPosition += e.pos - f->touch.position;
            f->touch.position = e.pos;
            f->touch.phase = e.flag ? TouchPhase::Canceled : TouchPhase::Ended;
            return true;
        }
    }
    return true;
}

}  // namespace

void Input::QueueMouseMove(Vector2 p) { Push({EvKind::MouseMove, 0, false, p, {}}); }
void Input::QueueMouseButton(int b, bool down) { Push({EvKind::MouseButton, b, down, {}, {}}); }
void Input::QueueScroll(Vector2 d) { Push({EvKind::Scroll, 0, false, d, {}}); }
void Input::QueueTouchDown(int id, Vector2 p) { Push({EvKind::TouchDown, id, false, p, {}}); }
void Input::QueueTouchMove(int id, Vector2 p) { Push({EvKind::TouchMove, id, false, p, {}}); }
void Input::QueueTouchUp(int id, Vector2 p, bool canceled) { Push({EvKind::TouchUp, id, canceled, p, {}}); }
void Input::QueueKey(KeyCode k, bool down) { Push({EvKind::Key, static_cast<int>(k), down, {}, {}}); }
void Input::QueueText(const std::string& t) { Push({EvKind::Text, 0, false, {}, t}); }

void Input::Process() {
    InputState& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Scroll is a per-frame sum and starts from zero; the mouse position is left alone because it
    // stays true until the next move.
    s.scroll = {};
    s.text.clear();
    // Touches that ended last frame leave; the rest hold still until an event moves them.
    std::erase_if(s.fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (auto& f : s.fingers) {
        f.beganThisFrame = false;
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
        f.touch.deltaTime = Time::unscaledDeltaTime;
    }
    // The queue is taken out first, so an event pushed while this loop runs lands in the fresh
    // s.queue and not in the vector being walked.
    std::vector<Ev> queue;
    queue.swap(s.queue);
    // An event that must wait holds back the later events of the same button, key or
    // finger (in order, for the next frame); other devices go on.
    std::vector<std::pair<int, int>> blocked;
    std::vector<Ev> later;
    for (auto& e : queue) {
        // Two fast clicks on one button need three frames: press; then release and press; then
        // release. Once the first release is refused, the later events of that button wait behind
        // it, which keeps their order.
        std::pair<int, int> dev{DeviceClass(e.kind), e.id};
        bool isBlocked = std::find(blocked.begin(), blocked.end(), dev) != blocked.end();
        if (!isBlocked && Apply(e)) continue;
        if (!isBlocked) blocked.push_back(dev);
        later.push_back(std::move(e));
    }
    // Events held back are older than anything queued during the loop, so they go in front.
    later.insert(later.end(), s.queue.begin(), s.queue.end());
    s.queue.swap(later);
    s.touches.clear();
    for (auto& f : s.fingers) s.touches.push_back(f.touch);

    // The primary finger: kept while it is down; a new one only when none was down.
    const Touch* primary = nullptr;
    for (auto& t : s.touches)
        if (t.fingerId == s.primaryFinger) primary = &t;
    if (!primary) {
        s.primaryFinger = -1;
        bool othersDown = false;
        // A touch that is not new rules out a new primary. If fingers 1 and 2 are down and 1
        // lifts, finger 2 does not take over, and a third finger does not either while 2 remains;
        // the pointer is free again once all have left.
        for (auto& t : s.touches)
            if (t.phase != TouchPhase::Began) othersDown = true;
        if (!othersDown)
            for (auto& t : s.touches)
                if (t.phase == TouchPhase::Began) {
                    primary = &t;
                    s.primaryFinger = t.fingerId;
                    break;
                }
    }
    bool touchDown = false, touchHeld = false, touchUp = false;
    if (primary) {
        touchDown = primary->phase == TouchPhase::Began;
        touchUp = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled;
        // Held is already true in the frame the finger lands, matching how a button press sets
        // down and held together.
        touchHeld = !touchUp;
    }
    s.pointerDown = s.down[0] || touchDown;
    s.pointerHeld = s.held[0] || touchHeld;
    // A release followed by a new press in the same frame leaves the pointer held, so no up is
    // reported. The same goes for a mouse release while a finger still holds.
    s.pointerUp = (s.up[0] || touchUp) && !s.pointerHeld;
    // In the frame it lifts, the finger is still in touches, so the up is reported at the place
    // where it left the screen.
    s.pointerPos = primary ? primary->position : s.mouse;
}

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }

bool Input::GetPointerDown() { return S().pointerDown; }
bool Input::GetPointer() { return S().pointerHeld; }
bool Input::GetPointerUp() { return S().pointerUp; }
Vector2 Input::pointerPosition() { return S().pointerPos; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
const std::vector<Touch>& Input::touches() { return S().touches; }
Touch Input::GetTouch(int i) {
    if (i < 0 || i >= touchCount()) {
        Debug::LogWarning(fmt::format("Input.GetTouch: index {} out of range (touch count {})", i, touchCount()));
        return Touch{};
    }
    return S().touches[static_cast<size_t>(i)];
}

namespace {
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    // Zero doubles as "no such key": the getters test the index before they read the arrays, so
    // None, Count and values outside the enum read as not pressed.
    return i > 0 && i < kKeys ? i : 0;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return KeyIndex(k) && S().keyHeld[KeyIndex(k)]; }
bool Input::GetKeyDown(KeyCode k) { return KeyIndex(k) && S().keyDown[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return KeyIndex(k) && S().keyUp[KeyIndex(k)]; }
bool Input::anyKey() {
    auto& s = S();
    // Mouse buttons live in their own array, so both arrays have to be searched.
    return std::any_of(s.keyHeld.begin(), s.keyHeld.end(), [](bool b) { return b; }) ||
           std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
    auto& s = S();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; });
}
const std::string& Input::inputString() { return S().text; }

void Input::Reset() {
    // This also drops events still queued and forgets held buttons and fingers, so a later release
    // of one of them has no effect.
    S() = InputState{};
    mousePresent = true;
    multiTouchEnabled = true;
    touchSupported = true;
}

void Input::Install() {
    Systems::Add(Phase::Input, "input", [] { Process(); });
    Systems::AddReset("input", [] { Reset(); });
}

}  // namespace engine
