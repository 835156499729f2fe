/*
 * Puts the colour question in front of an action and passes on the outcome. Open returns at once;
 * success and close run later from the popup's own events, or close runs straight away when the
 * popup cannot be built.
 */
#include "shell/common/parentgate.h"

#include "engine/core/debug.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/kidslock.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_manager.h"

void Parentgate::Open(std::function<void()> success, std::function<void()> close, int track) {
    using Morvo::Module::Popup::PopupManager;
    auto* localize = Morvo::Module::Localize::LocalizeResourceManager::Instance();
    // These four come back unshaped; the popup shapes the finished question.
    auto* popup = PopupManager::Instance()->Extension()->CreateKidslockOrNull(
        localize->GetStringByKey("parents_gate"), localize->GetStringByKey("yellow"), localize->GetStringByKey("green"),
        localize->GetStringByKey("blue"),
        [success](Morvo::Module::Popup::PopupBase*) {
            // DestroyPopup names no popup, so it has to run before success can open another one.
            PopupManager::Instance()->DestroyPopup();
            if (success) success();
        },
        track, false);
    if (!popup) {
        // No gate, no way through: the adult-only action does not run.
        engine::Debug::LogError("Parentgate: the kids-lock popup could not be built");
        if (close) close();
        return;
    }
    // Tied to the popup's end, so close runs after a pass as well as after a dismissal.
    popup->onDestroyed.AddListener([close] {
        if (close) close();
    });
}
