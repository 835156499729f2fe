#pragma once
// The UI event system: raycasts canvas graphics front to back under each pointer and sends
// enter, exit, down, up, click, drag and scroll events to handlers on the hit object or its
// parents. Only canvas graphics are hit; world objects never get these events. Without an
// enabled EventSystem in the scene nothing is delivered and nothing is "over UI".
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::ui {

class EventSystem : public UIBehaviour {
public:
    ~EventSystem() override;
    // The enabled event system (the most recently enabled one); null when there is none.
    static EventSystem* current();

    // Pixels a pointer must move from its press before a drag begins.
    int pixelDragThreshold = 10;

    // Whether the pointer is over a raycast-target graphic: the mouse (-1) or a finger id.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every graphic under the screen point, front to back.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // One frame of pointer processing (the UI system runs it for the current event system).
    void Process();
    static void ResetAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<PointerEventData> Pointer(int id, Vector2 position, bool fresh);
    // A handler may disable or destroy this system: processing stops right after it.
    static bool Stopped(const Ref<EventSystem>& self) { return !self || !self->isActiveAndEnabled(); }
    void ProcessPress(PointerEventData& e, bool pressed, bool released, bool isTouch);
    void ProcessMove(PointerEventData& e);
    void ProcessDrag(PointerEventData& e);
    void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
    void ReleasePointer(PointerEventData& e, bool isTouch);

    // Shared, so that a pointer being processed outlives a handler that clears the map.
    std::map<int, std::shared_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
};

}  // namespace engine::ui
