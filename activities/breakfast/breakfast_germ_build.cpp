// The germ game that ends the breakfast scene: the laid table with its foods, the germ
// templates, the paths they wander, the hint, the gauge, its sparkle and the countdown.
#include <array>
#include <memory>

#include <fmt/format.h>

#include "activities/breakfast/breakfast_build.h"
#include "activities/breakfast/game05_700.h"
#include "engine/assets/prefab.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/tidlow_common.h"
#include "game/common/world_figures.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/bezier_point.h"
#include "game/widgets/count_down.h"
#include "game/widgets/gauge_manager.h"
#include "game/widgets/widget_builders.h"

namespace Zaridar {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Top::Common::TidlowCommon;
namespace F = Figures;
using F::Block;
using F::Root;

// What lies on the table: a plate with its food, where a germ sits, drawn as blocks; the food
// and its topping take the colours of the menu's choice `select` (an entry of the record, as the
// table stages read it: 4 is the drink, 3 the fifth course).
struct FoodLook {
    Vector3 at;
    Vector2 dish;
    Color dishColor;
    Vector2 food;
    Vector2 topping;  // a second shape on the food
    int select;
    std::array<std::array<Color, 2>, 2> variants;  // per choice: food, topping
};
// Entry 1 is where the first germ of all walks to.
const std::array<FoodLook, 5> kFoods{{
    // The meat: a steak or a slice of ham.
    {{-3.9f, -1.3f, 0},
     {1.9f, 0.35f},
     {0.97f, 0.97f, 1, 1},
     {1.2f, 0.55f},
     {0.9f, 0.12f},
     0,
     {{{Color{0.62f, 0.32f, 0.2f, 1}, Color{0.8f, 0.5f, 0.35f, 1}},
       {Color{0.9f, 0.6f, 0.55f, 1}, Color{0.98f, 0.8f, 0.75f, 1}}}}},
    // The vegetables: cauliflower with spinach, or potato with carrot.
    {{-0.899f, -0.793f, 0},
     {1.7f, 0.35f},
     {0.9f, 0.95f, 1, 1},
     {1.1f, 0.5f},
     {0.4f, 0.25f},
     1,
     {{{Color{0.35f, 0.62f, 0.3f, 1}, Color{0.95f, 0.95f, 0.88f, 1}},
       {Color{0.95f, 0.85f, 0.55f, 1}, Color{0.95f, 0.55f, 0.2f, 1}}}}},
    // The staple: fried rice or toast with jam.
    {{2.2f, -1.4f, 0},
     {1.8f, 0.35f},
     {0.97f, 0.97f, 1, 1},
     {1.0f, 0.8f},
     {0.8f, 0.6f},
     2,
     {{{Color{0.97f, 0.9f, 0.65f, 1}, Color{0.9f, 0.65f, 0.3f, 1}},
       {Color{0.82f, 0.58f, 0.3f, 1}, Color{0.85f, 0.25f, 0.3f, 1}}}}},
    // The drink in its cup: milk or juice.
    {{4.4f, 0.2f, 0},
     {1.0f, 0.2f},
     {0.85f, 0.85f, 0.9f, 1},
     {0.7f, 1.0f},
     {0.6f, 0.7f},
     4,
     {{{Color{0.75f, 0.85f, 0.98f, 1}, Color{1, 1, 0.97f, 1}},
       {Color{0.75f, 0.85f, 0.98f, 1}, Color{1.0f, 0.7f, 0.3f, 1}}}}},
    // The fifth course: an apple or a banana.
    {{-2.4f, 1.3f, 0},
     {1.6f, 0.3f},
     {0.97f, 0.97f, 1, 1},
     {0.5f, 0.5f},
     {0.45f, 0.45f},
     3,
     {{{Color{0.85f, 0.2f, 0.25f, 1}, Color{0.92f, 0.3f, 0.32f, 1}},
       {Color{0.98f, 0.85f, 0.3f, 1}, Color{0.95f, 0.9f, 0.45f, 1}}}}},
}};

// Germ kinds by colour: body and spikes.
const std::array<std::array<Color, 2>, 3> kGerms{{
    {Color{0.45f, 0.8f, 0.3f, 1}, Color{0.3f, 0.6f, 0.2f, 1}},
    {Color{0.7f, 0.45f, 0.9f, 1}, Color{0.5f, 0.3f, 0.7f, 1}},
    {Color{0.95f, 0.65f, 0.25f, 1}, Color{0.8f, 0.45f, 0.15f, 1}},
}};

// The wandering paths, each from its own origin; the germs turn them as they need.
struct PathShape {
    std::array<Vector3, 3> points;
    std::array<Vector3, 3> handles;  // the second handle of each point (the first mirrors it)
};
const std::array<PathShape, 6> kPaths{{
    {{{{0, 0, 0}, {1.6f, 0.6f, 0}, {3.2f, 0, 0}}}, {{{0.6f, 0.6f, 0}, {0.6f, 0, 0}, {0.6f, -0.4f, 0}}}},
    {{{{0, 0, 0}, {1.4f, -0.7f, 0}, {2.8f, 0.2f, 0}}}, {{{0.5f, -0.6f, 0}, {0.7f, 0.2f, 0}, {0.4f, 0.4f, 0}}}},
    {{{{0, 0, 0}, {1.8f, 0.9f, 0}, {3.6f, 0.5f, 0}}}, {{{0.4f, 0.8f, 0}, {0.8f, 0, 0}, {0.6f, -0.3f, 0}}}},
    {{{{0, 0, 0}, {1.2f, 0.3f, 0}, {2.6f, -0.6f, 0}}}, {{{0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.3f, 0}}}},
    {{{{0, 0, 0}, {2.0f, -0.4f, 0}, {3.4f, 0.8f, 0}}}, {{{0.7f, -0.5f, 0}, {0.6f, 0.4f, 0}, {0.3f, 0.6f, 0}}}},
    {{{{0, 0, 0}, {1.5f, 1.0f, 0}, {3.0f, 0.2f, 0}}}, {{{0.2f, 0.9f, 0}, {0.7f, -0.2f, 0}, {0.6f, -0.5f, 0}}}},
}};

std::shared_ptr<engine::Prefab> GermTemplate(int kind) {
    return std::make_shared<engine::Prefab>(fmt::format("Zaridar/Breakfast/Germ{}", kind), [kind](Transform* parent) {
        GameObject* root = F::Create(fmt::format("Germ{}", kind), parent);
        root->SetActive(false);
        engine::skeleton::SkeletonAnimation* sk = F::Figure("Look", root->transform(), "breakfast_germ_germ", {}, 6);
        sk->startingAnimation = "idle";
        sk->startingLoop = true;
        sk->Initialize(true);
        TidlowCommon::SetSkeletonSlotColor(sk, "body", kGerms[static_cast<size_t>(kind)][0]);
        TidlowCommon::SetSkeletonSlotColor(sk, "spikes", kGerms[static_cast<size_t>(kind)][1]);
        F::Touchable(root, {0.95f, 0.95f});
        auto* germ = root->AddComponent<Game05_700_germ>();
        germ->id = kind;
        return root;
    });
}

Game05_700_food* BuildFood(int i, const FoodLook& look, Transform* parent) {
    GameObject* go = F::Create(fmt::format("Food{}", i), parent, look.at);
    Root("Seat", go->transform(), {0, 0.05f, 0});
    Block("Dish", go->transform(), {0, -look.food.y * 0.5f, 0}, look.dish, look.dishColor, 1);
    // The food is the figure, so that its spoiling lies over it: one unit scaled to its size.
    engine::skeleton::SkeletonAnimation* sk = F::Figure("Look", go->transform(), "breakfast_germ_food", {}, 2);
    sk->transform()->SetLocalScale({look.food.x, look.food.y, 1});
    sk->startingAnimation = "idle";
    sk->startingLoop = true;
    sk->Initialize(true);
    if (auto* topping = sk->skeleton() ? sk->skeleton()->FindSlot("topping") : nullptr)
        topping->SetAttachmentScale(look.topping.x / look.food.x, look.topping.y / look.food.y);
    F::EffectLook stink;
    stink.color = {0.55f, 0.75f, 0.3f, 0.8f};
    stink.loop = true;
    stink.speed = 0.6f;
    stink.lifetime = 1.2f;
    stink.rate = 8;
    F::Particles("Stink", go->transform(), {0, 0.3f, 0}, stink, false);
    auto* food = go->AddComponent<Game05_700_food>();
    food->sk = Ref<engine::skeleton::SkeletonAnimation>(sk);
    food->selectIndex = look.select;
    food->variants = look.variants;
    food->ShowVariant(0);
    return food;
}

void BuildPaths(Transform* parent) {
    for (size_t i = 0; i < kPaths.size(); ++i) {
        GameObject* go = F::Create(fmt::format("Path{}", i), parent);
        auto* curve = go->AddComponent<BezierCurve>();
        for (size_t k = 0; k < 3; ++k) {
            BezierPoint* p = curve->AddPointAt(kPaths[i].points[k]);
            p->SetHandle2(kPaths[i].handles[k]);
        }
        go->SetActive(false);
    }
}

}  // namespace

void BuildGermGame(BreakfastBuild& b) {
    auto* game = b.AddStage<Game05_700>(Breakfast::kStages - 1, "Game05_700");
    // The game is dressed in the background the dishwasher hands over to; the stage shows it
    // itself too, and whatever the earlier stages left on screen gives way to it.
    GameObject* table = b.miniGameBack.get();
    game->table = Ref<GameObject>(table);
    for (int i = 0; i < b.root->childCount(); ++i)
        if (Transform* other = b.root->GetChild(i); other != b.stages && other != table->transform())
            game->hideAtStart.emplace_back(other->gameObject());
    Transform* t = F::Create("GermTable", table->transform())->transform();
    Block("Wall", t, {0, 2.6f, 0}, {16, 3.2f}, {0.96f, 0.88f, 0.78f, 1}, -10);
    Block("Cloth", t, {0, -0.9f, 0}, {16, 5.6f}, {0.98f, 0.94f, 0.86f, 1}, -9);
    for (int s = 0; s < 8; ++s)
        Block(fmt::format("Stripe{}", s), t, {-7 + 2.0f * static_cast<float>(s), -0.9f, 0}, {0.5f, 5.6f},
              {0.95f, 0.8f, 0.8f, 1}, -8);
    Block("TableEdge", t, {0, 1.95f, 0}, {16, 0.15f}, {0.75f, 0.55f, 0.4f, 1}, -7);

    Transform* foods = Root("Foods", t);
    for (size_t i = 0; i < kFoods.size(); ++i)
        game->foods.emplace_back(BuildFood(static_cast<int>(i), kFoods[i], foods));

    game->cam = Ref<engine::Camera>(engine::Camera::main());
    for (size_t k = 0; k < kGerms.size(); ++k) game->germ.push_back(GermTemplate(static_cast<int>(k)));
    game->germParent = Ref<Transform>(Root("Germs", t));
    Transform* paths = Root("Paths", t);
    BuildPaths(paths);
    game->pathParent = Ref<Transform>(paths);

    // The first play's hint: a finger pointing at the germ on the second food.
    GameObject* tuto = F::Create("TapHint", t, Game05_700::kTutorialTo + Vector3{0.55f, -0.55f, 0});
    Block("Ring", tuto->transform(), {-0.55f, 0.55f, 0}, {1.3f, 1.3f}, {1, 1, 1, 0.35f}, 7);
    Block("Finger", tuto->transform(), {0.05f, -0.1f, 0}, {0.28f, 0.55f}, {0.98f, 0.85f, 0.75f, 1}, 8);
    Block("Palm", tuto->transform(), {0.15f, -0.5f, 0}, {0.5f, 0.45f}, {0.98f, 0.85f, 0.75f, 1}, 8);
    tuto->SetActive(false);
    game->tuto = Ref<GameObject>(tuto);

    // Gauge 1 with icon 6 is the germ game's.
    GaugeManager* gauge = WidgetBuilders::Gauges(engine::Camera::main(), 2,
                                                 {Color::white(), Color::white(), Color::white(), Color::white(),
                                                  Color::white(), Color::white(), Color{0.45f, 0.8f, 0.3f, 1}});
    game->gauge = Ref<GaugeManager>(gauge);
    GameObject* sparkle = F::Create("GaugeSparkle", t);
    F::EffectLook look;
    look.color = {1, 1, 0.6f, 1};
    look.loop = true;
    look.rate = 60;
    game->gaugeEff = Ref<Transform>(sparkle->transform());
    game->gaugeEffSystem.emplace_back(F::Particles("Sparkle", sparkle->transform(), {}, look, false));
    game->countDown = Ref<CountDown>(WidgetBuilders::CountDownAt(t, {0, 0.3f, 0}));
    game->phaseValue = {0.2f, 0.5f, 0.8f};
}

}  // namespace Zaridar
