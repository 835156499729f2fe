/*
 * Assembles the breakfast scene in code and hands its stages to one stage manager as an ordered
 * list. Registration only stores the builder; when it runs, it creates the effects, the character
 * figures and the backgrounds, then the menu and oven stages, and then calls one builder per
 * further branch. A BreakfastBuild passes the shared backgrounds, parents and stage slots between
 * them, so its fields must be set before a branch reads them. Slots still empty after the last
 * branch receive placeholder stages. The manager's root stays inactive until the list is complete.
 */
#include "activities/breakfast/breakfast_scene.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "activities/breakfast/breakfast_build.h"
#include "activities/breakfast/breakfast_common.h"
#include "activities/breakfast/game05_000.h"
#include "activities/breakfast/game05_100.h"
#include "activities/breakfast/game05_101.h"
#include "activities/breakfast/game05_placeholder.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/stage/character_manager.h"
#include "game/stage/stage_managers.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_source_data.h"

namespace Zaridar {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;
using Morvo::Module::Input::UserInput;
namespace F = Figures;
using F::Block;
using F::Root;

constexpr const char* kSoundSheet = "Sound/Sheets/breakfast_sound_sheet";

// ---- Menu -----------------------------------------------------------------------------------

// Two foods per course, coloured to be told apart: meats, vegetable sets, staples, drinks, fruit.
const std::array<std::array<Color, 2>, 5> kFood{{
    {Color{0.85f, 0.45f, 0.4f, 1}, Color{0.95f, 0.7f, 0.55f, 1}},
    {Color{0.92f, 0.92f, 0.85f, 1}, Color{0.95f, 0.6f, 0.25f, 1}},
    {Color{0.95f, 0.9f, 0.7f, 1}, Color{0.85f, 0.65f, 0.4f, 1}},
    {Color{0.98f, 0.98f, 0.98f, 1}, Color{1.0f, 0.65f, 0.2f, 1}},
    {Color{0.9f, 0.3f, 0.35f, 1}, Color{0.95f, 0.85f, 0.3f, 1}},
}};

// The caller has to set menu->changeBackground first, or the table lands on the view itself and
// does not leave with the menu's background. The basket and the flight path go under world, so the
// zoom of the view does not touch them.
void BuildMenu(Game05_000* menu, Transform* view, Transform* world) {
    // On the menu's background, so the table goes when the menu hands over to the kitchen.
    Transform* table = Root("MenuTable", menu->changeBackground.empty() || !menu->changeBackground[0]
                                             ? view
                                             : menu->changeBackground[0]->transform());
    Block("Cloth", table, {}, {12, 7}, {0.98f, 0.92f, 0.8f, 1}, -9);
    menu->stage = Ref<Transform>(view);
    Ref<Game05_000> ref(menu);
    for (int c = 0; c < Game05_000::kCourses; ++c) {
        // Course c sits where the zoomed view shows it in the middle of the screen.
        const Vector3 centre{-menu->posX[static_cast<size_t>(c)] / Game05_000::kZoom,
                             -menu->posY[static_cast<size_t>(c)] / Game05_000::kZoom, 0};
        // A point p in the view appears at pos + zoom * p, which is zero for p = -pos / zoom. If
        // the zoom were 2 and posX 3, the centre would be -1.5 and 3 + 2 * -1.5 = 0.
        Block(fmt::format("Course{}", c), table, centre, {1.3f, 0.7f}, {0.9f, 0.82f, 0.68f, 1}, -8);
        for (int k = 0; k < 2; ++k) {
            // The two foods sit 0.32 to each side; at 0.5 wide they leave a gap of 0.14. The slot
            // stays put, so a food that was moved gets home by returning to local zero.
            Transform* slot = Root(fmt::format("Food{}_{}", c, k), table,
                                   centre + Vector3{-0.32f + 0.64f * static_cast<float>(k), 0, 0});
            GameObject* food = F::Create("Food", slot);
            Block("Look", food->transform(), {}, {0.5f, 0.5f}, kFood[static_cast<size_t>(c)][static_cast<size_t>(k)],
                  3);
            // Foods are stored in pairs by course: course 3, food 1 is index 7. Dividing an index
            // by 2 gives the course back and the remainder gives the food.
            menu->objets[static_cast<size_t>(2 * c + k)] =
                Ref<UserInput>(F::Touchable(food, {0.5f, 0.5f}, {0, 0}, true));
            menu->objets[static_cast<size_t>(2 * c + k)]->SetEnabled(false);
        }
    }
    GameObject* basket = F::Create("Basket", world, {3.9f, -6.0f, 0});
    Block("Body", basket->transform(), {}, {2.6f, 1.5f}, {0.75f, 0.55f, 0.35f, 1}, 7);
    menu->tray = Ref<engine::Collider2D>(F::Box(basket, {2.6f, 1.6f}, {0, 0}, true));
    // One place per course along the basket, 0.5 apart: course 0 at -1.0, course 4 at 1.0. They
    // are children of the basket and travel with it.
    for (int c = 0; c < Game05_000::kCourses; ++c)
        menu->trayPos[static_cast<size_t>(c)] = Ref<Transform>(
            Root(fmt::format("Slot{}", c), basket->transform(), {-1.0f + 0.5f * static_cast<float>(c), 0.35f, 0}));
    Transform* holder = Root("FlightHolder", world);
    // Order is start, control, end. The raised control point bends the flight into an arc; start
    // and end lie on the holder until they are placed.
    menu->bezier = {Ref<Transform>(Root("Start", holder)), Ref<Transform>(Root("Control", holder, {-0.8f, 2.2f, 0})),
                    Ref<Transform>(Root("End", holder))};
}

// ---- Meat and oven --------------------------------------------------------------------------

struct Kitchen {
    Transform* oven = nullptr;
    engine::skeleton::SkeletonAnimation* door = nullptr;
};

// Wires two stages to one set of objects: both use the same door and the same meat, so the oven
// stage takes over whatever state the first one leaves. Door, opening, meat spot and button are
// children of the oven and move with it.
void BuildMeatAndOven(Game05_100* meat, Game05_101* cook, Transform* kitchen, Kitchen& k) {
    // Right of the plate while the meat goes in; the oven stage brings it to the middle.
    k.oven = Root("Oven", kitchen, {3.4f, 0.4f, 0});
    Block("Body", k.oven, {}, {3.6f, 3.4f}, {0.55f, 0.55f, 0.6f, 1}, 2);
    Block("Window", k.oven, {0, 0.1f, 0}, {2.6f, 1.9f}, {0.2f, 0.2f, 0.25f, 1}, 3);
    // Order 6 lies over the meat at 5 and the window at 3, so meat put into the oven is seen
    // behind the door.
    k.door = F::Figure("Door", k.oven, "breakfast_oven", {0, -0.85f, 0}, 6);
    k.door->startingAnimation = "idle";
    k.door->startingLoop = true;
    k.door->Initialize(true);
    meat->ovenDoor = Ref<engine::skeleton::SkeletonAnimation>(k.door);
    cook->ovenDoor = meat->ovenDoor;
    GameObject* opening = F::Create("Opening", k.oven, {0, 0.1f, 0});
    // Same place and size as the window, so the area that takes the meat matches what is seen.
    meat->coll = Ref<engine::BoxCollider2D>(F::Box(opening, {2.6f, 1.9f}, {0, 0}, true));
    meat->goalPos = Ref<Transform>(Root("MeatSpot", k.oven, {0, -0.1f, 0}));
    cook->oven = Ref<Transform>(k.oven);

    Transform* plate = Root("Plate", kitchen, {-3.2f, -1.6f, 0});
    Block("Dish", plate, {}, {2.4f, 0.5f}, {0.97f, 0.97f, 1.0f, 1}, 4);
    meat->plate = Ref<Transform>(plate);
    GameObject* m = F::Create("Meat", plate, {0, 0.45f, 0});
    meat->input = Ref<UserInput>(F::Touchable(m, {1.4f, 0.8f}, {0, 0}, true));
    for (int v = 0; v < 2; ++v) {
        Transform* variant = Root(fmt::format("Meat{}", v), m->transform());
        // Uses the menu's first course colours, so the meat on the plate matches the food picked
        // there. The browned look comes second, as child 1, and covers the raw one as its alpha
        // rises.
        Block("Raw", variant, {}, {1.3f, 0.7f}, kFood[0][static_cast<size_t>(v)], 5);
        SpriteRenderer* done = Block("Browned", variant, {}, {1.3f, 0.7f}, {0.55f, 0.3f, 0.15f, 1}, 5);
        done->SetAlpha(0);
        meat->objets[static_cast<size_t>(v)] = Ref<GameObject>(variant->gameObject());
    }
    cook->meet = Ref<Transform>(m->transform());

    Transform* panel = Root("OvenButton", k.oven, {1.3f, 1.45f, 0});
    GameObject* button = F::Create("Button", panel);
    cook->input = Ref<UserInput>(F::Touchable(button, {0.6f, 0.6f}));
    // Entry 0 is the idle look and entry 1 the cooking look. They cover each other, so the second
    // starts inactive.
    cook->button = {
        Ref<GameObject>(Block("Idle", button->transform(), {}, {0.5f, 0.5f}, {0.3f, 0.8f, 0.4f, 1}, 7)->gameObject()),
        Ref<GameObject>(
            Block("Cooking", button->transform(), {}, {0.5f, 0.5f}, {0.95f, 0.4f, 0.3f, 1}, 7)->gameObject())};
    cook->button[1]->SetActive(false);
}

// What each entry of the list is, for the entries whose stages their branch has not built:
// those stay placeholders that pass on or make the entry's jump.
struct Pending {
    // Names the placeholder's object and is also passed on to the placeholder itself.
    const char* stageClass;
    int jump;  // -1 pass on, -2 the staple jump, else the index
};
// The position in this table is the stage index, so entries cannot be reordered on their own. A
// class may appear twice, as Game05_212 does at 8 and 12, which is why the index and not the name
// identifies a stage.
const std::array<Pending, Breakfast::kStages> kEntries{{
    {"Game05_000", -1}, {"Game05_100", -1}, {"Game05_101", -1},
    {"Game05_200", -1}, {"Game05_201", -1}, {"Game05_202", -2},
    {"Game05_210", -1}, {"Game05_211", -1}, {"Game05_212", -1},
    {"Game05_213", -1}, {"Game05_214", -1}, {"Game05_215", -1},
    {"Game05_212", -1}, {"Game05_216", -1}, {"Game05_220", -1},
    {"Game05_221", -2}, {"Game05_300", -1}, {"Game05_301", -1},
    {"Game05_302", -1}, {"Game05_303", -1}, {"Game05_304", Breakfast::kTable},
    {"Game05_400", -1}, {"Game05_401", -1}, {"Game05_402", Breakfast::kTable},
    {"Game05_500", -1}, {"Game05_501", -1}, {"Game05_600", -1},
    {"Game05_601", -1}, {"Game05_700", -1},
}};

}  // namespace

// Needs the stages parent to be set. The object is made inactive so that a component can be added
// and wired before its stage is switched on.
engine::GameObject* BreakfastBuild::StageObject(const std::string& name) const {
    GameObject* go = F::Create(name, stages);
    go->SetActive(false);
    return go;
}

// The order of the steps matters: backgrounds before the branches that copy them, all branches
// before the placeholders, and activation last.
void BuildBreakfastScene() {
    Morvo::Module::Input::InputManager::Instance();
    F::MainCamera(3.6f);

    GameObject* fxObj = GameObject::Create("EffectManager");
    // Kept inactive until all thirty templates are in the list, so that nothing starts with a
    // partly filled one.
    fxObj->SetActive(false);
    // Template i is pushed at position i, so an effect's number is also its index. Numbers 2, 5, 6
    // and 16 loop; green falls from 0.85 to 0.27 across the list to tell them apart.
    auto* fx = fxObj->AddComponent<EffectManager>();
    // Effects a stage keeps running until it stops them loop.
    for (int i = 0; i < 30; ++i)
        fx->effects.push_back(F::EffectTemplate(
            fmt::format("Zaridar/Breakfast/Effect/eff_{}", i), fmt::format("eff_{}", i),
            {{1, 0.85f - 0.02f * static_cast<float>(i), 0.55f, 1}, i == 2 || i == 5 || i == 6 || i == 16}));
    fxObj->SetActive(true);

    GameObject* root = GameObject::Create("StageManager");
    // Everything below is built under this inactive root, so no stage can start before its
    // references are set.
    root->SetActive(false);
    auto* manager = root->AddComponent<StageManager05>();
    manager->soundSourceData = Morvo::Module::Sound::SoundSourceData::Load(kSoundSheet);
    manager->bgmKey = "bgm_eat_01";
    manager->aniName = "game05_eat";

    // The cooking view root: the menu and the kitchen.
    Transform* view = Root("CookingView", root->transform());
    GameObject* menuBack = F::Create("MenuBackground", view);
    // Hangs on the root and not on the view like the menu's background, so zooming or moving the
    // view leaves the kitchen in place.
    GameObject* kitchenBack = F::Create("KitchenBackground", root->transform());
    Block("Wall", kitchenBack->transform(), {0, 0.6f, 0}, {13.6f, 6.4f}, {0.96f, 0.9f, 0.82f, 1}, -10);
    Block("Counter", kitchenBack->transform(), {0, -2.8f, 0}, {13.6f, 2.0f}, {0.75f, 0.62f, 0.5f, 1}, -9);
    kitchenBack->SetActive(false);
    GameObject* nextBack = F::Create("VegetableBackground", root->transform());
    Block("Board", nextBack->transform(), {0, -0.5f, 0}, {9, 4.5f}, {0.85f, 0.72f, 0.55f, 1}, -8);
    nextBack->SetActive(false);

    auto* chars = F::Create("Characters", root->transform(), {-5.2f, -3.4f, 0})->AddComponent<CharacterManager>();
    // Figures are added in the order of charName, so both lists share one index.
    for (const auto& name : GameData::Instance()->charName)
        chars->sks.emplace_back(F::Figure(name, chars->transform(), "breakfast_character", {}, 8));
    manager->charManager = Ref<CharacterManager>(chars);

    BreakfastBuild b;
    b.manager = manager;
    b.root = root->transform();
    b.stages = Root("Stages", root->transform());
    b.view = view;
    auto* menu = b.AddStage<Game05_000>(0, "Game05_000");
    // Has to come before BuildMenu, which puts the table on the first of these.
    menu->changeBackground = {Ref<GameObject>(menuBack), Ref<GameObject>(kitchenBack)};
    BuildMenu(menu, view, root->transform());

    Transform* kitchen = Root("Kitchen", kitchenBack->transform());
    auto* meat = b.AddStage<Game05_100>(1, "Game05_100");
    auto* cook = b.AddStage<Game05_101>(2, "Game05_101");
    Kitchen k;
    BuildMeatAndOven(meat, cook, kitchen, k);
    cook->changeBackground = {Ref<GameObject>(kitchenBack), Ref<GameObject>(nextBack)};
    // One picture for each of the two vegetable choices, both hidden until one is picked; the
    // index is the choice.
    for (int v = 0; v < 2; ++v) {
        GameObject* set = F::Create(fmt::format("Vegetables{}", v), nextBack->transform());
        Block("Set", set->transform(), {0, 0, 0}, {3.0f, 1.6f},
              v == 0 ? Color{0.55f, 0.8f, 0.45f, 1} : Color{0.95f, 0.6f, 0.3f, 1}, -7);
        set->SetActive(false);
        cook->vegetable[static_cast<size_t>(v)] = Ref<GameObject>(set);
    }

    // The board background that the oven stage leads to is the one the vegetable stages build on.
    b.vegetableBack = nextBack->transform();
    // Pairs each background field with its object name, creates it hidden and stores it. This
    // comes before the branches because they copy these references, and a copy made earlier would
    // stay empty.
    for (auto [back, name] :
         {std::pair{&b.toastBack, "ToastBackground"}, std::pair{&b.friedRiceBack, "FriedRiceBackground"},
          std::pair{&b.tableBack, "TableBackground"}, std::pair{&b.miniGameBack, "MiniGameBackground"}}) {
        *back = Ref<GameObject>(F::Create(name, root->transform()));
        (*back)->SetActive(false);
    }
    BuildPanBranch(b);
    BuildKnifeBranch(b);
    BuildToastBranch(b);
    BuildTableBranch(b);
    BuildGermGame(b);

    std::vector<Ref<GameCommon>> games(b.games.begin(), b.games.end());
    // Fills only the gaps, so a stage built by a branch wins over its table entry. The list must
    // not be longer than kEntries, which is read with the same index.
    for (size_t i = 0; i < games.size(); ++i) {
        if (games[i]) continue;
        const Pending& p = kEntries[i];
        // The index keeps names distinct: the two Game05_212 entries would become Game05_212_8 and
        // Game05_212_12.
        auto* stage = b.StageObject(fmt::format("{}_{}", p.stageClass, i))->AddComponent<Game05_Placeholder>();
        stage->stageClass = p.stageClass;
        // The staple stage is asked for when the jump happens, because it is not settled while the
        // scene is built. A fixed target is copied into its lambda, and -1 leaves jump unset,
        // which means passing on.
        if (p.jump == -2)
            stage->jump = [] { return Breakfast::StapleStage(); };
        else if (p.jump >= 0)
            stage->jump = [j = p.jump] { return j; };
        // True only for a placeholder in the table's slot.
        stage->swapDrinkAndFifth = static_cast<int>(i) == Breakfast::kTable;
        games[i] = Ref<GameCommon>(stage);
    }
    // The list is copied, so it is assigned only after the gaps are filled.
    manager->games = games;
    root->SetActive(true);
}

void RegisterBreakfastScene() {
    // Stores the builder under the scene's name and builds nothing yet, so this has to run before
    // the scene is asked for. The scene argument is not needed.
    engine::SceneManager::RegisterScene(kBreakfastScene, [](engine::Scene&) { BuildBreakfastScene(); });
}

}  // namespace Zaridar
