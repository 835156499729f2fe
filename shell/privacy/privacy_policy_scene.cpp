/*
 * Collects two consents and holds the next scene back until they are confirmed. The scene passes
 * the links and a confirm callback to the panel, then starts loading with activation blocked. The
 * panel recounts its boxes on every change and enables OK at two; pressing it uses up the
 * callback, which stores the agreement and releases the loaded scene.
 */
#include "shell/privacy/privacy_policy_scene.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/storage/player_prefs.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"

namespace Morvo::Module::CommonScene {

using engine::ui::RectTransform;

// ---------------------------------------------------------------- panel

void PrivacyPolicyPopup::Open(const std::string& serviceUrl, const std::string& privacyUrl,
                              std::function<void()> onConfirm) {
    _serviceUrl = serviceUrl;
    _privacyUrl = privacyUrl;
    _onConfirm = std::move(onConfirm);
    // Activated last, so the links and callback are already stored when the panel's own code
    // starts running; RefreshOk depends on the callback.
    gameObject()->SetActive(true);
}

void PrivacyPolicyPopup::OpenURL(const std::string& url) {
    // A scene reached without a stored reply has no links: nothing to open.
    if (url.empty()) {
        engine::Debug::LogWarning("PrivacyPolicyPopup: no link to open");
        return;
    }
    Native::NativeManager::NativeBridge()->OpenWebView(url);
}

void PrivacyPolicyPopup::Start() { StartCoroutine(CStart()); }

engine::Routine PrivacyPolicyPopup::CStart() {
    // Unseen for one frame, while the layout settles.
    if (canvasGroup) canvasGroup->SetAlpha(0);
    co_await engine::WaitForEndOfFrame{};
    if (canvasGroup) canvasGroup->SetAlpha(1);
    // Each listener captures this reference and tests it before use, so a click cannot reach a
    // panel that is gone.
    engine::Ref<PrivacyPolicyPopup> self(this);
    for (auto* t : {service.get(), policy.get()})
        if (t)
            t->onValueChanged.AddListener([self](bool on) {
                if (self) self->OnValueChangeToggle(on);
            });
    if (serviceRead)
        serviceRead->onClick.AddListener([self] {
            if (self) self->OpenURL(self->_serviceUrl);
        });
    if (policyRead)
        policyRead->onClick.AddListener([self] {
            if (self) self->OpenURL(self->_privacyUrl);
        });
    if (btnOk)
        btnOk->onClick.AddListener([self] {
            if (self) self->OnButtonOk();
        });
    // The count follows the boxes as they are now, so boxes the scene starts ticked count too.
    _toggleOnCount = (service && service->isOn() ? 1 : 0) + (policy && policy->isOn() ? 1 : 0);
    RefreshOk();
}

void PrivacyPolicyPopup::Update() {
    if (isUpdateRefresh) RefreshWidths();
}

void PrivacyPolicyPopup::RefreshWidths() {
    if (!serviceText || !privacyText || !serviceForm || !privacyForm || !bg) return;
    // Both rows take the width of the longer text. A text 600 wide at x 40 gives 600 + 40 + 94 =
    // 734, above the 660 minimum, so the rows become 734 and the background 828. A text 500 wide
    // gives 634, and the rows keep the width they have.
    float w =
        std::max(serviceText->rect().width, privacyText->rect().width) + serviceText->anchoredPosition().x + kMargin;
    if (w > FORM_WIDTH_MIN) {
        serviceForm->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
        privacyForm->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, w);
    }
    bg->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, serviceForm->rect().width + kMargin);
}

void PrivacyPolicyPopup::OnValueChangeToggle(bool) {
    // Derived from both boxes, so a repeated or missed event cannot skew the count.
    _toggleOnCount = (service && service->isOn() ? 1 : 0) + (policy && policy->isOn() ? 1 : 0);
    RefreshOk();
}

void PrivacyPolicyPopup::RefreshOk() {
    // OK needs a callback as well as both ticks, so ticking a box again after confirming does not
    // bring the button back.
    bool possible = _toggleOnCount == 2 && _onConfirm;
    if (btnOk) btnOk->SetInteractable(possible);
    if (okText) okText->SetColor(possible ? activeTextColor : inactiveTextColor);
}

void PrivacyPolicyPopup::OnButtonOk() {
    if (btnOk) btnOk->SetInteractable(false);
    if (okText) okText->SetColor(inactiveTextColor);
    if (!_onConfirm) return;
    // The callback is moved out and the member cleared before the call, so a second press, even
    // one made during the call, finds nothing to run. The explicit null is needed because a
    // moved-from std::function has no guaranteed state.
    auto confirm = std::move(_onConfirm);
    _onConfirm = nullptr;
    confirm();
}

void PrivacyPolicyPopup::OnDestroy() {
    for (auto* t : {service.get(), policy.get()})
        if (t) t->onValueChanged.RemoveAllListeners();
    for (auto* b : {serviceRead.get(), policyRead.get(), btnOk.get()})
        if (b) b->onClick.RemoveAllListeners();
}

// ---------------------------------------------------------------- scene

void PrivacyPolicyScene::Start() {
    std::string serviceUrl, privacyUrl;
    if (auto& reply = Server::ServerManager::Instance()->initResponse) {
        serviceUrl = reply->data.service_url;
        privacyUrl = reply->data.privacy_url;
    } else {
        engine::Debug::LogWarning("PrivacyPolicyScene: no init reply stored; the documents have no links");
    }
    engine::Ref<PrivacyPolicyScene> self(this);
    if (popup)
        popup->Open(serviceUrl, privacyUrl, [self] {
            if (self) self->OnButtonConfirm();
        });
    _asyncOperation = engine::SceneManager::LoadSceneAsync(nextScene);
    // Loading goes on in the background, but the switch waits for OnButtonConfirm to set this back
    // to true.
    if (_asyncOperation) _asyncOperation->allowSceneActivation = false;
}

void PrivacyPolicyScene::OnButtonConfirm() {
    if (!_asyncOperation) return;
    // Written before activation, so the agreement is already set when the next scene starts.
    engine::PlayerPrefs::SetInt(Id, 1);
    _asyncOperation->allowSceneActivation = true;
    // Dropping the operation makes a repeated confirm return at the check above.
    _asyncOperation.reset();
}

}  // namespace Morvo::Module::CommonScene
