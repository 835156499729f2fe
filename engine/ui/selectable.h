#pragma once
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

// Base of the controls: the interactable switch (together with the canvas groups above) and
// the pointer state over it.
class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = Ref<Graphic>(g); }

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerEnter(PointerEventData& e) override { pointerInside_ = true; }
    void OnPointerExit(PointerEventData& e) override { pointerInside_ = false; }
    void OnPointerDown(PointerEventData& e) override { pointerDown_ = true; }
    void OnPointerUp(PointerEventData& e) override { pointerDown_ = false; }

protected:
    void OnDisable() override { pointerInside_ = pointerDown_ = false; }

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine::ui
