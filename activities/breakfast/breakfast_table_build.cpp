// The table of the breakfast scene: setting it, feeding, clearing and the dishwasher.
#include <array>
#include <string>

#include <fmt/format.h>

#include "activities/breakfast/breakfast_build.h"
#include "activities/breakfast/game05_000.h"
#include "activities/breakfast/game05_500.h"
#include "activities/breakfast/game05_501.h"
#include "activities/breakfast/game05_600.h"
#include "activities/breakfast/game05_601.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/stage/character_manager.h"
#include "game/stage/stage_managers.h"
#include "modules/input/user_input.h"

namespace Zaridar {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Morvo::Module::Input::UserInput;
namespace F = Figures;
using F::Block;
using F::Root;

// ---- The side bar ---------------------------------------------------------------------------

constexpr float kBarWidth = 1.8f;
constexpr float kScreenHeight = 7.2f;
constexpr float kListTop = 2.9f;      // world y of the list's origin
constexpr float kListBottom = -2.2f;  // the end marker: the column's bottom rises no higher

// The bar, off screen to the right until its stage brings it in: a masked column of slots.
void BuildBar(Game05_SideBar* s, Transform* parent, int slots) {
    s->cam = Ref<engine::Camera>(engine::Camera::main());
    Transform* bar = Root("SideBar", parent, {Game05_SideBar::kBarX + 8, 0, 0});
    Block("Back", bar, {}, {kBarWidth, kScreenHeight}, {0.55f, 0.78f, 0.9f, 1}, 3);
    Block("Edge", bar, {-kBarWidth * 0.5f, 0, 0}, {0.08f, kScreenHeight}, {0.35f, 0.55f, 0.7f, 1}, 3);
    auto* mask = F::Create("Mask", bar)->AddComponent<engine::SpriteMask>();
    mask->SetSprite(F::Placeholder("", {kBarWidth, kScreenHeight - 0.3f}, {1, 1, 1, 1}));
    GameObject* touch = F::Create("Touch", bar);
    s->scrollTouch = Ref<UserInput>(F::Touchable(touch, {kBarWidth, kScreenHeight}, {0, 0}, true));
    s->scrollTouch->SetEnabled(false);
    GameObject* area = F::Create("Area", bar);
    // A little short of the screen's edges, so that a scroll can leave it.
    s->stickerBarColl = Ref<engine::Collider2D>(F::Box(area, {kBarWidth, kScreenHeight - 0.6f}, {0, 0}, true));
    s->stickerBar = Ref<Transform>(bar);
    // The list rests at local 0 under a holder at the top of the bar.
    s->itemParent = Ref<Transform>(Root("Items", Root("Column", bar, {0, kListTop, 0})));
    for (int i = 0; i < slots; ++i) Root(fmt::format("Slot{}", i), s->itemParent.get());
    s->startEndPos = {Ref<Transform>(Root("Start", bar, {0, kListTop, 0})),
                      Ref<Transform>(Root("End", bar, {0, kListBottom, 0}))};
}

// An item in slot i of the bar: a sorting group, a touch box and its looks as children.
GameObject* BarItem(Game05_SideBar* s, int i, Vector2 touchSize) {
    GameObject* item = F::Create(fmt::format("Item{}", i), s->Slot(i));
    item->AddComponent<engine::SortingGroup>()->sortingOrder = 4;
    auto* in = F::Touchable(item, touchSize, {0, 0}, true);
    in->SetEnabled(false);
    s->itemsInputs.emplace_back(in);
    return item;
}

// A guide: the goal's outline, faint until the item it waits for is lifted.
SpriteRenderer* Guide(Transform* goal, Vector2 size, Color color) {
    SpriteRenderer* g = Block("Guide", goal, {}, size, color, 2);
    g->SetAlpha(0.25f);
    return g;
}

// ---- Setting the table ----------------------------------------------------------------------

// The two variants of each course, after the drink and the fruit have been swapped: meats,
// vegetables, the staple, the fruit; sizes give each its shape.
struct Look {
    Vector2 size;
    Color color;
};
const std::array<std::array<Look, 2>, 4> kFoods{{
    {{{{1.4f, 0.8f}, {0.75f, 0.3f, 0.25f, 1}}, {{1.3f, 0.7f}, {0.9f, 0.65f, 0.4f, 1}}}},
    {{{{1.1f, 0.9f}, {0.55f, 0.8f, 0.45f, 1}}, {{1.3f, 0.55f}, {0.98f, 0.55f, 0.2f, 1}}}},
    {{{{1.3f, 0.75f}, {0.97f, 0.92f, 0.7f, 1}}, {{1.05f, 1.05f}, {0.8f, 0.55f, 0.3f, 1}}}},
    {{{{0.9f, 0.9f}, {0.9f, 0.2f, 0.25f, 1}}, {{1.4f, 0.45f}, {0.98f, 0.88f, 0.3f, 1}}}},
}};

struct Place {
    Vector3 pos;
};
// Plates in front of the character, the cup at its side.
const std::array<Vector3, 5> kGoals{
    {{-4.7f, -2.3f, 0}, {-3.0f, -2.85f, 0}, {1.5f, -2.85f, 0}, {3.05f, -2.3f, 0}, {0.45f, -1.75f, 0}}};
constexpr Vector2 kPlate{1.6f, 1.2f};
constexpr Vector3 kCharacter{-0.85f, -2.3f, 0};

struct Dining {
    GameObject* back = nullptr;
    Transform* tray = nullptr;  // what the feeding stage's items sit under
    CharacterManager* chars = nullptr;
};

Dining BuildDiningRoom(BreakfastBuild& b) {
    Dining d;
    d.back = b.tableBack.get();
    Transform* room = d.back->transform();
    Block("Wall", room, {0, 0.6f, 0}, {14, 6.4f}, {0.99f, 0.93f, 0.8f, 1}, -6);
    Block("Window", room, {-3.6f, 1.6f, 0}, {2.4f, 1.7f}, {0.7f, 0.88f, 1.0f, 1}, -5);
    Block("Frame", room, {-3.6f, 1.6f, 0}, {0.08f, 1.7f}, {1, 1, 1, 1}, -4);
    d.chars = F::Create("Diners", room, kCharacter)->AddComponent<CharacterManager>();
    for (const auto& name : GameData::Instance()->charName)
        d.chars->sks.emplace_back(F::Figure(name, d.chars->transform(), "breakfast_character", {}, 1));
    Block("TableTop", room, {0, -2.45f, 0}, {14, 2.3f}, {0.8f, 0.58f, 0.38f, 1}, 2);
    Block("TableEdge", room, {0, -1.25f, 0}, {14, 0.12f}, {0.65f, 0.45f, 0.28f, 1}, 2);
    d.tray = Root("Tray", room);
    return d;
}

void BuildTableSetting(Game05_500* set, const Dining& d) {
    set->view = Ref<GameObject>(d.back);
    set->charManager = Ref<CharacterManager>(d.chars);
    BuildBar(set, d.back->transform(), Game05_500::kItems);
    // The goals: on the table, the feeding stage's items (each takes touches only there).
    for (int i = 0; i < Game05_500::kItems; ++i) {
        const bool drink = i == Game05_500::kDrink;
        if (!drink)
            Block(fmt::format("Plate{}", i), d.back->transform(), kGoals[static_cast<size_t>(i)] + Vector3{0, -0.1f, 0},
                  kPlate, {0.97f, 0.97f, 1.0f, 1}, 3);
        GameObject* goal = F::Create(fmt::format("Goal{}", i), d.tray, kGoals[static_cast<size_t>(i)]);
        // The cup keeps its own sorting order: the feeding stage sets it.
        if (!drink) goal->AddComponent<engine::SortingGroup>()->sortingOrder = 7;
        if (drink) {
            // The cup stands on the table; it is the drink the feeding stage serves.
            auto* cup = F::Figure("Cup", goal->transform(), "breakfast_table_cup", {0, -0.45f, 0}, 5);
            cup->startingAnimation = "idle";
            cup->Initialize(true);
            F::Box(goal, {1.2f, 1.4f});
            auto* in = F::Touchable(cup->gameObject(), {0.9f, 1.1f}, {0, 0.5f}, true);
            in->SetEnabled(false);
            Guide(goal->transform(), {1.1f, 1.3f}, {1, 1, 1, 1});
        } else {
            auto* in = F::Touchable(goal, kPlate, {0, 0}, true);
            in->SetEnabled(false);
            for (int v = 0; v < 2; ++v) {
                Transform* place = Root(fmt::format("Place{}", v), goal->transform(), {0, 0.1f, 0});
                const Look& look = kFoods[static_cast<size_t>(i)][static_cast<size_t>(v)];
                // The bitten look waits under the place, unseen until the first bite.
                SpriteRenderer* bitten = Block("Bitten", place, {-0.15f * look.size.x, 0, 0},
                                               {look.size.x * 0.65f, look.size.y}, look.color, 6);
                bitten->SetAlpha(0);
            }
            Guide(goal->transform(), kPlate, {1, 1, 1, 1});
        }
        set->goalPos.emplace_back(goal->GetComponent<engine::Collider2D>());
    }
    // The items in the bar: each has both variants; the stage shows the chosen one.
    for (int i = 0; i < Game05_500::kItems; ++i) {
        GameObject* item = BarItem(set, i, {1.5f, 1.5f});
        for (int v = 0; v < 2; ++v) {
            GameObject* look = nullptr;
            if (i == Game05_500::kDrink) {
                auto* bottle =
                    F::Figure(v == 0 ? "Milk" : "Juice", item->transform(), "breakfast_table_bottle", {0, -0.6f, 0}, 5);
                bottle->initialSkinName = v == 0 ? "milk" : "juice";
                bottle->startingAnimation = "idle";
                bottle->Initialize(true);
                look = bottle->gameObject();
            } else {
                const Look& l = kFoods[static_cast<size_t>(i)][static_cast<size_t>(v)];
                look = Block(v == 0 ? "First" : "Second", item->transform(), {}, l.size, l.color, 5)->gameObject();
            }
            look->SetActive(false);
        }
    }
}

// ---- Feeding --------------------------------------------------------------------------------

void BuildFeeding(Game05_501* feed, const Dining& d, GameObject* next) {
    feed->changeBackground = {Ref<GameObject>(d.back), Ref<GameObject>(next)};
    feed->charManager = Ref<CharacterManager>(d.chars);
    feed->tray = Ref<Transform>(d.tray);
    // Every character's mouth is at the same height: one target each, all in the same place.
    const Vector3 mouth = kCharacter + Vector3{0, 2.35f, 0};
    Transform* mouths = Root("Mouths", d.back->transform());
    for (size_t c = 0; c < feed->coll.size(); ++c)
        feed->coll[c] = Ref<engine::BoxCollider2D>(
            F::Box(F::Create(fmt::format("Mouth{}", c), mouths, mouth), {1.3f, 1.1f}, {0, 0}, true));
    // Crumbs under each food, grown when it is first lifted.
    Transform* marks = Root("Crumbs", d.back->transform());
    for (int i = 0; i < Game05_501::kDrink; ++i) {
        Transform* mark =
            Root(fmt::format("Crumbs{}", i), marks, kGoals[static_cast<size_t>(i)] + Vector3{0.35f, -0.3f, 0});
        for (int k = 0; k < 3; ++k)
            Block("Crumb", mark, {-0.25f + 0.22f * static_cast<float>(k), 0.06f * static_cast<float>(k % 2), 0},
                  {0.12f, 0.1f}, {0.7f, 0.5f, 0.3f, 1}, 4);
        mark->SetLocalScale({0, 0, 1});
    }
    feed->dirtyParent = Ref<Transform>(marks);
    GameObject* hand = F::Create("Hand", d.back->transform());
    // A white glove with a dark rim, pointing up.
    Block("Rim", hand->transform(), {0.15f, -0.45f, 0}, {0.6f, 0.75f}, {0.25f, 0.25f, 0.3f, 1}, 20);
    Block("Palm", hand->transform(), {0.15f, -0.55f, 0}, {0.5f, 0.45f}, {1, 1, 1, 1}, 21);
    Block("Finger", hand->transform(), {0, -0.2f, 0}, {0.18f, 0.45f}, {1, 1, 1, 1}, 21);
    hand->SetActive(false);
    feed->hand = Ref<GameObject>(hand);
    feed->handPos = {Ref<Transform>(Root("HandFrom", d.back->transform())),
                     Ref<Transform>(Root("HandTo", d.back->transform()))};
}

// The kitchen corner with the dishwasher, where the dishes are cleared and washed.
GameObject* WasherBack(BreakfastBuild& b) {
    GameObject* back = F::Create("WasherBackground", b.root);
    back->SetActive(false);
    Block("Wall", back->transform(), {0, 0.6f, 0}, {14, 6.4f}, {0.88f, 0.95f, 0.93f, 1}, -6);
    Block("Floor", back->transform(), {0, -2.9f, 0}, {14, 1.6f}, {0.7f, 0.62f, 0.55f, 1}, -5);
    return back;
}

// ---- Clearing and the dishwasher ------------------------------------------------------------

// The dishes in the bar (each with the spots the meal left) and their places in the rack, in
// washer coordinates.
struct Dish {
    const char* name;
    Vector2 size;
    Color color;
    float tilt;  // in the bar; upright in the rack
    Vector3 rack;
};
const std::array<Dish, 7> kDishes{{
    {"Plate", {1.15f, 1.15f}, {0.98f, 0.98f, 1.0f, 1}, 0, {-1.2f, 0.6f, 0}},
    {"SidePlate", {1.0f, 1.0f}, {0.9f, 0.95f, 1.0f, 1}, 0, {-0.1f, 0.6f, 0}},
    {"Bowl", {1.1f, 0.65f}, {0.75f, 0.88f, 0.98f, 1}, 0, {1.05f, 0.5f, 0}},
    {"Mug", {0.7f, 0.8f}, {1.0f, 0.95f, 0.85f, 1}, 0, {-1.15f, -1.2f, 0}},
    {"Glass", {0.55f, 0.9f}, {0.8f, 0.92f, 0.95f, 1}, 0, {-0.25f, -1.2f, 0}},
    {"Fork", {0.18f, 1.1f}, {0.7f, 0.72f, 0.76f, 1}, 35, {0.6f, -1.2f, 0}},
    {"Spoon", {0.24f, 1.1f}, {0.7f, 0.72f, 0.76f, 1}, 35, {1.25f, -1.2f, 0}},
}};
constexpr Vector3 kWasherOpen{-2.6f, -0.4f, 0};
// Where the meal's leftovers sit on a dish, as shares of its size.
struct Splash {
    float x, y, size;
    Color color;
};
const std::array<Splash, 3> kSplashes{{{-0.22f, 0.18f, 0.2f, {0.62f, 0.36f, 0.16f, 1}},
                                       {0.18f, -0.24f, 0.14f, {0.82f, 0.32f, 0.2f, 1}},
                                       {0.05f, 0.05f, 0.11f, {0.7f, 0.5f, 0.2f, 1}}}};
constexpr float kDishInBar = 0.8f;

struct Washer {
    Transform* root = nullptr;
    Transform* rack = nullptr;
};

Washer BuildWasher(Game05_601* wash, GameObject* back) {
    Washer w;
    w.root = Root("Dishwasher", back->transform(), kWasherOpen);
    Block("Body", w.root, {0, 0.1f, 0}, {4.4f, 4.8f}, {0.93f, 0.94f, 0.96f, 1}, -1);
    Block("Inside", w.root, {0, -0.3f, 0}, {3.6f, 3.4f}, {0.3f, 0.35f, 0.42f, 1}, 0);
    auto* window = F::Create("Window", w.root, {0, -0.3f, 0})->AddComponent<engine::SpriteMask>();
    window->SetSprite(F::Placeholder("", {3.5f, 3.3f}, {1, 1, 1, 1}));
    w.rack = Root("Rack", w.root);
    for (float y : {0.05f, -1.75f}) Block("Wire", w.rack, {0, y, 0}, {3.4f, 0.08f}, {0.75f, 0.78f, 0.82f, 1}, 1);
    Block("Panel", w.root, {0, 2.05f, 0}, {4.4f, 0.7f}, {0.8f, 0.82f, 0.86f, 1}, 0);

    auto* water = F::Figure("Water", w.root, "breakfast_table_washer_water", {0, -1.9f, 0}, 3);
    water->startingAnimation = "idle";
    water->Initialize(true);
    wash->waterSk = Ref<engine::skeleton::SkeletonAnimation>(water);
    auto* door = F::Figure("Door", w.root, "breakfast_table_washer_door", {0, -2.05f, 0}, 4);
    door->startingAnimation = "open";
    door->startingLoop = true;
    door->Initialize(true);
    wash->door = Ref<engine::skeleton::SkeletonAnimation>(door);
    wash->washer = Ref<Transform>(w.root);

    GameObject* button = F::Create("Button", w.root, {1.6f, 2.05f, 0});
    Block("Off", button->transform(), {}, {0.5f, 0.5f}, {0.45f, 0.6f, 0.45f, 1}, 2);
    Block("On", button->transform(), {}, {0.5f, 0.5f}, {0.3f, 1.0f, 0.4f, 1}, 3)->SetAlpha(0);
    wash->button = Ref<UserInput>(F::Touchable(button, {0.8f, 0.8f}));
    wash->button->SetEnabled(false);
    Transform* lights = Root("Lights", w.root, {-1.5f, 2.05f, 0});
    for (int k = 0; k < 5; ++k) {
        Transform* lamp = Root(fmt::format("Lamp{}", k), lights, {0.5f * static_cast<float>(k), 0, 0});
        Block("Lamp", lamp, {}, {0.22f, 0.22f}, {0.95f, 0.85f, 0.4f, 1}, 1);
    }
    wash->effParent = Ref<Transform>(lights);
    // The gauge: a fill rising inside its own window on the washer's side.
    Transform* meter = Root("Meter", w.root, {2.55f, -0.3f, 0});
    Block("Frame", meter, {}, {0.5f, 2.9f}, {0.55f, 0.58f, 0.62f, 1}, 0);
    Block("Empty", meter, {}, {0.38f, 2.7f}, {0.2f, 0.22f, 0.26f, 1}, 1);
    meter->gameObject()->AddComponent<engine::SpriteMask>()->SetSprite(F::Placeholder("", {0.38f, 2.7f}, {1, 1, 1, 1}));
    wash->gauge = Ref<Transform>(Root("Fill", meter, {0, Game05_601::kGaugeBottom, 0}));
    Block("Water", wash->gauge.get(), {}, {0.38f, 2.7f}, {0.35f, 0.7f, 1.0f, 1}, 2)->maskInteraction =
        engine::SpriteMaskInteraction::VisibleInsideMask;
    Transform* bubbles = Root("Bubbles", w.root, {0, -0.3f, 0});
    F::Particles("Low", bubbles, {-0.8f, -1.2f, 0}, {{0.85f, 0.95f, 1, 0.9f}, true, 1, 1.2f, 0.8f, 12}, false);
    F::Particles("High", bubbles, {0.8f, -1.2f, 0}, {{0.85f, 0.95f, 1, 0.9f}, true, 1, 1.2f, 0.8f, 12}, false);
    wash->eff01Parent = Ref<Transform>(bubbles);
    wash->eff02 = Ref<engine::ParticleSystem>(
        F::Particles("Spray", w.root, {0, 1.2f, 0}, {{0.6f, 0.85f, 1, 0.8f}, true, 0.6f, 0.6f, 2.0f, 30}, false));
    return w;
}

void BuildClearing(Game05_600* clear, Game05_601* wash, const Washer& w, GameObject* back) {
    BuildBar(clear, back->transform(), Game05_600::kItems);
    for (size_t i = 0; i < kDishes.size(); ++i) {
        const Dish& d = kDishes[i];
        GameObject* goal = F::Create(fmt::format("Place{}", i), w.rack, d.rack);
        F::Box(goal, {0.95f, 1.4f}, {0, 0}, true);
        Guide(goal->transform(), {d.size.x + 0.1f, d.size.y + 0.1f}, {1, 1, 1, 1});
        clear->goalPos.emplace_back(goal->GetComponent<engine::Collider2D>());

        GameObject* item = BarItem(clear, static_cast<int>(i), {1.3f, 1.3f});
        item->transform()->SetLocalScale({kDishInBar, kDishInBar, 1});
        item->transform()->SetLocalEulerAngles({0, 0, d.tilt});
        Block(d.name, item->transform(), {}, d.size, d.color, 5);
        // What the meal left on it: the washer's spots.
        Transform* spots = Root("Spots", item->transform());
        const int n = d.size.x > 0.5f ? 3 : 2;
        for (int k = 0; k < n; ++k) {
            const Splash& sp = kSplashes[static_cast<size_t>(k)];
            Block("Spot", spots, {sp.x * d.size.x, sp.y * d.size.y, 0}, {sp.size, sp.size * 0.8f}, sp.color, 6);
        }
        wash->objects.emplace_back(spots);
    }
}

}  // namespace

void BuildTableBranch(BreakfastBuild& b) {
    Dining dining = BuildDiningRoom(b);
    auto* set = b.AddStage<Game05_500>(Breakfast::kTable, "Game05_500");
    BuildTableSetting(set, dining);
    // Both cooking branches end here: whatever of the kitchen is still up goes.
    if (b.manager->charManager) set->hideAtStart.emplace_back(b.manager->charManager->gameObject());
    if (b.vegetableBack) set->hideAtStart.emplace_back(b.vegetableBack->gameObject());
    set->hideAtStart.push_back(b.toastBack);
    set->hideAtStart.push_back(b.friedRiceBack);
    if (b.view) set->hideAtStart.emplace_back(b.view->gameObject());
    if (auto* menu = dynamic_cast<Game05_000*>(b.games[0].get()))
        for (auto& back : menu->changeBackground) set->hideAtStart.push_back(back);
    GameObject* washer = WasherBack(b);
    BuildFeeding(b.AddStage<Game05_501>(Breakfast::kTable + 1, "Game05_501"), dining, washer);
    auto* clear = b.AddStage<Game05_600>(Breakfast::kTable + 2, "Game05_600");
    auto* wash = b.AddStage<Game05_601>(Breakfast::kTable + 3, "Game05_601");
    const Washer w = BuildWasher(wash, washer);
    BuildClearing(clear, wash, w, washer);
    wash->changeBackground = {Ref<GameObject>(washer), Ref<GameObject>(b.miniGameBack.get())};
}

}  // namespace Zaridar
