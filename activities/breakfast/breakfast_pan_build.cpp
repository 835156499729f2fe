// The pan branch of the breakfast scene: the vegetables on their stalks, the tray, the stove and
// the pan.
#include <string>

#include <fmt/format.h>

#include "activities/breakfast/breakfast_build.h"
#include "activities/breakfast/game05_200.h"
#include "activities/breakfast/game05_201.h"
#include "activities/breakfast/game05_202.h"
#include "activities/breakfast/game05_220.h"
#include "activities/breakfast/game05_221.h"
#include "activities/breakfast/game05_400.h"
#include "activities/breakfast/game05_401.h"
#include "activities/breakfast/game05_402.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/world_figures.h"
#include "game/widgets/gauge_manager.h"
#include "game/widgets/widget_builders.h"
#include "modules/input/user_input.h"

namespace Zaridar {

namespace {

// Stage index of the pour for the cut vegetables; their burner stage takes the next one, 15. These
// are the positions where the scene's kEntries table lists Game05_220 and Game05_221, so the two
// have to move together.
constexpr int kCutPour = 14;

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

// The browned look over a piece (its child 0), hidden until the burner stage shows it.
void Browned(Transform* piece, Vector2 size, int order) {
    // Has to be the first thing put under the piece, because the look is found as child 0. Stalk
    // calls this before it adds anything else there.
    SpriteRenderer* o = Block("Browned", piece, {}, size, {0.6f, 0.38f, 0.15f, 1}, order);
    // Two switches keep the look hidden: clear alpha here and an inactive object below. Showing it
    // takes both, activating the object and raising the alpha.
    o->SetAlpha(0);
    o->gameObject()->SetActive(false);
}

// ---- Pulling vegetables ---------------------------------------------------------------------

// A piece on its stalk: stalk root (stretches) > counter-scale node > piece with a kinematic body,
// a trigger collider and the input.
UserInput* Stalk(const std::string& name, Transform* parent, Vector3 rootPos, float angleDeg, float length,
                 Vector2 size, Color color) {
    // The angle is set on the root, so stem and piece lean together about the stalk's foot. With
    // length 0.9 and angle 35 the piece ends up about 0.52 to the left of the foot and 0.74 above
    // it.
    Transform* root = Root(name, parent, rootPos);
    root->SetLocalEulerAngles({0, 0, angleDeg});
    // Centred at half its length, so the stem runs from the foot at 0 up to the piece at length.
    Block("Stem", root, {0, length * 0.5f, 0}, {0.12f, length}, {0.45f, 0.65f, 0.3f, 1}, 4);
    // A sibling of the stem, so a scale set here reaches the piece and leaves the stem alone. A
    // scale on the root reaches both.
    Transform* counter = Root("Counter", root);
    SpriteRenderer* look = Block("Piece", counter, {0, length, 0}, size, color, 5);
    GameObject* piece = look->gameObject();
    // Above the piece, which draws at 8 once popped.
    Browned(piece->transform(), size, 9);
    auto* body = piece->AddComponent<engine::Rigidbody2D>();
    // Kinematic bodies ignore gravity, so the piece stays on its stalk until its body type is
    // changed.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* in = F::Touchable(piece, size);
    // As a trigger the piece overlaps its crowded neighbours without pushing them. It has to
    // become solid before it can rest on the tray or in the pan.
    if (auto* coll = piece->GetComponent<engine::Collider2D>()) coll->SetIsTrigger(true);
    in->SetEnabled(false);
    return in;
}

// Florets fanned over the cauliflower's head, leaves over the spinach's; all point upwards.
struct StalkRow {
    // x is the foot's place before BuildPulling narrows it by 0.6, angle is in degrees with
    // positive leaning left, and length is the stem's height.
    float x, angle, length;
};
// Rows run left to right and mirror about the middle. Their sizes decide how many inputs the stage
// receives: six florets here, four leaves below.
const std::array<StalkRow, 6> kFloretRow{
    {{-1.0f, 35, 0.9f}, {-0.6f, 20, 1.1f}, {-0.2f, 6, 1.25f}, {0.2f, -6, 1.25f}, {0.6f, -20, 1.1f}, {1.0f, -35, 0.9f}}};
const std::array<StalkRow, 4> kLeafRow{
    {{-0.75f, 28, 1.1f}, {-0.25f, 9, 1.35f}, {0.25f, -9, 1.35f}, {0.75f, -28, 1.1f}}};

// Builds the vegetables and the tray under parent, which pans with the view, but the hand under
// world, which does not. It must run before BuildStove, which reads the tray and its collider from
// pull.
void BuildPulling(Game05_200* pull, Transform* parent, Transform* world) {
    pull->cam = Ref<engine::Camera>(engine::Camera::main());
    Transform* trayHolder = Root("TrayHolder", parent, {0, -2.3f, 0});
    // The holder marks the tray's working place. The tray starts 5 below it, at y -7.3 in the
    // view, so bringing its local position to zero puts it in place.
    Transform* tray = Root("Tray", trayHolder, {0, -5, 0});
    Block("Base", tray, {}, {5.4f, 0.35f}, {0.8f, 0.8f, 0.85f, 1}, 3);
    // The rims are centred at 2.6 and 0.2 wide, so they reach from 2.5 to 2.7 and end flush with
    // the 5.4 wide base. Their tops are at 0.35 + 0.45 = 0.8. The outline below repeats these
    // numbers, so a change to the shapes needs the same change there; its hollow between the rims
    // is what holds the pieces.
    for (int side = -1; side <= 1; side += 2)
        Block(side < 0 ? "RimLeft" : "RimRight", tray, {2.6f * static_cast<float>(side), 0.35f, 0}, {0.2f, 0.9f},
              {0.7f, 0.7f, 0.75f, 1}, 3);
    // The base and both rims as one outline.
    tray->gameObject()->AddComponent<engine::PolygonCollider2D>()->SetPath(0, {{-2.7f, -0.175f},
                                                                               {2.7f, -0.175f},
                                                                               {2.7f, 0.8f},
                                                                               {2.5f, 0.8f},
                                                                               {2.5f, 0.175f},
                                                                               {-2.5f, 0.175f},
                                                                               {-2.5f, 0.8f},
                                                                               {-2.7f, 0.8f}});
    pull->tray = Ref<Transform>(tray);

    // The row and the input list are generic because the two arrays differ in length. Inputs are
    // appended in row order, so input i belongs to Stalk i.
    auto vegetable = [&](const std::string& name, Color head, const auto& row, Color piece, Vector2 size,
                         auto& inputs) {
        // Starts left of the picture: the head is 2.4 wide, so its right edge is at -9 + 1.2 =
        // -7.8, beyond the wall's edge at -6.8.
        Transform* v = Root(name, parent, {-9, 0.6f, 0});
        Block("Head", v, {0, -0.3f, 0}, {2.4f, 0.9f}, head, 2);
        // Only the feet are drawn together, so that they fit on the head: x -1.0 becomes -0.6,
        // while angle and length are used unchanged.
        for (size_t i = 0; i < row.size(); ++i)
            inputs.emplace_back(Stalk(fmt::format("Stalk{}", i), v, {row[i].x * 0.6f, -0.1f, 0}, row[i].angle,
                                      row[i].length, size, piece));
        return v;
    };
    // The call does two jobs: it returns the vegetable's root and fills the stage's input list on
    // the way.
    pull->cauliflower = Ref<Transform>(vegetable("Cauliflower", {0.4f, 0.6f, 0.3f, 1}, kFloretRow,
                                                 {0.95f, 0.95f, 0.88f, 1}, {0.55f, 0.45f}, pull->flower));
    pull->spinach = Ref<Transform>(vegetable("Spinach", {0.6f, 0.45f, 0.3f, 1}, kLeafRow, {0.25f, 0.6f, 0.25f, 1},
                                             {0.4f, 0.6f}, pull->spinachInput));

    GameObject* hand = F::Create("Hand", world);
    // The finger hangs below the hand's origin, with its top at -0.35 + 0.3 = -0.05. Placing the
    // hand on a point therefore makes the fingertip touch it.
    Block("Finger", hand->transform(), {0.1f, -0.35f, 0}, {0.35f, 0.6f}, {0.98f, 0.85f, 0.75f, 1}, 20);
    hand->SetActive(false);
    pull->hand = Ref<GameObject>(hand);
    // Two markers, start first and end second. They are created without a position, so they need
    // placing before the hand moves between them.
    pull->handPos = {Ref<Transform>(Root("HandFrom", world)), Ref<Transform>(Root("HandTo", world))};
}

// The stove sits 14.2 right of the tray's view, where the pour stage pans to.
Transform* BuildStove(Game05_201* pour, Game05_200* pull, Transform* view) {
    // The view is what moves, not the stove. The stove is its child at -kStoveX, so a view shifted
    // to x kStoveX brings the stove to the middle.
    pour->stage = Ref<Transform>(view);
    pour->tray = pull->tray;
    // Finds the polygon outline that BuildPulling put on the tray, the only collider there.
    pour->coll = Ref<engine::Collider2D>(pull->tray->gameObject()->GetComponent<engine::Collider2D>());
    Transform* stove = Root("Stove", view, {-Game05_201::kStoveX, 0, 0});
    Block("Hob", stove, {2.2f, -2.4f, 0}, {6.4f, 0.8f}, {0.3f, 0.3f, 0.33f, 1}, 1);
    // Wide enough for everything the tilted tray above lets go.
    Transform* pan = Root("Pan", stove, {2.2f, -1.5f, 0});
    Block("Back", pan, {0, 0.2f, 0}, {5.2f, 0.9f}, {0.25f, 0.25f, 0.28f, 1}, 2);
    GameObject* floor = F::Create("Floor", pan, {0, -0.15f, 0});
    // The floor's top lies at -0.15 + 0.15 = 0, the pan's own origin height.
    F::Box(floor, {5.0f, 0.3f});
    // The inner faces are at 2.55 - 0.1 = 2.45, just inside the floor's end at 2.5, so no gap is
    // left in the corners for a piece to slip through.
    for (int side = -1; side <= 1; side += 2)
        F::Box(F::Create(side < 0 ? "WallLeft" : "WallRight", pan, {2.55f * static_cast<float>(side), 0.5f, 0}),
               {0.2f, 1.6f});
    pour->penFront = Ref<SpriteRenderer>(Block("Front", pan, {0, -0.1f, 0}, {5.4f, 0.5f}, {0.18f, 0.18f, 0.2f, 1}, 4));
    Block("Handle", pan, {-3.5f, -0.05f, 0}, {1.8f, 0.25f}, {0.35f, 0.2f, 0.12f, 1}, 4);
    // A bar across the mouth that is off at first, because the vegetables have to fall in from
    // above. Once active it closes the pan, so it must not come on before the last piece is
    // inside.
    GameObject* lid = F::Create("PanCollider", pan, {0, 0.9f, 0});
    F::Box(lid, {5.2f, 0.1f});
    lid->SetActive(false);
    pour->penColl = Ref<GameObject>(lid);
    pour->pen = Ref<Transform>(pan);
    return stove;
}

// ---- The burner and stirring ------------------------------------------------------------------

struct Burner {
    // Raw pointers that carry the parts from BuildBurner to Wire. The struct owns none of them.
    UserInput* button = nullptr;
    engine::skeleton::SkeletonAnimation* fire = nullptr;
    UserInput* turner = nullptr;
    GameObject* point = nullptr;
    engine::Collider2D* inside = nullptr;
    engine::Collider2D* rim = nullptr;
};

// The burner button (off and on looks), the flame under the pan, the pan's inside and rim, and
// the spatula waiting above the screen with its tip marker.
Burner BuildBurner(Transform* stove, Transform* pan) {
    // Built once and wired to two stages, so the button, flame and spatula are the same objects
    // for the whole vegetables and for the cut ones.
    Burner k;
    GameObject* button = F::Create("BurnerButton", stove, {4.7f, -2.4f, 0});
    k.button = F::Touchable(button, {0.7f, 0.7f});
    k.button->SetEnabled(false);
    // Off is child 0 and On is child 1. They share place and draw order, so just one of them
    // should be active at a time.
    Block("Off", button->transform(), {}, {0.55f, 0.55f}, {0.55f, 0.2f, 0.2f, 1}, 6);
    Block("On", button->transform(), {}, {0.55f, 0.55f}, {1.0f, 0.55f, 0.15f, 1}, 6)->gameObject()->SetActive(false);
    k.fire = F::Figure("Flame", stove, "breakfast_pan_fire", {2.2f, -2.0f, 0}, 3);
    // The animation name and loop flag are set before Initialize, so that the skeleton is set up
    // with them.
    k.fire->startingAnimation = "idle";
    k.fire->startingLoop = true;
    k.fire->Initialize(true);
    // Reaches from -0.25 to 0.95 in height and 2.4 to each side, just within the walls' inner
    // faces at 2.45.
    k.inside = F::Box(F::Create("Inside", pan, {0, 0.35f, 0}), {4.8f, 1.2f}, {0, 0}, true);
    // Covers 1.0 to 1.1, starting above the inside area's top at 0.95. The two do not overlap, so
    // touching the rim can be told from being in the pan.
    k.rim = F::Box(F::Create("Rim", pan, {0, 1.05f, 0}), {5.2f, 0.1f}, {0, 0}, true);
    GameObject* spatula = F::Create("Spatula", stove, {2.2f, 6.5f, 0});
    Block("Handle", spatula->transform(), {0, 0.45f, 0}, {0.18f, 2.1f}, {0.55f, 0.35f, 0.2f, 1}, 9);
    Block("Blade", spatula->transform(), {0, -0.85f, 0}, {0.9f, 0.45f}, {0.75f, 0.75f, 0.78f, 1}, 9);
    k.turner = F::Touchable(spatula, {1.0f, 2.8f}, {0, 0}, true);
    k.turner->SetEnabled(false);
    // Lies near the blade's lower edge, as the blade ends at -0.85 - 0.225 = -1.075. Being a
    // child, it follows the spatula, so its position tells where the blade works.
    k.point = F::Create("Tip", spatula->transform(), {0, -1.0f, 0});
    Block("Mark", k.point->transform(), {}, {0.16f, 0.16f}, {1, 1, 1, 0.6f}, 10);
    k.point->SetActive(false);
    return k;
}

// Gives a burner stage the shared parts. Game05_221 converts to Game05_202, so one function serves
// both, and anything one stage changes on these objects is what the other finds. The backgrounds
// are left to the caller.
void Wire(Game05_202* s, const Burner& k, GaugeManager* gauge, Transform* pan) {
    s->buttonInput = Ref<UserInput>(k.button);
    s->fire = Ref<engine::skeleton::SkeletonAnimation>(k.fire);
    s->turner = Ref<UserInput>(k.turner);
    s->turnerPoint = Ref<GameObject>(k.point);
    s->coll = Ref<engine::Collider2D>(k.inside);
    s->cover = Ref<engine::Collider2D>(k.rim);
    s->gauge = Ref<GaugeManager>(gauge);
    s->pen = Ref<Transform>(pan);
}

// ---- The fried rice --------------------------------------------------------------------------

// Grains and toppings: each child holds its browned look (child 0, clear) and its own look, and
// starts at scale 0 until the rice is poured.
struct Topping {
    Color color;
    Vector2 size;
};
// Handed out in turn by index modulo 4, so the twelve toppings come out as three of each.
const std::array<Topping, 4> kToppings{{{{0.35f, 0.7f, 0.3f, 1}, {0.2f, 0.2f}},
                                        {{0.95f, 0.55f, 0.15f, 1}, {0.24f, 0.24f}},
                                        {{0.98f, 0.85f, 0.25f, 1}, {0.34f, 0.22f}},
                                        {{0.92f, 0.55f, 0.6f, 1}, {0.3f, 0.26f}}}};
// Three rows of twelve. The layout below has the 12 columns written in, so a larger number adds
// rows on top and does not widen them.
constexpr int kGrains = 36;
// The spacing below divides by 11 to end exactly at the right edge. A thirteenth topping would
// land at 2.6, past the edge at 2.2.
constexpr int kToppingCount = 12;

// The browned look is created first to remain child 0 and is drawn one order higher, so raising
// its alpha covers the plain look. Unlike the vegetables' browned look its object stays active, so
// alpha alone shows it.
Transform* Morsel(const std::string& name, Transform* group, Vector3 at, Vector2 size, Color color, int order) {
    Transform* m = Root(name, group, at);
    SpriteRenderer* o = Block("Browned", m, {}, size, {0.85f, 0.6f, 0.3f, 1}, order + 1);
    o->SetAlpha(0);
    Block("Look", m, {}, size, color, order);
    // Only width and height are zero; depth stays 1. Scaling the root brings out both looks
    // together.
    m->SetLocalScale({0, 0, 1});
    return m;
}

// Carries the three fried rice stages into the builder, which connects them all to the one pan.
struct FriedRice {
    Game05_400* oil;
    Game05_401* rice;
    Game05_402* stir;
};

// The fried rice's own kitchen, outside the cooking view root: a pan on a burner, the oil bottle
// and the rice bowl waiting below the screen, the grains and toppings, the spatula.
void BuildFriedRice(const FriedRice& f, Transform* back, GaugeManager* gauge) {
    // Everything hangs on the fried rice background, so it shows and hides with it. Inside the pan
    // the draw orders run back 2, oil 3, grains 4 and 5, toppings 6 and 7, front 8, which makes
    // the food look as if it lies behind the front edge.
    Block("Wall", back, {0, 0.6f, 0}, {13.6f, 6.4f}, {0.95f, 0.92f, 0.84f, 1}, -10);
    Block("Counter", back, {0, -2.8f, 0}, {13.6f, 2.0f}, {0.72f, 0.6f, 0.5f, 1}, -9);
    Block("Hob", back, {0.5f, -2.45f, 0}, {7.2f, 0.7f}, {0.3f, 0.3f, 0.33f, 1}, 1);
    Transform* pan = Root("Pan", back, {0.5f, -1.4f, 0});
    Block("Back", pan, {0, 0.15f, 0}, {6.0f, 1.0f}, {0.25f, 0.25f, 0.28f, 1}, 2);
    Block("Front", pan, {0, -0.3f, 0}, {6.2f, 0.45f}, {0.18f, 0.18f, 0.2f, 1}, 8);
    Block("Handle", pan, {-4.0f, -0.2f, 0}, {2.0f, 0.25f}, {0.35f, 0.2f, 0.12f, 1}, 8);
    F::Box(F::Create("Floor", pan, {0, -0.2f, 0}), {5.6f, 0.2f});
    // The inner faces are at 2.9 - 0.1 = 2.8, exactly where the 5.6 wide floor ends. The walls
    // reach up to 0.6 + 0.9 = 1.5.
    for (int side = -1; side <= 1; side += 2)
        F::Box(F::Create(side < 0 ? "WallLeft" : "WallRight", pan, {2.9f * static_cast<float>(side), 0.6f, 0}),
               {0.2f, 1.8f});
    // Rests on the wall tops, from 1.5 to 1.6. It can be solid from the start, unlike the
    // vegetable pan's bar, because grains and toppings are created inside and need not fall
    // through it.
    F::Box(F::Create("Lid", pan, {0, 1.55f, 0}), {6.0f, 0.1f});
    auto* inside = F::Box(F::Create("Inside", pan, {0, 0.45f, 0}), {5.4f, 1.4f}, {0, 0}, true);

    // One clear highlight with its own collider, larger than the pan's opening. The oil and rice
    // stages both get it, so each has to leave it ready for the other.
    SpriteRenderer* box = Block("Highlight", pan, {0, 0.6f, 0}, {6.0f, 2.2f}, {1, 0.95f, 0.5f, 1}, 12);
    box->SetAlpha(0);
    F::Box(box->gameObject(), {6.0f, 2.2f}, {0, 0}, true);
    SpriteRenderer* oilPour = Block("Oil", pan, {0, 0.02f, 0}, {5.0f, 0.3f}, {0.95f, 0.8f, 0.25f, 0.75f}, 3);
    // The oil starts flat at its centre and spreads as the scale rises to 1.
    oilPour->transform()->SetLocalScale({0, 0, 1});

    Transform* grains = Root("Grains", pan);
    for (int i = 0; i < kGrains; ++i) {
        // Twelve columns run from -2.4 to 2.4, and the middle row is shifted by 0.1 so the grains
        // do not stack in columns. Grain 0 is at -2.4, grain 11 at 2.4, grain 12 at -2.3 one row
        // up. Rows are 0.12 apart and grains 0.14 high, so they overlap slightly.
        const float x = -2.4f + 4.8f * static_cast<float>(i % 12) / 11.0f + 0.1f * static_cast<float>((i / 12) % 2);
        Morsel(fmt::format("Grain{}", i), grains, {x, 0.0f + 0.12f * static_cast<float>(i / 12), 0}, {0.24f, 0.14f},
               {0.99f, 0.99f, 0.95f, 1}, 4);
    }
    Transform* toppings = Root("Toppings", pan);
    for (int i = 0; i < kToppingCount; ++i) {
        const Topping& t = kToppings[static_cast<size_t>(i % 4)];
        // Steps of 0.4 from -2.2 to 2.2, alternating between heights 0.45 and 0.6. Topping 0 is at
        // (-2.2, 0.45) and topping 1 at (-1.8, 0.6).
        Transform* m =
            Morsel(fmt::format("Topping{}", i), toppings,
                   {-2.2f + 4.4f * static_cast<float>(i) / 11.0f, 0.45f + 0.15f * static_cast<float>(i % 2), 0}, t.size,
                   t.color, 6);
        // Toppings get a body and a collider, held still as kinematic until the type changes.
        // Grains get neither, so physics leaves them alone.
        m->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        F::Box(m->gameObject(), t.size);
    }

    // The two pours' items rest below the screen under their holders; each comes up to its
    // holder and pours from its pouring place.
    auto item = [&](const std::string& name, Vector3 holderAt, const std::string& figure, Vector2 size, Vector3 pourAt,
                    int order) {
        // The item rests 8 below its holder, at y 0.6 - 8 = -7.4, and a local position of zero
        // brings it up.
        Transform* holder = Root(name + "Holder", back, holderAt);
        GameObject* go = F::Create(name, holder, {0, -8, 0});
        F::Figure("Look", go->transform(), figure, {}, order);
        UserInput* in = F::Touchable(go, size, {0, 0}, true);
        in->SetEnabled(false);
        // The pouring place is relative to the holder, not to the kitchen. The oil's (3.6, 0.9) on
        // a holder at (-4.4, 0.6) gives (-0.8, 1.5), above the left half of the pan; the rice
        // comes out at (1.6, 1.6), above the right half.
        return std::pair{in, Root("PourPlace", holder, pourAt)};
    };
    auto [oil, oilEnd] = item("OilBottle", {-4.4f, 0.6f, 0}, "breakfast_pan_oil", {0.9f, 1.8f}, {3.6f, 0.9f, 0}, 13);
    f.oil->oil = Ref<UserInput>(oil);
    f.oil->oilPour = Ref<Transform>(oilPour->transform());
    f.oil->box = Ref<SpriteRenderer>(box);
    f.oil->endPos = Ref<Transform>(oilEnd);
    auto [rice, riceEnd] = item("RiceBowl", {4.6f, 0.6f, 0}, "breakfast_pan_rice", {1.8f, 1.2f}, {-3.0f, 1.0f, 0}, 13);
    f.rice->rice = Ref<UserInput>(rice);
    f.rice->box = Ref<SpriteRenderer>(box);
    f.rice->endPos = Ref<Transform>(riceEnd);
    // Group 0 holds the grains and group 1 the toppings. The stir stage copies this list below, so
    // it has to be filled first.
    f.rice->topping = {Ref<Transform>(grains), Ref<Transform>(toppings)};

    Game05_402* s = f.stir;
    s->topping = f.rice->topping;
    s->coll = Ref<engine::Collider2D>(inside);
    s->gauge = Ref<GaugeManager>(gauge);
    GameObject* button = F::Create("BurnerButton", back, {3.6f, -2.45f, 0});
    s->button = Ref<UserInput>(F::Touchable(button, {0.7f, 0.7f}));
    s->button->SetEnabled(false);
    Block("Off", button->transform(), {}, {0.55f, 0.55f}, {0.55f, 0.2f, 0.2f, 1}, 6);
    // Drawn over the Off look and clear at first, so this button lights up by alpha, where the
    // vegetable burner swaps two objects.
    Block("Lit", button->transform(), {}, {0.55f, 0.55f}, {1.0f, 0.6f, 0.2f, 1}, 7)->SetAlpha(0);
    auto* fire = F::Figure("Flame", back, "breakfast_pan_fire", {0.5f, -2.05f, 0}, 3);
    fire->startingAnimation = "idle";
    fire->startingLoop = true;
    fire->Initialize(true);
    s->fire = Ref<engine::skeleton::SkeletonAnimation>(fire);
    s->eff = Ref<engine::ParticleSystem>(
        F::Particles("StirSteam", pan, {0, 0.6f, 0}, {{1, 1, 1, 0.7f}, true, 0.6f, 0.5f, 1.5f, 30}, false));
    Transform* holder = Root("SpatulaHolder", back, {1.8f, 1.0f, 0});
    GameObject* spatula = F::Create("Spatula", holder, {0, -8, 0});
    Block("Handle", spatula->transform(), {0, 0.45f, 0}, {0.18f, 2.1f}, {0.55f, 0.35f, 0.2f, 1}, 14);
    Block("Blade", spatula->transform(), {0, -0.85f, 0}, {0.9f, 0.45f}, {0.75f, 0.75f, 0.78f, 1}, 14);
    s->turner = Ref<UserInput>(F::Touchable(spatula, {1.0f, 2.8f}, {0, 0}, true));
    s->turner->SetEnabled(false);
    GameObject* tip = F::Create("Tip", spatula->transform(), {0, -1.0f, 0});
    // The body sits on the tip, so the collider added next belongs to the tip and its contacts
    // stay apart from the spatula's large touch area.
    tip->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    s->tunerPoint = Ref<engine::Collider2D>(F::Box(tip, {0.8f, 0.3f}, {0, 0}, true));
    s->point = Ref<Transform>(tip->transform());
}

}  // namespace

// Needs the root, the stages parent and the vegetable, toast, fried rice and table backgrounds in
// b already, since it uses or copies them here. It leaves the vegetable view, the tray and the pan
// in b for the builders that run later.
void BuildPanBranch(BreakfastBuild& b) {
    // The kitchen behind the board and the stove, staying put while the view pans between them.
    Block("Wall", b.vegetableBack, {0, 0.6f, 0}, {13.6f, 6.4f}, {0.96f, 0.9f, 0.82f, 1}, -10);
    Block("Counter", b.vegetableBack, {0, -2.8f, 0}, {13.6f, 2.0f}, {0.75f, 0.62f, 0.5f, 1}, -9);
    auto* pull = b.AddStage<Game05_200>(Breakfast::kVegetablePull, "Game05_200");
    b.vegetableView = Root("VegetableView", b.vegetableBack);
    BuildPulling(pull, Root("Pulling", b.vegetableView), b.root);
    auto* pour = b.AddStage<Game05_201>(Breakfast::kVegetablePull + 1, "Game05_201");
    // Comes after BuildPulling because it takes the tray from pull, and before the burner because
    // it sets pour->pen.
    Transform* stove = BuildStove(pour, pull, b.vegetableView);
    b.tray = pull->tray;
    b.pen = pour->pen;

    // Gauge 1 with the icons of the vegetables (3), the cut vegetables (4) and the fried rice (5).
    GaugeManager* gauge = WidgetBuilders::Gauges(engine::Camera::main(), 2,
                                                 {Color::white(),
                                                  Color::white(),
                                                  Color::white(),
                                                  {0.55f, 0.8f, 0.45f, 1},
                                                  {0.95f, 0.6f, 0.25f, 1},
                                                  {0.98f, 0.95f, 0.8f, 1}});
    const Burner burner = BuildBurner(stove, pour->pen.get());
    // Vegetables first, then toast, then fried rice. Both burner stages receive the same list, so
    // its order has to suit both.
    std::vector<Ref<GameObject>> backs{Ref<GameObject>(b.vegetableBack->gameObject()), b.toastBack, b.friedRiceBack};
    auto* burn = b.AddStage<Game05_202>(Breakfast::kVegetablePull + 2, "Game05_202");
    Wire(burn, burner, gauge, pour->pen.get());
    burn->stage = Ref<Transform>(b.vegetableView);
    burn->changeBackground = backs;

    auto* cutPour = b.AddStage<Game05_220>(kCutPour, "Game05_220");
    // The cut vegetables reuse the view, tray and pan of the pulled ones; nothing is built a
    // second time.
    cutPour->stage = Ref<Transform>(b.vegetableView);
    cutPour->tray = b.tray;
    cutPour->pen = b.pen;
    auto* cutBurn = b.AddStage<Game05_221>(kCutPour + 1, "Game05_221");
    Wire(cutBurn, burner, gauge, pour->pen.get());
    cutBurn->changeBackground = backs;

    // Braces evaluate from left to right, so the three stages are added in the order they are
    // listed.
    FriedRice f{b.AddStage<Game05_400>(Breakfast::kFriedRice, "Game05_400"),
                b.AddStage<Game05_401>(Breakfast::kFriedRice + 1, "Game05_401"),
                b.AddStage<Game05_402>(Breakfast::kFriedRice + 2, "Game05_402")};
    BuildFriedRice(f, b.friedRiceBack->transform(), gauge);
    // Leads on from the fried rice kitchen to the table.
    f.stir->changeBackground = {b.friedRiceBack, b.tableBack};
}

}  // namespace Zaridar
