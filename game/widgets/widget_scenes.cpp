/*
 * Builds a demo scene in code and connects a row of buttons to its widgets. BuildGallery loads the
 * sounds first, then makes the effect pool, the paths, the popup, the canvas and the gauge, and
 * last the buttons. The button handlers outlive that function, so they hold Refs to the managers,
 * tested on each press, and shared pointers to the small states that presses advance. The
 * countdown is the exception: it is built when its button is pressed and destroys itself at the
 * end.
 */
#include "game/widgets/widget_scenes.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/prefab.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/bezier_point.h"
#include "game/widgets/count_down.h"
#include "game/widgets/curve_line.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/game_popup_manager.h"
#include "game/widgets/gauge_manager.h"
#include "modules/sound/sound_manager.h"
#include "modules/sound/sound_source_data.h"

namespace Zaridar {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

// Walks a Bezier path once every `period` seconds.
class PathWalker : public engine::Behaviour {
public:
    Ref<BezierCurve> path;
    // Update divides by this, so it must stay above zero.
    float period = 4;

protected:
    void Update() override {
        if (!path) return;
        t_ += engine::Time::deltaTime / period;
        // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the pace stays even
        // across the wrap: 0.99 plus a step of 0.02 becomes 0.01.
        if (t_ >= 1) t_ -= 1;
        transform()->SetPosition(path->GetPointAt(t_));
    }

private:
    // Share of the path covered so far, not seconds.
    float t_ = 0;
};

std::shared_ptr<engine::Sprite> Art(const std::string& name, Vector2 size, Color color) {
    return Figures::Placeholder(name, size, color);
}

// The size goes into the sprite and not into a scale, which leaves the scale free for tweens such
// as the popup's, whose full size is 1.
GameObject* SpriteObject(const std::string& name, Transform* parent, Vector3 pos, Vector2 size, Color color) {
    return Figures::SpriteObject(name, parent, Art(name, size, color), pos)->gameObject();
}

// Bursts are short and quick; loops are slower and thinner.
std::shared_ptr<engine::Prefab> EffectTemplate(const std::string& name, bool loop, Color color) {
    return Figures::EffectTemplate("WidgetGallery/" + name, name,
                                   {color, loop, loop ? 1.0f : 0.4f, 0.6f, loop ? 1.5f : 3.0f, loop ? 20.0f : 40.0f});
}

// Takes position before size, while ImageNode wants size before position; mind the swap when
// moving calls between the two.
GameObject* UIImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
    return engine::ui::build::ImageNode(name, parent, size, pos, color)->gameObject();
}

void Label(Transform* parent, const std::string& text) {
    engine::ui::build::LabelNode("Label", parent, text, {200, 50}, {0, 0}, {28, Color::black()});
}

// All buttons share one row. They are 190 wide, so callers that space `x` by 200 leave a gap of
// 10.
void UIButton(Transform* canvas, const std::string& name, float x, std::function<void()> onClick) {
    GameObject* go = UIImage(name, canvas, {x, -310}, {190, 70}, {0.75f, 0.88f, 1, 1});
    Label(go->transform(), name);
    go->AddComponent<engine::ui::Button>()->onClick.AddListener(std::move(onClick));
}

Gauge* BuildGauge(Transform* canvas, GaugeManager*& manager) {
    GameObject* holder = GameObject::CreateUI("Gauges", canvas);
    RectTransform::Of(holder->transform())->SetAnchoredPosition({0, 260});
    manager = holder->AddComponent<GaugeManager>();
    // The order gives the sprite index that SetGauge takes: 0 is the star, 1 the drop.
    manager->icons = {Art("icon_star", {0.5f, 0.5f}, Color::yellow()),
                      Art("icon_drop", {0.5f, 0.5f}, Color{0.3f, 0.9f, 1, 1})};

    GameObject* go = GameObject::CreateUI("Gauge", holder->transform());
    RectTransform::Of(go->transform())->SetSizeDelta({500, 50});
    // Resting off screen, above the top edge.
    RectTransform::Of(go->transform())->SetAnchoredPosition({0, 200});
    GameObject* bar = UIImage("Bar", go->transform(), {0, 0}, {500, 40}, Color::green());
    auto* barImage = bar->GetComponent<engine::ui::Image>();
    // The gauge drives the fill amount, which shows only on an image of the filled type.
    barImage->type = engine::ui::Image::Type::Filled;
    barImage->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    // The bar's left edge is at -250 and the icon, 60 wide, ends at -260, so a gap of 10 stays
    // between them.
    GameObject* icon = UIImage("Icon", go->transform(), {-290, 0}, {60, 60}, Color::white());
    // Comes after the resting position is set, since Gauge::Awake records that position for the
    // slide out.
    auto* gauge = go->AddComponent<Gauge>();
    gauge->gaugeImage = Ref<engine::ui::Image>(barImage);
    gauge->iconImage = Ref<engine::ui::Image>(icon->GetComponent<engine::ui::Image>());
    // Becomes gauge 0, the index the Gauge button selects.
    manager->gauges.emplace_back(gauge);
    return gauge;
}

GamePopupManager* BuildPopups() {
    auto* root = GameObject::Create("GamePopupManager");
    auto* m = root->AddComponent<GamePopupManager>();
    GameObject* bg = SpriteObject("Dim", root->transform(), {0, 0, 0}, {30, 20}, Color::black());
    // The layers build on each other: dim 100, panel 101, countdown pictures 120. The panel has to
    // stay above the dim, or it would be darkened with the scene.
    bg->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(100);
    // Background and panel start switched off, and OpenPopup activates them; the root stays
    // active.
    bg->SetActive(false);
    m->background = Ref<engine::SpriteRenderer>(bg->GetComponent<engine::SpriteRenderer>());
    GameObject* panel = SpriteObject("Panel", root->transform(), {0, 0.3f, 0}, {5, 3.5f}, {1, 0.95f, 0.8f, 1});
    panel->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(101);
    panel->SetActive(false);
    m->popups.emplace_back(panel);
    return m;
}

// A fresh countdown each time: it runs once per component life.
void StartCountDown() {
    auto* go = GameObject::Create("CountDown");
    go->transform()->SetPosition({0, 0.3f, 0});
    // Kept inactive while the pictures and `act` are wired, so the component comes up with
    // everything in place.
    go->SetActive(false);
    auto* cd = go->AddComponent<CountDown>();
    const Color colors[CountDown::kSteps] = {Color::red(), Color::yellow(), Color::green(), Color::blue()};
    for (int i = 0; i < CountDown::kSteps; ++i) {
        GameObject* pic = SpriteObject("Count" + std::to_string(CountDown::kSteps - i), go->transform(), {0, 0.3f, 0},
                                       {1.5f, 1.5f}, colors[i]);
        pic->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(120);
        cd->sprites.emplace_back(pic);
    }
    Ref<GameObject> ref(go);
    // Destroying the object takes the pictures with it, as they are its children, so a finished
    // countdown leaves nothing behind. The Ref guards against an object that went away earlier.
    cd->act = [ref] {
        engine::Debug::Log("WidgetGallery: countdown done");
        if (ref) GameObject::Destroy(ref.get());
    };
    // Has to be the last step: this is what brings the countdown up.
    go->SetActive(true);
}

void BuildPaths() {
    auto* pathGo = GameObject::Create("Path");
    auto* path = pathGo->AddComponent<BezierCurve>();
    // Anchors run from left to right, alternating between y -1.5 and 1.5, so the path weaves
    // across the view.
    const Vector3 anchors[4] = {{-5, -1.5f, 0}, {-2, 1.5f, 0}, {2, -1.5f, 0}, {5, 1.5f, 0}};
    for (const Vector3& a : anchors) path->AddPointAt(a)->SetHandle1({-0.8f, 0, 0});
    // Starts on the first anchor, so it is already on the path before its first Update.
    auto* walker = SpriteObject("Walker", nullptr, anchors[0], {0.4f, 0.4f}, Color{1, 0.3f, 1, 1});
    walker->AddComponent<PathWalker>()->path = Ref<BezierCurve>(path);

    auto* lineGo = GameObject::Create("CurveLine");
    auto* line = lineGo->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = 0.05f;
    auto* curve = lineGo->AddComponent<CurveLine>();
    // Two low ends with a higher middle; the order here is the order of the line's points.
    const Vector3 ends[3] = {{-4, -2.4f, 0}, {0, -0.8f, 0}, {4, -2.4f, 0}};
    for (int i = 0; i < 3; ++i)
        curve->points.emplace_back(
            SpriteObject("LinePoint" + std::to_string(i), lineGo->transform(), ends[i], {0.2f, 0.2f}, Color::gray()));
    // Swings the middle point between y -0.8 and -2.0 without end, 1.5 seconds each way, so the
    // line's shape keeps changing.
    engine::tween::MoveY(curve->points[1]->transform(), -2.0f, 1.5f).SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void BuildGallery() {
    using Morvo::Module::Sound::SoundManager;
    using Morvo::Module::Sound::SoundSourceData;
    // Done before any widget is built, because the widgets ask for their sounds by key.
    SoundManager::Instance()->InitSoundSourceData(SoundSourceData::Load(kWidgetSoundSheet));
    Figures::MainCamera(3.6f);

    auto* effectsGo = GameObject::Create("EffectManager");
    effectsGo->SetActive(false);  // wired first; the pool is built when it comes up
    auto* effects = effectsGo->AddComponent<EffectManager>();
    // Position is the effect's index: 0 is the burst the Effect button plays, 1 the loop the Steam
    // button toggles. The sounds below follow the same order.
    effects->effects = {EffectTemplate("StarBurst", false, Color::yellow()),
                        EffectTemplate("Steam", true, Color::white())};
    effects->sounds = {"widget_star", "widget_steam"};
    effectsGo->SetActive(true);

    BuildPaths();
    GamePopupManager* popups = BuildPopups();
    Transform* canvas = engine::ui::build::ScreenCanvas("Canvas")->transform();
    GaugeManager* gauges = nullptr;
    // Fills in `gauges` through the reference parameter, so this has to come before the Ref made
    // from it.
    BuildGauge(canvas, gauges);

    Ref<EffectManager> fx(effects);
    Ref<GaugeManager> gm(gauges);
    Ref<GamePopupManager> pm(popups);
    // Shared, because the handler needs a state that lasts from press to press after this function
    // has returned; a reference to a local would dangle.
    auto step = std::make_shared<int>(0);
    auto steam = std::make_shared<bool>(false);

    UIButton(canvas, "Effect", -500, [fx] {
        if (fx)
            fx->PlayEffectTimer(0, {engine::Random::Range(-4.0f, 4.0f), engine::Random::Range(-1.0f, 2.0f), 0}, 1.0f);
    });
    // Presses alternate: one starts the steam, the next lets it run out through StopLoopEffect
    // instead of cutting it off.
    UIButton(canvas, "Steam", -300, [fx, steam] {
        if (!fx) return;
        if (*steam)
            fx->StopLoopEffect(1);
        else
            fx->PlayEffect(1, {3, -1, 0});
        *steam = !*steam;
    });
    // One round takes six presses: the first slides the gauge in empty, the next four set 0.25,
    // 0.5, 0.75 and 1, and the sixth slides it out.
    UIButton(canvas, "Gauge", -100, [gm, step] {
        if (!gm) return;
        if (*step == 0) {
            // The bound 2 matches the number of icons BuildGauge adds; change them together.
            gm->SetGauge(0, engine::Random::Range(0, 2));
        } else if (*step < 5) {
            gm->SetGauge(0.25f * static_cast<float>(*step));
            gm->GaugeIconAni();
        } else {
            gm->OutGauge();
            *step = -1;
        }
        // After the slide out this turns -1 into 0, so the next press begins a new round.
        ++*step;
    });
    // Kept here because the manager's popupIndex stays set after a close and so cannot tell
    // whether the panel is open.
    auto open = std::make_shared<bool>(false);
    UIButton(canvas, "Popup", 100, [pm, open] {
        if (!pm) return;
        if (*open)
            pm->ClosePopup();
        else
            pm->OpenPopup(0);
        *open = !*open;
    });
    UIButton(canvas, "CountDown", 300, [] { StartCountDown(); });
}

}  // namespace

// Only stores the builder under the scene's name; the gallery's objects are made when the builder
// is run.
void RegisterWidgetScenes() {
    engine::SceneManager::RegisterScene(kWidgetGalleryScene, [](engine::Scene&) { BuildGallery(); });
}

}  // namespace Zaridar
