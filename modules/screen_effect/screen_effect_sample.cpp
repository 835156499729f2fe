/*
 * Builds the demo scenes in code and drives them. RegisterScreenEffectScenes gives each scene a
 * builder that makes its camera, event system, canvas and controlling component when the scene is
 * loaded. In a sample scene a button click goes to MoveTo, which starts the effect held in
 * ScreenData and loads the target scene. That value is static and outlives the load, so the
 * drop-down of the next scene opens on the same choice. The focus scenes turn pointer, button and
 * wheel input into spotlight moves.
 */
#include "modules/screen_effect/screen_effect_sample.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "modules/screen_effect/screen_data.h"
#include "modules/screen_effect/screen_effect_manager.h"

namespace Morvo::Module::ScreenEffect {

using engine::GameObject;
using engine::ui::RectTransform;
using Type = ScreenData::ScreenEffectType;

namespace {

// Asks the manager at each use, so callbacks that run after a scene load hold no pointer from
// before it.
ScreenExtension* X() { return ScreenEffectManager::Instance()->Extension.get(); }

// Drop-down entries in the order of the effect values, None first.
const std::vector<std::string> kEffectNames{"None", "Fade", "LoadingSkeleton", "LoadingProgress", "LoadingAnimation"};

}  // namespace

void SampleTest::Awake() {
    const std::string& current = engine::SceneManager::GetActiveScene().name();
    auto it = std::find(sceneNames.begin(), sceneNames.end(), current);
    // A scene that is not in the list counts as place 0.
    place_ = it == sceneNames.end() ? 0 : static_cast<int>(it - sceneNames.begin());
    const int last = static_cast<int>(sceneNames.size()) - 1;
    engine::Ref<SampleTest> self(this);
    if (prevButton) {
        // The clamp keeps the index in the list: at place 0 it gives max(0, -1) = 0, the first
        // scene again.
        prevButton->onClick.AddListener(
            engine::Guard(self, [this] { MoveTo(sceneNames[static_cast<size_t>(std::max(0, place_ - 1))]); }));
        // With three names the button is hidden at place 0 and shown at 1 and 2. A list of one
        // name shows it, since place 0 is then also the last.
        prevButton->gameObject()->SetActive(place_ > 0 || place_ == last);
    }
    if (nextButton) {
        nextButton->onClick.AddListener(
            engine::Guard(self, [this, last] { MoveTo(sceneNames[static_cast<size_t>(std::min(last, place_ + 1))]); }));
        nextButton->gameObject()->SetActive(place_ < last);
    }
    ScreenEffectManager::Instance()->SetEnabled(true);
}

void SampleTest::Start() {
    if (!dropdown) return;
    // The list begins with None, whose value is -1, so the entry is the value plus 1: Fade (0) is
    // entry 1 and LoadingAnimation (3) is entry 4. The listener below takes the 1 off again.
    dropdown->SetValueWithoutNotify(static_cast<int>(ScreenData::curScreenEffectType) + 1);
    dropdown->onValueChanged.AddListener([](int v) { ScreenData::curScreenEffectType = static_cast<Type>(v - 1); });
}

void SampleTest::MoveTo(const std::string& sceneName) {
    switch (ScreenData::curScreenEffectType) {
        case Type::Fade:
            // The load waits for the end of the fade-in, when the cover is complete; the second
            // callback is kept for that load and uncovers the new scene. The name is captured by
            // copy because the reference points into this component's list and the callback runs
            // after MoveTo has returned.
            X()->FadeInWithWhite([sceneName] { engine::SceneManager::LoadScene(sceneName); }, [] { X()->FadeOut(); });
            break;
        case Type::LoadingSkeleton:
            // Closing the overlay after the load keeps the touch block from staying on for good.
            X()->ShowLoadingSkeleton([sceneName] { engine::SceneManager::LoadScene(sceneName); },
                                     [] {
                                         // The new scene brings its own main camera, so the canvas
                                         // is bound to it before the closing animation is asked
                                         // for.
                                         ScreenEffectManager::Instance()->SetCanvasCamera();
                                         X()->HideLoadingSkeleton();
                                     });
            break;
        case Type::LoadingProgress:
            // Here the overlay goes up first and the load follows at once. The callback has to be
            // stored before LoadScene, or the load it waits for could pass without it. It then
            // keeps the overlay up for 3 more seconds.
            X()->ShowLoadingProgress(true, 10, 0.05f, [] { X()->HideLoadingProgress(3); });
            engine::SceneManager::LoadScene(sceneName);
            break;
        case Type::LoadingAnimation:
            X()->ShowLoadingSprite(10, true, [] { X()->HideLoadingSprite(3); });
            engine::SceneManager::LoadScene(sceneName);
            break;
        default: break;
    }
}

void FocusTest1::Update() {
    // One move at a time. The end callback clears running_ and flips last_ together, so the two
    // buttons can only alternate, starting with button 0, and a button still held down does not
    // repeat its move.
    if (running_) return;
    engine::Vector2 pointer(engine::Input::mousePosition());
    engine::Ref<FocusTest1> self(this);
    if (engine::Input::GetMouseButton(0) && last_ == Last::FocusOut) {
        // Set before the call: if there is no spotlight overlay, the end callback runs inside
        // FocusIn, and setting the flag afterwards would leave it on.
        running_ = true;
        X()->FocusIn(pointer, 1, inCurve, texture, engine::Guard(self, [this] {
                         running_ = false;
                         last_ = Last::FocusIn;
                     }));
    } else if (engine::Input::GetMouseButton(1) && last_ == Last::FocusIn) {
        running_ = true;
        X()->FocusOut(pointer, 1, inCurve, texture, engine::Guard(self, [this] {
                          running_ = false;
                          last_ = Last::FocusOut;
                      }));
    }
}

void FocusTest2::Start() {
    ScreenEffect::Focus* f = ScreenEffectManager::Instance()->Focus();
    if (!f) return;
    // The same size as the initial scale_, so the first Update goes on from it without a jump.
    f->Change(0.3f, 0);
    f->SetAlpah(1);
    if (texture) f->SetTexture2D(texture);
}

void FocusTest2::Update() {
    ScreenEffect::Focus* f = ScreenEffectManager::Instance()->Focus();
    if (!f) return;
    // With a wheelSpeed of 10, a scroll of 0.1 takes 0.3 to 1.3; a further 0.2 would give 3.3 and
    // is held at 3.
    scale_ = std::clamp(scale_ + engine::Input::mouseScrollDelta().y * wheelSpeed, 0.0f, 3.0f);
    f->SetSize(scale_);
    f->SetPosition(engine::Vector2(engine::Input::mousePosition()));
}

namespace {

void SceneBasics(engine::Color background) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<engine::Camera>();
    c->backgroundColor = background;
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
}

engine::Transform* SceneCanvas() { return engine::ui::build::ScreenCanvas("SampleCanvas")->transform(); }

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                        engine::Vector2 pos, int size) {
    return engine::ui::build::LabelNode(name, parent, text, {600, 60}, pos, {size, engine::Color::black()});
}

engine::ui::Button* Button(engine::Transform* parent, const std::string& name, engine::Vector2 pos) {
    GameObject* go = engine::ui::build::ImageNode(name, parent, {180, 70}, pos, {0.75f, 0.88f, 1, 1})->gameObject();
    // Label makes its node 600 by 60, so it is cut down to the size of the button here.
    RectTransform::Of(Label(go->transform(), "Text", name, {0, 0}, 24)->transform())->SetSizeDelta({180, 70});
    return go->AddComponent<engine::ui::Button>();
}

void BuildSampleScene(const std::string& name, engine::Color background) {
    SceneBasics(background);
    engine::Transform* canvas = SceneCanvas();
    Label(canvas, "Title", name, {0, 250}, 48);
    auto* prev = Button(canvas, "Prev", {-400, -250});
    auto* next = Button(canvas, "Next", {400, -250});
    GameObject* ddGo = GameObject::CreateUI("Effect", canvas);
    RectTransform::Of(ddGo->transform())->SetSizeDelta({320, 60});
    RectTransform::Of(ddGo->transform())->SetAnchoredPosition({0, -250});
    ddGo->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 1});
    auto* caption = Label(ddGo->transform(), "Label", "", {0, 0}, 24);
    auto* dd = ddGo->AddComponent<engine::ui::Dropdown>();
    // The options have to exist before SampleTest::Start selects one of them by index.
    dd->AddOptions(kEffectNames);
    dd->SetCaptionText(caption);
    // Fields wired as the editor would, before the component wakes.
    GameObject* holder = GameObject::Create("SampleTest");
    holder->SetActive(false);
    auto* test = holder->AddComponent<SampleTest>();
    test->prevButton = engine::Ref<engine::ui::Button>(prev);
    test->nextButton = engine::Ref<engine::ui::Button>(next);
    test->dropdown = engine::Ref<engine::ui::Dropdown>(dd);
    holder->SetActive(true);
}

std::shared_ptr<engine::Texture2D> MaskTexture() {
    auto t = std::make_shared<engine::Texture2D>(64, 64, engine::Color::white());
    t->name = "focus_star";
    return t;
}

}  // namespace

void RegisterScreenEffectScenes() {
    const engine::Color colours[] = {{0.95f, 0.9f, 0.75f, 1}, {0.75f, 0.9f, 0.95f, 1}, {0.85f, 0.95f, 0.75f, 1}};
    for (int i = 0; i < 3; ++i) {
        // Gives SampleScene1 to SampleScene3, which must match the names in
        // SampleTest::sceneNames, because both the move and the place lookup go by name.
        std::string name = "SampleScene" + std::to_string(i + 1);
        engine::Color c = colours[i];
        // Name and colour are copied into the builder, since it runs at a later load, when these
        // locals are gone.
        engine::SceneManager::RegisterScene(name, [name, c](engine::Scene&) { BuildSampleScene(name, c); });
    }
    engine::SceneManager::RegisterScene("ScreenEffectFocusTest1", [](engine::Scene&) {
        SceneBasics({0.9f, 0.85f, 0.95f, 1});
        Label(SceneCanvas(), "Hint", "left button: focus in, right button: focus out", {0, 300}, 28);
        GameObject::Create("FocusTest1")->AddComponent<FocusTest1>()->texture = MaskTexture();
    });
    engine::SceneManager::RegisterScene("ScreenEffectFocusTest2", [](engine::Scene&) {
        SceneBasics({0.85f, 0.95f, 0.9f, 1});
        Label(SceneCanvas(), "Hint", "wheel: spotlight size", {0, 300}, 28);
        GameObject* go = GameObject::Create("FocusTest2");
        // FocusTest2 hands its texture to the overlay in Start, so it is set while the object is
        // off. FocusTest1 needs no such step: it reads its texture only on a click.
        go->SetActive(false);
        go->AddComponent<FocusTest2>()->texture = MaskTexture();
        go->SetActive(true);
    });
}

}  // namespace Morvo::Module::ScreenEffect
