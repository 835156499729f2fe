/*
 * Keeps open popups in a stack and shows them on one canvas, made on first need, that also holds a
 * dark background and the toasts. CreatePopup picks the template loaded in Awake, hides the popup
 * beneath if both share a track, pushes the new one and animates it in. DestroyPopup reverses this
 * from the top, bringing back or discarding popups of the same track. Stack entries are weak
 * references, so both calls first drop those whose objects are gone. Toasts use the canvas but
 * never enter the stack.
 */
#include "modules/popup/popup_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "engine/tween/tweening.h"
#include "engine/ui/rect_transform.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_templates.h"
#include "modules/popup/toast.h"

namespace Morvo::Module::Popup {

using engine::tween::Tweening;

// Defined here, where PopupExtension is a complete type, as the unique_ptr to it needs for
// deletion.
PopupManager::PopupManager() = default;
PopupManager::~PopupManager() = default;

void PopupManager::Awake() {
    Core::PersistentSingleton<PopupManager>::Awake();
    // Must come before the loads below, which look the templates up by path.
    RegisterPopupTemplates();
    auto load = [](const std::string& path) {
        auto p = engine::Resources::Load<engine::Prefab>(path);
        // A missing template is reported at startup and its pointer stays null; the remaining ones
        // are still loaded.
        if (!p) engine::Debug::LogError("Popup template \"" + path + "\" is missing");
        return p;
    };
    _popupCanvasPrefab = load(POPUP_CANVAS_PREFAB_PATH);
    _simpleOneButtonPrefab = load(SIMPLE_ONE_BUTTON_PREFAB_PATH);
    _exceptionPrefab = load(EXCEPTION_PREFAB_PATH);
    _advertisementPrefab = load(ADVERTISEMENT_PREFAB_PATH);
    _affiliatePrefab = load(AFFILIATE_PREFAB_PATH);
    _reviewStarPrefab = load(REVIEW_STAR_PREFAB_PATH);
    _reviewInputPrefab = load(REVIEW_INPUT_PREFAB_PATH);
    _kidslockPrefab = load(KIDS_LOCK_PREFAB_PATH);
    _settingPrefab = load(SETTING_PREFAB_PATH);
    _homePrefab = load(HOME_PREFAB_PATH);
    _image4ButtonPrefab = load(IMAGE4BUTTON_PREFAB_PATH);
    _toastPrefab = load(TOAST_PREFAB_PATH);
    _privacyPolicyPrefab = load(PRIVACYPOLICY_PREFAB_PATH);
}

PopupExtension* PopupManager::Extension() {
    if (!_extension) _extension = std::make_unique<PopupExtension>();
    return _extension.get();
}

// Listed from bottom to top, so the last element is the one DestroyPopup would close.
std::vector<PopupBase*> PopupManager::Stack() const {
    std::vector<PopupBase*> out;
    for (auto& p : _popupStack) out.push_back(p.get());
    return out;
}

void PopupManager::CreatePanel() {
    if (!_popupCanvas) {
        engine::GameObject* go = engine::Instantiate(_popupCanvasPrefab, transform());
        if (!go) return;
        _popupCanvas = go->GetComponent<engine::ui::Canvas>();
        engine::Transform* t = go->transform();
        // Children are found by position, not by name: 0 is the background, 1 the popup root, 2
        // the toast root. Reordering them in the template breaks this. With fewer than three, the
        // roots stay null and CreatePopup and CreateToast return null.
        if (t->childCount() >= 3) {
            _darkBg = t->GetChild(0)->gameObject();
            _popupRoot = t->GetChild(1);
            _toastRoot = t->GetChild(2);
        } else {
            engine::Debug::LogError("PopupCanvas needs its dark background, popup root and toast root");
        }
    }
    // The camera belongs to a scene; after that scene is gone the canvas needs the new one.
    if (_popupCanvas && !_popupCanvas->worldCamera()) SetCanvasCamera(_popupCanvas.get());
}

void PopupManager::SetCanvasCamera(engine::ui::Canvas* canvas) {
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    // If there is no main camera yet, the canvas stays without one and the next CreatePanel call
    // tries again.
    canvas->SetWorldCamera(engine::Camera::main());
}

std::shared_ptr<engine::Prefab> PopupManager::TemplateOf(EType type) const {
    switch (type) {
        case EType::SimpleOneButton: return _simpleOneButtonPrefab;
        case EType::Exception: return _exceptionPrefab;
        case EType::Advertisement: return _advertisementPrefab;
        case EType::Affiliate: return _affiliatePrefab;
        case EType::ReviewStar: return _reviewStarPrefab;
        case EType::ReviewInput: return _reviewInputPrefab;
        case EType::Kidslock: return _kidslockPrefab;
        case EType::Setting: return _settingPrefab;
        case EType::Home: return _homePrefab;
        case EType::Image4Button: return _image4ButtonPrefab;
        case EType::PrivacyPolicy: return _privacyPolicyPrefab;
        // The toast template has no case here, as CreateToast uses it directly.
        default: return nullptr;
    }
}

PopupBase* PopupManager::CreatePopup(EType type, std::function<void(PopupBase*)> endCallback, int track,
                                     bool canRewind) {
    int t = static_cast<int>(type);
    // The bounds are plain numbers, so a type numbered 11 would be refused here even with a case
    // in TemplateOf. A new type needs this limit, that switch and a load in Awake.
    if (t < 0 || t > 10) {
        engine::Debug::LogWarning("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다.");
        return nullptr;
    }
    CreatePanel();
    if (!_popupRoot) return nullptr;
    engine::GameObject* go = engine::Instantiate(TemplateOf(type), _popupRoot.get());
    PopupBase* popup = go ? go->GetComponent<PopupBase>() : nullptr;
    if (!popup) {
        // An instance without the component would otherwise stay under the popup root with nothing
        // tracking it.
        if (go) engine::Object::Destroy(go);
        engine::Debug::LogError("Popup template of type " + std::to_string(t) + " has no popup component");
        return nullptr;
    }
    if (_darkBg && !_darkBg->activeSelf()) _darkBg->SetActive(true);
    popup->trackNumber = track;
    popup->canRewind = canRewind;
    // Drop entries whose objects were destroyed behind the manager's back.
    std::erase_if(_popupStack, [](const engine::Ref<PopupBase>& r) { return !r; });
    // Must run before the push, while back() is still the previous popup, and after the purge,
    // since back() is dereferenced. Only the top is compared: with tracks 1, 2 on the stack, a new
    // popup of track 1 hides nothing.
    if (track != -1 && !_popupStack.empty() && _popupStack.back()->trackNumber == track)
        _popupStack.back()->gameObject()->SetActive(false);
    _popupStack.emplace_back(popup);
    engine::Transform* pt = popup->transform();
    pt->SetParent(_popupRoot.get(), false);
    pt->SetLocalScale(engine::Vector3::one());
    // The callback sees the popup already on the stack and at full scale; it is shrunk to zero
    // only afterwards, for the opening animation.
    if (endCallback) endCallback(popup);
    pt->SetLocalScale(engine::Vector3::zero());
    // The tween can outlive the popup, so its lambdas hold a checked reference instead of the raw
    // pointer.
    engine::Ref<engine::Transform> ref(pt);
    auto show = [ref] {
        if (ref) ref->SetLocalScale(engine::Vector3::one());
    };
    // Grows from zero to full scale over 0.25; OutBack overshoots slightly before settling. If the
    // popup is gone, the getter reports full scale and the setter does nothing.
    Tweening::To<engine::Vector3>([ref] { return ref ? ref->localScale() : engine::Vector3::one(); },
                                  [ref](engine::Vector3 v) {
                                      if (ref) ref->SetLocalScale(v);
                                  },
                                  engine::Vector3::one(), 0.25f)
        .SetEase(engine::tween::Ease::OutBack)
        .SetTarget(pt)
        // A global kill (scene moves) must not leave the popup half-grown.
        .OnKill(show);
    return popup;
}

void PopupManager::DestroyPopup() {
    std::erase_if(_popupStack, [](const engine::Ref<PopupBase>& r) { return !r; });
    if (_popupStack.empty()) {
        engine::Debug::LogWarning("삭제할 팝업이 없습니다.");
        return;
    }
    // Taken off the stack before anything else, so the loop below and any handler see the stack
    // without it.
    engine::Ref<PopupBase> top = _popupStack.back();
    _popupStack.pop_back();
    int track = top->trackNumber;
    if (track != -1) {
        // Walks down through popups of the closing one's track. Take A (track 2, canRewind), B
        // (track 2) and C (track 2) on top: closing C destroys B, then shows A and stops. A
        // different track also stops the walk, and track -1 skips it entirely. Popups removed here
        // don't have onDestroyed invoked by this method; that is done for the top one.
        while (!_popupStack.empty()) {
            engine::Ref<PopupBase> q = _popupStack.back();
            if (!q) {
                _popupStack.pop_back();
                continue;
            }
            if (q->trackNumber != track) break;
            if (q->canRewind) {
                q->gameObject()->SetActive(true);
                break;
            }
            _popupStack.pop_back();
            engine::Object::Destroy(q->gameObject());
        }
    }
    // Runs once the stack is up to date, so a handler may open another popup. It may also destroy
    // this one, hence the check that follows.
    top->onDestroyed.Invoke();
    if (top) engine::Object::Destroy(top->gameObject());
    // Tested after the handlers: if one of them opened a popup, the stack isn't empty and the
    // background stays.
    if (_popupStack.empty() && _darkBg) _darkBg->SetActive(false);
}

Toast* PopupManager::CreateToast() {
    CreatePanel();
    if (!_toastRoot) return nullptr;
    engine::GameObject* go = engine::Instantiate(_toastPrefab, _toastRoot.get());
    if (!go) return nullptr;
    go->transform()->SetParent(_toastRoot.get(), false);
    // Places the newest toast after its siblings, so it is drawn over earlier ones.
    go->transform()->SetAsLastSibling();
    // Resets x and y to 1 and keeps the template's z scale.
    go->transform()->SetLocalScale({1, 1, go->transform()->localScale().z});
    if (auto* rt = engine::ui::RectTransform::Of(go->transform()))
        rt->SetAnchoredPosition({0, Define::TOAST_BOTTOM_PADDING});
    auto* toast = go->GetComponent<Toast>();
    if (!toast) engine::Debug::LogError("Toast template has no toast component");
    // Null if the component is missing, so callers must check the result in that case too.
    return toast;
}

}  // namespace Morvo::Module::Popup
