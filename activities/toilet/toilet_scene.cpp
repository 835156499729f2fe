#include "activities/toilet/toilet_scene.h"

#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "activities/toilet/game01_to_toilet.h"
#include "activities/toilet/game02_take_off_pants.h"
#include "activities/toilet/game03_drag_to_toilet.h"
#include "activities/toilet/game04_try.h"
#include "activities/toilet/game05_flush_the_toilet.h"
#include "activities/toilet/game06_touch_toilet_tissue.h"
#include "activities/toilet/game07_waste_paper.h"
#include "activities/toilet/game08_wipe.h"
#include "activities/toilet/game09_flushing_the_toilet.h"
#include "activities/toilet/game10_to_basin.h"
#include "activities/toilet/game11_soap.h"
#include "activities/toilet/game12_water.h"
#include "activities/toilet/game13_towel.h"
#include "activities/toilet/mini_game_placeholder.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/game_popup_manager.h"
#include "game/widgets/gauge_manager.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_source_data.h"

namespace Zaridar {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::skeleton::SkeletonAnimation;
using Morvo::Module::Input::UserInput;
namespace F = Figures;
namespace ui = engine::ui::build;

// A flat piece of placeholder art.
struct Piece {
    const char* name;
    Vector2 size;
    Vector3 pos;
    Color color;
    int order;
};

engine::SpriteRenderer* Draw(Transform* parent, const Piece& p) {
    // The art has no name: placeholder names are drawn, and the screen shows no internal names.
    return F::SpriteObject(p.name, parent, F::Placeholder("", p.size, p.color), p.pos, p.order);
}

void DrawAll(Transform* parent, std::initializer_list<Piece> pieces) {
    for (const Piece& p : pieces) Draw(parent, p);
}

// A hint marker, hidden until its stage shows it.
GameObject* Hint(const char* name, Transform* parent, Vector3 pos, Vector2 size = {0.45f, 0.45f}) {
    auto* r = Draw(parent, {name, size, pos, Color{1, 0.85f, 0.2f, 0.9f}, 60});
    r->gameObject()->SetActive(false);
    return r->gameObject();
}

const Color kWall{0.93f, 0.9f, 0.82f, 1};
const Color kFloor{0.72f, 0.8f, 0.86f, 1};
const Color kPorcelain{0.97f, 0.97f, 1, 1};
const Color kSteel{0.7f, 0.74f, 0.8f, 1};

// What the stages share, laid out once.
struct Scene {
    engine::Camera* camera = nullptr;
    Transform* room = nullptr;
    GameObject* roomView = nullptr;
    GameObject* bowlView = nullptr;
    GameObject* basinView = nullptr;
    GameObject* pipeView = nullptr;
    CharacterManager* character = nullptr;
    UserInput* characterInput = nullptr;
    GamePopupManager* popups = nullptr;
    GaugeManager* gauges = nullptr;
    SkeletonAnimation* hand = nullptr;
};

// ---- the room: toilet on the right, basin on the left -------------------------------------
struct RoomParts {
    Transform* endPosition;  // stage 1's walk
    Transform* seatGoal;
    engine::BoxCollider2D* seatZone;
    engine::SpriteRenderer* dropGuide;
    GameObject* tapGuide;
    UserInput* paperRoll;
    Transform* wipeLanding;
    Transform* basinStop;
    Transform* flushPos;
    SkeletonAnimation* potato;
    Transform* talk;
};

RoomParts BuildRoom(Scene& s) {
    s.roomView = F::Create("RoomView", nullptr);
    GameObject* room = F::Create("Room", s.roomView->transform());
    s.room = room->transform();
    Transform* r = s.room;
    DrawAll(r, {
                   {"Wall", {28, 8}, {0, 0.6f, 0}, kWall, -20},
                   {"Floor", {28, 2.6f}, {0, -3.3f, 0}, kFloor, -19},
                   {"ToiletTank", {1.3f, 1.7f}, {3.55f, -0.1f, 0}, kPorcelain, 2},
                   {"ToiletBowl", {1.9f, 1.3f}, {3.0f, -1.75f, 0}, kPorcelain, 6},
                   {"ToiletSeat", {2.0f, 0.28f}, {3.0f, -1.05f, 0}, Color{0.85f, 0.88f, 0.95f, 1}, 7},
                   {"PaperHolder", {0.9f, 0.12f}, {4.3f, -0.05f, 0}, kSteel, 5},
                   {"BasinTop", {1.9f, 0.4f}, {-4.6f, -1.0f, 0}, kPorcelain, 4},
                   {"BasinStand", {0.6f, 1.6f}, {-4.6f, -2.0f, 0}, kPorcelain, 3},
                   {"Mirror", {1.4f, 1.6f}, {-4.6f, 0.8f, 0}, Color{0.75f, 0.88f, 0.95f, 1}, 2},
                   {"Towels", {0.6f, 1.0f}, {-5.8f, 0.2f, 0}, Color{0.55f, 0.8f, 0.6f, 1}, 2},
               });
    RoomParts p{};
    p.endPosition = F::Create("EndPosition", r, {1.6f, -2.3f, 0})->transform();
    p.seatGoal = F::Create("SeatGoal", r, {2.95f, -1.25f, 0})->transform();
    GameObject* zone = F::Create("SeatZone", r, {2.95f, -0.9f, 0});
    p.seatZone = F::Box(zone, {1.8f, 1.6f}, {0, 0}, true);
    p.dropGuide = Draw(r, {"DropGuide", {1.7f, 1.4f}, {2.95f, -0.9f, 0}, Color{1, 0.9f, 0.3f, 1}, 8});
    p.dropGuide->SetColor({1, 1, 1, 0});  // unseen until a drag makes it blink
    p.wipeLanding = F::Create("WipeLanding", r, {1.8f, -2.3f, 0})->transform();
    p.basinStop = F::Create("BasinStop", r, {-3.5f, -2.3f, 0})->transform();
    p.flushPos = F::Create("FlushPos", r, {3.0f, -1.0f, 0})->transform();

    engine::SpriteRenderer* roll = Draw(r, {"PaperRoll", {0.55f, 0.55f}, {4.3f, -0.35f, 0}, Color::white(), 6});
    p.paperRoll = F::Touchable(roll->gameObject(), {0.9f, 0.9f});

    p.potato = F::Figure("RoomPotato", r, "toilet_potato", {3.0f, -1.15f, 0}, 5);
    p.potato->transform()->SetLocalScale({0.5f, 0.5f, 1});
    engine::SpriteRenderer* talk = Draw(r, {"Talk", {1.4f, 0.9f}, {2.1f, 0.5f, 0}, Color::white(), 20});
    talk->transform()->SetLocalScale({0, 0, 1});
    p.talk = talk->transform();

    // The character: one figure per character, one touch target on the parent.
    GameObject* ch = F::Create("Character", r, {-1.5f, -2.3f, 0});
    s.character = ch->AddComponent<CharacterManager>();
    const auto& names = GameData::Instance()->charName;
    for (const std::string& n : names) s.character->sks.emplace_back(F::Figure(n, ch->transform(), "toilet_" + n, {0, 0, 0}, 10));
    s.characterInput = F::Touchable(ch, {1.6f, 2.8f}, {0, 1.4f}, true);
    p.tapGuide = Hint("CharacterGuide", ch->transform(), {0.9f, 2.6f, 0});
    return p;
}

// ---- the bowl close-up ---------------------------------------------------------------------
struct BowlParts {
    SkeletonAnimation* potato;
    SkeletonAnimation* water;
    UserInput* input;
    GameObject* guide;
};

BowlParts BuildBowl(Scene& s) {
    s.bowlView = F::Create("BowlView", nullptr);
    Transform* b = s.bowlView->transform();
    DrawAll(b, {
                   {"BowlBack", {14, 8}, {0, 0, 0}, Color{0.8f, 0.86f, 0.9f, 1}, -20},
                   {"BowlRim", {9, 5.6f}, {0, -0.6f, 0}, kPorcelain, -10},
                   {"BowlInside", {6.6f, 3.6f}, {0, -0.9f, 0}, Color{0.86f, 0.9f, 0.96f, 1}, -9},
               });
    BowlParts p{};
    p.water = F::Figure("BowlWater", b, "toilet_bowl_water", {0, -1.6f, 0}, 3);
    p.potato = F::Figure("Potato", b, "toilet_potato", {0, -1.7f, 0}, 2);
    p.input = F::Touchable(p.potato->gameObject(), {1.8f, 1.6f}, {0, 0.6f});
    p.guide = Hint("PotatoGuide", b, {1.3f, 0.2f, 0});
    s.bowlView->SetActive(false);
    return p;
}

// ---- the two close-ups over a dim background ----------------------------------------------
struct PopupParts {
    SkeletonAnimation* paper;
    UserInput* paperInput;
    GameObject* pullGuide;
    GameObject* tearGuide;
    Transform* lever;
    UserInput* leverInput;
};

PopupParts BuildPopups(Scene& s) {
    GameObject* root = F::Create("GamePopupManager", nullptr);
    s.popups = root->AddComponent<GamePopupManager>();
    engine::SpriteRenderer* dim = Draw(root->transform(), {"Dim", {30, 20}, {0, 0, 0}, Color::black(), 100});
    dim->SetColor({0, 0, 0, 0});
    dim->gameObject()->SetActive(false);
    s.popups->background = Ref<engine::SpriteRenderer>(dim);

    PopupParts p{};
    GameObject* paperPanel = Draw(root->transform(), {"PaperPopup", {6.5f, 5.6f}, {0, 0, 0}, Color{1, 0.97f, 0.9f, 1}, 101})->gameObject();
    Draw(paperPanel->transform(), {"PaperWall", {2.4f, 0.3f}, {0, 1.6f, 0}, kSteel, 102});
    p.paper = F::Figure("Paper", paperPanel->transform(), "toilet_paper", {0, 0.6f, 0}, 103);
    p.paperInput = F::Touchable(p.paper->gameObject(), {1.6f, 2.6f}, {0, -0.3f}, true);
    p.pullGuide = Hint("PullGuide", paperPanel->transform(), {1.3f, -0.6f, 0}, {0.4f, 0.9f});
    p.tearGuide = Hint("TearGuide", paperPanel->transform(), {0, -1.5f, 0});
    paperPanel->SetActive(false);

    GameObject* leverPanel = Draw(root->transform(), {"LeverPopup", {6.5f, 5.6f}, {0, 0, 0}, Color{0.92f, 0.96f, 1, 1}, 101})->gameObject();
    Draw(leverPanel->transform(), {"TankFront", {4.2f, 3.6f}, {0, -0.3f, 0}, kPorcelain, 102});
    GameObject* lever = F::Create("Lever", leverPanel->transform(), {-1.2f, 0.9f, 0});
    p.lever = lever->transform();
    engine::SpriteRenderer* handle = Draw(p.lever, {"LeverHandle", {1.4f, 0.35f}, {0.7f, 0, 0}, kSteel, 104});
    p.leverInput = F::Touchable(handle->gameObject(), {1.6f, 0.7f});
    leverPanel->SetActive(false);
    s.popups->popups = {Ref<GameObject>(paperPanel), Ref<GameObject>(leverPanel)};
    return p;
}

// ---- the basin close-up: hands, soap, faucet, towel ---------------------------------------
// Where the hand skeleton draws each finger (content/skeleton/toilet_hand.json).
Vector3 FingerPos(int side, int k) { return {(side == 0 ? -1.6f : 1.6f) - 0.8f + 0.4f * static_cast<float>(k), 1.0f, 0}; }

struct BasinParts {
    UserInput* soap;
    engine::BoxCollider2D* rubArea;
    std::vector<Ref<Transform>> bubbles;
    GameObject* handGuide;
    UserInput* faucetInput;
    Transform* faucet;
    SkeletonAnimation* handle;
    SkeletonAnimation* water;
    UserInput* towel;
    std::vector<Ref<Transform>> fingers;
};

BasinParts BuildBasin(Scene& s) {
    s.basinView = F::Create("BasinView", nullptr);
    Transform* b = s.basinView->transform();
    DrawAll(b, {
                   {"BasinWall", {14, 8}, {0, 0, 0}, Color{0.82f, 0.92f, 0.9f, 1}, -20},
                   {"BasinBowl", {9.5f, 2.6f}, {0, -2.7f, 0}, kPorcelain, 2},
                   {"FaucetPipe", {0.5f, 1.2f}, {0, 3.2f, 0}, kSteel, 6},
               });
    BasinParts p{};
    s.hand = F::Figure("Hands", b, "toilet_hand", {0, 0, 0}, 10);
    Transform* hand = s.hand->transform();
    hand->SetLocalPosition({0, -5, 0});  // stage 11 brings the hands in
    for (int i = 0; i < 16; ++i) {
        const int side = i / 8, k = i % 8;
        const Vector3 pos{(side == 0 ? -1.6f : 1.6f) - 0.72f + 0.48f * static_cast<float>(k % 4),
                          -0.7f + 0.55f * static_cast<float>(k / 4), 0};
        engine::SpriteRenderer* bubble = Draw(hand, {"Bubble", {0.5f, 0.5f}, pos, Color{0.92f, 0.97f, 1, 0.9f}, 14});
        bubble->gameObject()->name = fmt::format("Bubble{0}", i);
        bubble->transform()->SetLocalScale({0, 0, 1});
        p.bubbles.emplace_back(bubble->transform());
    }
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 5; ++k)
            p.fingers.emplace_back(F::Create(fmt::format("finger_{0}_{1}", side == 0 ? "l" : "r", k), hand, FingerPos(side, k))->transform());

    GameObject* soapHolder = F::Create("SoapHolder", b, {4.7f, -2.3f, 0});
    Draw(soapHolder->transform(), {"SoapDish", {1.4f, 0.3f}, {0, -0.35f, 0}, kSteel, 20});
    engine::SpriteRenderer* soap = Draw(soapHolder->transform(), {"Soap", {1.0f, 0.6f}, {0, 0, 0}, Color{1, 0.75f, 0.85f, 1}, 30});
    p.soap = F::Touchable(soap->gameObject(), {1.1f, 0.7f}, {0, 0}, true);
    GameObject* rub = F::Create("RubArea", b, {0, -0.2f, 0});
    p.rubArea = F::Box(rub, {6.4f, 3.0f}, {0, 0}, true);
    p.handGuide = Hint("SoapGuide", b, {3.7f, -1.6f, 0});

    engine::SpriteRenderer* faucet = Draw(b, {"Faucet", {1.6f, 0.6f}, {0, 2.5f, 0}, kSteel, 8});
    p.faucet = faucet->transform();
    p.faucetInput = F::Touchable(faucet->gameObject(), {1.9f, 1.1f});
    p.handle = F::Figure("FaucetHandle", p.faucet, "toilet_faucet_handle", {0.9f, 0.45f, 0}, 9);
    p.water = F::Figure("FaucetWater", p.faucet, "toilet_faucet_water", {0, -0.3f, 0}, 9);

    GameObject* towelHolder = F::Create("TowelHolder", b, {-4.8f, 1.6f, 0});
    Draw(towelHolder->transform(), {"TowelBar", {1.8f, 0.15f}, {0, 0.85f, 0}, kSteel, 20});
    GameObject* towel = F::Create("Towel", towelHolder->transform());
    p.towel = F::Touchable(towel, {1.4f, 1.5f}, {0, 0}, true);
    Draw(towel->transform(), {"TowelRest", {1.3f, 1.6f}, {0, 0, 0}, Color{0.5f, 0.78f, 0.6f, 1}, 30});
    Draw(towel->transform(), {"TowelHeld", {1.1f, 1.1f}, {0, 0, 0}, Color{0.42f, 0.7f, 0.52f, 1}, 31})->gameObject()->SetActive(false);
    s.basinView->SetActive(false);
    return p;
}

// ---- the pipe view of the mini-game ------------------------------------------------------
void BuildPipeView(Scene& s) {
    s.pipeView = F::Create("PipeView", nullptr);
    Transform* v = s.pipeView->transform();
    Draw(v, {"PipeBack", {14, 8}, {0, 0, 0}, Color{0.36f, 0.42f, 0.5f, 1}, -20});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 5; ++col)
            Draw(v, {"PipeTile", {1.3f, 1.3f}, {-3.0f + 1.5f * static_cast<float>(col), 1.5f - 1.5f * static_cast<float>(row), 0},
                     Color{0.55f, 0.6f, 0.66f, 1}, 0});
    s.pipeView->SetActive(false);
}

// ---- widgets --------------------------------------------------------------------------------
void BuildGauges(Scene& s) {
    GameObject* canvas = ui::ScreenCanvas("GaugeCanvas", 50);
    GameObject* holder = ui::Node("Gauges", canvas->transform(), {0, 0}, {0, -80}, {0.5f, 1});
    s.gauges = holder->AddComponent<GaugeManager>();
    s.gauges->icons = {F::Placeholder("", {0.5f, 0.5f}, Color{0.95f, 0.6f, 0.3f, 1}),
                       F::Placeholder("", {0.5f, 0.5f}, Color{1, 0.75f, 0.85f, 1}),
                       F::Placeholder("", {0.5f, 0.5f}, Color{0.4f, 0.8f, 1, 1})};
    for (int i = 0; i < 2; ++i) {
        // Resting above the top edge; it slides in to its parent's origin.
        GameObject* go = ui::Node(fmt::format("Gauge{0}", i), holder->transform(), {520, 56}, {0, 220});
        ui::ImageNode("Frame", go->transform(), {540, 60}, {0, 0}, Color{1, 1, 1, 0.9f});
        engine::ui::Image* bar = ui::ImageNode("Bar", go->transform(), {500, 40}, {0, 0}, Color{0.45f, 0.8f, 0.4f, 1});
        bar->type = engine::ui::Image::Type::Filled;
        bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
        engine::ui::Image* icon = ui::ImageNode("Icon", go->transform(), {70, 70}, {-290, 0}, Color::white());
        auto* gauge = go->AddComponent<Gauge>();
        gauge->gaugeImage = Ref<engine::ui::Image>(bar);
        gauge->iconImage = Ref<engine::ui::Image>(icon);
        s.gauges->gauges.emplace_back(gauge);
    }
}

void BuildEffects() {
    static const std::array<Color, kToiletEffectCount> colors{
        Color{1, 0.9f, 0.3f, 1},  Color{1, 0.7f, 0.8f, 1},  Color{0.9f, 0.6f, 0.3f, 1}, Color{1, 1, 0.6f, 1},
        Color{0.7f, 0.9f, 0.5f, 1}, Color{1, 1, 1, 1},       Color{0.6f, 0.9f, 0.7f, 1}, Color{0.5f, 0.8f, 1, 1},
        Color{0.4f, 0.7f, 1, 1},  Color{0.5f, 0.9f, 0.9f, 1}, Color{0.9f, 0.9f, 1, 1},   Color{0.6f, 0.5f, 0.3f, 1},
        Color{1, 1, 1, 1},        Color{0.4f, 1, 0.7f, 1},  Color{0.7f, 0.8f, 1, 1},   Color{0.5f, 0.75f, 1, 1},
        Color{1, 0.85f, 0.4f, 1}, Color{1, 0.95f, 0.7f, 1}};
    GameObject* go = F::Create("EffectManager", nullptr);
    go->SetActive(false);  // the pool is built when it comes up
    auto* fx = go->AddComponent<EffectManager>();
    for (int i = 0; i < kToiletEffectCount; ++i) {
        F::EffectLook look;
        look.color = colors[static_cast<size_t>(i)];
        fx->effects.push_back(F::EffectTemplate(fmt::format("Toilet/Effect{0}", i), fmt::format("Effect{0}", i), look));
    }
    go->SetActive(true);
}

template <typename T>
T* AddStage(Transform* parent, const char* name, std::vector<Ref<GameCommon>>& games) {
    T* stage = F::Create(name, parent)->AddComponent<T>();
    games.emplace_back(stage);
    return stage;
}

std::vector<Ref<GameObject>> Views(GameObject* a, GameObject* b) { return {Ref<GameObject>(a), Ref<GameObject>(b)}; }

}  // namespace

namespace Toilet {

StageManager01* BuildToiletScene(int startStage) {
    Scene s;
    s.camera = F::MainCamera(3.6f);
    Morvo::Module::Input::InputManager::Instance();
    BuildEffects();
    RoomParts room = BuildRoom(s);
    BowlParts bowl = BuildBowl(s);
    BasinParts basin = BuildBasin(s);
    BuildPipeView(s);
    PopupParts pop = BuildPopups(s);
    BuildGauges(s);

    GameObject* root = F::Create("StageManager", nullptr);
    root->SetActive(false);  // wired first, started when active
    auto* m = root->AddComponent<StageManager01>();
    m->soundSourceData = Morvo::Module::Sound::SoundSourceData::Load(kToiletSoundSheet);
    m->bgmKey = "bgm_toilet_01";
    m->aniName = kToiletAnimationFolder;
    m->charHand = Ref<SkeletonAnimation>(s.hand);
    m->charManager = Ref<CharacterManager>(s.character);
    Transform* t = root->transform();
    auto& g = m->games;
    Ref<CharacterManager> ch(s.character);
    Ref<UserInput> chIn(s.characterInput);

    auto* s1 = AddStage<Game01ToToilet>(t, "Game01ToToilet", g);
    s1->stage = s.room;
    s1->charManager = ch;
    s1->input = chIn;
    s1->endPosition = room.endPosition;

    auto* s2 = AddStage<Game02TakeOffPants>(t, "Game02TakeOffPants", g);
    s2->charManager = ch;
    s2->guide = room.tapGuide;
    s2->input = chIn;

    auto* s3 = AddStage<Game03DragToToilet>(t, "Game03DragToToilet", g);
    s3->camera = s.camera;
    s3->charManager = ch;
    s3->input = chIn;
    s3->hitPoint = room.seatZone;
    s3->goal = room.seatGoal;
    s3->guide = room.dropGuide;

    auto* s4 = AddStage<Game04Try>(t, "Game04Try", g);
    s4->changeBackground = Views(s.roomView, s.bowlView);
    s4->charManager = ch;
    s4->gauge = s.gauges;
    s4->guide = room.tapGuide;
    s4->input = chIn;

    auto* s5 = AddStage<Game05FlushTheToilet>(t, "Game05FlushTheToilet", g);
    s5->changeBackground = Views(s.roomView, s.bowlView);
    s5->potato = bowl.potato;
    s5->water = bowl.water;
    s5->guide = bowl.guide;
    s5->input = bowl.input;

    auto* s6 = AddStage<Game06TouchToiletTissue>(t, "Game06TouchToiletTissue", g);
    s6->gamePopupManager = s.popups;
    s6->input = room.paperRoll;
    s6->guide = room.paperRoll->transform();

    auto* s7 = AddStage<Game07WastePaper>(t, "Game07WastePaper", g);
    s7->camera = s.camera;
    s7->gamePopupManager = s.popups;
    s7->paper = pop.paper;
    s7->input = pop.paperInput;
    s7->guide = pop.pullGuide;
    s7->guideTouch = pop.tearGuide;

    auto* s8 = AddStage<Game08Wipe>(t, "Game08Wipe", g);
    s8->gamePopupManager = s.popups;
    s8->charManager = ch;
    s8->input = chIn;
    s8->endPos = room.wipeLanding;

    auto* s9 = AddStage<Game09FlushingTheToilet>(t, "Game09FlushingTheToilet", g);
    s9->gamePopupManager = s.popups;
    s9->input = pop.leverInput;
    s9->lever = pop.lever;

    auto* s10 = AddStage<Game10ToBasin>(t, "Game10ToBasin", g);
    s10->stage = s.room;
    s10->changeBackground = Views(s.roomView, s.basinView);
    s10->charManager = ch;
    s10->input = chIn;
    s10->guide = room.tapGuide;
    s10->endPosition = room.basinStop;
    s10->effPos = room.flushPos;
    s10->potato = room.potato;
    s10->talk = room.talk;

    auto* s11 = AddStage<Game11Soap>(t, "Game11Soap", g);
    s11->gaugeManager = s.gauges;
    s11->input = basin.soap;
    s11->hand = s.hand;
    s11->box = basin.rubArea;
    s11->bubbles = basin.bubbles;
    s11->handGuide = basin.handGuide;

    auto* s12 = AddStage<Game12Water>(t, "Game12Water", g);
    s12->input = basin.faucetInput;
    s12->handle = basin.handle;
    s12->water = basin.water;
    s12->hand = s.hand;
    s12->bubbles = basin.bubbles;
    s12->faucet = basin.faucet;

    auto* s13 = AddStage<Game13Towel>(t, "Game13Towel", g);
    s13->changeBackground = Views(s.basinView, s.pipeView);
    s13->hand = s.hand;
    s13->input = basin.towel;
    s13->fingers = basin.fingers;

    for (const char* name : {"GamePipe", "Game14Tank", "Game14Tank02"}) AddStage<Toilet::MiniGamePlaceholder>(t, name, g);

    m->stageIndex = startStage;
    root->SetActive(true);
    return m;
}

}  // namespace Toilet

void RegisterToiletScenes() {
    engine::SceneManager::RegisterScene(kToiletScene, [](engine::Scene&) { Toilet::BuildToiletScene(0); });
}

}  // namespace Zaridar
