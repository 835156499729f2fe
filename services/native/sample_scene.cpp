/*
 * Builds a demo scene in code and turns each button press into one call on the native bridge.
 * RegisterNativeScenes registers the builder, which makes the event system, the canvas and the
 * SampleScene component, then one AddButton row per operation. A click runs through a guarded
 * lambda to an OnClick method and from there to the bridge; the two ad callbacks only write to the
 * log.
 */
#include "services/native/sample_scene.h"

#include <functional>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/native/constant.h"
#include "services/native/native_manager.h"

namespace Morvo::Module::Native {

namespace {
// Public pages for the web views; nothing of the game depends on them.
constexpr const char* kTermsUrl = "https://www.example.com/terms";
constexpr const char* kChannelUrl = "https://www.example.com/channel";
constexpr const char* kPublicSiteUrl = "https://www.example.org/";

// Asked for anew on each click and not stored, so a bridge put in later by NativeManager::Install
// is the one used.
INativeMessageBridge* Bridge() { return NativeManager::NativeBridge(); }

void AddButton(engine::Transform* canvas, int row, const std::string& label, std::function<void()> fn) {
    engine::GameObject* go = engine::GameObject::CreateUI(label, canvas);
    auto* rt = engine::ui::RectTransform::Of(go->transform());
    rt->SetSizeDelta({260, 60});
    // Rows step down by 80 with a height of 60, which leaves a gap of 20: row 0 sits at y 270 and
    // row 6 at 270 - 480 = -210.
    rt->SetAnchoredPosition({0, 270.0f - 80.0f * static_cast<float>(row)});
    go->AddComponent<engine::ui::Image>()->SetColor({0.7f, 0.85f, 1, 1});
    engine::GameObject* t = engine::GameObject::CreateUI("Text", go->transform());
    auto* text = t->AddComponent<engine::ui::Text>();
    text->SetText(label);
    text->fontSize = 20;
    // The label lies over the button's image; with raycasts off it does not take the click meant
    // for the button.
    text->raycastTarget = false;
    text->SetColor(engine::Color::black());
    go->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(fn));
}
}  // namespace

void SampleScene::Start() {
    // The test units are set before this method asks for the bridge. They go into static fields of
    // NativeManager, so they outlast this scene.
    NativeManager::INTERSTITIAL_ID = Constant::AosAdmob::INTERSTITIAL_FOR_TEST();
    NativeManager::REWARD_ID = Constant::AosAdmob::REWARD_FOR_TEST();
    Bridge();
}

void SampleScene::OnClickWebView() { Bridge()->OpenWebView(kTermsUrl); }

void SampleScene::OnClickLocalPush() {
    Bridge()->SetLocalPush("sample_push", "Zaridar", "Test notification", 10, 0, true);
}

void SampleScene::OnClickInterstitial() {
    Bridge()->InterstitialAd("on", [] { engine::Debug::Log("Interstitial closed"); });
}

void SampleScene::OnClickAppPage() { Bridge()->ShowAppPage(engine::Application::identifier); }

void SampleScene::OnClickYoutube() { Bridge()->ShowYoutube(kChannelUrl); }

void SampleScene::OnClickWebAppView() { Bridge()->OpenWebAppView(kPublicSiteUrl); }

void SampleScene::OnClickReward() {
    Bridge()->RewardAd("on", "TestType", [](const std::string& type) { engine::Debug::Log("RewardType : " + type); });
}

void RegisterNativeScenes() {
    engine::SceneManager::RegisterScene("NativeSampleScene", [](engine::Scene&) {
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
        engine::GameObject* canvasGo = engine::GameObject::CreateUI("Canvas");
        canvasGo->AddComponent<engine::ui::Canvas>();
        auto* sample = engine::GameObject::Create("SampleScene")->AddComponent<SampleScene>();
        // The handlers hold this Ref, not the raw pointer: the canvas and the component sit on
        // separate objects, so a button's life is not tied to that of the component it calls.
        engine::Ref<SampleScene> s(sample);
        auto* c = canvasGo->transform();
        AddButton(c, 0, "WebView", engine::Guard(s, [s] { s->OnClickWebView(); }));
        AddButton(c, 1, "LocalPush", engine::Guard(s, [s] { s->OnClickLocalPush(); }));
        AddButton(c, 2, "Interstitial", engine::Guard(s, [s] { s->OnClickInterstitial(); }));
        AddButton(c, 3, "AppPage", engine::Guard(s, [s] { s->OnClickAppPage(); }));
        AddButton(c, 4, "Youtube", engine::Guard(s, [s] { s->OnClickYoutube(); }));
        AddButton(c, 5, "WebAppView", engine::Guard(s, [s] { s->OnClickWebAppView(); }));
        AddButton(c, 6, "Reward", engine::Guard(s, [s] { s->OnClickReward(); }));
    });
}

}  // namespace Morvo::Module::Native
