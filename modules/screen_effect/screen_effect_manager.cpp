/*
 * Sets up the screen-effect canvas in Awake and fills it on demand. Awake registers the templates
 * first, since the canvas itself is loaded from one of them. Each overlay accessor passes its own
 * slot and template path to Overlay, which returns the live instance or builds and stores a new
 * one. The canvas is bound to the main camera in every Update and on each overlay read, so it
 * follows a camera change after a scene move.
 */
#include "modules/screen_effect/screen_effect_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "modules/screen_effect/screen_effect_templates.h"

namespace Morvo::Module::ScreenEffect {

using engine::GameObject;

void ScreenEffectManager::Awake() {
    PersistentSingleton<ScreenEffectManager>::Awake();
    // A duplicate has just lost its component: it builds nothing.
    if (!Core::Singleton<ScreenEffectManager>::Exist() || Core::Singleton<ScreenEffectManager>::Instance() != this)
        return;
    RegisterScreenEffectTemplates();

    GameObject* ext = GameObject::Create();
    Extension = engine::Ref<ScreenExtension>(ext->AddComponent<ScreenExtension>());
    ext->name = "Extension";
    ext->transform()->SetParent(transform());

    GameObject* canvas = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Prefabs/canvas"), transform());
    // Without a canvas the manager still keeps its Extension; Overlay then logs an error and
    // returns null, and callers have to cope with that.
    if (!canvas) return;
    canvas->name = "Canvas";
    _canvasInstance = engine::Ref<engine::ui::Canvas>(canvas->GetComponent<engine::ui::Canvas>());
    SetCanvasCamera();
    // The block is found by position, as child 0. This has to happen before any overlay is built,
    // because Overlay inserts each one as first sibling and so pushes the block to a higher index.
    if (canvas->transform()->childCount() > 0)
        _blockImage = engine::Ref<engine::ui::Image>(
            canvas->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>());
    if (!_blockImage) engine::Debug::LogError("ScreenEffectManager: the canvas has no touch-block image");
}

void ScreenEffectManager::Update() { SetCanvasCamera(); }

void ScreenEffectManager::SetCanvasCamera() {
    if (_canvasInstance) _canvasInstance->SetWorldCamera(engine::Camera::main());
}

void ScreenEffectManager::SetTouchable(bool enable) {
    if (!_blockImage) return engine::Debug::LogWarning("ScreenEffectManager: no touch-block image");
    // True makes the block image catch touches, so an effect passes true when it starts and false
    // when it ends.
    _blockImage->raycastTarget = enable;
}

template <typename T>
T* ScreenEffectManager::Overlay(engine::Ref<T>& slot, const char* path, const char* name, bool startInactive) {
    SetCanvasCamera();
    if (slot) return slot.get();
    if (!_canvasInstance) {
        engine::Debug::LogError(std::string("ScreenEffectManager: no canvas for ") + name);
        return nullptr;
    }
    GameObject* go = engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), _canvasInstance->transform());
    if (!go) return nullptr;
    T* overlay = go->GetComponent<T>();
    if (!overlay) {
        engine::Debug::LogError(std::string("ScreenEffectManager: the template \"") + path + "\" lacks its overlay");
        engine::Object::Destroy(go);
        return nullptr;
    }
    // Below everything made before it, the touch block included.
    go->transform()->SetAsFirstSibling();
    go->name = name;
    // The show and hide operations read activeSelf as "is showing", so an overlay of that kind has
    // to start inactive. Fade and Focus stay active and are hidden by an alpha of 0.
    if (startInactive) go->SetActive(false);
    if (auto* rt = engine::ui::RectTransform::Of(go->transform())) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        rt->SetSizeDelta({0, 0});
        rt->SetLocalScale({1, 1, 0});
        rt->SetAnchoredPosition3D({0, 0, 0});
    }
    slot = engine::Ref<T>(overlay);
    return overlay;
}

ScreenEffect::Fade* ScreenEffectManager::Fade() { return Overlay(_fadeInstance, "Prefabs/Fade", "Fade", false); }

ScreenEffect::Focus* ScreenEffectManager::Focus() { return Overlay(_focusInstance, "Prefabs/Focus", "Focus", false); }

ScreenEffect::LoadingProgress* ScreenEffectManager::LoadingProgress() {
    return Overlay(_loadingProgressInstance, "Prefabs/LoadingProgress", "LoadingProgress", true);
}

ScreenEffect::LoadingSprite* ScreenEffectManager::LoadingSprite() {
    return Overlay(_loadingSpriteInstance, "Prefabs/LoadingSprite", "LoadingSprite", true);
}

::LoadingSpriteNoBG* ScreenEffectManager::LoadingSpriteNoBG() {
    return Overlay(_loadingSpriteNoBGInstance, "Prefabs/LoadingSpriteNoBG", "LoadingSpriteNoBG", true);
}

ScreenEffect::LoadingSkeleton* ScreenEffectManager::LoadingSkeleton() {
    // Read before Overlay fills the slot: only a new instance gets the 0.1 scale, which replaces
    // the full scale Overlay has just set.
    bool fresh = !_loadingSkeletonInstance;
    auto* s = Overlay(_loadingSkeletonInstance, "Prefabs/LoadingSkeleton", "LoadingSkeleton", true);
    if (s && fresh) s->transform()->SetLocalScale({0.1f, 0.1f, 0});
    return s;
}

}  // namespace Morvo::Module::ScreenEffect
