/*
 * Builds a button-driven demo scene in code and forwards its presses to the shared SoundManager.
 * Build creates the event system, the camera, an inactive holder with the SampleScene component,
 * and a canvas of buttons. Activating the holder lets Awake install the sheet, which the play
 * buttons depend on. After that a press runs a guarded callback into a SampleScene method, which
 * either plays or stops one key through the manager's Extension or switches on the sound type to
 * reach the matching bulk operation.
 */
#include "modules/sound/sample_scene.h"

#include <functional>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modules/sound/extension.h"
#include "modules/sound/sound_manager.h"

namespace Morvo::Module::Sound {

namespace {
SoundManager* M() { return SoundManager::Instance(); }
}  // namespace

void SampleScene::Awake() { M()->InitSoundSourceData(soundSourceData); }

void SampleScene::PlayBgm() { M()->Extension()->Play(bgmKey); }
void SampleScene::PlayNarration() { M()->Extension()->Play(narrationKey); }
void SampleScene::PlayEffect() { M()->Extension()->Play(effectKey); }
void SampleScene::PlayUI() { M()->Extension()->Play(uiKey); }
void SampleScene::PlayIntervalEffect() { M()->Extension()->Play(intervalEffectKey); }
void SampleScene::StopIntervalEffect() { M()->Extension()->Stop(intervalEffectKey); }

// The manager keeps a mute flag per type besides muting live sounds, so a sound of this type
// started after the press is muted too.
void SampleScene::Mute(ESoundType type, bool on) {
    auto* m = M();
    switch (type) {
        case ESoundType::Bgm: on ? m->MuteOnAllBgm() : m->MuteOffAllBgm(); break;
        case ESoundType::Narration: on ? m->MuteOnAllNarr() : m->MuteOffAllNarr(); break;
        case ESoundType::Effect: on ? m->MuteOnAllEffect() : m->MuteOffAllEffect(); break;
        case ESoundType::UI: on ? m->MuteOnAllUI() : m->MuteOffAllUI(); break;
    }
}

// Unlike mute, a pause leaves no flag behind. It touches the sounds live at the press, and one
// started afterwards plays normally.
void SampleScene::Pause(ESoundType type) {
    auto* m = M();
    switch (type) {
        case ESoundType::Bgm: m->PauseAllBgm(); break;
        case ESoundType::Narration: m->PauseAllNarr(); break;
        case ESoundType::Effect: m->PauseAllEffect(); break;
        case ESoundType::UI: m->PauseAllUI(); break;
    }
}

void SampleScene::Resume(ESoundType type) {
    auto* m = M();
    switch (type) {
        case ESoundType::Bgm: m->ResumeAllBgm(); break;
        case ESoundType::Narration: m->ResumeAllNarr(); break;
        case ESoundType::Effect: m->ResumeAllEffect(); break;
        case ESoundType::UI: m->ResumeAllUI(); break;
    }
}

// Sounds ended this way do not run their end callbacks; those belong to the manager's sweep of
// sounds that ran out.
void SampleScene::StopAll(ESoundType type) {
    auto* m = M();
    switch (type) {
        case ESoundType::Bgm: m->StopAllBgm(); break;
        case ESoundType::Narration: m->StopAllNarr(); break;
        case ESoundType::Effect: m->StopAllEffect(); break;
        case ESoundType::UI: m->StopAllUI(); break;
    }
}

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

// Places the button on a grid counted from the top left, with 160 units per column and 90 per row.
// Column 5 of row 4 lands at x = -480 + 800 = 320 and y = 260 - 360 = -100. At 150 by 56,
// neighbours keep gaps of 10 and 34.
void AddButton(engine::Transform* canvas, int row, int column, const std::string& label, std::function<void()> fn) {
    GameObject* go = GameObject::CreateUI(label, canvas);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetSizeDelta({150, 56});
    rt->SetAnchoredPosition({-480.0f + 160.0f * static_cast<float>(column), 260.0f - 90.0f * static_cast<float>(row)});
    go->AddComponent<engine::ui::Image>()->SetColor({0.75f, 0.9f, 0.8f, 1});
    GameObject* t = GameObject::CreateUI("Text", go->transform());
    auto* text = t->AddComponent<engine::ui::Text>();
    text->SetText(label);
    text->fontSize = 16;
    // The label covers the button, so it is kept out of raycasts and the image behind it takes the
    // press.
    text->raycastTarget = false;
    text->SetColor(engine::Color::black());
    go->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(fn));
}

void Build(engine::Scene&) {
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();

    // The sheet and keys are set before the component comes up, as the editor would.
    GameObject* holder = GameObject::Create("SampleScene");
    // Awake hands soundSourceData to the manager. If it ran before the assignments below, a null
    // sheet would be installed and plays by key would find no row.
    holder->SetActive(false);
    auto* sample = holder->AddComponent<SampleScene>();
    sample->soundSourceData = SoundSourceData::Load(SampleScene::kSheetPath);
    sample->bgmKey = "sample_bgm";
    sample->narrationKey = "sample_narration";
    sample->effectKey = "sample_effect";
    sample->uiKey = "sample_ui";
    sample->intervalEffectKey = "sample_effect_interval";
    holder->SetActive(true);

    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<engine::ui::Canvas>();
    engine::Transform* c = canvasGo->transform();
    // The buttons hang under the canvas, not under the holder, so their callbacks carry a Ref to
    // the component instead of relying on a raw pointer.
    engine::Ref<SampleScene> s(sample);
    auto on = [s](void (SampleScene::*fn)()) { return engine::Guard(s, [s, fn] { (s.get()->*fn)(); }); };
    AddButton(c, 0, 0, "BGM", on(&SampleScene::PlayBgm));
    AddButton(c, 0, 1, "Narration", on(&SampleScene::PlayNarration));
    AddButton(c, 0, 2, "Effect", on(&SampleScene::PlayEffect));
    AddButton(c, 0, 3, "UI", on(&SampleScene::PlayUI));
    AddButton(c, 0, 4, "Interval", on(&SampleScene::PlayIntervalEffect));
    AddButton(c, 0, 5, "Stop interval", on(&SampleScene::StopIntervalEffect));
    const ESoundType types[] = {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI};
    for (int i = 0; i < 4; ++i) {
        // The callbacks outlive this loop, so they capture a per-iteration copy of the type by
        // value.
        ESoundType t = types[i];
        const std::string n = ToString(t);
        auto act = [s, t](void (SampleScene::*fn)(ESoundType)) {
            return engine::Guard(s, [s, t, fn] { (s.get()->*fn)(t); });
        };
        // Mute takes an extra flag and does not fit the signature act accepts, hence the separate
        // lambdas. Type i fills row 1 + i, below the play buttons in row 0.
        AddButton(c, 1 + i, 0, n + " mute on", engine::Guard(s, [s, t] { s->Mute(t, true); }));
        AddButton(c, 1 + i, 1, n + " mute off", engine::Guard(s, [s, t] { s->Mute(t, false); }));
        AddButton(c, 1 + i, 2, n + " pause", act(&SampleScene::Pause));
        AddButton(c, 1 + i, 3, n + " resume", act(&SampleScene::Resume));
        AddButton(c, 1 + i, 4, n + " stop all", act(&SampleScene::StopAll));
    }
}

}  // namespace

void RegisterSoundScenes() { engine::SceneManager::RegisterScene("SoundSampleScene", Build); }

}  // namespace Morvo::Module::Sound
