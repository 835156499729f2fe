/*
 * Finds the link under a tap on a text label and opens it. OnPointerClick takes the pointer's
 * place, LinkAt asks the label for a link there using the camera from EventCamera, and the address
 * goes to OpenLink directly or after Parentgate has been passed.
 */
#include "shell/common/rich_text_hyper_link.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "services/native/native_manager.h"
#include "shell/common/parentgate.h"

void RichTextHyperLink::Awake() {
    label = engine::Ref<engine::ui::Text>(gameObject()->GetComponent<engine::ui::Text>());
    // The label must catch the tap for its links.
    if (label) label->raycastTarget = true;
}

void RichTextHyperLink::Start() {
    if (!label) label = engine::Ref<engine::ui::Text>(gameObject()->GetComponent<engine::ui::Text>());
    m_Camera = engine::Ref<engine::Camera>(engine::Camera::main());
}

void RichTextHyperLink::SetMessage(const std::string& text) {
    // A caller may set the text before Awake has found the label.
    if (!label) label = engine::Ref<engine::ui::Text>(gameObject()->GetComponent<engine::ui::Text>());
    if (label) label->SetText(text);
}

// The nearest canvas at or above the label decides; its own camera goes before the main camera
// found in Start.
const engine::Camera* RichTextHyperLink::EventCamera() const {
    // An overlay canvas maps screen points without a camera.
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::ui::Canvas>()) {
            if (canvas->renderMode == engine::ui::RenderMode::ScreenSpaceOverlay) return nullptr;
            return canvas->worldCamera() ? canvas->worldCamera() : m_Camera.get();
        }
    return m_Camera.get();
}

std::optional<std::string> RichTextHyperLink::LinkAt(engine::Vector2 screen) const {
    if (!label) return std::nullopt;
    return label->LinkAtScreenPoint(screen, EventCamera());
}

void RichTextHyperLink::OnPointerClick(engine::ui::PointerEventData&) {
    // The pointer where it is now, not where the click event says.
    engine::Vector3 p = engine::Input::mousePosition();
    // The first finger wins over the mouse position.
    if (engine::Input::touchCount() > 0) {
        auto touch = engine::Input::GetTouch(0);
        p = {touch.position.x, touch.position.y, 0};
    }
    auto link = LinkAt({p.x, p.y});
    if (!link) return;
    std::string url = *link;
    if (!useParentGate) {
        OpenLink(url);
        return;
    }
    // The gate answers later, when the label may be gone; the link was copied, so it does not
    // depend on the text shown by then.
    engine::Ref<RichTextHyperLink> self(this);
    Parentgate::Open(
        [self, url] {
            if (self) self->OpenLink(url);
        },
        nullptr, -1);
}

void RichTextHyperLink::OpenLink(const std::string& url) {
    engine::Debug::Log("RichTextHyperLink: " + url);
    Morvo::Module::Native::NativeManager::NativeBridge()->OpenWebView(url);
}
