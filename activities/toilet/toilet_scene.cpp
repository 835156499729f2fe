/*
 * Builds the whole toilet activity from code: the views, popups, gauges and effects come first,
 * then one component per stage, each handed the objects it works with. The builders share a Scene
 * struct that they fill as they go, and most return a parts struct with the pointers that single
 * stages need. Builders that hang things on earlier objects must run after them, as the clog popup
 * does with the popup manager and the pipe view. The views other than the room start hidden, and
 * the stage manager stays inactive until its stages are wired.
 */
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
#include "activities/toilet/game14_tank.h"
#include "activities/toilet/game14_tank02.h"
#include "activities/toilet/game_pipe.h"
#include "activities/toilet/game_pipe_popup.h"
#include "activities/toilet/pipe_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "game/widgets/bezier_curve.h"
#include "game/widgets/bezier_point.h"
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
    // Sorting order. The visible art of the views stays at 60 or below, and the popups' dim layer
    // sits at 100 with the panels from 101 up, so an open popup covers the view behind it.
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
    // The fields are null until their builder has run, so the order of calls in BuildToiletScene
    // matters: `popups`, for example, is set by BuildPopups and read by BuildClogPopup.
    engine::Camera* camera = nullptr;
    Transform* room = nullptr;
    GameObject* roomView = nullptr;
    GameObject* bowlView = nullptr;
    GameObject* basinView = nullptr;
    GameObject* pipeView = nullptr;
    GameObject* tankView = nullptr;
    CharacterManager* character = nullptr;
    UserInput* characterInput = nullptr;
    GamePopupManager* popups = nullptr;
    GaugeManager* gauges = nullptr;
    // Kept here and not in BasinParts because it is shared: stages 11, 12 and 13 use it, and the
    // stage manager takes it as charHand.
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
    // Two nested nodes with different jobs. Stages 1 and 10 receive the inner Room as their
    // `stage`, while the outer RoomView is the one listed in background swaps, so switching the
    // view does not interfere with whatever a stage does to the room.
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
    // The touch box is larger than the 0.55 picture, which makes the small roll easier to hit.
    p.paperRoll = F::Touchable(roll->gameObject(), {0.9f, 0.9f});

    p.potato = F::Figure("RoomPotato", r, "toilet_potato", {3.0f, -1.15f, 0}, 5);
    p.potato->transform()->SetLocalScale({0.5f, 0.5f, 1});
    engine::SpriteRenderer* talk = Draw(r, {"Talk", {1.4f, 0.9f}, {2.1f, 0.5f, 0}, Color::white(), 20});
    // Zero scale on x and y hides the bubble while its object stays active, so a stage can bring
    // it in by scaling alone.
    talk->transform()->SetLocalScale({0, 0, 1});
    p.talk = talk->transform();

    // The character: one figure per character, one touch target on the parent.
    GameObject* ch = F::Create("Character", r, {-1.5f, -2.3f, 0});
    s.character = ch->AddComponent<CharacterManager>();
    const auto& names = GameData::Instance()->charName;
    // The figures follow the order of charName, so entry i of `sks` belongs to name i. They all
    // stand on the same spot under one parent; this code does not choose which of them is seen.
    for (const std::string& n : names)
        s.character->sks.emplace_back(F::Figure(n, ch->transform(), "toilet_" + n, {0, 0, 0}, 10));
    // The box is 2.8 high and centred 1.4 above the parent's origin, so it reaches from the feet
    // at 0 up to 2.8. It sits on the parent, so it works for whichever character is in use and
    // moves along with it.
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
    // Order 2 puts the potato behind the water at 3, so the water is drawn over it. Its touch
    // target is added to the same object and therefore follows it when it moves.
    p.potato = F::Figure("Potato", b, "toilet_potato", {0, -1.7f, 0}, 2);
    p.input = F::Touchable(p.potato->gameObject(), {1.8f, 1.6f}, {0, 0.6f});
    p.guide = Hint("PotatoGuide", b, {1.3f, 0.2f, 0});
    // Hidden until a stage switches to it; stages 4 and 5 are both given the room view and this
    // one as their pair.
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
    // Black but fully transparent and inactive to begin with; the manager gets it as `background`,
    // so showing the dimming means raising the alpha as well as activating the object.
    dim->SetColor({0, 0, 0, 0});
    dim->gameObject()->SetActive(false);
    s.popups->background = Ref<engine::SpriteRenderer>(dim);

    PopupParts p{};
    GameObject* paperPanel =
        Draw(root->transform(), {"PaperPopup", {6.5f, 5.6f}, {0, 0, 0}, Color{1, 0.97f, 0.9f, 1}, 101})->gameObject();
    Draw(paperPanel->transform(), {"PaperWall", {2.4f, 0.3f}, {0, 1.6f, 0}, kSteel, 102});
    p.paper = F::Figure("Paper", paperPanel->transform(), "toilet_paper", {0, 0.6f, 0}, 103);
    p.paperInput = F::Touchable(p.paper->gameObject(), {1.6f, 2.6f}, {0, -0.3f}, true);
    p.pullGuide = Hint("PullGuide", paperPanel->transform(), {1.3f, -0.6f, 0}, {0.4f, 0.9f});
    p.tearGuide = Hint("TearGuide", paperPanel->transform(), {0, -1.5f, 0});
    paperPanel->SetActive(false);

    GameObject* leverPanel =
        Draw(root->transform(), {"LeverPopup", {6.5f, 5.6f}, {0, 0, 0}, Color{0.92f, 0.96f, 1, 1}, 101})->gameObject();
    Draw(leverPanel->transform(), {"TankFront", {4.2f, 3.6f}, {0, -0.3f, 0}, kPorcelain, 102});
    GameObject* lever = F::Create("Lever", leverPanel->transform(), {-1.2f, 0.9f, 0});
    p.lever = lever->transform();
    // The Lever node is the pivot. The handle is 1.4 wide and centred 0.7 to the right of it, so
    // its left end lies exactly on the node, and turning the node swings the handle about that
    // end. The touch target is on the handle and swings with it.
    engine::SpriteRenderer* handle = Draw(p.lever, {"LeverHandle", {1.4f, 0.35f}, {0.7f, 0, 0}, kSteel, 104});
    p.leverInput = F::Touchable(handle->gameObject(), {1.6f, 0.7f});
    leverPanel->SetActive(false);
    // The position in this list is the number a popup is opened by: paper is 0 and lever is 1.
    // BuildClogPopup appends its panel as 2, so new panels belong at the end, or the existing
    // numbers shift.
    s.popups->popups = {Ref<GameObject>(paperPanel), Ref<GameObject>(leverPanel)};
    return p;
}

// ---- the basin close-up: hands, soap, faucet, towel ---------------------------------------
// Where the hand skeleton draws each finger (content/skeleton/toilet_hand.json).
Vector3 FingerPos(int side, int k) {
    // Side 0 is the left hand with x from -2.4 to -0.8, side 1 the right hand with x from 0.8 to
    // 2.4, in steps of 0.4 and at height 1. The values copy the skeleton's drawing, so a change in
    // the skeleton has to be repeated here.
    return {(side == 0 ? -1.6f : 1.6f) - 0.8f + 0.4f * static_cast<float>(k), 1.0f, 0};
}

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
    // Five left fingers and then five right ones, so finger k of a side is at index side * 5 + k;
    // right finger 2 is entry 7.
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
    // The bubbles and finger markers below are children of the hands, so they start off down here
    // too and rise with them. Their positions are local to the hands, not to the view.
    hand->SetLocalPosition({0, -5, 0});  // stage 11 brings the hands in
    for (int i = 0; i < 16; ++i) {
        const int side = i / 8, k = i % 8;
        // Each hand gets eight bubbles in two rows of four. Bubble 13 has side 1 and k 5, so it
        // takes column 1 of row 1: x is 1.6 - 0.72 + 0.48 = 1.36 and y is -0.7 + 0.55 = -0.15.
        const Vector3 pos{(side == 0 ? -1.6f : 1.6f) - 0.72f + 0.48f * static_cast<float>(k % 4),
                          -0.7f + 0.55f * static_cast<float>(k / 4), 0};
        engine::SpriteRenderer* bubble = Draw(hand, {"Bubble", {0.5f, 0.5f}, pos, Color{0.92f, 0.97f, 1, 0.9f}, 14});
        bubble->gameObject()->name = fmt::format("Bubble{0}", i);
        // Hidden by scale and not by deactivation, so a stage makes foam appear by scaling single
        // bubbles up.
        bubble->transform()->SetLocalScale({0, 0, 1});
        p.bubbles.emplace_back(bubble->transform());
    }
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 5; ++k)
            p.fingers.emplace_back(
                F::Create(fmt::format("finger_{0}_{1}", side == 0 ? "l" : "r", k), hand, FingerPos(side, k))
                    ->transform());

    GameObject* soapHolder = F::Create("SoapHolder", b, {4.7f, -2.3f, 0});
    Draw(soapHolder->transform(), {"SoapDish", {1.4f, 0.3f}, {0, -0.35f, 0}, kSteel, 20});
    engine::SpriteRenderer* soap =
        Draw(soapHolder->transform(), {"Soap", {1.0f, 0.6f}, {0, 0, 0}, Color{1, 0.75f, 0.85f, 1}, 30});
    p.soap = F::Touchable(soap->gameObject(), {1.1f, 0.7f}, {0, 0}, true);
    // Attached to the view and not to the hands, so the area keeps its place while the hands come
    // up from below.
    GameObject* rub = F::Create("RubArea", b, {0, -0.2f, 0});
    p.rubArea = F::Box(rub, {6.4f, 3.0f}, {0, 0}, true);
    p.handGuide = Hint("SoapGuide", b, {3.7f, -1.6f, 0});

    engine::SpriteRenderer* faucet = Draw(b, {"Faucet", {1.6f, 0.6f}, {0, 2.5f, 0}, kSteel, 8});
    p.faucet = faucet->transform();
    p.faucetInput = F::Touchable(faucet->gameObject(), {1.9f, 1.1f});
    // The handle and the water hang on the faucet, so they follow it when a stage moves or scales
    // the faucet.
    p.handle = F::Figure("FaucetHandle", p.faucet, "toilet_faucet_handle", {0.9f, 0.45f, 0}, 9);
    p.water = F::Figure("FaucetWater", p.faucet, "toilet_faucet_water", {0, -0.3f, 0}, 9);

    GameObject* towelHolder = F::Create("TowelHolder", b, {-4.8f, 1.6f, 0});
    Draw(towelHolder->transform(), {"TowelBar", {1.8f, 0.15f}, {0, 0.85f, 0}, kSteel, 20});
    // The touch target is on an empty parent with the two pictures below it, resting and held.
    // Only the resting one is visible at first, and swapping them leaves the touch target
    // untouched.
    GameObject* towel = F::Create("Towel", towelHolder->transform());
    p.towel = F::Touchable(towel, {1.4f, 1.5f}, {0, 0}, true);
    Draw(towel->transform(), {"TowelRest", {1.3f, 1.6f}, {0, 0, 0}, Color{0.5f, 0.78f, 0.6f, 1}, 30});
    Draw(towel->transform(), {"TowelHeld", {1.1f, 1.1f}, {0, 0, 0}, Color{0.42f, 0.7f, 0.52f, 1}, 31})
        ->gameObject()
        ->SetActive(false);
    s.basinView->SetActive(false);
    return p;
}

// ---- the pipe view of the mini-game ------------------------------------------------------
// One tile: name "r,c" (its place in the slot's grid), kind, right orientation (-1 decoy).
struct TileDef {
    // Doubles as the object's name and as its position: BuildPipeView parses row and column out of
    // it. Text in another form would leave both at 0 and stack the tile on the first cell.
    const char* name;
    int type;
    int answer;
};
using PT = PipeObject;
// Per variant: the path in flow order, then the decoys. Both variants enter at the top of
// column 0 and leave to the right of row 2; each has a bend that is right only travelled back.
const std::array<std::vector<TileDef>, 2> kVariants{{
    {{"0,0", PT::Straight, 0},
     {"1,0", PT::Bend, 0},
     {"1,1", PT::Straight, 3},
     {"1,2", PT::Bend, 6},
     {"2,2", PT::Bend, 0},
     {"0,1", PT::Straight, -1},
     {"0,2", PT::Bend, -1},
     {"2,0", PT::Bend, -1},
     {"2,1", PT::Straight, -1}},
    {{"0,0", PT::Bend, 0},
     {"0,1", PT::Straight, 3},
     {"0,2", PT::Bend, 6},
     {"1,2", PT::Straight, 0},
     {"2,2", PT::Bend, 0},
     {"1,0", PT::Straight, -1},
     {"1,1", PT::Bend, -1},
     {"2,0", PT::Straight, -1},
     {"2,1", PT::Bend, -1}},
}};
// The first five entries of every variant are the path and the rest are decoys. Linking and the
// hand-over to the end tile both use this number, so the variants must share one path length.
constexpr int kPathLength = 5;
constexpr float kCell = 1.54f;

// Rows grow downwards and columns to the right: Cell(2, 3) is at x 4.62 and y -3.08. Row -1 lies
// above the grid and is used for the tiles that lead in.
Vector3 Cell(int r, int c) { return {kCell * static_cast<float>(c), -kCell * static_cast<float>(r), 0}; }

}  // namespace

namespace Toilet {

// Builds a tile that is ready to be tapped. `type` is meant to be Straight or Bend, since Reversed
// arises only from Judge; anything but Bend gets the straight art and the straight path.
PipeObject* MakeTile(const std::string& name, Transform* parent, Vector3 localPos, int type, int answer, int nowIndex) {
    // The object stands on its cell before the component is added, because Awake records the local
    // position as startPos and StopIdleAni returns the tile there.
    GameObject* go = F::Create(name, parent, localPos);
    auto* p = go->AddComponent<PipeObject>();
    p->type = type;
    p->answerIndex = answer;
    p->nowIndex = nowIndex;
    const char* kind = type == PipeObject::Bend ? "bend" : "straight";
    // The order is fixed: PipeObject animates entry 1 as the water, while skin changes and the
    // fade go over both entries.
    p->pipe = {
        Ref<SkeletonAnimation>(F::Figure("Pipe", go->transform(), fmt::format("toilet_pipe_{0}", kind), {0, 0, 0}, 5)),
        Ref<SkeletonAnimation>(
            F::Figure("Water", go->transform(), fmt::format("toilet_pipe_water_{0}", kind), {0, 0, 0}, 6))};
    // The potato's way through: from the top edge through the middle to the far edge, in the
    // tile's own frame so that it turns with the tile.
    GameObject* path = F::Create("Path", go->transform());
    p->bezier = path->AddComponent<BezierCurve>();
    const float h = kCell * 0.5f;
    // For a bend the curve runs from the top edge to the right edge. Turned by two quarters, its
    // start is at the bottom and its end at the left, so a flow from left to bottom runs the curve
    // backwards. That is the case of the tiles with answer 6, which Judge turns into Reversed.
    const Vector3 pts[3] = {{0, h, 0}, {0, 0, 0}, type == PipeObject::Bend ? Vector3{h, 0, 0} : Vector3{0, -h, 0}};
    // The point is placed by local position after it has been added, so the path comes out the
    // same wherever the tile stands.
    for (const Vector3& q : pts) p->bezier->AddPointAt({0, 0, 0})->SetLocalPosition(q);
    // At 0.95 of a cell the box is about 1.46 wide, which leaves a narrow gap to the neighbour, so
    // one press cannot fall on two tiles.
    p->input = F::Touchable(go, {kCell * 0.95f, kCell * 0.95f});
    Ref<PipeObject> self(p);
    p->input->onPress.AddPersistentListener([self](UserInput*) {
        if (self) self->OnClick();
    });
    // The angle is applied by hand because Awake only records the position; without this line the
    // tile would show orientation 0 whatever nowIndex says.
    go->transform()->SetLocalEulerAngles({0, 0, p->Angle()});
    return p;
}

}  // namespace Toilet

namespace {

struct PipeParts {
    GamePipe* stage = nullptr;  // filled by the caller
    // Grows in step with pipeStart, two variants per slot, so both are indexed by slot * 2 +
    // variant: slot 1 with variant 0 is entry 2.
    std::vector<Ref<GameObject>> stages;
    std::vector<Ref<PipeObject>> pipeStart;
    // The fixed tiles in the order the builder leaves them: PipeIn Stop, A End, A Stop, C End, B0
    // Stop, B1 Stop, Trash Stop, Out. Entry 0 has to stay the entry tile, because the potato is
    // placed on it.
    std::vector<Ref<PipeObject>> ectPipe;
    PipeObject* aEnd = nullptr;
    std::vector<Ref<PipeObject>> bStart;
    Transform* trash = nullptr;
    UserInput* clog = nullptr;
    GameObject* clogGuide = nullptr;
    SkeletonAnimation* potato = nullptr;
    GameObject* block = nullptr;
    Transform* touchGuide = nullptr;
};

PipeParts BuildPipeView(Scene& s) {
    s.pipeView = F::Create("PipeView", nullptr);
    Transform* v = s.pipeView->transform();
    Draw(v, {"PipeBack", {16, 24}, {0, -5, 0}, Color{0.36f, 0.42f, 0.5f, 1}, -20});
    PipeParts p;
    using Toilet::MakeTile;
    const int S = PipeObject::Straight;
    // Three clockwise quarters bring the curve's start from the top to the left edge. With 1 the
    // openings would match as well, but the curve would run from right to left.
    const int across = 3;  // a straight turned a quarter: flows left to right
    std::array<PipeObject*, 2> ends{};
    for (int slot = 0; slot < 2; ++slot) {
        const float camY = slot == 0 ? 0.0f : GamePipe::kSlot1CameraY;
        // This origin puts the middle cell at the centre of the camera's view: Cell(1, 1) is
        // (1.54, -1.54), which cancels the offset and leaves x 0 and y camY.
        GameObject* grid = F::Create(fmt::format("Slot{0}", slot), v, {-kCell, camY + kCell, 0});
        Transform* g = grid->transform();
        // The fixed pipes of the slot: its "End" tile and what follows it.
        PipeObject* end = MakeTile(slot == 0 ? "A End" : "C End", g, Cell(2, 3), S, 0, across);
        ends[static_cast<size_t>(slot)] = end;
        p.ectPipe.emplace_back(end);
        for (int var = 0; var < 2; ++var) {
            GameObject* holder = F::Create(fmt::format("Slot{0}Variant{1}", slot, var), g);
            std::vector<PipeObject*> tiles;
            for (const TileDef& t : kVariants[static_cast<size_t>(var)]) {
                int r = 0, c = 0;
                std::sscanf(t.name, "%d,%d", &r, &c);
                tiles.push_back(MakeTile(t.name, holder->transform(), Cell(r, c), t.type, t.answer, 0));
            }
            // Chains the path tiles in flow order, and the line after the loop leads the last one
            // on to the slot's end tile. The decoys get no nextPipe.
            for (int i = 0; i + 1 < kPathLength; ++i)
                tiles[static_cast<size_t>(i)]->nextPipe = tiles[static_cast<size_t>(i + 1)];
            tiles[kPathLength - 1]->nextPipe = end;
            p.stages.emplace_back(holder);
            p.pipeStart.emplace_back(tiles[0]);
            // All variants are built and hidden; the stage has them in `stages` and can show one
            // per slot.
            holder->SetActive(false);
        }
        if (slot == 0) {
            PipeObject* in = MakeTile("PipeIn Stop", g, Cell(-1, 0), S, 0, 0);
            // Inserted at the front, because A End has already been added and the entry tile must
            // be entry 0.
            p.ectPipe.insert(p.ectPipe.begin(), Ref<PipeObject>(in));
            p.aEnd = MakeTile("A Stop", g, Cell(2, 4), S, 0, across);
            end->nextPipe = p.aEnd;
            p.ectPipe.emplace_back(p.aEnd);
        } else {
            for (int var = 0; var < 2; ++var) {
                // Both B tiles stand on the same cell above slot 1, so both start hidden. bStart
                // holds them by variant number.
                PipeObject* b = MakeTile(fmt::format("B{0} Stop", var), g, Cell(-1, 0), S, 0, 0);
                b->gameObject()->SetActive(false);
                p.bStart.emplace_back(b);
                p.ectPipe.emplace_back(b);
            }
            PipeObject* trash = MakeTile("Trash Stop", g, Cell(2, 4), S, 0, across);
            PipeObject* out = MakeTile("Out", g, Cell(2, 5), S, 0, across);
            // In slot 1 the flow goes on from the end tile to the trash tile and then to the
            // outlet. The clog is drawn at the trash tile's world position but belongs to the
            // view, so hiding it leaves the tile in place.
            end->nextPipe = trash;
            trash->nextPipe = out;
            p.ectPipe.emplace_back(trash);
            p.ectPipe.emplace_back(out);
            p.trash = trash->transform();
            engine::SpriteRenderer* clog =
                Draw(v, {"Clog", {1.2f, 1.2f}, trash->transform()->position(), Color{0.45f, 0.35f, 0.25f, 1}, 20});
            p.clog = F::Touchable(clog->gameObject(), {1.5f, 1.5f});
            p.clog->useClick = false;
            p.clogGuide = Hint("ClogGuide", v, trash->transform()->position() + Vector3{0.6f, 0.8f, 0});
        }
    }
    // Slot 0's flow stops on its "Stop" tile; set-up links it to slot 1's connection.
    for (auto& e : p.ectPipe)
        if (e) e->input->SetEnabled(false);
    p.potato = F::Figure("PipePotato", v, "toilet_potato", p.ectPipe[0]->transform()->position(), 40);
    p.potato->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // While active it takes every press before the tiles do.
    engine::SpriteRenderer* block = Draw(v, {"Block", {40, 40}, {0, -5, 0}, Color::white(), 200});
    // Invisible but left active here, so the tiles receive no presses until it is switched off.
    block->SetColor({1, 1, 1, 0});
    F::Touchable(block->gameObject(), {40, 40});
    p.block = block->gameObject();
    p.touchGuide = Hint("PipeGuide", v, {0, 0, 0}, {0.5f, 0.5f})->transform();
    s.pipeView->SetActive(false);
    return p;
}

// ---- the tank view: the tank at the origin, the landing at x 15.6 -------------------------
struct TankParts {
    std::vector<Ref<SkeletonAnimation>> pipeLeft, pipeRight, water;
    SkeletonAnimation* potato = nullptr;
    Transform* potatoTr = nullptr;
    SkeletonAnimation* drop = nullptr;
    SkeletonAnimation* work = nullptr;
    BezierCurve* bezier = nullptr;
    BezierCurve* endBezier = nullptr;
    UserInput* input = nullptr;
    engine::ParticleSystem* tail = nullptr;
    GameObject* guide = nullptr;
    Transform* endPos = nullptr;
};

BezierCurve* Curve(const char* name, Transform* parent, std::initializer_list<Vector3> points) {
    auto* c = F::Create(name, parent)->AddComponent<BezierCurve>();
    // The points are passed on unshifted, which suits the tank view because the tank is at the
    // origin. MakeTile has to set local positions instead, since its tiles stand elsewhere.
    for (const Vector3& q : points) c->AddPointAt(q);
    return c;
}

TankParts BuildTank(Scene& s) {
    GameObject* view = F::Create("TankView", nullptr);
    s.tankView = view;
    Transform* v = view->transform();
    DrawAll(v, {
                   {"TankRoom", {40, 8}, {8, 0, 0}, Color{0.86f, 0.9f, 0.84f, 1}, -20},
                   {"TankBody", {7, 4.4f}, {0, -0.2f, 0}, Color{0.8f, 0.86f, 0.92f, 1}, -5},
                   {"Landing", {4, 0.6f}, {15.6f, -2.6f, 0}, Color{0.55f, 0.78f, 0.5f, 1}, -4},
               });
    TankParts p;
    for (int i = 0; i < 2; ++i) {
        p.pipeLeft.emplace_back(
            F::Figure(fmt::format("PipeLeft{0}", i), v, "toilet_tank_pipe", {-4.6f, 1.2f - 1.2f * i, 0}, 2));
        p.pipeRight.emplace_back(
            F::Figure(fmt::format("PipeRight{0}", i), v, "toilet_tank_pipe", {4.6f, 1.2f - 1.2f * i, 0}, 2));
    }
    // Clean water is entry 0 and dirty water entry 1, both on the same spot. The clean one is
    // drawn in front, so the dirty one is seen only where the clean one does not cover it.
    p.water.emplace_back(F::Figure("CleanWater", v, "toilet_tank_water_clean", {0, -0.4f, 0}, 4));
    p.water.emplace_back(F::Figure("DirtyWater", v, "toilet_tank_water_dirty", {0, -0.4f, 0}, 3));
    p.work = F::Figure("Machine", v, "toilet_tank_machine", {0, 2.5f, 0}, 6);
    // The carrier is what travels, while the figure below it plays the animations. The tail hangs
    // on the carrier too, so it follows the path whatever the figure does.
    GameObject* carrier = F::Create("TankPotato", v, {-6, 1.5f, 0});
    p.potatoTr = carrier->transform();
    p.potato = F::Figure("Potato", p.potatoTr, "toilet_potato", {0, 0, 0}, 8);
    GameObject* tail = F::Create("Tail", p.potatoTr);
    p.tail = tail->AddComponent<engine::ParticleSystem>();
    p.tail->main.loop = true;
    p.tail->main.startColor = Color{0.8f, 0.95f, 1, 1};
    p.tail->emission.rateOverTime = 20;
    // The rate is set but emission is off, so no trail appears until a stage enables it.
    p.tail->emission.enabled = false;
    p.drop = F::Figure("WaterDrop", v, "toilet_drop", {0, 0, 0}, 9);
    p.drop->transform()->SetLocalScale({0, 0, 1});
    // Starts at (-6, 1.5), exactly where the carrier was created, so the potato does not jump when
    // it begins to follow the curve. Moving one means moving the other.
    p.bezier = Curve("EntryCurve", v, {{-6, 1.5f, 0}, {-3, 2.4f, 0}, {0.65f, 1.68f, 0}});
    p.endBezier = Curve("ExitCurve", v, {{0, 0, 0}, {4.6f, 0, 0}, {9, 1.5f, 0}, {15.6f, 1.8f, 0}});
    // Directly below the end of the exit curve: both have x 15.6, and the heights are 1.8 and
    // -1.6, which leaves a drop of 3.4.
    p.endPos = F::Create("DropLanding", v, {15.6f, -1.6f, 0})->transform();
    p.input = F::Touchable(F::Create("TankTouch", v, {0, -0.2f, 0}), {7, 4.4f}, {0, 0}, true);
    p.guide = Hint("TankGuide", v, {2.6f, -1.6f, 0});
    view->SetActive(false);
    return p;
}

// The clogged-pipe close-up: popup 2 of the popup manager.
GamePipePopup* BuildClogPopup(Scene& s, const PipeParts& pipe) {
    // Needs BuildPopups, BuildPipeView and the camera to have come first: the panel goes under the
    // popup manager, the game object under the pipe view, and the clog is taken from `pipe`.
    Transform* root = s.popups->transform();
    GameObject* panel =
        Draw(root, {"ClogPopup", {8, 5.6f}, {0, 0, 0}, Color{0.4f, 0.46f, 0.52f, 1}, 101})->gameObject();
    auto* group = panel->AddComponent<engine::SortingGroup>();
    // The group sorts the panel and its contents as one unit, so a single number moves all of
    // them. GamePipePopup relies on that when it sets the order to 15 before the ending.
    group->sortingOrder = 101;
    Transform* t = panel->transform();
    Draw(t, {"ClogPipe", {7, 2.2f}, {0, 0, 0}, Color{0.62f, 0.68f, 0.74f, 1}, 102});
    auto* water = F::Figure("ClogWater", t, "toilet_clog_water", {0, -0.4f, 0}, 103);
    std::vector<Ref<Transform>> muds;
    for (int i = 0; i < 3; ++i)
        muds.emplace_back(
            Draw(t, {"Mud", {1.4f, 1.6f}, {-1.6f + 1.6f * i, 0, 0}, Color{0.45f, 0.35f, 0.22f, 1}, 104})->transform());
    GameObject* trashs = F::Create("Trashs", t);
    static const std::array<Color, 3> junk{Color{0.9f, 0.5f, 0.3f, 1}, Color{0.6f, 0.6f, 0.3f, 1},
                                           Color{0.8f, 0.8f, 0.75f, 1}};
    // Creation order matters, because OnPopupPress finds piece k as child k. The pieces form a
    // shallow zigzag: piece 4 is at x -0.2 and y 0.05 with the second colour.
    for (int k = 0; k < GamePipePopup::kPieces; ++k)
        Draw(trashs->transform(), {"Piece",
                                   {0.6f, 0.5f},
                                   {-2.2f + 0.5f * k, 0.25f * (k % 3) - 0.2f, 0},
                                   junk[static_cast<size_t>(k % 3)],
                                   105})
            ->gameObject()
            ->name = fmt::format("Piece{0}", k);
    auto* potato = F::Figure("ClogPotato", t, "toilet_potato", {-2.6f, -0.4f, 0}, 106);
    // Stays off until FinishAni sends it through the cleared pipe.
    potato->gameObject()->SetActive(false);
    engine::SpriteRenderer* block = Draw(t, {"ClogBlock", {8, 5.6f}, {0, 0, 0}, Color::white(), 120});
    block->SetColor({1, 1, 1, 0});
    F::Touchable(block->gameObject(), {8, 5.6f});
    // Off while the trash is being tapped away. FinishAni switches it on, and at order 120 it lies
    // over the panel's own touch target, so presses no longer reach the counter.
    block->gameObject()->SetActive(false);
    UserInput* cover = F::Touchable(panel, {8, 5.6f});
    cover->useClick = false;
    panel->SetActive(false);
    s.popups->popups.emplace_back(panel);

    // The game sits outside the panel, so it does not depend on the popup manager switching the
    // panel on and off. It stays inactive until Init activates it.
    GameObject* go = F::Create("ClogGame", s.pipeView->transform());
    auto* game = go->AddComponent<GamePipePopup>();
    game->camera = s.camera->transform();
    game->gamePopupManager = s.popups;
    // Taken from the list just after the panel was appended: three entries give index 2. It stays
    // right even if more popups are added before this one.
    game->popupIndex = static_cast<int>(s.popups->popups.size()) - 1;
    game->guide = pipe.clogGuide;
    game->trash = pipe.clog;
    game->popup = cover;
    game->trashs = trashs->transform();
    game->potato = potato;
    game->water = water;
    game->muds = muds;
    game->block = block->gameObject();
    game->sortingGroup = group;
    go->SetActive(false);
    return game;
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
        // A filled image shows progress by its fill share, so the bar keeps its size and simply
        // uncovers more from one side.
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
        Color{1, 0.9f, 0.3f, 1},    Color{1, 0.7f, 0.8f, 1},    Color{0.9f, 0.6f, 0.3f, 1}, Color{1, 1, 0.6f, 1},
        Color{0.7f, 0.9f, 0.5f, 1}, Color{1, 1, 1, 1},          Color{0.6f, 0.9f, 0.7f, 1}, Color{0.5f, 0.8f, 1, 1},
        Color{0.4f, 0.7f, 1, 1},    Color{0.5f, 0.9f, 0.9f, 1}, Color{0.9f, 0.9f, 1, 1},    Color{0.6f, 0.5f, 0.3f, 1},
        Color{1, 1, 1, 1},          Color{0.4f, 1, 0.7f, 1},    Color{0.7f, 0.8f, 1, 1},    Color{0.5f, 0.75f, 1, 1},
        Color{1, 0.85f, 0.4f, 1},   Color{1, 0.95f, 0.7f, 1}};
    GameObject* go = F::Create("EffectManager", nullptr);
    go->SetActive(false);  // the pool is built when it comes up
    auto* fx = go->AddComponent<EffectManager>();
    // The position in `effects` is the number that Effect takes: PipeObject plays 7, and
    // GamePipePopup plays 10, 11 and 14. Reordering the colours changes their looks, while a
    // changed count must still cover the highest number in use.
    for (int i = 0; i < kToiletEffectCount; ++i) {
        F::EffectLook look;
        look.color = colors[static_cast<size_t>(i)];
        fx->effects.push_back(F::EffectTemplate(fmt::format("Toilet/Effect{0}", i), fmt::format("Effect{0}", i), look));
    }
    go->SetActive(true);
}

// The order of calls becomes the order of the `games` list, so a stage added in the middle moves
// all later ones up by one and changes what a given start index means.
template <typename T>
T* AddStage(Transform* parent, const char* name, std::vector<Ref<GameCommon>>& games) {
    T* stage = F::Create(name, parent)->AddComponent<T>();
    games.emplace_back(stage);
    return stage;
}

// The order of the arguments counts: SwapBackground hides the first view and shows the second.
std::vector<Ref<GameObject>> Views(GameObject* a, GameObject* b) { return {Ref<GameObject>(a), Ref<GameObject>(b)}; }

}  // namespace

namespace Toilet {

StageManager01* BuildToiletScene(int startStage) {
    Scene s;
    s.camera = F::MainCamera(3.6f);
    // The result is dropped; the call is made for its effect on the manager alone, before any
    // touch target is built.
    Morvo::Module::Input::InputManager::Instance();
    BuildEffects();
    RoomParts room = BuildRoom(s);
    BowlParts bowl = BuildBowl(s);
    BasinParts basin = BuildBasin(s);
    PipeParts pipe = BuildPipeView(s);
    TankParts tank = BuildTank(s);
    PopupParts pop = BuildPopups(s);
    GamePipePopup* clog = BuildClogPopup(s, pipe);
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
    // A reference, so every AddStage call below appends to the manager's own list and not to a
    // copy.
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
    // The roll is its own hint. Input and guide are the same object, so whatever the stage does to
    // the guide also moves or scales the touch target.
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
    // Each view has a potato figure of its own, so this one is independent of those in the bowl,
    // the pipes and the tank. Changes made to one do not carry over to the next view.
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
    // The same sixteen bubbles that stage 11 works with, so this stage starts with the foam as the
    // soap stage left it.
    s12->bubbles = basin.bubbles;
    s12->faucet = basin.faucet;

    auto* s13 = AddStage<Game13Towel>(t, "Game13Towel", g);
    // The pairs form a chain: the basin gives way to the pipes here, and the next stage holds the
    // pipes and the tank. The first view of a pair has to be the one on screen at that moment, or
    // two views would end up showing together.
    s13->changeBackground = Views(s.basinView, s.pipeView);
    s13->hand = s.hand;
    s13->input = basin.towel;
    s13->fingers = basin.fingers;

    auto* s14 = AddStage<GamePipe>(t, "GamePipe", g);
    s14->camera = s.camera->transform();
    s14->stages = pipe.stages;
    s14->pipeStart = pipe.pipeStart;
    s14->ectPipe = pipe.ectPipe;
    s14->aEnd = pipe.aEnd;
    s14->bStart = pipe.bStart;
    // One entry each, because only slot 1 contains a clog.
    s14->trash = {Ref<Transform>(pipe.trash)};
    s14->popupGame = {Ref<GamePipePopup>(clog)};
    s14->potato = pipe.potato;
    s14->block = pipe.block;
    s14->changeBackground = Views(s.pipeView, s.tankView);
    s14->touchGuide = pipe.touchGuide;

    auto* s15 = AddStage<Game14Tank>(t, "Game14Tank", g);
    s15->camera = s.camera->transform();
    s15->pipeLeft = tank.pipeLeft;
    s15->pipeRight = tank.pipeRight;
    s15->water = tank.water;
    s15->potato = tank.potato;
    s15->potatoTr = tank.potatoTr;
    s15->waterDrop = tank.drop;
    s15->work = tank.work;
    s15->gaugeManager = s.gauges;
    s15->bezier = tank.bezier;
    s15->endBezier = tank.endBezier;
    s15->input = tank.input;
    s15->tailEffect = tank.tail;
    s15->guide = tank.guide;

    auto* s16 = AddStage<Game14Tank02>(t, "Game14Tank02", g);
    // The same drop that stage 15 holds, so its position and scale carry over from there.
    s16->waterDrop = tank.drop;
    s16->endPos = tank.endPos;

    // Must be set before the root is activated in the next step, because that is when the manager
    // starts working with its fields.
    m->stageIndex = startStage;
    root->SetActive(true);
    return m;
}

}  // namespace Toilet

void RegisterToiletScenes() {
    // Nothing is built at registration; the function runs when the scene is loaded and starts at
    // the first stage. Another start stage is possible by calling BuildToiletScene directly.
    engine::SceneManager::RegisterScene(kToiletScene, [](engine::Scene&) { Toilet::BuildToiletScene(0); });
}

}  // namespace Zaridar
