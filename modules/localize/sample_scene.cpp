/*
 * Builds the demo scene in code and runs it. The registered builder lays out the camera, canvas
 * and panel, then wires a SampleScene on an inactive object and activates it last. Awake hides the
 * panel, Start asks the manager for the bundle, and the result callback reads the text table
 * before it shows the panel again. From then on each button passes the name in its input field to
 * the manager and puts the answer into the result text or image.
 */
#include "modules/localize/sample_scene.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "modules/localize/localize_resource_manager.h"

namespace Morvo::Module::Localize {

void SampleScene::Awake() {
    // Keeps the buttons and fields out of reach until the text table has been asked for.
    if (nextSceneObject) nextSceneObject->SetActive(false);
}

void SampleScene::Start() {
    // Loading can outlast this object, so the callback holds a Ref and tests it before touching
    // any member.
    engine::Ref<SampleScene> self(this);
    LocalizeResourceManager::Instance()->LoadBundleProcess(
        [](float) {},
        [self](bool, std::shared_ptr<bundleRequestError>) {
            if (!self) return;
            // The table is read before the panel appears, so the first click can already find its
            // key. The result flag is not looked at: the panel is shown after a failed load as
            // well, and an absent key then gives an empty text.
            LocalizeResourceManager::Instance()->LoadTextDataFromBundle("text_sample");
            if (self->nextSceneObject) self->nextSceneObject->SetActive(true);
        });
}

void SampleScene::OnClickShowText() {
    if (!resultText || !keyInput) return;
    resultText->SetText(LocalizeResourceManager::Instance()->GetStringByKey(keyInput->text()));
}

void SampleScene::OnClickShowImage() {
    if (!resultImage || !imageInput) return;
    resultImage->SetSprite(LocalizeResourceManager::Instance()->GetSpriteByName(imageInput->text()));
    // An unknown name clears the image, and without a sprite there is no native size to take, so
    // the rectangle keeps its last one.
    if (resultImage->sprite()) resultImage->SetNativeSize();
}

namespace {

// Needs an object whose transform is a RectTransform, such as one from CreateUI, because the cast
// is unchecked. With both anchors at the parent's centre, the size delta is the whole size: {360,
// 60} gives a 360 by 60 box whatever the parent measures.
engine::ui::RectTransform* Place(engine::GameObject* go, engine::Vector2 position, engine::Vector2 size) {
    auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

engine::ui::Text* Label(const char* name, engine::Transform* parent, const std::string& text, engine::Vector2 position,
                        engine::Vector2 size) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    Place(go, position, size);
    auto* t = go->AddComponent<engine::ui::Text>();
    t->SetText(text);
    t->fontSize = 28;
    t->SetColor(engine::Color::black());
    return t;
}

engine::ui::InputField* Field(const char* name, engine::Transform* parent, const std::string& initial,
                              engine::Vector2 position) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    Place(go, position, {360, 60});
    go->AddComponent<engine::ui::Image>();
    auto* field = go->AddComponent<engine::ui::InputField>();
    // The label is a child of the field and smaller than it: 340 by 50 inside 360 by 60 leaves 10
    // units at each side and 5 above and below.
    field->SetTextComponent(Label("Text", go->transform(), "", {0, 0}, {340, 50}));
    field->SetText(initial);
    return field;
}

engine::ui::Button* MakeButton(const char* name, engine::Transform* parent, const std::string& label,
                               engine::Vector2 position) {
    auto* go = engine::GameObject::CreateUI(name, parent);
    Place(go, position, {220, 60});
    go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    Label("Text", go->transform(), label, {0, 0}, {200, 50});
    return button;
}

}  // namespace

void RegisterLocalizeScenes() {
    engine::SceneManager::RegisterScene("LocalizeSampleScene", [](engine::Scene&) {
        auto* camObject = engine::GameObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->transform()->SetPosition({0, 0, -10});
        camObject->AddComponent<engine::Camera>();

        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        auto* canvas = engine::ui::build::ScreenCanvas("Canvas")->transform();

        // Shown once the bundle and its table are in.
        auto* panel = engine::GameObject::CreateUI("NextScene", canvas);
        // The panel is the parent of every input and result object, so switching it off or on
        // hides or shows them together.
        Place(panel, {0, 0}, {1280, 720});
        auto* root = panel->transform();
        auto* keyInput = Field("KeyInput", root, "hello", {-300, 200});
        auto* textButton = MakeButton("ShowTextButton", root, "Text", {100, 200});
        auto* resultText = Label("ResultText", root, "", {-100, 80}, {900, 120});
        auto* imageInput = Field("ImageInput", root, "sample_image", {-300, -60});
        auto* imageButton = MakeButton("ShowImageButton", root, "Image", {100, -60});
        auto* imageObject = engine::GameObject::CreateUI("ResultImage", root);
        Place(imageObject, {0, -220}, {100, 100});
        auto* resultImage = imageObject->AddComponent<engine::ui::Image>();

        auto* sampleObject = engine::GameObject::Create("SampleScene");
        sampleObject->SetActive(false);  // wired before its creation step reads them
        auto* sample = sampleObject->AddComponent<SampleScene>();
        sample->nextSceneObject = panel;
        sample->keyInput = keyInput;
        sample->resultText = resultText;
        sample->imageInput = imageInput;
        sample->resultImage = resultImage;
        // The listeners capture a raw pointer; Guard ties them to this Ref, so they depend on the
        // component still being there.
        engine::Ref<SampleScene> ref(sample);
        textButton->onClick.AddPersistentListener(engine::Guard(ref, [sample] { sample->OnClickShowText(); }));
        imageButton->onClick.AddPersistentListener(engine::Guard(ref, [sample] { sample->OnClickShowImage(); }));
        // Must stay last: this starts Awake, which hides the panel through nextSceneObject and
        // would skip that step if the field were still empty.
        sampleObject->SetActive(true);
    });
}

}  // namespace Morvo::Module::Localize
