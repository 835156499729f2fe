// Toast and jam of the breakfast scene: the board and loaf, the toaster with its lever, light and
// gauge, then the plate, toast, jam jar and knife with the two stroke masks over the jam layer.
// Everything here sits outside the cooking view root, in world positions.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "activities/breakfast/breakfast_build.h"
#include "activities/breakfast/game05_300.h"
#include "activities/breakfast/game05_301.h"
#include "activities/breakfast/game05_302.h"
#include "activities/breakfast/game05_303.h"
#include "activities/breakfast/game05_304.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/trail_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/world_figures.h"
#include "game/widgets/effect_manager.h"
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

// These five colours are shared by the builders below, so a change to one recolours every piece
// that uses it; kToasted is both the slices' toasted look and the crust of the jam stages' toast.
const Color kCrust{0.72f, 0.45f, 0.2f, 1};
const Color kCrumb{0.98f, 0.9f, 0.7f, 1};
const Color kToasted{0.62f, 0.36f, 0.14f, 1};
const Color kJam{0.82f, 0.1f, 0.2f, 1};
const Color kSkin{0.98f, 0.85f, 0.75f, 1};

// A pointing finger, hidden until its stage shows it.
GameObject* Hand(const std::string& name, Transform* parent, Vector3 at) {
    // The pivot sits just beyond the fingertip: the finger is centred at -0.35 and 0.5 tall, so
    // its top is 0.1 below `at`. Callers pass roughly the spot to point at. Order 30 keeps the
    // hand above the other pieces built here.
    GameObject* hand = F::Create(name, parent, at);
    Block("Palm", hand->transform(), {0.3f, -0.75f, 0}, {0.5f, 0.55f}, kSkin, 30);
    Block("Finger", hand->transform(), {0.12f, -0.35f, 0}, {0.16f, 0.5f}, kSkin, 30);
    hand->SetActive(false);
    return hand;
}

// A face-on slice of toast whose art sits at `art` from its pivot; the crust frames the crumb.
SpriteRenderer* ToastArt(Transform* t, Vector3 art, Vector2 size, int order) {
    // Both pieces are made with the same order, and the face is returned so that the caller can
    // raise it one step above the crust. Taking 0.16 off both sides leaves a rim of 0.08: a 1.18
    // by 1.71 slice gets a 1.02 by 1.55 face.
    Block("Crust", t, art, size, kToasted, order);
    return Block("Face", t, art, {size.x - 0.16f, size.y - 0.16f}, {0.8f, 0.55f, 0.28f, 1}, order);
}

// The cut's guide: white dashes 1.7 units long, 20 pixels a unit.
std::shared_ptr<engine::Sprite> DashedLine() {
    // At 20 pixels a unit, 2 by 34 pixels make 0.1 by 1.7 units. Rows alternate in threes: 0 to 2
    // are white, 3 to 5 clear, and so on up to row 33, giving six dashes of 0.15 units.
    constexpr int kW = 2, kH = 34;
    auto tex = std::make_shared<engine::Texture2D>(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) tex->SetPixel(x, y, (y / 3) % 2 == 0 ? Color::white() : Color::clear());
    tex->Apply();
    return engine::Sprite::Create(tex, engine::Rect(0, 0, kW, kH), {0.5f, 0.5f}, 20);
}

// The group makes the pieces under t sort as one against the rest of the scene, while their own
// orders count only among themselves. It adds a component without looking for an existing one, so
// call it once per object.
void SetGroupOrder(Transform* t, int order) {
    t->gameObject()->AddComponent<engine::SortingGroup>()->sortingOrder = order;
}

// ---- Slicing and toasting -------------------------------------------------------------------

struct Loaf {
    // The holder stays at the root's origin and the loaf moves inside it; the toasting stage
    // receives both, as bread01 and bread.
    Transform* holder = nullptr;
    Transform* loaf = nullptr;
    UserInput* input = nullptr;
    std::array<Transform*, 3> parts{};
};

// The loaf's right end gives the two slices (children 0 and 1), thick as the guide's step; the
// rest is child 2. The loaf itself is what the child drags into the toaster.
Loaf BuildLoaf(Transform* root) {
    Loaf l;
    l.holder = Root("LoafHolder", root);
    // Starts beyond the left edge: even the right end of slice 0 is near x = -7.97, while the
    // background ends at -6.8.
    GameObject* loaf = F::Create("Loaf", l.holder, {-9, 0.4f, 0});
    l.loaf = loaf->transform();
    for (int i = 0; i < 2; ++i) {
        Transform* slice =
            Root(fmt::format("Slice{}", i), l.loaf, {0.95f - Game05_300::kGuideShift * static_cast<float>(i), 0, 0});
        // Child 0 is the toasted look, faded in by the toaster.
        SpriteRenderer* toasted = Block("Toasted", slice, {}, {0.17f, 1.1f}, kToasted, 3);
        // The toasted piece lies over the crumb (order 3 against 2), so raising its alpha browns
        // the slice without touching the crumb beneath.
        toasted->SetAlpha(0);
        Block("Crumb", slice, {}, {0.17f, 1.1f}, kCrumb, 2);
        Block("Crust", slice, {0, 0.5f, 0}, {0.17f, 0.12f}, kCrust, 3);
        SetGroupOrder(slice, 4);
        l.parts[static_cast<size_t>(i)] = slice;
    }
    // Created after the two slices so that it becomes child 2. It is 2.1 wide around -0.37, so its
    // right edge is at 0.68, where the slices begin; the cut face lies along that edge.
    Transform* rest = Root("Rest", l.loaf, {-0.37f, 0, 0});
    Block("Crust", rest, {}, {2.1f, 1.1f}, kCrust, 3);
    Block("Top", rest, {0, 0.45f, 0}, {2.1f, 0.22f}, {0.6f, 0.35f, 0.15f, 1}, 3);
    Block("CutFace", rest, {1.02f, 0, 0}, {0.06f, 1.0f}, kCrumb, 3);
    l.parts[2] = rest;
    // Covers both slices once they wait side by side (slice 1 left of slice 0).
    l.input = F::Touchable(loaf, {1.3f, 1.4f}, {-0.25f, 0}, true);
    l.input->SetEnabled(false);
    return l;
}

void BuildSlicing(Game05_300* cut, Transform* root, const Loaf& l) {
    cut->cam = Ref<engine::Camera>(engine::Camera::main());
    // The board waits below the view and is handed on to the toaster's stage as well, through
    // cut->board.
    Transform* board = Root("CuttingBoard", root, {0, -8, 0});
    Block("Wood", board, {}, {6.0f, 0.9f}, {0.78f, 0.58f, 0.36f, 1}, 1);
    Block("Edge", board, {0, -0.4f, 0}, {6.0f, 0.15f}, {0.6f, 0.42f, 0.25f, 1}, 1);
    Block("Handle", board, {3.4f, 0, 0}, {0.9f, 0.4f}, {0.78f, 0.58f, 0.36f, 1}, 1);
    cut->board = Ref<Transform>(board);
    cut->bread = Ref<Transform>(l.loaf);
    // The first cut lies between slice 0 and slice 1.
    const float cutX = 0.95f - 0.5f * Game05_300::kGuideShift;
    // The guide is under the root, not the loaf, so it matches the gap between the slices only
    // once the loaf rests at x = 0, y = 0.4. It spans y from -0.45 to 1.25, the same height as the
    // cut area below.
    SpriteRenderer* line = F::SpriteObject("GuideLine", root, DashedLine(), {cutX, 0.4f, 0}, 20);
    line->SetAlpha(0);
    cut->line = Ref<SpriteRenderer>(line);
    cut->hand = Ref<GameObject>(Hand("SliceHand", root, {cutX, 1.35f, 0}));
    GameObject* area = F::Create("CutArea", root, {0.78f, 0.4f, 0});
    cut->box = Ref<engine::BoxCollider2D>(F::Box(area, {0.75f, 1.7f}, {0, 0}, true));
    // Sparks, glints and the ribbon all hang under this one transform, so moving effObject carries
    // the whole blade effect. The ribbon shares the sparks' object and can be reached through the
    // first entry of eff.
    Transform* trail = Root("BladeTrail", root);
    F::EffectLook look{{1, 1, 1, 0.9f}, true, 1, 0.25f, 0.4f, 60};
    engine::ParticleSystem* sparks = F::Particles("Sparks", trail, {}, look, false);
    auto* line2 = sparks->gameObject()->AddComponent<engine::TrailRenderer>();
    line2->time = 0.2f;
    line2->startWidth = 0.12f;
    line2->endWidth = 0.0f;
    // Off from the start, so that moving the trail into place draws no streak across the screen.
    line2->emitting = false;
    line2->SetSortingOrder(25);
    cut->eff.emplace_back(sparks);
    cut->eff.emplace_back(F::Particles("Glints", trail, {}, {{1, 0.95f, 0.7f, 0.8f}, true, 1, 0.3f, 1.0f, 20}, false));
    cut->effObject = Ref<Transform>(trail);
}

struct Toaster {
    Transform* body = nullptr;
    UserInput* lever = nullptr;
};

// Fills two stages at once: the first drops the slices into the slots, the second works the lever
// and gauge. They share the loaf and the toaster's body, so where the first leaves them is where
// the second finds them.
void BuildToaster(Game05_301* in, Game05_302* toast, Transform* root, const Loaf& l, const Ref<Transform>& board) {
    for (size_t i = 0; i < 3; ++i) in->bread[i] = Ref<Transform>(l.parts[i]);
    in->input = Ref<UserInput>(l.input);
    in->board = board;
    GameObject* body = F::Create("Toaster", root, {0, -8, 0});
    // The pivot is at the toaster's base. All three walls stand on y = 0 and end at 2.5, 2.2 and
    // 1.8, stepping down towards the viewer so that the slots' contents show above the walls in
    // front.
    Transform* t = body->transform();
    // Back, middle and front walls at 4, 6 and 8: the slices at 5 and 7 drop between them.
    Block("Back", t, {0, 1.25f, 0}, {2.4f, 2.5f}, {0.55f, 0.6f, 0.68f, 1}, 4);
    Block("Middle", t, {0, 1.1f, 0}, {2.4f, 2.2f}, {0.7f, 0.75f, 0.82f, 1}, 6);
    Block("Front", t, {0, 0.9f, 0}, {2.4f, 1.8f}, {0.82f, 0.86f, 0.92f, 1}, 8);
    Block("Foot", t, {0, 0.02f, 0}, {2.6f, 0.12f}, {0.3f, 0.3f, 0.35f, 1}, 8);
    Block("Track", t, {1.3f, 1.35f, 0}, {0.1f, 1.5f}, {0.3f, 0.3f, 0.35f, 1}, 8);
    GameObject* slots = F::Create("Slots", t, {0, 2.2f, 0});
    in->goal = Ref<engine::Collider2D>(F::Box(slots, {2.6f, 1.6f}, {0, 0}, true));
    in->toast = Ref<Transform>(t);

    toast->cam = Ref<engine::Camera>(engine::Camera::main());
    toast->bread = Ref<Transform>(l.loaf);
    toast->bread01 = Ref<Transform>(l.holder);
    // The order in leverPos is top, then bottom. The lever's touch area below repeats the top
    // position as plain numbers, so both must be changed together.
    Transform* top = Root("LeverTop", t, {1.45f, 2.0f, 0});
    Transform* bottom = Root("LeverBottom", t, {1.45f, 0.75f, 0});
    toast->leverPos = {Ref<Transform>(top), Ref<Transform>(bottom)};
    // The lever shares its parent with the two markers, so their local positions can be used for
    // it directly.
    Transform* lever = Root("Lever", t, top->localPosition());
    Block("Knob", lever, {}, {0.45f, 0.2f}, {0.25f, 0.25f, 0.28f, 1}, 9);
    toast->lever = Ref<Transform>(lever);
    // The lever's touch area stays at the top while the lever follows the finger.
    UserInput* area = F::Touchable(body, {1.0f, 1.0f}, {1.45f, 2.0f}, true);
    area->SetEnabled(false);
    toast->input = Ref<UserInput>(area);
    toast->hand = Ref<GameObject>(Hand("LeverHand", root, {}));
    auto* light = F::Figure("Light", t, "breakfast_toast_light", {-0.75f, 0.45f, 0}, 9);
    light->startingAnimation = "idle";
    light->startingLoop = true;
    light->Initialize(true);
    toast->toasterLight = Ref<engine::skeleton::SkeletonAnimation>(light);

    // Placed under the root, so it does not travel with the toaster. Its pivot is at the top: the
    // bands are centred at -1.65, -1.0 and -0.35, growing darker upwards, and the stick starts at
    // -2.0, just under the lowest.
    Transform* gauge = Root("ToastGauge", root, {2.7f, 1.7f, 0});
    Block("Frame", gauge, {0, -1.0f, 0}, {0.42f, 2.1f}, {0.25f, 0.22f, 0.2f, 1}, 10);
    for (int i = 0; i < 3; ++i)
        Block(fmt::format("Band{}", i), gauge, {0, -1.65f + 0.65f * static_cast<float>(i), 0}, {0.3f, 0.62f},
              Color{0.95f, 0.85f - 0.2f * static_cast<float>(i), 0.3f - 0.1f * static_cast<float>(i), 1}, 11);
    Transform* stick = Root("Stick", gauge, {0, -2.0f, 0});
    Block("Marker", stick, {}, {0.62f, 0.1f}, {0.15f, 0.15f, 0.15f, 1}, 12);
    // Zero scale hides the gauge while its objects stay active; scaling it up is what shows it.
    gauge->SetLocalScale({0, 0, 0});
    toast->gauge = Ref<Transform>(gauge);
    toast->gaugeStick = Ref<Transform>(stick);
}

// ---- Jam -----------------------------------------------------------------------------------

// The toast and the covering slice, in their plate's frame: the art hangs below and right of the
// pivot so both strokes' columns run down its face.
constexpr Vector3 kToastArt{0.39f, -1.26f, 0};
// With both pivots on the same spot, this slice lies 0.288 further right and 0.193 higher than the
// toast, so some of the lower slice stays in sight.
constexpr Vector3 kCoverArt{0.678f, -1.067f, 0};
constexpr Vector2 kToastSize{1.18f, 1.71f};
// Taller than the jam layer's 1.51, so one full stroke can uncover it from top to bottom.
constexpr float kMaskHeight = 4.0f;
constexpr float kBladeLength = 0.9f;

// The dipping and spreading stages work on the same plate, jar and knife, so the second carries on
// from wherever the first left them.
void BuildJam(Game05_303* dip, Game05_304* spread, Transform* root) {
    Transform* plate = Root("Plate", root, {-10, -1.0f, 0});
    Block("Rim", plate, {0.65f, -0.85f, 0}, {3.0f, 2.8f}, {0.85f, 0.88f, 0.95f, 1}, 2);
    Block("Dish", plate, {0.65f, -0.85f, 0}, {2.6f, 2.4f}, {0.97f, 0.97f, 1.0f, 1}, 2);
    dip->plate = spread->plate = Ref<Transform>(plate);
    GameObject* drop = F::Create("ToastArea", plate, {0.65f, -0.85f, 0});
    spread->goal = Ref<engine::BoxCollider2D>(F::Box(drop, {2.4f, 2.6f}, {0, 0}, true));

    // Waits above the view: with the pivot at y = 6 the art's lower edge is at about 3.89, and the
    // screen's half height is 3.6.
    Transform* toast = Root("Toast", root, {0.5f, 6.0f, 0});
    SpriteRenderer* face = ToastArt(toast, kToastArt, kToastSize, 3);
    // The toast stacks as crust 3, face 4, jam 5; the covering slice takes 6 and 7 to hide the
    // jam.
    face->SetSortingOrder(4);
    // The jam layer shows only where a stroke's mask has passed.
    SpriteRenderer* layer = Block("JamLayer", toast, kToastArt, {kToastSize.x - 0.2f, kToastSize.y - 0.2f}, kJam, 5);
    layer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    dip->bread = Ref<Transform>(toast);

    // The masks start above the toast; each one's covering rectangle reaches up from the blade's
    // tip, 1.8 below the knife's pivot minus the blade.
    for (int c = 0; c < 2; ++c) {
        // Column 0 is the right one. At 0.86 wide they cover 0.633 to 1.493 and -0.213 to 0.647,
        // overlapping slightly so that no bare strip is left between the strokes.
        const float x = c == 0 ? 1.063f : 0.217f;
        // The masks are siblings of the toast, not its children: moving the toast alone would
        // slide the jam out from under them and hide it again.
        Transform* m = Root(fmt::format("JamMask{}", c), root, {x, 4.0f, 0});
        // Adding half the height puts the shape's lower edge at kMaskBelow - kBladeLength whatever
        // kMaskHeight is, so the height can change without shifting the edge that uncovers the
        // jam.
        GameObject* shape = F::Create("Shape", m, {0, Game05_304::kMaskBelow - kBladeLength + kMaskHeight * 0.5f, 0});
        shape->AddComponent<engine::SpriteMask>()->SetSprite(F::Placeholder("", {0.86f, kMaskHeight}, Color::white()));
        spread->mask[static_cast<size_t>(c)] = Ref<Transform>(m);
    }

    GameObject* jar = F::Create("JamJar", root, {2.3f, -8, 0});
    Transform* j = jar->transform();
    Block("Back", j, {0, 0.3f, 0}, {1.4f, 1.7f}, {0.75f, 0.82f, 0.88f, 1}, 5);
    Block("Jam", j, {0, 0.05f, 0}, {1.2f, 1.1f}, kJam, 6);
    Block("Glass", j, {0, 0.1f, 0}, {1.4f, 1.3f}, {0.85f, 0.92f, 1.0f, 0.35f}, 8);
    Block("Label", j, {0, 0.0f, 0}, {1.0f, 0.45f}, {0.98f, 0.95f, 0.85f, 1}, 8);
    Transform* lid = Root("Lid", j, {0, 1.25f, 0});
    Block("Top", lid, {}, {1.55f, 0.32f}, {0.9f, 0.3f, 0.3f, 1}, 9);
    dip->cover = Ref<Transform>(lid);
    // Slightly under the jam's surface, which is at 0.6 in the jar's frame.
    dip->goalPos = Ref<Transform>(Root("DipPoint", j, {0, 0.55f, 0}));
    dip->jam = Ref<engine::BoxCollider2D>(F::Box(jar, {1.8f, 2.6f}, {0, 0.4f}, true));
    spread->jam = Ref<Transform>(j);

    // The pivot is where blade and handle meet, which puts the tip kBladeLength to the left; the
    // masks' offset relies on that.
    GameObject* knife = F::Create("Knife", root, {4.6f, -8, 0});
    Transform* k = knife->transform();
    Block("Blade", k, {-kBladeLength * 0.5f, 0, 0}, {kBladeLength, 0.22f}, {0.85f, 0.87f, 0.9f, 1}, 12);
    Block("Handle", k, {0.38f, 0, 0}, {0.75f, 0.2f}, {0.45f, 0.28f, 0.15f, 1}, 12);
    SpriteRenderer* onBlade = Block("JamOnBlade", k, {-0.5f, 0.02f, 0}, {0.62f, 0.2f}, kJam, 13);
    // The first jam stage holds this as an object, the second as a renderer. While the object is
    // inactive, changing the renderer's alpha shows nothing.
    onBlade->gameObject()->SetActive(false);
    UserInput* in = F::Touchable(knife, {1.7f, 0.5f}, {-0.05f, 0}, true);
    in->SetEnabled(false);
    dip->knife = spread->knife = Ref<UserInput>(in);
    dip->knifeJam = Ref<GameObject>(onBlade->gameObject());
    spread->knifeJam = Ref<SpriteRenderer>(onBlade);
    dip->hand = Ref<GameObject>(Hand("KnifeHand", root, {4.4f, -0.9f, 0}));
    spread->hand = Ref<GameObject>(Hand("ToastHand", root, {2.8f, 2.2f, 0}));
    spread->hand1 = Ref<GameObject>(Hand("StrokeHand", root, {1.25f, -0.2f, 0}));
    spread->cam = Ref<engine::Camera>(engine::Camera::main());

    Transform* cover = Root("CoverSlice", root, {0, -9, 0});
    ToastArt(cover, kCoverArt, kToastSize, 6)->SetSortingOrder(7);
    spread->bread1 = Ref<Transform>(cover);
}

// Orders of -10 and -9 keep the scenery behind all the props, which start at 1. The props hang
// under their own root, so switching this background does not switch them.
void DressToastBackground(BreakfastBuild& b) {
    GameObject* back = b.toastBack.get();
    Block("Wall", back->transform(), {0, 0.8f, 0}, {13.6f, 6.0f}, {0.93f, 0.95f, 0.88f, 1}, -10);
    for (int i = 0; i < 6; ++i)
        Block(fmt::format("Tile{}", i), back->transform(), {-5.5f + 2.2f * static_cast<float>(i), 2.2f, 0},
              {1.9f, 1.9f}, {0.88f, 0.92f, 0.85f, 1}, -9);
    Block("Counter", back->transform(), {0, -2.9f, 0}, {13.6f, 1.8f}, {0.7f, 0.55f, 0.42f, 1}, -9);
}

}  // namespace

// The glow's slot is filled only when an effect manager exists and has at least 13 effects;
// otherwise it is skipped and the rest is still built. The five stages take consecutive numbers
// from kToast.
void BuildToastBranch(BreakfastBuild& b) {
    // The toaster's glow runs until the stage stops it.
    if (auto* fx = EffectManager::Instance(); fx && fx->effects.size() > 12)
        fx->effects[12] = F::EffectTemplate("Zaridar/Breakfast/Effect/eff_toast_glow", "eff_12",
                                            {{1, 0.6f, 0.2f, 1}, true, 1, 0.5f, 1.2f, 25});
    Transform* root = Root("Toast", b.root);
    auto* cut = b.AddStage<Game05_300>(Breakfast::kToast, "Game05_300");
    auto* in = b.AddStage<Game05_301>(Breakfast::kToast + 1, "Game05_301");
    auto* toast = b.AddStage<Game05_302>(Breakfast::kToast + 2, "Game05_302");
    auto* dip = b.AddStage<Game05_303>(Breakfast::kToast + 3, "Game05_303");
    auto* spread = b.AddStage<Game05_304>(Breakfast::kToast + 4, "Game05_304");
    const Loaf loaf = BuildLoaf(root);
    // Must run before BuildToaster, which takes the board from cut->board; in the other order that
    // reference would not be set yet.
    BuildSlicing(cut, root, loaf);
    BuildToaster(in, toast, root, loaf, cut->board);
    BuildJam(dip, spread, root);
    DressToastBackground(b);
    // The current background comes first and the next one second. Both are read here, so the
    // table's background must exist before this branch is built.
    spread->changeBackground[0] = b.toastBack;
    spread->changeBackground[1] = b.tableBack;
}

}  // namespace Zaridar
