#pragma once
// Base of every popup: what the popup manager reads and writes of it, the font substitution
// at creation, the exit button that closes the top popup, and the setters the builders call.
// A type overrides the setters of the elements its template has; the others warn and do nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace Morvo::Module::Core {
class CustomUIButton;
}

namespace Morvo::Module::Popup {

class PopupBase : public engine::Behaviour {
public:
    // Button callbacks receive the popup.
    using Callback = std::function<void(PopupBase*)>;

    int trackNumber = -1;
    bool canRewind = false;
    std::string inputedText;
    bool isAutoDestroy = true;
    bool isUpdateRefresh = true;
    engine::Ref<Core::CustomUIButton> exitButton;
    engine::Event<> onDestroyed;

    virtual void ResetPadding() {}
    virtual void SetTitleText(const std::string& contents);
    virtual void SetSubTitleText(const std::string& contents);
    virtual void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    virtual void AddListenerButton1(Callback endCallback);
    virtual void AddListenerButton2(Callback endCallback);
    virtual void AddListenerButton3(Callback endCallback);
    virtual void AddListenerButton4(Callback endCallback);
    virtual void SetButton1Text(const std::string& contents);
    virtual void SetButton2Text(const std::string& contents);
    virtual void SetButton3Text(const std::string& contents);
    virtual void SetButton4Text(const std::string& contents);
    virtual void SetExitButton(Callback endCallback);

    void SetActiveExitButton(bool active);
    // The button stays active but is not drawn.
    void HideExitButton();

protected:
    // Creation handler: font substitution.
    void Awake() override;
    // Logs the popup and, with isAutoDestroy, lets the exit button close the top popup after
    // the creator's own exit handlers.
    void Start() override;

    // Adds to button's completion a handler that calls endCallback with this popup.
    void AddCompletion(Core::CustomUIButton* button, Callback endCallback);
    // The misuse warning: "{0}" is the popup's object.
    void Misuse(const char* format) const;
};

}  // namespace Morvo::Module::Popup
