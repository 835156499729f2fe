/*
 * Builds a small hub and two activities out of placeholders, so that the stage flow can be run
 * without real assets. A hub button stores the activity number and moves to its scene, where a
 * builder wires a manager, the figures and three stages under an inactive root and then activates
 * it. Each stage waits for a tap or its timer and calls Finish, which hands control back to the
 * manager for the next stage. After the last one the manager moves to GameData's
 * contentSelectScene, which is pointed at the demo hub while an activity scene lives.
 */
#include "game/stage/stage_demo_scenes.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweening.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/scene_move/canvas_back_button.h"
#include "game/scene_move/ui_setter.h"
#include "game/stage/stage_managers.h"
#include "modules/core/custom_ui_button.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/resolution/canvas_scaler_match.h"

namespace Zaridar {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;
using Morvo::Module::Input::UserInput;

// Ends on a tap of its box or after `seconds`, whichever comes first.
class DemoStage : public GameCommon {
public:
    float seconds = 2.5f;

    void GameStart() override {
        GameCommon::GameStart();
        engine::Debug::Log("DemoStage start " + gameObject()->name);
        engine::Ref<DemoStage> self(this);
        auto* input = gameObject()->GetComponent<UserInput>();
        if (input) {
            input->useClick = true;
            input->allowXAxis = input->allowYAxis = true;
            // The manager can start a stage again through SetGame; without this, every start would
            // add one more listener to the same input.
            input->RemoveAllListeners();
            input->onRelease.AddListener(engine::Guard(self, [this](UserInput* u) {
                // Stored before the kill, because Play reads tapped_ after the wait to tell a tap
                // from any other kill.
                tapped_ = engine::Ref<UserInput>(u);
                timer_.Kill();
            }));
        }
        StartCoroutine(Play());
    }

private:
    // The timer runs out, or a tap kills it first; a timer killed by anything else (a scene
    // move's global kill) ends nothing.
    engine::Routine Play() {
        timer_.Kill();  // a restart ends the previous wait without finishing
        tapped_ = {};
        // The callback is empty because the timer only serves as something to wait for; the work
        // follows the co_await, where both endings meet.
        timer_ = engine::tween::Tweening::DelayedCall(seconds, [] {});
        engine::Outcome o = co_await timer_.Completion();
        if (o == engine::Outcome::Killed && !tapped_) co_return;
        // After a tap, the input that reported it is released; after the full 2.5 s it is the
        // object's own one. That may be null, which Finish accepts.
        Finish(tapped_ ? tapped_.get() : gameObject()->GetComponent<UserInput>());
    }
    engine::tween::Tween timer_;
    engine::Ref<UserInput> tapped_;
};

// The demo activities end in the demo hub, not the product's; the product's target comes
// back when the scene goes.
class DemoHubTarget : public engine::Behaviour {
protected:
    void Awake() override {
        GameData* d = GameData::Instance();
        // The old target is kept before it is overwritten. The override has to last for the whole
        // scene, since the manager reads contentSelectScene only when the activity ends.
        saved_ = d->contentSelectScene;
        d->contentSelectScene = kStageDemoHub;
    }
    void OnDestroy() override {
        // GameData may already be gone when the application shuts down, so its existence is
        // checked before the target is put back.
        if (GameData::Exist()) GameData::Instance()->contentSelectScene = saved_;
    }

private:
    std::string saved_;
};

// The standard camera and a canvas of the 1280 x 720 design box: both fit any screen shape.
void Camera2D() { Figures::MainCamera()->backgroundColor = {0.86f, 0.92f, 0.96f, 1}; }

engine::Transform* Canvas() {
    GameObject* canvas = engine::ui::build::ScreenCanvas("Canvas");
    canvas->AddComponent<Morvo::Module::Resolution::CanvasScalerMatch>();
    return canvas->transform();
}

void Label(engine::Transform* parent, const std::string& text, engine::Vector2 pos) {
    engine::ui::build::LabelNode("Label", parent, text, {800, 60}, pos, {36, engine::Color::black()});
}

void HubButton(engine::Transform* canvas, const std::string& name, const std::string& caption, engine::Vector2 pos,
               int activity, const char* scene) {
    GameObject* go = engine::ui::build::ImageNode(name, canvas, {300, 90}, pos, {0.75f, 0.88f, 1, 1})->gameObject();
    engine::ui::build::Label(go->transform(), caption, {36, engine::Color::black()});
    // The listener keeps `scene` as a bare pointer, so callers must pass a string that outlives
    // the button, as the constants of the header do.
    go->AddComponent<engine::ui::Button>()->onClick.AddListener([activity, scene] {
        GameData* d = GameData::Instance();
        // Set before the move, because the manager in the new scene uses it as an index into
        // gameName when it starts the play time. With testGame off, finishing the activity counts
        // as a clear.
        d->selectGame = activity;
        d->testGame = false;
        UISetter::OnMoveToScene(scene, UISetter::EffectType::LoadingAnimation);
    });
}

void BuildHub() {
    Camera2D();
    engine::Transform* canvas = Canvas();
    Label(canvas, std::string("Stage demo hub  clear: ") + (GameData::Instance()->gameClear ? "yes" : "no"), {0, 200});
    // The number before the scene is the index stored in selectGame, not the one in the caption:
    // Activity 2 stores 2, but Activity 1 stores 0.
    HubButton(canvas, "Activity01", "Activity 1", {-250, 0}, 0, kStageDemoActivity01);
    HubButton(canvas, "Activity02", "Activity 2", {250, 0}, 2, kStageDemoActivity02);
}

// Five placeholder figures, one per character.
CharacterManager* Characters(engine::Transform* parent) {
    auto* go = GameObject::Create("Characters", parent);
    auto* m = go->AddComponent<CharacterManager>();
    const auto& names = GameData::Instance()->charName;
    for (size_t i = 0; i < names.size(); ++i) {
        auto* fig = Figures::Create(names[i], go->transform(), {-4, 2, 0});
        // The list follows charName, so SetCharacter's index picks the figure with the same
        // number. All figures can share one position because only the chosen one stays active.
        m->sks.emplace_back(fig->AddComponent<engine::skeleton::SkeletonAnimation>());
    }
    return m;
}

// The activities' back button, in the screen's top left corner: back to the demo hub, as the
// routines' own do.
void BackButton(engine::Transform* canvas) {
    GameObject* go = engine::ui::build::Node("BackButton", canvas, {140, 90}, {90, -60}, {0, 1});
    auto* image = go->AddComponent<engine::ui::Image>();
    image->SetColor({1, 0.85f, 0.6f, 1});
    Label(go->transform(), "Back", {0, 0});
    // Label makes its node 800 wide; here it is cut to the button's own width of 140. Child 0 is
    // that label, the only child added so far.
    RectTransform::Of(go->transform()->GetChild(0))->SetSizeDelta({140, 60});
    go->AddComponent<Morvo::Module::Core::CustomUIButton>()->SetScaleTarget(image);
    auto* back = go->AddComponent<CanvasBackButton>();
    back->sceneName = kStageDemoHub;
    back->effectType = UISetter::EffectType::LoadingAnimation;
}

// Manager needs a single charManager reference; StageManager02, which holds a list of them, does
// not fit.
template <typename Manager>
Manager* BuildActivity(const std::string& title) {
    Camera2D();
    engine::Transform* canvas = Canvas();
    Label(canvas, title, {0, 280});
    BackButton(canvas);
    GameObject::Create("DemoHubTarget")->AddComponent<DemoHubTarget>();
    Morvo::Module::Input::InputManager::Instance();
    auto* root = GameObject::Create("StageManager");
    root->SetActive(false);  // wired first, started when active
    auto* manager = root->AddComponent<Manager>();
    manager->charManager = engine::Ref<CharacterManager>(Characters(root->transform()));
    const engine::Color colors[3] = {engine::Color::red(), engine::Color::green(), engine::Color::blue()};
    // The centres lie at x = -3, 0 and 3. With a side of 2 the squares span -4 to -2, -1 to 1 and
    // 2 to 4, which leaves a gap of 1 between the touch boxes.
    for (int i = 0; i < 3; ++i) {
        auto* s = Figures::SpriteObject("Stage" + std::to_string(i), root->transform(),
                                        Figures::Placeholder("stage" + std::to_string(i), {2, 2}, colors[i]),
                                        {-3.0f + 3.0f * static_cast<float>(i), 0, 0})
                      ->gameObject();
        Figures::Box(s, {2, 2});
        auto* u = s->AddComponent<UserInput>();
        u->RefreshColliderData();
        // The stage shares its object with the UserInput because it looks the input up there. The
        // order of this list is the order of play.
        manager->games.emplace_back(s->AddComponent<DemoStage>());
    }
    root->SetActive(true);
    return manager;
}

}  // namespace

// Only stores the builders under their names; a builder runs when its scene is loaded. The hub
// buttons and the back button move by the same names.
void RegisterStageDemoScenes() {
    engine::SceneManager::RegisterScene(kStageDemoHub, [](engine::Scene&) { BuildHub(); });
    engine::SceneManager::RegisterScene(kStageDemoActivity01, [](engine::Scene&) {
        BuildActivity<StageManager05>("Demo activity 01: tap each square");
    });
    engine::SceneManager::RegisterScene(kStageDemoActivity02, [](engine::Scene&) {
        auto* m = BuildActivity<StageManager03>("Demo activity 02: tap each square");
        // One dressed object with a child per character.
        auto* dress = GameObject::Create("Dress", m->transform());
        // Child order must equal character order, since the manager compares the child's index
        // with selectChar: for 3 only dress3 stays on.
        for (int c = 0; c < 5; ++c) {
            auto* child = GameObject::Create("dress" + std::to_string(c), dress->transform());
            child->transform()->SetPosition({4, 2, 0});
            child->AddComponent<engine::SpriteRenderer>()->SetSprite(
                engine::Sprite::CreatePlaceholder("dress", {0.5f, 0.5f}, engine::Color::yellow()));
        }
        // Has to be in the list before the manager's Start runs, because Dress reads charObject
        // once, from there.
        m->charObject.emplace_back(dress);
    });
}

}  // namespace Zaridar
