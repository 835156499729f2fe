/*
 * Fills in the behaviour popups share. Font substitution runs in Awake and the closing handler is
 * attached in Start, so a creator can still change isAutoDestroy or add exit handlers in between.
 * Setters that a type leaves alone end in Misuse, which logs instead of failing, so builders can
 * call them through a PopupBase pointer.
 */
#include "modules/popup/popup_base.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_localize.h"
#include "modules/popup/popup_manager.h"

namespace Morvo::Module::Popup {

void PopupBase::Awake() {
    if (!PopupLocalize::GetTextFontChange()) return;
    for (engine::ui::Text* text : GetComponentsInChildren<engine::ui::Text>()) {
        // Inactive or disabled texts are passed over and keep the template's font, as this pass is
        // not repeated when they are switched on later.
        if (!text->isActiveAndEnabled()) continue;
        if (auto font = PopupLocalize::SetTextFont(text->fontName())) text->SetFont(std::move(font));
    }
}

void PopupBase::Start() {
    engine::Debug::Log(gameObject()->name);
    // isAutoDestroy is read once, here; changing it after Start has no effect on the button. The
    // handler captures nothing and closes whatever is on top of the manager's stack at that
    // moment.
    if (isAutoDestroy && exitButton)
        exitButton->onComplete.AddListener([] { PopupManager::Instance()->DestroyPopup(); });
}

void PopupBase::Misuse(const char* format) const {
    // fmt::runtime turns off the compile-time check of the pattern, so a malformed one throws when
    // the warning is raised.
    engine::Debug::LogWarning(fmt::format(fmt::runtime(format), gameObject()->name));
}

void PopupBase::AddCompletion(Core::CustomUIButton* button, Callback endCallback) {
    // An empty std::function would throw when called, so it is dropped here and never reaches the
    // button.
    if (!button || !endCallback) return;
    button->onComplete.AddListener([this, endCallback = std::move(endCallback)] { endCallback(this); });
}

void PopupBase::SetTitleText(const std::string&) { Misuse("{0} 은 TitleText를 지정할 수 없습니다."); }
void PopupBase::SetSubTitleText(const std::string&) { Misuse("{0} 은 SubTitleText를 지정할 수 없습니다."); }
void PopupBase::SetSprite(std::shared_ptr<engine::Sprite>) { Misuse("{0} 은 Sprite를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton1(Callback) { Misuse("{0} 은 Button1 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton2(Callback) { Misuse("{0} 은 Button2 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton3(Callback) { Misuse("{0} 은 Button3 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton4(Callback) { Misuse("{0} 은 Button4 Callback을를 지정할 수 없습니다."); }
void PopupBase::SetButton1Text(const std::string&) { Misuse("{0} 은 Button1Text를 지정할 수 없습니다."); }
void PopupBase::SetButton2Text(const std::string&) { Misuse("{0} 은 Button2Text를 지정할 수 없습니다."); }
void PopupBase::SetButton3Text(const std::string&) { Misuse("{0} 은 Button3Text를 지정할 수 없습니다."); }
void PopupBase::SetButton4Text(const std::string&) { Misuse("{0} 은 Button4Text를 지정할 수 없습니다."); }
void PopupBase::SetExitButton(Callback endCallback) {
    // Every type has an exit button; a template without one is the misuse case.
    if (!exitButton) {
        Misuse("{0} 은 SetExitButton 지정할 수 없습니다.");
        return;
    }
    AddCompletion(exitButton.get(), std::move(endCallback));
}

void PopupBase::SetActiveExitButton(bool active) {
    if (exitButton) exitButton->gameObject()->SetActive(active);
}

void PopupBase::HideExitButton() {
    if (!exitButton) return;
    // Only the Image component is disabled; the game object stays active, unlike with
    // SetActiveExitButton(false).
    if (auto* img = exitButton->GetComponent<engine::ui::Image>()) img->SetEnabled(false);
}

}  // namespace Morvo::Module::Popup
