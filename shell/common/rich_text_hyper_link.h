#pragma once
// A rich-text label whose links open in the native part's web view when tapped, behind the
// parental gate (a link leaves the game). Only a tap on a link's own text opens it.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/text.h"

class RichTextHyperLink : public engine::Behaviour, public engine::ui::IPointerClickHandler {
public:
    engine::Ref<engine::ui::Text> label;
    engine::Ref<engine::Camera> m_Camera;
    // Off only where an adult has already passed a gate on the way here.
    bool useParentGate = true;

    // Shows text in the label; its links can be hit at once.
    void SetMessage(const std::string& text);
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    // The link under a screen point, if any.
    std::optional<std::string> LinkAt(engine::Vector2 screen) const;
    void OpenLink(const std::string& url);

protected:
    void Awake() override;
    void Start() override;

private:
    const engine::Camera* EventCamera() const;
};
