/*
 * Creates UI objects and fills in their rect transforms and components. Node and Stretch are the
 * two ways a rect is placed: at a single anchor point with its own size, or tied to the parent's
 * corners. ImageNode and LabelNode build on Node, Label on Stretch, and both label builders share
 * Style. The canvas builders return the object, whose transform can serve as parent for the rest.
 */
#include "engine/ui/ui_builder.h"

#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"

namespace engine::ui::build {

RectTransform* Rect(GameObject* go) { return RectTransform::Of(go->transform()); }

GameObject* Node(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, Vector2 anchor, Vector2 pivot) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rt = Rect(go);
    // Both anchors are the same point, so the size delta is the size itself and does not follow
    // the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

void Stretch(GameObject* go) {
    RectTransform* rt = Rect(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

Image* AddImage(GameObject* go, Color color, std::shared_ptr<Sprite> sprite) {
    auto* img = go->AddComponent<Image>();
    img->SetColor(color);
    if (sprite) img->SetSprite(std::move(sprite));
    return img;
}

Image* ImageNode(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, Color color,
                 std::shared_ptr<Sprite> sprite) {
    return AddImage(Node(name, parent, size, pos), color, std::move(sprite));
}

namespace {
Text* Style(Text* t, const std::string& text, const LabelStyle& style) {
    t->fontSize = style.fontSize;
    t->SetColor(style.color);
    t->alignment = style.alignment;
    // In the headless metrics the default size 30 gives 0.5 x 30 = 15 units a glyph, so a wrapped
    // label 300 units wide holds 20 glyphs a line.
    t->horizontalOverflow = style.wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow;
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}
}  // namespace

Text* Label(Transform* parent, const std::string& text, const LabelStyle& style) {
    // Objects made here share the name Text; LabelNode takes a name of its own.
    GameObject* go = GameObject::CreateUI("Text", parent);
    Stretch(go);
    return Style(go->AddComponent<Text>(), text, style);
}

Text* LabelNode(const std::string& name, Transform* parent, const std::string& text, Vector2 size, Vector2 pos,
                const LabelStyle& style) {
    return Style(Node(name, parent, size, pos)->AddComponent<Text>(), text, style);
}

GameObject* ScreenCanvas(const std::string& name, int sortingOrder, Vector2 reference, Transform* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = reference;
    return go;
}

GameObject* WorldCanvas(const std::string& name, Camera* camera, int sortingOrder, Vector2 size) {
    GameObject* go = GameObject::CreateUI(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->SetWorldCamera(camera);
    canvas->sortingOrder = sortingOrder;
    Rect(go)->SetSizeDelta(size);
    // The default 1280 x 720 canvas spans 12.8 x 7.2 world units. The object has no parent, so its
    // local scale is also its world scale.
    go->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    go->transform()->SetPosition({0, 0, 0});
    return go;
}

}  // namespace engine::ui::build
