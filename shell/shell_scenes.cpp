/*
 * Builds the logo, splash and agreement scenes out of engine objects in code. A builder fetches
 * the main camera, puts a backdrop behind a canvas, adds the widgets, and then hands references to
 * them to the component that runs the scene. The splash and the agreement popup find their widgets
 * only through those references, so the fields have to be filled before the component wakes.
 * RegisterShellScenes ties the scene names to the builders, and the nextScene fields hold the same
 * names, which form the road from logo to splash to home.
 */
#include "shell/shell_scenes.h"

#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "modules/localize/localize_resource_manager.h"
#include "services/connectivity/check_internet_connect.h"
#include "shell/logo/logo_scene.h"
#include "shell/privacy/privacy_policy_scene.h"
#include "shell/splash/splash_scene.h"
#include "shell/startup/data_initializer.h"

namespace Morvo::Module::CommonScene {

namespace b = engine::ui::build;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {

// Looks the key up among the default strings, the same source the splash uses for its init-failure
// popup, which can appear before a language bundle has loaded.
std::string Default(const std::string& key) {
    return Localize::LocalizeResourceManager::Instance()->GetDefaultStringByKey(key);
}

// A world sprite covering the camera's view (12.8 x 7.2 units at the default camera).
engine::SpriteRenderer* Backdrop(const std::string& name, const std::string& sprite, int order = -10) {
    // The default order of -10 puts the picture beneath sprites at 0, such as the logo in
    // BuildLogo.
    return Zaridar::Figures::SpriteObject(name, nullptr, engine::Resources::Load<engine::Sprite>(sprite), {0, 0, 0},
                                          order);
}

}  // namespace

void BuildLogo() {
    engine::Camera* cam = Zaridar::Figures::MainCamera();
    // The start-up data runs when the first scene's objects come up.
    GameObject::Create("DataInitializer")->AddComponent<DataInitializer>();
    Backdrop("Background", "CommonScene/logo_back");
    Zaridar::Figures::SpriteObject("Logo", nullptr, engine::Resources::Load<engine::Sprite>("CommonScene/logo"),
                                   {0, 0.3f, 0}, 0);
    GameObject* canvas = b::WorldCanvas("Canvas", cam, 10);
    b::LabelNode("Maker", canvas->transform(), "MORVO", {600, 120}, {0, -200},
                 {.fontSize = 84, .color = {0.95f, 0.45f, 0.2f, 1}});
    GameObject* go = GameObject::Create("LogoScene");
    // The object is inactive while the component is added, so nextScene is already set when
    // LogoScene wakes.
    go->SetActive(false);
    go->AddComponent<LogoScene>()->nextScene = kSplashScene;
    go->SetActive(true);
}

// Builds the picture, the title and the progress bar first and the Splash object last, because
// SplashScene::Awake colours and resets the bar through the references assigned here.
void BuildSplash() {
    engine::Camera* cam = Zaridar::Figures::MainCamera();
    engine::SpriteRenderer* bg = Backdrop("Background", "CommonScene/splash");
    GameObject* canvas = b::WorldCanvas("Canvas", cam, 10);
    b::LabelNode("Title", canvas->transform(), "Zaridar", {900, 160}, {0, 120},
                 {.fontSize = 110, .color = {1, 1, 1, 1}});
    // The bar: its back, and the front as the slider's fill.
    engine::ui::Image* back = b::ImageNode("LoadingBarBack", canvas->transform(), {640, 28}, {0, -260}, Color::white());
    // The fill sits in an area stretched over the back image, so the slider measures its fill
    // against the whole bar.
    GameObject* fillArea = b::Node("FillArea", back->transform(), {640, 28});
    b::Stretch(fillArea);
    engine::ui::Image* front =
        b::ImageNode("LoadingBarFront", fillArea->transform(), {640, 28}, {0, 0}, Color::white());
    // Neither image takes pointer hits and the slider is not interactable, so the bar only
    // displays progress and cannot be dragged.
    front->raycastTarget = false;
    back->raycastTarget = false;
    auto* slider = back->gameObject()->AddComponent<engine::ui::Slider>();
    slider->SetFillRect(b::Rect(front->gameObject()));
    // With a size delta of zero the front is exactly as wide as its anchors span, which the slider
    // sets from its value: at 0.25 on a scale of 0 to 1 it covers 160 of the 640 units. A non-zero
    // delta would show a piece of bar at value 0.
    b::Rect(front->gameObject())->SetSizeDelta({0, 0});
    slider->SetInteractable(false);

    GameObject* go = GameObject::Create("Splash");
    // Kept inactive until the fields are set. Awake tests the references for null and skips those
    // that are empty, so waking too early would leave the bar uncoloured without an error.
    go->SetActive(false);
    // SplashScene::Awake looks for this component on its own object and subscribes to it; without
    // it the splash logs an error and never asks the server.
    go->AddComponent<CheckInternetConnect>();
    auto* splash = go->AddComponent<SplashScene>();
    splash->bg = Ref<engine::SpriteRenderer>(bg);
    splash->loadingBar = Ref<engine::ui::Slider>(slider);
    splash->loadingbarBack = Ref<engine::ui::Image>(back);
    splash->loadingbarFront = Ref<engine::ui::Image>(front);
    splash->nextScene = kHomeScene;
    go->SetActive(true);
}

namespace {

// Plain pointers to one row's widgets, used only to carry them from AgreementRow to the popup's
// Ref fields. The form and label rectangles go along because the popup is given them besides the
// toggle and the button.
struct Row {
    engine::ui::Toggle* toggle;
    engine::ui::Button* read;
    engine::ui::RectTransform* form;
    engine::ui::RectTransform* label;
};

// One row: tick box, label (as wide as its text) and the read button at the right end.
Row AgreementRow(const std::string& name, engine::Transform* parent, float y, const std::string& text) {
    GameObject* form = b::Node(name + "Form", parent, {PrivacyPolicyPopup::FORM_WIDTH_MIN, 90}, {0, y});
    b::AddImage(form, {0.97f, 0.95f, 0.9f, 1})->raycastTarget = false;
    engine::ui::Image* box = b::ImageNode("Toggle", form->transform(), {56, 56}, {0, 0}, {1, 1, 1, 1});
    // Anchored to the middle of the left edge, so the box stays 48 units from that edge when the
    // row is made wider.
    b::Rect(box->gameObject())->SetAnchorMin({0, 0.5f});
    b::Rect(box->gameObject())->SetAnchorMax({0, 0.5f});
    b::Rect(box->gameObject())->SetAnchoredPosition({48, 0});
    engine::ui::Image* check = b::ImageNode("Check", box->transform(), {40, 40}, {0, 0}, {0.3f, 0.7f, 0.3f, 1});
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<engine::ui::Toggle>();
    toggle->SetGraphic(check);
    // Starts unticked without raising the change event.
    toggle->SetIsOnWithoutNotify(false);

    // The width of 10 is provisional. With wrapping off, the preferred width below is that of the
    // text on a single line.
    engine::ui::Text* label = b::LabelNode(name + "Text", form->transform(), text, {10, 60}, {0, 0},
                                           {.fontSize = 24,
                                            .color = {0.29f, 0.16f, 0.08f, 1},
                                            .alignment = engine::ui::TextAnchor::MiddleLeft,
                                            .wrap = false});
    auto* lr = b::Rect(label->gameObject());
    lr->SetAnchorMin({0, 0.5f});
    lr->SetAnchorMax({0, 0.5f});
    // The pivot on the left edge makes a longer text grow to the right only, starting 96 units
    // into the row and clear of the tick box.
    lr->SetPivot({0, 0.5f});
    lr->SetSizeDelta({label->preferredWidth(), 60});
    lr->SetAnchoredPosition({96, 0});

    // The read button keeps to the row's last 94 units, which the width layout leaves free.
    engine::ui::Image* readImg = b::ImageNode("Read", form->transform(), {80, 56}, {0, 0}, {0.85f, 0.75f, 0.55f, 1});
    auto* rr = b::Rect(readImg->gameObject());
    // Anchored to the right edge: 80 units wide and centred 48 in, the button covers the span from
    // 8 to 88 units off that edge, whatever the row's width.
    rr->SetAnchorMin({1, 0.5f});
    rr->SetAnchorMax({1, 0.5f});
    rr->SetAnchoredPosition({-48, 0});
    b::Label(readImg->transform(), Default("privacy_read"), {.fontSize = 22, .color = {0.29f, 0.16f, 0.08f, 1}});
    auto* read = readImg->gameObject()->AddComponent<engine::ui::Button>();
    return {toggle, read, b::Rect(form), lr};
}

}  // namespace

// Builds the agreement panel with its two rows and confirm button, then connects them to the popup
// and the popup to its scene component.
void BuildPrivacyPolicy() {
    engine::Camera* cam = Zaridar::Figures::MainCamera();
    Backdrop("Background", "CommonScene/splash");
    GameObject* canvas = b::WorldCanvas("Canvas", cam, 10);
    GameObject* panel = b::Node("PrivacyPolicyPopup", canvas->transform(), {1280, 720});
    b::Stretch(panel);
    // The panel is inactive before the popup component is added, so the popup's fields are filled
    // while it sleeps. This builder does not switch it on again.
    panel->SetActive(false);
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    engine::ui::Image* bg =
        b::ImageNode("Background", panel->transform(),
                     {PrivacyPolicyPopup::FORM_WIDTH_MIN + PrivacyPolicyPopup::kMargin, 470}, {0, 0}, {1, 1, 1, 1});
    bg->raycastTarget = false;
    b::LabelNode("Title", panel->transform(), Default("privacy_title"), {700, 70}, {0, 170},
                 {.fontSize = 36, .color = {0.29f, 0.16f, 0.08f, 1}});
    // Rows are 90 units high and their offsets lie 110 apart, which leaves a gap of 20 between
    // them.
    Row service = AgreementRow("Service", panel->transform(), 70, Default("privacy_service"));
    Row privacy = AgreementRow("Privacy", panel->transform(), -40, Default("privacy_policy"));
    engine::ui::Image* okImg = b::ImageNode("Ok", panel->transform(), {260, 80}, {0, -165}, {1, 0.8f, 0.3f, 1});
    engine::ui::Text* okText = b::Label(okImg->transform(), Default("confirm"), {.fontSize = 34});
    auto* ok = okImg->gameObject()->AddComponent<engine::ui::Button>();

    GameObject* go = GameObject::Create("PrivacyPolicyScene");
    auto* popup = panel->AddComponent<PrivacyPolicyPopup>();
    popup->service = Ref<engine::ui::Toggle>(service.toggle);
    popup->policy = Ref<engine::ui::Toggle>(privacy.toggle);
    popup->serviceRead = Ref<engine::ui::Button>(service.read);
    popup->policyRead = Ref<engine::ui::Button>(privacy.read);
    popup->btnOk = Ref<engine::ui::Button>(ok);
    popup->okText = Ref<engine::ui::Text>(okText);
    popup->canvasGroup = Ref<engine::ui::CanvasGroup>(group);
    popup->bg = Ref<engine::ui::RectTransform>(b::Rect(bg->gameObject()));
    popup->serviceForm = Ref<engine::ui::RectTransform>(service.form);
    popup->privacyForm = Ref<engine::ui::RectTransform>(privacy.form);
    popup->serviceText = Ref<engine::ui::RectTransform>(service.label);
    popup->privacyText = Ref<engine::ui::RectTransform>(privacy.label);
    auto* scene = go->AddComponent<PrivacyPolicyScene>();
    scene->popup = Ref<PrivacyPolicyPopup>(popup);
    scene->nextScene = kHomeScene;
}

// Has to run before a scene is loaded by one of these names, since SplashScene and the nextScene
// fields refer to scenes by name alone.
void RegisterShellScenes() {
    engine::SceneManager::RegisterScene(kLogoScene, [](engine::Scene&) { BuildLogo(); });
    engine::SceneManager::RegisterScene(kSplashScene, [](engine::Scene&) { BuildSplash(); });
    engine::SceneManager::RegisterScene(kPrivacyScene, [](engine::Scene&) { BuildPrivacyPolicy(); });
    engine::SceneManager::RegisterScene(kHomeScene, [](engine::Scene&) { BuildHome(); });
}

}  // namespace Morvo::Module::CommonScene
