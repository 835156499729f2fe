#pragma once
// The agreement scene: a panel with two tick boxes (terms of service, privacy policy), each
// with a button that opens its document; confirm works only with both ticked, stores the
// agreement and lets the next scene, loading in the background since the start, take over.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace Morvo::Module::CommonScene {

class PrivacyPolicyPopup : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Toggle> service;
    engine::Ref<engine::ui::Toggle> policy;
    engine::Ref<engine::ui::Button> serviceRead;
    engine::Ref<engine::ui::Button> policyRead;
    engine::Ref<engine::ui::Button> btnOk;
    engine::Ref<engine::ui::Text> okText;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    bool isUpdateRefresh = true;
    engine::Ref<engine::ui::RectTransform> bg;
    engine::Ref<engine::ui::RectTransform> serviceForm;
    engine::Ref<engine::ui::RectTransform> privacyForm;
    engine::Ref<engine::ui::RectTransform> serviceText;
    engine::Ref<engine::ui::RectTransform> privacyText;
    engine::Color activeTextColor{73.0f / 255.0f, 42.0f / 255.0f, 21.0f / 255.0f, 1};
    engine::Color inactiveTextColor{129.0f / 255.0f, 129.0f / 255.0f, 129.0f / 255.0f, 1};

    static constexpr float FORM_WIDTH_MIN = 660.0f;
    static constexpr float kMargin = 94.0f;

    void Open(const std::string& serviceUrl, const std::string& privacyUrl, std::function<void()> onConfirm);
    void OpenURL(const std::string& url);
    void OnValueChangeToggle(bool isOn);
    void OnButtonOk();

    int toggleOnCount() const { return _toggleOnCount; }
    const std::string& serviceUrl() const { return _serviceUrl; }
    const std::string& privacyUrl() const { return _privacyUrl; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine CStart();
    void RefreshOk();
    // The width layout of the rows and the background.
    void RefreshWidths();
    std::string _serviceUrl, _privacyUrl;
    int _toggleOnCount = 0;
    std::function<void()> _onConfirm;
};

class PrivacyPolicyScene : public engine::Behaviour {
public:
    // The stored int agreement flag (1: agreed), shared with the splash.
    static constexpr const char* Id = "privacy_policy_scene_player_prefabs_id";

    engine::Ref<PrivacyPolicyPopup> popup;
    std::string nextScene;
    std::shared_ptr<engine::SceneLoadOperation> _asyncOperation;

    void OnButtonConfirm();

protected:
    void Start() override;
};

}  // namespace Morvo::Module::CommonScene
