// The knife branch of the breakfast scene: the cutting board, the carrot and the potato with
// their peel strips under a sliding mask, the peeler and its stroke paths, the pieces each
// vegetable is cut into, the blade trail, and the tray's gathering target.
#include <array>
#include <string>

#include <fmt/format.h>

#include "activities/breakfast/breakfast_build.h"
#include "activities/breakfast/game05_210.h"
#include "activities/breakfast/game05_211.h"
#include "activities/breakfast/game05_212.h"
#include "activities/breakfast/game05_213.h"
#include "activities/breakfast/game05_214.h"
#include "activities/breakfast/game05_215.h"
#include "activities/breakfast/game05_216.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/world_figures.h"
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
namespace F = Figures;
using F::Block;
using F::Root;

constexpr float kOffLeft = -9;
constexpr Vector3 kBoardHome{-1.2f, Game05_210::kBoardY, 0};
// The board's parent sits so that the gathering's slide (to local kOverTray) ends over the tray.
constexpr Vector3 kBoardHolder{-1.6f, 0, 0};
constexpr Vector3 kTrayAt{2.6f, -2.3f, 0};
constexpr Vector2 kBoardSize{5.6f, 2.8f};

// One vegetable as the knife branch lays it out, in its own local space (x along its length).
struct Vegetable {
    const char* name;
    float restX;   // world x once it has come in
    Vector3 body;  // centre of the body
    Vector2 size;  // the body's length and height
    Color flesh, skin;
    float stripFrom, stripTo;  // the peel strips' extent along the length
    std::array<float, 2> stripY;
    // The stroke paths in world space: start, control, end, for the upper and the lower strip.
    std::array<std::array<Vector3, 3>, 2> path;
    bool leaf;
};

const std::array<Vegetable, 2> kVegetables{{
    {"Carrot",
     Game05_210::kCarrotX,
     {0.7f, -0.1f, 0},
     {3.2f, 1.3f},
     {1.0f, 0.62f, 0.22f, 1},
     {0.78f, 0.4f, 0.12f, 1},
     -0.6f,
     2.0f,
     {0.33f, -0.55f},
     {{{{{-2.168f, 0.423f, 0}, {-0.9f, 0.62f, 0}, {0.41f, 0.42f, 0}}},
       {{{-2.168f, -0.688f, 0}, {-0.9f, -0.86f, 0}, {0.41f, -0.69f, 0}}}}},
     true},
    {"Potato",
     Game05_214::kPotatoX,
     {0.65f, -0.1f, 0},
     {2.2f, 1.4f},
     {0.98f, 0.9f, 0.6f, 1},
     {0.66f, 0.47f, 0.28f, 1},
     -0.35f,
     1.7f,
     {0.33f, -0.55f},
     {{{{{-2.168f, 0.423f, 0}, {-1.2f, 0.62f, 0}, {-0.15f, 0.42f, 0}}},
       {{{-2.28f, -0.631f, 0}, {-1.2f, -0.8f, 0}, {-0.15f, -0.63f, 0}}}}},
     false},
}};

struct Built {
    Transform* object = nullptr;  // moves in; piece 0 of its slicing
    std::array<Ref<SpriteRenderer>, 2> strips;
    Transform* peel = nullptr;
    std::array<Ref<Transform>, 2> peelPos;
    Transform* paths = nullptr;
    engine::Collider2D* spot = nullptr;
    SpriteRenderer* guide = nullptr;
    SpriteRenderer* spin = nullptr;
    engine::skeleton::SkeletonAnimation* leaf = nullptr;
};

Built BuildVegetable(const Vegetable& v, Transform* parent) {
    Built out;
    Transform* veg = Root(v.name, parent, {kOffLeft, 0, 0});
    out.object = veg;
    Block("Body", veg, v.body, v.size, v.flesh, 2);
    const float length = v.stripTo - v.stripFrom;
    const float mid = (v.stripFrom + v.stripTo) * 0.5f;
    for (size_t s = 0; s < 2; ++s)
        out.strips[s] = Ref<SpriteRenderer>(
            Block(fmt::format("Peel{}", s), veg, {mid, v.stripY[s], 0}, {length, 0.42f}, v.skin, 3));
    if (v.leaf) {
        // A darker, narrower tip.
        Block("Tip", veg, {v.body.x + v.size.x * 0.5f + 0.15f, v.body.y, 0}, {0.3f, v.size.y * 0.5f}, v.skin, 2);
        out.leaf = F::Figure("Leaf", veg, "breakfast_knife_leaf", {v.body.x - v.size.x * 0.5f - 0.05f, v.body.y, 0}, 4);
    }
    // The mask slides from just before the strips to over them: what it covers is peeled.
    out.peel = Root("PeelMover", veg, {mid - length, v.body.y, 0});
    auto* mask = out.peel->gameObject()->AddComponent<engine::SpriteMask>();
    mask->SetSprite(F::Placeholder("", {length, v.size.y + 0.2f}, {1, 1, 1, 1}));
    out.peelPos = {Ref<Transform>(Root("PeelFrom", veg, {mid - length, v.body.y, 0})),
                   Ref<Transform>(Root("PeelTo", veg, {mid, v.body.y, 0}))};
    GameObject* spot = F::Create("PeelerSpot", veg, v.body);
    out.spot = F::Box(spot, {v.size.x, v.size.y + 0.3f}, {0, 0}, true);
    out.guide = Block("Glow", veg, v.body, {v.size.x + 0.4f, v.size.y + 0.4f}, {1, 0.95f, 0.55f, 1}, -3);
    out.guide->SetAlpha(0);
    out.spin = Block("SpinLines", veg, {v.body.x, v.body.y + v.size.y * 0.5f + 0.3f, 0}, {v.size.x * 0.9f, 0.12f},
                     {0.4f, 0.4f, 0.45f, 1}, 7);
    out.spin->SetAlpha(0);
    out.paths = Root(fmt::format("{}Paths", v.name), parent);
    for (size_t p = 0; p < 2; ++p) {
        Transform* path = Root(fmt::format("Path{}", p), out.paths);
        for (size_t i = 0; i < 3; ++i) Root(fmt::format("P{}", i), path, v.path[p][i]);
    }
    return out;
}

Morvo::Module::Input::UserInput* BuildPeeler(Transform* parent, Transform*& particles) {
    GameObject* peeler = F::Create("Peeler", parent, {10, PeelerStage::kParked.y, 0});
    peeler->transform()->SetEulerAngles({0, 0, -60});
    Transform* t = peeler->transform();
    Block("Blade", t, {0, 0, 0}, {0.75f, 0.16f}, {0.78f, 0.8f, 0.84f, 1}, 12);
    Block("Neck", t, {0, 0.3f, 0}, {0.14f, 0.5f}, {0.6f, 0.62f, 0.66f, 1}, 12);
    Block("Handle", t, {0, 1.1f, 0}, {0.36f, 1.2f}, {0.3f, 0.55f, 0.9f, 1}, 12);
    auto* in = F::Touchable(peeler, {0.9f, 2.0f}, {0, 0.7f}, true);
    in->SetEnabled(false);
    F::EffectLook shavings{{0.85f, 0.5f, 0.2f, 1}, true, 0.5f, 0.4f, 1.5f, 30};
    particles = Root("Shavings", t);
    F::Particles("Chips", particles, {0, -0.1f, 0}, shavings, false);
    return in;
}

// ---- Slicing ------------------------------------------------------------------------------

constexpr int kSegments = 8;
constexpr std::array<float, 4> kSpread{0, 0.25f, 0.15f, 0.1f};  // how far each cut's halves part

int Level(int j) {
    int level = 0;
    while ((2 << level) - 1 <= j) ++level;
    return level;
}

// Piece j's share of the vegetable: its first segment and how many it spans.
std::pair<int, int> Span(int j) {
    const int level = Level(j);
    const int width = kSegments >> level;
    return {(j + 1 - (1 << level)) * width, width};
}

struct Slices {
    std::array<engine::Collider2D*, Game05_212::kPieces> pieces{};
    std::array<Vector3, Game05_212::kPieces> landed{};  // world position of each piece after its hop
};

// Piece 0 is the vegetable itself; every other piece waits, inactive and offset inside its
// parent by its half of the cut's parting, under a grandparent at the place it hops to.
Slices BuildSlices(const Vegetable& v, Transform* vegetable, Transform* parent, bool tapered) {
    Slices out;
    const float seg = v.size.x / kSegments;
    auto centre = [&](int j) {
        auto [first, n] = Span(j);
        return v.body.x - v.size.x * 0.5f + (static_cast<float>(first) + static_cast<float>(n) * 0.5f) * seg;
    };
    auto* whole = F::Box(vegetable->gameObject(), v.size, {v.body.x, v.body.y}, true);
    whole->SetEnabled(false);
    out.pieces[0] = whole;
    out.landed[0] = {v.restX + v.body.x, v.body.y, 0};
    Transform* root = Root(fmt::format("{}Slices", v.name), parent);
    for (int j = 1; j < Game05_212::kPieces; ++j) {
        const int up = (j - 1) / 2;
        const float dir = j % 2 == 1 ? -1.0f : 1.0f;
        const float gap = kSpread[static_cast<size_t>(Level(j))];
        out.landed[static_cast<size_t>(j)] =
            out.landed[static_cast<size_t>(up)] + Vector3{centre(j) - centre(up) + dir * gap, 0, 0};
        auto [first, n] = Span(j);
        const float along =
            (centre(j) - (v.body.x - v.size.x * 0.5f)) / v.size.x;  // 0 at the top end, 1 at the far end
        const float shrink = tapered ? 1 - 0.4f * along : 1 - 0.45f * (2 * along - 1) * (2 * along - 1);
        const Vector2 size{static_cast<float>(n) * seg - 0.02f, v.size.y * shrink};
        Transform* grand = Root(fmt::format("Slice{}", j), root, out.landed[static_cast<size_t>(j)]);
        Transform* holder = Root("Holder", grand);
        // Drawn as one group: the look, and over it (child 0) the browning the burner fades in.
        GameObject* piece = F::Create("Piece", holder, {-dir * gap, 0, 0});
        piece->AddComponent<engine::SortingGroup>()->sortingOrder = 5;
        SpriteRenderer* browned = Block("Browned", piece->transform(), {}, size, {0.6f, 0.38f, 0.15f, 1}, 1);
        browned->SetAlpha(0);
        browned->gameObject()->SetActive(false);
        Block("Look", piece->transform(), {}, size, v.flesh, 0);
        auto* c = F::Box(piece, size, {0, 0}, true);
        c->SetEnabled(false);
        if (j >= Game05_212::kCuts)
            piece->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        piece->SetActive(false);
        out.pieces[static_cast<size_t>(j)] = c;
    }
    return out;
}

// A bump from 0 up to 1 and back: the hop's height over its time.
engine::AnimationCurve Hop() { return engine::AnimationCurve{{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}; }

struct Blade {
    GameObject* follower = nullptr;
    std::vector<Ref<engine::ParticleSystem>> eff;
};

Blade BuildBlade(Transform* parent) {
    Blade b;
    b.follower = F::Create("Blade", parent);
    auto* sparks =
        F::Particles("Sparks", b.follower->transform(), {}, {{1, 1, 1, 1}, true, 0.5f, 0.25f, 1.2f, 40}, false);
    auto* trail = sparks->gameObject()->AddComponent<engine::TrailRenderer>();
    trail->time = 0.25f;
    trail->startWidth = 0.14f;
    trail->endWidth = 0;
    trail->minVertexDistance = 0.05f;
    trail->emitting = false;
    trail->startColor = {1, 1, 1, 0.9f};
    trail->endColor = {0.8f, 0.9f, 1, 0};
    trail->SetSortingOrder(30);
    auto* juice =
        F::Particles("Juice", b.follower->transform(), {}, {{1, 0.75f, 0.35f, 1}, true, 0.5f, 0.35f, 2.0f, 25}, false);
    b.eff = {Ref<engine::ParticleSystem>(sparks), Ref<engine::ParticleSystem>(juice)};
    return b;
}

// A finger over a stroke straight across the vegetable: how to cut.
GameObject* BuildSwipeHand(Transform* parent, Vector3 at) {
    GameObject* hand = F::Create("SwipeHand", parent, at);
    Block("Stroke", hand->transform(), {}, {0.08f, 2.4f}, {1, 1, 1, 0.75f}, 20);
    Block("Finger", hand->transform(), {0.22f, 1.05f, 0}, {0.32f, 0.55f}, {0.98f, 0.85f, 0.75f, 1}, 21);
    hand->SetActive(false);
    return hand;
}

engine::AnimationCurve SpinFade() { return engine::AnimationCurve{{0, 0, 0, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, 0}}; }

}  // namespace

void BuildKnifeBranch(BreakfastBuild& b) {
    // Shown with the carrot-and-potato set: the branch's objects stand in for its plain block.
    Transform* parent = b.vegetableBack;
    if (Transform* set = b.vegetableBack ? b.vegetableBack->Find("Vegetables1") : nullptr) {
        parent = set;
        if (Transform* look = set->Find("Set")) look->gameObject()->SetActive(false);
    }
    Transform* work = Root("KnifeWork", parent);

    Transform* holder = Root("BoardHolder", work, kBoardHolder);
    Transform* board = Root("CuttingBoard", holder, {kBoardHome.x - kBoardHolder.x, -7, 0});
    Transform* gathered = Root("Gathered", board);
    Transform* scattered = Root("Scattered", board);
    Block("Wood", board, {}, kBoardSize, {0.93f, 0.79f, 0.56f, 1}, -4);
    auto* boardInput = F::Touchable(board->gameObject(), kBoardSize, {0, 0}, true);
    boardInput->SetEnabled(false);
    Transform* home = Root("BoardHome", holder, kBoardHome - kBoardHolder);
    GameObject* shine = F::Create("BoardShine", board);
    F::Particles("Shine", shine->transform(), {0, 0.6f, 0}, {{1, 1, 0.9f, 0.8f}, true, 1.0f, 0.8f, 0.4f, 4}, true);

    Transform* shavings = nullptr;
    auto* peeler = BuildPeeler(work, shavings);
    Built carrot = BuildVegetable(kVegetables[0], work);
    Built potato = BuildVegetable(kVegetables[1], work);
    Slices carrotSlices = BuildSlices(kVegetables[0], carrot.object, work, true);
    Slices potatoSlices = BuildSlices(kVegetables[1], potato.object, work, false);
    // Gathered: a row the tray takes; scattered: where the carrot's pieces land after slicing.
    for (int i = 0; i < Game05_213::kPieces; ++i) {
        Root(fmt::format("Anchor{}", i), gathered, {-1.925f + 0.55f * static_cast<float>(i), -0.2f, 0});
        Root(fmt::format("Anchor{}", i), scattered,
             carrotSlices.landed[static_cast<size_t>(Game05_212::kCuts + i)] - kBoardHome);
    }

    // The tray the pieces go to: the pan branch's, brought beside the board for this branch.
    Transform* tray = b.tray.get();
    if (!tray) {
        tray = Root("KnifeTray", work, {kTrayAt.x, -7, 0});
        Block("Base", tray, {}, {5.4f, 0.35f}, {0.8f, 0.8f, 0.85f, 1}, 3);
        b.tray = Ref<Transform>(tray);
    }
    GameObject* target = F::Create("GatherTarget", tray, {0, 1.0f, 0});
    // Ahead of the tray's own parts and the pieces that land on it.
    target->transform()->SetAsFirstSibling();
    auto* goal = F::Box(target, {4.0f, 3.0f}, {0, 0}, true);
    Transform* places = Root("Places", target->transform());
    for (int i = 0; i < Game05_213::kPieces; ++i)
        Root(fmt::format("Place{}", i), places, {-1.925f + 0.55f * static_cast<float>(i), 1.17f, 0});
    auto* trayGlow = Block("Glow", target->transform(), {0, -0.3f, 0}, {5.0f, 2.2f}, {1, 0.95f, 0.55f, 1}, 1);
    trayGlow->SetAlpha(0);

    Blade blade = BuildBlade(work);
    auto slice = [&](Game05_212* s, const Built& v, const Slices& sl, const Vegetable& look) {
        s->cam = Ref<engine::Camera>(engine::Camera::main());
        s->hand = Ref<GameObject>(BuildSwipeHand(work, {look.restX + look.body.x, look.body.y, 0}));
        for (size_t j = 0; j < sl.pieces.size(); ++j) s->carrotPiece[j] = Ref<engine::Collider2D>(sl.pieces[j]);
        s->curve = Hop();
        s->eff = blade.eff;
        s->effObject = Ref<GameObject>(blade.follower);
        (void)v;
    };
    auto gather = [&](Game05_213* s, const Slices& sl) {
        s->move = Ref<Morvo::Module::Input::UserInput>(boardInput);
        for (int i = 0; i < Game05_213::kPieces; ++i)
            s->carrotPiece[static_cast<size_t>(i)] =
                Ref<GameObject>(sl.pieces[static_cast<size_t>(Game05_212::kCuts + i)]->gameObject());
        s->goal = Ref<engine::Collider2D>(goal);
        s->startPos = Ref<Transform>(home);
        s->parent = Ref<Transform>(tray);
        s->guide = Ref<SpriteRenderer>(trayGlow);
        s->trayIn = Ref<Transform>(tray);
        s->trayAt = kTrayAt;
    };

    auto place = [&](PeelerStage* s, const Built& v) {
        s->knife = Ref<Morvo::Module::Input::UserInput>(peeler);
        s->collider = Ref<engine::Collider2D>(v.spot);
        s->guide = Ref<SpriteRenderer>(v.guide);
    };
    auto peel = [&](Game05_211* s, const Built& v) {
        place(s, v);
        s->cam = Ref<engine::Camera>(engine::Camera::main());
        s->stage = Ref<Transform>(work);
        s->carrotPeel = v.strips;
        s->peelMovePos = v.peelPos;
        s->peel = Ref<Transform>(v.peel);
        s->knifePath = Ref<Transform>(v.paths);
        s->carrot = Ref<Transform>(v.object);
        s->carrotLeaf = Ref<engine::skeleton::SkeletonAnimation>(v.leaf);
        s->eff = Ref<GameObject>(shavings->gameObject());
        s->spin = Ref<SpriteRenderer>(v.spin);
        s->curve = SpinFade();
    };

    auto* onCarrot = b.AddStage<Game05_210>(Breakfast::kKnifeWork, "Game05_210");
    place(onCarrot, carrot);
    onCarrot->tray = Ref<Transform>(board);
    onCarrot->carrot = Ref<Transform>(carrot.object);
    peel(b.AddStage<Game05_211>(Breakfast::kKnifeWork + 1, "Game05_211"), carrot);
    slice(b.AddStage<Game05_212>(Breakfast::kKnifeWork + 2, "Game05_212"), carrot, carrotSlices, kVegetables[0]);
    gather(b.AddStage<Game05_213>(Breakfast::kKnifeWork + 3, "Game05_213"), carrotSlices);

    auto* onPotato = b.AddStage<Game05_214>(Breakfast::kKnifeWork + 4, "Game05_214");
    place(onPotato, potato);
    onPotato->potato = Ref<Transform>(potato.object);
    onPotato->board = Ref<Transform>(board);
    onPotato->boardHome = kBoardHome;
    peel(b.AddStage<Game05_215>(Breakfast::kKnifeWork + 5, "Game05_215"), potato);
    auto* potatoCut = b.AddStage<Game05_212>(Breakfast::kKnifeWork + 6, "Game05_212_Potato");
    slice(potatoCut, potato, potatoSlices, kVegetables[1]);
    potatoCut->effID = 6;
    auto* potatoGather = b.AddStage<Game05_216>(Breakfast::kKnifeWork + 7, "Game05_216");
    gather(potatoGather, potatoSlices);
    potatoGather->eff = Ref<GameObject>(shine);
}

}  // namespace Zaridar
