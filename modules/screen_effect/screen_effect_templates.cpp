/*
 * Makes each overlay's object tree in code and registers the builders under prefab paths, so that
 * ScreenEffectManager can load and instantiate them like assets. A builder gets the parent and
 * returns the finished root. Roots made with InactiveRoot are filled while switched off and
 * activated as the last step. The sizes, colours and starting values set here are what the show
 * operations later build on.
 */
#include "modules/screen_effect/screen_effect_templates.h"

#include <cmath>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "modules/screen_effect/fade.h"
#include "modules/screen_effect/focus.h"
#include "modules/screen_effect/loading_progress.h"
#include "modules/screen_effect/loading_skeleton.h"
#include "modules/screen_effect/loading_sprite.h"
#include "modules/screen_effect/loading_sprite_nobg.h"

namespace Morvo::Module::ScreenEffect {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {

using engine::ui::build::Node;
using engine::ui::build::Rect;
using engine::ui::build::Stretch;

// Overlays never take touches themselves; the canvas's block image does that.
Image* AddImage(GameObject* go, Color color) {
    Image* img = engine::ui::build::AddImage(go, color);
    img->raycastTarget = false;
    return img;
}

// Fields an editor would have set must be in place before the components wake, so these
// templates are filled while inactive and switched on at the end.
GameObject* InactiveRoot(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    go->SetActive(false);
    Stretch(go);
    return go;
}

std::vector<std::shared_ptr<engine::Sprite>> TemplateFrames(const std::string& stem, int count, Color color) {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (int i = 0; i < count; ++i) {
        Color c = color;
        // Each frame is 0.15 more opaque than the one before: a count of 4 gives 0.55, 0.70, 0.85
        // and 1.00. A fifth frame would come to 1.15, above full opacity.
        c.a = 0.55f + 0.15f * static_cast<float>(i);
        frames.push_back(engine::Sprite::CreatePlaceholder(stem + std::to_string(i), {1.6f, 1.6f}, c));
    }
    return frames;
}

GameObject* BuildCanvas(Transform* parent) {
    // In front of scene and popup canvases, so a fade covers everything and the block holds.
    GameObject* root = engine::ui::build::ScreenCanvas("canvas", 500, {1280, 720}, parent);
    root->GetComponent<engine::ui::CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
    // Has to stay the first child, because the manager looks the touch block up as child 0 of a
    // new canvas.
    GameObject* block = GameObject::CreateUI("Block", root->transform());
    Stretch(block);
    // The touch block starts off.
    AddImage(block, Color::clear());
    return root;
}

GameObject* BuildFade(Transform* parent) {
    GameObject* root = GameObject::CreateUI("Fade", parent);
    Stretch(root);
    // Starts with alpha 0, because the manager leaves this overlay active from the moment it is
    // built; it must not cover anything until a fade is run.
    AddImage(root, {0, 0, 0, 0});
    root->AddComponent<Fade>();
    return root;
}

GameObject* BuildFocus(Transform* parent) {
    GameObject* root = InactiveRoot("Focus", parent);
    AddImage(root, {0, 0, 0, 0});
    auto* focus = root->AddComponent<Focus>();
    // A material of its own for each overlay built, so changing its mask, position or size touches
    // no other object.
    auto material = std::make_shared<SpotlightMaterial>();
    material->SetVector("_MaskPosition", {0.5f, 0.5f, 0, 0});
    // The size at which FocusIn starts and FocusOut ends, so a new spotlight begins fully open.
    material->SetFloat("_Scale", 2.5f);
    // A round hole with a soft one-pixel rim.
    constexpr int kMask = 64;
    auto mask = std::make_shared<engine::Texture2D>(kMask, kMask, Color::clear());
    for (int y = 0; y < kMask; ++y)
        for (int x = 0; x < kMask; ++x) {
            // Distances run from the texel's centre to the mask's centre: x = 31 gives 31.5 - 32 =
            // -0.5 and x = 32 gives 0.5, which keeps the hole symmetric on an even width.
            float dx = x + 0.5f - kMask * 0.5f, dy = y + 0.5f - kMask * 0.5f;
            // The radius is 32, so alpha is 32.5 minus the distance, held to 0 to 1: full up to
            // 31.5, 0.5 at 32 and nothing from 32.5 on. The corner texel lies about 44.5 away and
            // gets 0.
            float a = engine::Mathf::Clamp01(kMask * 0.5f - std::sqrt(dx * dx + dy * dy) + 0.5f);
            // Texels outside the hole keep the clear colour the texture was filled with.
            if (a > 0) mask->SetPixel(x, y, {1, 1, 1, a});
        }
    mask->Apply();
    mask->name = "focus_circle";
    material->SetTexture("_MaskTex", mask);
    focus->SetMaterial(material);
    root->SetActive(true);
    return root;
}

GameObject* BuildLoadingProgress(Transform* parent) {
    GameObject* root = InactiveRoot("LoadingProgress", parent);
    AddImage(root, {0.1f, 0.12f, 0.2f, 1});
    auto* anim = AddImage(Node("Animation", root->transform(), {160, 160}, {0, 60}), Color::white());
    GameObject* sliderGo = Node("Slider", root->transform(), {640, 32}, {0, -120});
    AddImage(sliderGo, {0.25f, 0.25f, 0.3f, 1});
    GameObject* fill = Node("Fill", sliderGo->transform(), {0, 0});
    Stretch(fill);
    AddImage(fill, {0.35f, 0.8f, 0.4f, 1});
    auto* slider = sliderGo->AddComponent<engine::ui::Slider>();
    slider->SetFillRect(Rect(fill));
    // The bar only displays progress; the player cannot drag it.
    slider->SetInteractable(false);
    auto* p = root->AddComponent<LoadingProgress>();
    p->animationSprites = TemplateFrames("loading_progress_", 4, {0.4f, 0.7f, 1, 1});
    p->animationImage = engine::Ref<Image>(anim);
    p->slider = engine::Ref<engine::ui::Slider>(slider);
    root->SetActive(true);
    return root;
}

GameObject* BuildLoadingSprite(Transform* parent) {
    GameObject* root = InactiveRoot("LoadingSprite", parent);
    // White with alpha 0, the same colour that ActiveBackground(false) sets, so the overlay starts
    // with its background off.
    AddImage(root, {1, 1, 1, 0});
    auto* anim = AddImage(Node("Animation", root->transform(), {240, 240}), Color::white());
    auto* s = root->AddComponent<LoadingSprite>();
    // Eight empty slots. ShowLoadingSprite loads one frame for each slot, so this length decides
    // which frame numbers are asked for: 0 to 7.
    s->animationSprites.resize(kLoadingSpriteFrameCount);
    s->animationImage = engine::Ref<Image>(anim);
    root->SetActive(true);
    return root;
}

GameObject* BuildLoadingSpriteNoBG(Transform* parent) {
    GameObject* root = InactiveRoot("LoadingSpriteNoBG", parent);
    AddImage(root, {1, 1, 1, 0});
    auto* anim = AddImage(Node("Animation", root->transform(), {200, 200}, {0, 40}), Color::white());
    GameObject* textGo = Node("Text", root->transform(), {400, 60}, {0, -120});
    auto* text = textGo->AddComponent<engine::ui::Text>();
    text->fontSize = 36;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    // The same words as animationStrings[0], so the caption agrees with the starting text index
    // before the first step.
    text->SetText("Now Loading");
    auto* s = root->AddComponent<LoadingSpriteNoBG>();
    s->animationSprites = TemplateFrames("loading_nobg_", 4, {1, 0.75f, 0.3f, 1});
    s->animationImage = engine::Ref<Image>(anim);
    s->loadingText = engine::Ref<engine::ui::Text>(text);
    root->SetActive(true);
    return root;
}

GameObject* BuildLoadingSkeleton(Transform* parent) {
    GameObject* root = InactiveRoot("LoadingSkeleton", parent);
    auto* sg = root->AddComponent<engine::skeleton::SkeletonGraphic>();
    sg->raycastTarget = false;
    // The animation names that ShowLoadingSkeleton and HideLoadingSkeleton pass, "open" and
    // "close", are looked up in this data, so replacement data has to contain both.
    sg->LoadSkeletonData(kLoadingSkeletonData);
    root->AddComponent<LoadingSkeleton>();
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterScreenEffectTemplates() {
    // The flag lasts as long as the process, so a manager created again later finds the templates
    // still registered and adds none twice.
    static bool done = false;
    if (done) return;
    done = true;
    // These paths are the only link to the manager, which repeats them as plain strings; a path
    // changed on one side alone leaves that overlay without a template.
    engine::Resources::RegisterPrefab("Prefabs/canvas", BuildCanvas);
    engine::Resources::RegisterPrefab("Prefabs/Fade", BuildFade);
    engine::Resources::RegisterPrefab("Prefabs/Focus", BuildFocus);
    engine::Resources::RegisterPrefab("Prefabs/LoadingProgress", BuildLoadingProgress);
    engine::Resources::RegisterPrefab("Prefabs/LoadingSprite", BuildLoadingSprite);
    engine::Resources::RegisterPrefab("Prefabs/LoadingSkeleton", BuildLoadingSkeleton);
    engine::Resources::RegisterPrefab("Prefabs/LoadingSpriteNoBG", BuildLoadingSpriteNoBG);
}

}  // namespace Morvo::Module::ScreenEffect
