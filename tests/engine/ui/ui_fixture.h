/*
 * Gives each UITest a canvas to build under and a driver to send input through. SetUp fixes the
 * screen size before it creates the canvas and the event system, so a derived SetUp has to call it
 * before using root(). Tests then place objects with MakeUI or MakeImage, step the harness, and
 * read rectangles through RT or the callbacks noted by a Recorder on the object.
 */
#pragma once
// A screen-space canvas with an event system, and small builders for UI objects.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui::test {

// Null when the object's transform is not a RectTransform. MakeUI uses the result unchecked,
// relying on CreateUI to supply one.
inline RectTransform* RT(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

// A UI object centred at `pos` (anchored at the parent's centre) of `size`.
inline GameObject* MakeUI(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    // The size delta equals the size only while the anchors coincide. A test that spreads the
    // anchors afterwards has to set it again.
    RT(go)->SetSizeDelta(size);
    RT(go)->SetAnchoredPosition(pos);
    return go;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return MakeUI(name, parent, pos, size)->AddComponent<Image>();
}

// Records the pointer events an object receives, in order.
class Recorder : public UIBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    std::vector<std::string> events;
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        events.push_back("drag");
        // Overwritten by each drag event, so only the latest movement can be read.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    void OnScroll(PointerEventData& e) override { events.push_back("scroll"); }
    // Compares whole names, so "drag" does not count "begin" or "end".
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    Vector2 lastDelta;
};

class UITest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // Tests work out their screen points from this size, whose centre is (640, 360).
        Screen::SetResolution(1280, 720);
        canvasObject = GameObject::CreateUI("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    Transform* root() const { return canvasObject->transform(); }

    // Null until SetUp has run. The fixture does not delete these objects itself.
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
    // Bound to the base class's harness, which is constructed before this member.
    engine::testing::InputDriver in{h};
};

}  // namespace engine::ui::test
