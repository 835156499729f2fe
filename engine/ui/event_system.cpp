/*
 * Turns each frame's touches or mouse state into handler calls on game objects. Process refreshes
 * one PointerEventData per pointer with a new raycast, then runs press, move and drag in that
 * order on it. Those steps share its pressed, dragged and hovered objects, which carry over
 * between frames. Because a handler may disable or destroy the system, the steps hold a Ref to it
 * and return once Stopped reports so.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {
// The mouse shares the pointer map with the fingers under this key, which is also the default
// argument of IsPointerOverGameObject.
constexpr int kMouseId = -1;
// Enabled systems as raw pointers, the latest at the back. They do not keep a system alive, so the
// destructor has to take itself out.
std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> v;
    return v;
}
}  // namespace

EventSystem::~EventSystem() { std::erase(Live(), this); }
void EventSystem::OnEnable() {
    // Erasing first prevents a duplicate and moves a re-enabled system to the back, where
    // current() looks first.
    std::erase(Live(), this);
    Live().push_back(this);
}
void EventSystem::OnDisable() {
    // Pointers leave whatever they were over or holding.
    auto pointers = std::move(pointers_);
    // A moved-from map has no guaranteed content. Clearing it means handlers called below find no
    // pointers left in this system.
    pointers_.clear();
    for (auto& entry : pointers) {
        PointerEventData& e = *entry.second;
        // Read before the fields are cleared: OnEndDrag then runs on an event that already shows
        // no press and no drag.
        GameObject* drag = e.dragging ? e.pointerDrag.get() : nullptr;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        e.pointerDrag = nullptr;
        e.dragging = false;
        e.eligibleForClick = false;
        if (drag) ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        // A null target sends exit to everything still hovered.
        HandleEnterExit(e, nullptr);
    }
    std::erase(Live(), this);
}

EventSystem* EventSystem::current() {
    // A system stays listed while its OnDisable handlers run, hence the enabled check.
    for (auto it = Live().rbegin(); it != Live().rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

void EventSystem::ResetAll() { Live().clear(); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> out;
    // Canvases come front to back, but graphics come in draw order with the topmost last, so the
    // inner loop runs backwards. Callers rely on the first result being the topmost hit.
    for (Canvas* c : Canvas::RootCanvasesFrontToBack()) {
        Camera* cam = c->eventCamera();
        // A canvas without an event camera skips this test; with one, points outside the camera's
        // viewport cannot hit.
        if (cam && !cam->pixelRect().Contains(screen)) continue;
        auto graphics = c->GraphicsInDrawOrder();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget || !g->Raycast(screen, cam)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(g->gameObject());
            r.screenPosition = screen;
            r.eventCamera = Ref<Camera>(cam);
            r.sortingOrder = c->sortingOrder;
            out.push_back(r);
        }
    }
    return out;
}

// Casts anew at the current input position instead of using the last processed hit. An id that
// matches no current touch gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (!isActiveAndEnabled()) return false;
    if (pointerId == kMouseId) {
        if (!Input::mousePresent) return false;
        Vector3 m = Input::mousePosition();
        return !RaycastAll({m.x, m.y}).empty();
    }
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    // OnDeselect may destroy this system, and writing selected_ afterwards would then touch freed
    // memory.
    Ref<EventSystem> self(this);
    if (GameObject* old = selected_.get())
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (!self) return;
    // Stored before OnSelect runs, so a handler that selects the same object again returns at the
    // first check instead of recursing.
    selected_ = Ref<GameObject>(go);
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

std::shared_ptr<PointerEventData> EventSystem::Pointer(int id, Vector2 position, bool fresh) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) {
        auto e = std::make_shared<PointerEventData>();
        e->pointerId = id;
        e->position = position;
        it = pointers_.emplace(id, std::move(e)).first;
    }
    std::shared_ptr<PointerEventData> held = it->second;
    PointerEventData& e = *held;
    e.Reset();
    // Must be computed before position is overwritten: from (100, 50) to (104, 50) gives (4, 0). A
    // finger that has just landed gets zero, and so does a new entry, since it was created at this
    // position.
    e.delta = fresh ? Vector2{} : position - e.position;
    e.position = position;
    e.scrollDelta = {};
    auto hits = RaycastAll(position);
    // With no hit the result is reset, so last frame's object does not linger.
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    return held;
}

void EventSystem::Process() {
    if (!isActiveAndEnabled()) return;
    Ref<EventSystem> self(this);
    // While there is any touch the mouse is not processed at all.
    if (Input::touchSupported && Input::touchCount() > 0) {
        const std::vector<Touch> touches = Input::touches();
        for (const Touch& t : touches) {
            if (Stopped(self)) return;
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            std::shared_ptr<PointerEventData> held = Pointer(t.fingerId, t.position, pressed);
            PointerEventData& e = *held;
            // Press and release come before move and drag. A release has therefore already cleared
            // pointerDrag, and ProcessDrag sends nothing more for it.
            ProcessPress(e, pressed, released, true);
            if (Stopped(self)) return;
            if (!released) {
                ProcessMove(e);
                if (Stopped(self)) return;
                ProcessDrag(e);
            } else {
                // ProcessPress has already sent the exits for a lifted finger; held keeps the data
                // alive until this iteration ends.
                pointers_.erase(t.fingerId);
            }
        }
        return;
    }
    if (!Input::mousePresent) return;
    Vector3 m = Input::mousePosition();
    std::shared_ptr<PointerEventData> held = Pointer(kMouseId, {m.x, m.y}, false);
    PointerEventData& e = *held;
    ProcessPress(e, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    if (Stopped(self)) return;
    ProcessMove(e);
    if (Stopped(self)) return;
    ProcessDrag(e);
    if (Stopped(self)) return;
    Vector2 scroll = Input::mouseScrollDelta();
    // Scrolling goes to the nearest handler at or above the hit object. Pointer clears scrollDelta
    // on each frame, so an old value is not sent again.
    if (scroll.sqrMagnitude() > 0) {
        e.scrollDelta = scroll;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.gameObject.get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

// Press and release may both be true in one frame; the press is then handled in full before the
// release.
void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released, bool isTouch) {
    GameObject* current = e.pointerCurrentRaycast.gameObject.get();
    Ref<EventSystem> self(this);
    if (pressed) {
        e.eligibleForClick = true;
        e.delta = {};
        e.dragging = false;
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // A press elsewhere ends the selection (a focused text field loses focus).
        GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
        // Pressing something without a select handler gives null here and clears the selection,
        // while pressing the selected object again keeps it.
        if (selectable != selected_.get()) SetSelectedGameObject(selectable);
        if (Stopped(self)) return;
        // A finger has not hovered before it lands, so enter is sent here to arrive ahead of the
        // down event. ProcessMove then finds the target already entered.
        if (e.pointerEnter.get() != current) HandleEnterExit(e, current);
        if (Stopped(self)) return;
        current = e.pointerCurrentRaycast.gameObject.get();  // a handler may have destroyed it

        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            current, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        if (Stopped(self)) return;
        current = e.pointerCurrentRaycast.gameObject.get();
        // With no down handler to take the press, the nearest click handler becomes the pressed
        // object, so a component that handles only clicks still gets them.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        float now = Time::unscaledTime;
        // Counts repeated presses of one object, each measured from the press before it. Presses
        // at 1.00, 1.25 and 1.60 seconds give counts 1, 2 and 1, since the last gap is 0.35.
        // lastPress is set on release.
        if (press && press == e.lastPress.get() && now - e.clickTime < 0.3f)
            ++e.clickCount;
        else
            e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = Ref<GameObject>(press);
        e.rawPointerPress = Ref<GameObject>(current);
        // Looked up separately from the press, so a pressed child and a draggable parent can share
        // one pointer until the drag begins.
        e.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(current));
        if (GameObject* d = e.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
        if (Stopped(self)) return;
    }
    if (released) ReleasePointer(e, isTouch);
}

void EventSystem::ReleasePointer(PointerEventData& e, bool isTouch) {
    Ref<EventSystem> self(this);
    if (GameObject* p = e.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (Stopped(self)) return;
    // Read again because OnPointerUp may have destroyed the object; the Ref then gives null and no
    // click follows.
    GameObject* current = e.pointerCurrentRaycast.gameObject.get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // A click needs the release to be over the pressed object or a descendant that resolves to it,
    // and no drag of another object in between.
    if (GameObject* p = e.pointerPress.get(); p && p == clickHandler && e.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(p, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (Stopped(self)) return;
    if (GameObject* d = e.pointerDrag.get(); d && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    if (Stopped(self)) return;
    current = e.pointerCurrentRaycast.gameObject.get();
    e.eligibleForClick = false;
    // Kept for the click count of the next press. The press and drag fields are cleared only after
    // the up, click and end-drag handlers have seen them.
    e.lastPress = e.pointerPress;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    // A lifted finger is over nothing any more; the mouse stays where it is.
    HandleEnterExit(e, isTouch ? nullptr : current);
}

void EventSystem::ProcessMove(PointerEventData& e) {
    // The object hit this frame was destroyed by a press or release handler: look again, so
    // what lies under it is not exited and entered anew.
    const Ref<GameObject>& hit = e.pointerCurrentRaycast.gameObject;
    // A Ref that gives null may be empty or may point to a destroyed object. Comparing it with an
    // empty Ref tells the two apart, so a plain miss causes no second raycast.
    if (!hit && !hit.SameAs(Ref<GameObject>())) {
        auto hits = RaycastAll(e.position);
        e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    }
    HandleEnterExit(e, e.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.get();
    // A pointer that stays still sends no drag events, even in the middle of a drag.
    if (!drag || !e.IsPointerMoving()) return;
    Ref<EventSystem> self(this);
    if (!e.dragging) {
        float t = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag, while (6, 7) gives 85 and does not. The distance is taken from the
        // press position, so slow movement adds up.
        if (!e.useDragThreshold || (e.position - e.pressPosition).sqrMagnitude() >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            if (Stopped(self)) return;
            // Set after OnBeginDrag, so that handler still sees false; the first OnDrag follows in
            // the same frame.
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    // A drag takes over from the press: the pressed object gets its up now and no click.
    if (GameObject* p = e.pointerPress.get(); p && p != e.pointerDrag.get()) {
        // When the pressed and dragged object are the same, this is skipped: the object keeps its
        // press and can still be clicked on release.
        ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        if (Stopped(self)) return;
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    if (GameObject* d = e.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* target) {
    // Enter and exit handlers may destroy or move anything, the objects still to be told
    // included: both chains are taken as Refs first and each is checked before use.
    Ref<GameObject> newEnter(target);
    GameObject* old = e.pointerEnter.get();
    // The entered object was destroyed: the nearest of its hovered ancestors still stands for it.
    if (!old)
        for (auto& h : e.hovered)
            if (h) {
                old = h.get();
                break;
            }
    if (!target || !old) {
        // Iterates over a copy because a handler may cause e.hovered to change.
        auto hovered = e.hovered;
        for (auto& h : hovered)
            if (GameObject* g = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        e.hovered.clear();
        // Tests the Ref, not the raw target, because an exit handler may have destroyed the target
        // meanwhile.
        if (!newEnter) {
            e.pointerEnter = nullptr;
            return;
        }
        old = e.pointerEnter.get();
    }
    // The usual case of a pointer resting on one object: no events.
    if (old == newEnter.get() && old) return;
    std::vector<Ref<GameObject>> enterChain;
    for (GameObject* b = newEnter.get(); b; b = b->parentObject()) enterChain.emplace_back(b);
    // Exit up to the common ancestor, enter down from it.
    std::vector<Ref<GameObject>> exitChain;
    Ref<GameObject> common;
    // Climbs from the old object until it meets the new chain. Moving from A to its sibling B
    // under Panel exits A and enters B; Panel is common and gets neither.
    for (GameObject* a = old; a && !common; a = a->parentObject()) {
        for (auto& b : enterChain)
            if (b.get() == a) common = b;
        if (!common) exitChain.emplace_back(a);
    }
    for (auto& r : exitChain) {
        if (GameObject* t = r.get())
            ExecuteEvents::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
        // SameAs still matches an object its own exit handler destroyed; other dead entries go
        // too.
        std::erase_if(e.hovered, [&](const Ref<GameObject>& h) { return h.SameAs(r) || !h; });
    }
    e.pointerEnter = newEnter;
    for (auto& r : enterChain) {
        // The common ancestor and those above it were entered earlier, so the walk ends here.
        if (common && r.SameAs(common)) break;
        GameObject* t = r.get();
        if (!t) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
        // Only objects that survived their enter handler are recorded for a later exit.
        if (r) e.hovered.push_back(r);
    }
}

}  // namespace engine::ui
