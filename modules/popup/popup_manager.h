#pragma once
// Modal popups and toasts above every scene, on one canvas under the manager's persistent
// object. Every open popup is on one stack; popups of one track hide the one below them and
// unwind to the nearest earlier popup that is marked to be returned to.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/ui/canvas.h"
#include "modules/core/singleton.h"
#include "modules/popup/e_type.h"
#include "modules/popup/popup_base.h"

namespace Morvo::Module::Popup {

class PopupExtension;
class Toast;

class PopupManager : public Core::PersistentSingleton<PopupManager> {
public:
    PopupManager();
    ~PopupManager() override;

    std::string POPUP_CANVAS_PREFAB_PATH = "PopupResources/Prefabs/PopupCanvas";
    std::string SIMPLE_ONE_BUTTON_PREFAB_PATH = "PopupResources/Prefabs/SimpleOneButton";
    std::string EXCEPTION_PREFAB_PATH = "PopupResources/Prefabs/Exception";
    std::string ADVERTISEMENT_PREFAB_PATH = "PopupResources/Prefabs/Advertisement";
    std::string AFFILIATE_PREFAB_PATH = "PopupResources/Prefabs/Affiliate";
    std::string REVIEW_STAR_PREFAB_PATH = "PopupResources/Prefabs/ReviewStar";
    std::string REVIEW_INPUT_PREFAB_PATH = "PopupResources/Prefabs/ReviewInput";
    std::string KIDS_LOCK_PREFAB_PATH = "PopupResources/Prefabs/Kidslock";
    std::string SETTING_PREFAB_PATH = "PopupResources/Prefabs/Setting";
    std::string HOME_PREFAB_PATH = "PopupResources/Prefabs/Home";
    std::string IMAGE4BUTTON_PREFAB_PATH = "PopupResources/Prefabs/Image4Button";
    std::string TOAST_PREFAB_PATH = "PopupResources/Prefabs/Toast";
    std::string PRIVACYPOLICY_PREFAB_PATH = "PopupResources/Prefabs/PrivacyPolicy";

    static PopupManager* Instance() { return Core::PersistentSingleton<PopupManager>::Instance(); }

    // The builder, made (and its icons loaded) on first read.
    PopupExtension* Extension();
    int ActiveCount() const { return static_cast<int>(_popupStack.size()); }

    PopupBase* CreatePopup(EType type, std::function<void(PopupBase*)> endCallback = nullptr, int track = -1,
                           bool canRewind = false);
    // Closes the top popup, whichever popup asked.
    void DestroyPopup();
    Toast* CreateToast();

    // Read by tests and the demo: the canvas and its three layers (null before the first popup).
    engine::ui::Canvas* popupCanvas() const { return _popupCanvas.get(); }
    engine::GameObject* darkBackground() const { return _darkBg.get(); }
    engine::Transform* popupRoot() const { return _popupRoot.get(); }
    engine::Transform* toastRoot() const { return _toastRoot.get(); }
    // The stack, bottom first.
    std::vector<PopupBase*> Stack() const;

protected:
    void Awake() override;

private:
    void CreatePanel();
    void SetCanvasCamera(engine::ui::Canvas* canvas);
    std::shared_ptr<engine::Prefab> TemplateOf(EType type) const;

    std::shared_ptr<engine::Prefab> _popupCanvasPrefab;
    std::shared_ptr<engine::Prefab> _simpleOneButtonPrefab;
    std::shared_ptr<engine::Prefab> _exceptionPrefab;
    std::shared_ptr<engine::Prefab> _advertisementPrefab;
    std::shared_ptr<engine::Prefab> _affiliatePrefab;
    std::shared_ptr<engine::Prefab> _reviewStarPrefab;
    std::shared_ptr<engine::Prefab> _reviewInputPrefab;
    std::shared_ptr<engine::Prefab> _kidslockPrefab;
    std::shared_ptr<engine::Prefab> _settingPrefab;
    std::shared_ptr<engine::Prefab> _homePrefab;
    std::shared_ptr<engine::Prefab> _image4ButtonPrefab;
    std::shared_ptr<engine::Prefab> _toastPrefab;
    std::shared_ptr<engine::Prefab> _privacyPolicyPrefab;

    engine::Ref<engine::ui::Canvas> _popupCanvas;
    engine::Ref<engine::GameObject> _darkBg;
    engine::Ref<engine::Transform> _popupRoot;
    engine::Ref<engine::Transform> _toastRoot;
    std::vector<engine::Ref<PopupBase>> _popupStack;
    std::unique_ptr<PopupExtension> _extension;
};

}  // namespace Morvo::Module::Popup
