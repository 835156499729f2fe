/*
 * Builds a demo scene holding a grid of buttons that open popups, close the top one or show a
 * toast. Build creates the event system, a camera and the canvas, then AddButton places each
 * button by row and column. Row 0 asks the manager for a bare popup type, rows 2 and 3 go through
 * the extension's builders, and row 4 chains popups on track 0 and cycles toasts. Results go to
 * the debug log, so the order of create, exit and destroy can be read there. SampleScene polls the
 * popup stack and hides the grid while a popup is open.
 */
#include "modules/popup/popup_sample_scene.h"

#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modules/core/back_key_sample.h"
#include "modules/popup/kidslock.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_manager.h"
#include "modules/popup/review_input.h"
#include "modules/popup/review_star.h"
#include "modules/popup/toast.h"

namespace Morvo::Module::Popup {

// Runs on its own object rather than on the canvas it switches, so it keeps being updated while
// the canvas is inactive and can bring it back.
void SampleScene::Update() {
    if (!isAutoHideTestButton || !testCanvas) return;
    bool show = PopupManager::Instance()->ActiveCount() == 0;
    // The state is compared first so that SetActive is called only when the stack turns empty or
    // stops being empty, not on every frame.
    if (testCanvas->activeSelf() != show) testCanvas->SetActive(show);
}

namespace {
using engine::GameObject;
using engine::ui::RectTransform;
PopupManager* M() { return PopupManager::Instance(); }
PopupExtension* X() { return M()->Extension(); }

// Cells step 160 across and 90 down from (-560, 280), measured from the canvas centre. Row 2,
// column 7 lands at (560, 100). With buttons of 150 by 56 this leaves gaps of 10 and 34.
void AddButton(engine::Transform* canvas, int row, int column, const std::string& label, std::function<void()> fn) {
    GameObject* go = GameObject::CreateUI(label, canvas);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetSizeDelta({150, 56});
    rt->SetAnchoredPosition({-560.0f + 160.0f * static_cast<float>(column), 280.0f - 90.0f * static_cast<float>(row)});
    go->AddComponent<engine::ui::Image>()->SetColor({0.7f, 0.85f, 1, 1});
    GameObject* t = GameObject::CreateUI("Text", go->transform());
    // The label fills its button and sits in its middle.
    auto* trt = RectTransform::Of(t->transform());
    trt->SetAnchors({0, 0}, {1, 1});
    trt->SetOffsetMin({0, 0});
    trt->SetOffsetMax({0, 0});
    auto* text = t->AddComponent<engine::ui::Text>();
    text->SetText(label);
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->fontSize = 16;
    // The label covers the whole button, so it must not catch the pointer in place of the button's
    // image.
    text->raycastTarget = false;
    text->SetColor(engine::Color::black());
    go->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(fn));
}

// Opens a popup with no texts set and logs its life cycle. The name is captured by value in each
// callback because they run after this call's arguments are gone.
void Logged(EType type, const std::string& name) {
    PopupBase* p = M()->CreatePopup(type, [name](PopupBase* popup) {
        engine::Debug::Log("create " + name);
        popup->SetExitButton([name](PopupBase*) { engine::Debug::Log("exit " + name); });
        popup->onDestroyed.AddListener([name] { engine::Debug::Log("destroy " + name); });
    });
    if (!p) engine::Debug::LogWarning("no popup for " + name);
}

// A rating of 3 or more just closes the popup, while a lower one such as 2 opens the text review
// on the same track, which hides the star popup beneath it.
void OpenReviewChain(int track) {
    X()->CreateReviewStarOrNull(
        "How do you like it?",
        [track](int star) {
            if (star >= 3) {
                M()->DestroyPopup();
                return;
            }
            X()->CreateReviewInputOrNull(
                "Tell us more", "Send", "Your words",
                [](PopupBase* p) {
                    // ReviewInput copies the field into inputedText before it runs this callback,
                    // and the text is read here before DestroyPopup takes the popup down.
                    engine::Debug::Log("review: " + p->inputedText);
                    M()->DestroyPopup();
                },
                track);
        },
        track);
}

void Build(engine::Scene&) {
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    GameObject* canvasGo = GameObject::CreateUI("TestCanvas");
    canvasGo->AddComponent<engine::ui::Canvas>();
    engine::Transform* c = canvasGo->transform();

    const std::vector<std::pair<EType, std::string>> direct = {{EType::SimpleOneButton, "SimpleOneButton"},
                                                               {EType::Exception, "Exception"},
                                                               {EType::Advertisement, "Advertisement"},
                                                               {EType::Affiliate, "Affiliate"},
                                                               {EType::ReviewStar, "ReviewStar"},
                                                               {EType::Setting, "Setting"},
                                                               {EType::Home, "Home"},
                                                               {EType::Image4Button, "Image4Button"},
                                                               {EType::PrivacyPolicy, "PrivacyPolicy"}};
    for (size_t i = 0; i < direct.size(); ++i) {
        // Both values are copied out of the table, because the button's callback outlives this
        // loop and the local vector.
        EType type = direct[i].first;
        std::string name = direct[i].second;
        AddButton(c, 0, static_cast<int>(i), name, [type, name] { Logged(type, name); });
    }
    AddButton(c, 1, 0, "Close top", [] { M()->DestroyPopup(); });

    // Makes a popup callback that logs one fixed message. Only the pointer is captured, so pass
    // string literals, which live as long as the program.
    auto log = [](const char* what) { return [what](PopupBase*) { engine::Debug::Log(what); }; };
    AddButton(c, 2, 0, "Internet",
              [log] { X()->CreateInternetExceptionOrNull("No connection.", "Retry", log("retry")); });
    AddButton(c, 2, 1, "RPC", [log] { X()->CreateRPCExceptionOrNull("Server error.", "OK", log("rpc ok")); });
    AddButton(c, 2, 2, "Service", [log] { X()->CreateServiceExceptionOrNull("Service paused.", "OK", log("svc ok")); });
    AddButton(c, 2, 3, "Notice", [log] { X()->CreateNotificationOrNull("A notice.", "OK", log("notice ok")); });
    AddButton(c, 2, 4, "App exit", [log] { X()->CreateAppExitOrNull("Quit the game?", "Quit", log("quit")); });
    AddButton(c, 2, 5, "Advert",
              [log] { X()->CreateAdvertisementOrNull(nullptr, "New game", "Open", log("open ad")); });
    AddButton(c, 2, 6, "Affiliate", [log] { X()->CreateAffiliateOrNull(nullptr, "Join", log("join")); });
    AddButton(c, 2, 7, "Setting", [log] {
        X()->CreateSettingOrNull("Like", "Privacy", "Consent", log("like"), log("privacy"), log("consent"));
    });
    AddButton(c, 3, 0, "Home", [log] { X()->CreateHomeOrNull("Leave?", "See you soon.", "Leave", log("leave")); });
    AddButton(c, 3, 1, "Privacy", [log] {
        X()->CreatePrivacyPolicyOrNull("Terms", "Please read the <color=#3366ff>terms</color>.", "Agree", log("agree"));
    });
    // The title has slots {0} to {2} for the three colour words given after it: yellow, green and
    // blue. The callback closes the popup itself.
    AddButton(c, 3, 2, "Kidslock", [] {
        X()->CreateKidslockOrNull("부모님 확인 받으세요\n[{0} → {1} → {2}]", "노랑", "초록", "파랑", [](PopupBase*) {
            engine::Debug::Log("kidslock passed");
            M()->DestroyPopup();
        });
    });
    // The settings popup is opened on track 0 and marked as one to return to. Whatever its three
    // buttons open shares that track, so closing the last popup of a chain unwinds to the
    // settings.
    AddButton(c, 4, 0, "Track test", [] {
        X()->CreateSettingOrNull(
            "Like", "Privacy", "Consent", [](PopupBase*) { OpenReviewChain(0); },
            [](PopupBase*) {
                X()->CreateNotificationOrNull(
                    "Privacy on track 0", "OK", [](PopupBase*) { M()->DestroyPopup(); }, 0);
            },
            [](PopupBase*) {
                X()->CreateNotificationOrNull(
                    "Consent on track 0", "OK", [](PopupBase*) { M()->DestroyPopup(); }, 0);
            },
            0, true);
    });
    AddButton(c, 4, 1, "Toast", [] {
        static const char* messages[3] = {"Thank you!", "Saved.", "See you again soon."};
        // The counter is kept between presses, so the messages come in turn and the fourth press
        // shows "Thank you!" again.
        static int next = 0;
        Toast* t = M()->CreateToast();
        if (!t) return;
        t->Build();
        t->Show(messages[next++ % 3]);
    });

    // The canvas is handed over after the component is added, and Update does nothing as long as
    // testCanvas is null.
    GameObject* sample = GameObject::Create("SampleScene");
    sample->AddComponent<SampleScene>()->testCanvas = canvasGo;
}
}  // namespace

// Only the names are bound here; Build creates its objects when the engine calls it for
// "PopupSample".
void RegisterPopupScenes() {
    engine::SceneManager::RegisterScene("PopupSample", Build);
    Core::RegisterBackKeySampleScene();
}

}  // namespace Morvo::Module::Popup
