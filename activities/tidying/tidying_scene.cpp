/*
 * Builds the tidying stage in code and wires it to its components. RegisterTidyingScene ties the
 * scene's name to BuildTidyingScene, which makes the camera and effects, then a stage root, and
 * hands parts of that root to the Build functions. Those create objects under the transforms they
 * get and store them in the Ref fields of a component, so child order and array index carry
 * meaning throughout. BuildRoom has to run before BuildBookcase, which hangs small books on the
 * room's bookcase. The stage root stays inactive until its last reference is set.
 */
#include "activities/tidying/tidying_scene.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "activities/tidying/game04_stage01_0.h"
#include "activities/tidying/game04_stage01_popup_0.h"
#include "activities/tidying/game04_stage01_popup_1.h"
#include "activities/tidying/game04_stage01_popup_2.h"
#include "activities/tidying/game04_stage02_0.h"
#include "activities/tidying/game04_stage02_trash.h"
#include "engine/assets/prefab.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/tidlow_common.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/stage/character_manager.h"
#include "game/stage/stage_managers.h"
#include "game/widgets/count_down.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/game_popup_manager.h"
#include "game/widgets/gauge_manager.h"
#include "game/widgets/widget_builders.h"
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
using engine::Vector2;
using engine::Vector3;
using Morvo::Module::Input::UserInput;
namespace F = Figures;
using F::Block;
using F::Root;

constexpr const char* kSoundSheet = "Sound/Sheets/tidying_sound_sheet";
// Loops up to this value index kCharColor, so it must not exceed the number of colours there.
// Child c of a background or of a clean object is the look for character c.
constexpr int kCharacters = 5;
// Other layers are offsets from this: the dim at 23, the touch blocker at 24, the frame at 26,
// backgrounds at 27, place areas and the closet bar at 28, shelved books and hooks at 29. The
// room's own art stays at 8 or below, so it is covered by an open popup.
constexpr int kPopupOrder = 26;  // popup art; its items draw at 29-31

const std::array<Color, 5> kCharColor{Color{1.0f, 0.62f, 0.45f, 1}, Color{0.55f, 0.78f, 1.0f, 1},
                                      Color{0.72f, 0.9f, 0.5f, 1}, Color{1.0f, 0.8f, 0.35f, 1},
                                      Color{0.85f, 0.6f, 1.0f, 1}};
const std::array<Color, 4> kBookColor{Color{0.9f, 0.35f, 0.35f, 1}, Color{0.35f, 0.6f, 0.95f, 1},
                                      Color{0.4f, 0.8f, 0.45f, 1}, Color{0.95f, 0.8f, 0.3f, 1}};

// a + (b - a) * t, alpha included.
Color Mix(Color a, Color b, float t) {
    // With t = 0.3 a red of 0.92 moved towards 1.0 gives 0.92 + 0.08 * 0.3 = 0.944. t is not
    // clamped, so values outside 0 to 1 overshoot the two colours.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A draggable thing: a sprite with its touch box.
UserInput* Draggable(const std::string& name, Transform* parent, Vector2 size, Color color, int order) {
    SpriteRenderer* r = Block(name, parent, {}, size, color, order);
    return F::Touchable(r->gameObject(), size, {0, 0}, true);
}

// A full-screen press catcher under a popup's panel, so nothing in the room is pressed through it.
void Blocker(Transform* panel) {
    // Past the widest (13:6) and the tallest (4:3) screen the camera shows.
    SpriteRenderer* r = Block("TouchBlock", panel, {}, {16.0f, 10.0f}, {0, 0, 0, 0.01f}, kPopupOrder - 2);
    // The touch box has the same 16 by 10 size as the nearly transparent sprite; change both
    // together, or part of the room is left uncovered.
    F::Touchable(r->gameObject(), {16.0f, 10.0f});
}

// ---- The room -------------------------------------------------------------------------------

struct CleanSpec {
    // Also names the outline and is searched for "bedding_dirty", which gives that object a second
    // look; renaming it there drops the made bed.
    const char* name;
    // Shared by the touch box, the five looks and the outline, so an object fits its outline
    // exactly.
    Vector2 size;
    Color color;
    // Where the outline is placed; the object itself is created at its parent's origin.
    Vector3 target;
};
// One loop creates the objects and their outlines, so child i of CleanObjects belongs with child i
// of CleanEndPos. Reordering this table moves both, but adding to just one of the parents would
// break the pairing.
const std::array<CleanSpec, 7> kClean{{
    {"toy_car", {0.9f, 0.5f}, {0.9f, 0.3f, 0.3f, 1}, {-5.5f, -0.8f, 0}},
    {"bedding_dirty", {2.0f, 0.9f}, {0.6f, 0.7f, 0.95f, 1}, {-1.6f, 0.1f, 0}},
    {"ball", {0.6f, 0.6f}, {0.95f, 0.6f, 0.2f, 1}, {-5.5f, -1.6f, 0}},
    {"teddy", {0.7f, 0.9f}, {0.75f, 0.55f, 0.35f, 1}, {-0.7f, 0.9f, 0}},
    {"pillow", {0.9f, 0.5f}, {0.95f, 0.95f, 0.85f, 1}, {-2.6f, 0.9f, 0}},
    {"shoes", {0.8f, 0.4f}, {0.35f, 0.35f, 0.4f, 1}, {3.2f, -2.6f, 0}},
    {"robot", {0.6f, 0.9f}, {0.6f, 0.6f, 0.7f, 1}, {-4.5f, -1.2f, 0}},
}};
// x and y are a position, while z is not a depth but a rotation in degrees: {-1.2, -2.6, 15} is a
// marker at depth 0 turned by 15 degrees. There are eight markers for seven clean objects.
const std::array<Vector3, 8> kMarkers{{{-1.2f, -2.6f, 15},
                                       {0.4f, -2.8f, -20},
                                       {1.8f, -2.5f, 30},
                                       {-3.2f, -2.9f, -10},
                                       {2.6f, -1.7f, 25},
                                       {-2.2f, -1.9f, 40},
                                       {0.9f, -1.6f, -35},
                                       {-0.3f, -1.8f, 10}}};
// Packed like kMarkers, with the rotation in z.
const std::array<Vector3, 5> kTrashSlots{
    {{-4.0f, -2.2f, 20}, {-0.8f, -2.2f, -30}, {1.2f, -2.9f, 45}, {3.7f, -2.0f, -15}, {-2.9f, -1.3f, 60}}};

// Scenery goes under the scenery parent, but the three curve points go under stageRoot. On return
// the room's background and bookCase are set, which BuildTidyingScene needs for the stage manager
// and for BuildBookcase.
void BuildRoom(Game04Stage01_0* room, Transform* scenery, Transform* stageRoot,
               engine::skeleton::SkeletonAnimation*& basket) {
    // The furniture listeners capture this Ref and test it before use instead of holding the bare
    // pointer.
    Ref<Game04Stage01_0> ref(room);
    // The character's own room: wall, floor and, at 2 and 3, two pieces that belong to the closet.
    Transform* backs = Root("Background", scenery);
    for (int c = 0; c < kCharacters; ++c) {
        Transform* own = Root(fmt::format("Room{}", c), backs);
        Color tint = Mix({0.92f, 0.9f, 0.86f, 1}, kCharColor[static_cast<size_t>(c)], 0.3f);
        // Creation order gives the child index: wall 0, floor 1, closet door 2, closet top 3. A
        // new block belongs after these four, or the closet pieces lose their places.
        Block("Wall", own, {0, 0.8f, 0}, {13.6f, 5.8f}, tint, -20);
        Block("Floor", own, {0, -2.55f, 0}, {13.6f, 2.5f}, {0.86f, 0.74f, 0.6f, 1}, -19);
        // Covers the left half of the closet, x 3.5 to 4.6 of its 3.3 to 5.9, and at order -2 lies
        // behind the closet body at 0.
        Block("ClosetDoorLeft", own, {4.05f, 0.5f, 0}, {1.1f, 3.6f}, {0.8f, 0.6f, 0.45f, 1}, -2);
        Block("ClosetTop", own, {4.6f, 2.5f, 0}, {2.6f, 0.4f}, {0.7f, 0.5f, 0.38f, 1}, -2);
    }
    room->background = Ref<Transform>(backs);

    // Furniture: touching one opens its popup.
    auto furniture = [&](const char* name, Vector3 pos, Vector2 size, Color color, int popup) {
        SpriteRenderer* r = Block(name, scenery, pos, size, color, 0);
        UserInput* u = F::Touchable(r->gameObject(), size);
        // Acts on release, not on press, and then only while IsEnter() holds for this input.
        u->onRelease.AddListener([ref, popup](UserInput* in) {
            if (ref && in->IsEnter()) ref->OpenPopup(popup);
        });
        return r->transform();
    };
    // The last argument is an index into the panels of the popup manager, which BuildTidyingScene
    // adds in the order desk 0, bookcase 1, closet 2. Changing that order means changing these
    // numbers.
    Transform* bookcase = furniture("bookcase", {-4.6f, 0.6f, 0}, {2.2f, 3.4f}, {0.62f, 0.45f, 0.3f, 1}, 1);
    Transform* desk = furniture("desk", {0.9f, -0.4f, 0}, {2.6f, 1.4f}, {0.7f, 0.52f, 0.36f, 1}, 0);
    Transform* closet = furniture("Closet", {4.6f, 0.5f, 0}, {2.6f, 3.6f}, {0.78f, 0.58f, 0.42f, 1}, 2);
    // This list runs bookcase, desk, closet, which is not the order of the popup numbers; do not
    // index one with the other.
    room->nonTouchTransforms = {Ref<Transform>(bookcase), Ref<Transform>(desk), Ref<Transform>(closet)};
    room->bookCase = Ref<Transform>(bookcase);
    // Desk first, closet second. Both are children of their furniture, so the positions are local,
    // and order 2 puts the mess over the furniture at 0 and the clothes at 1.
    room->dirtys = {
        Ref<SpriteRenderer>(Block("DirtyDesk", desk, {0, 0.5f, 0}, {2.2f, 0.6f}, {0.5f, 0.45f, 0.35f, 0.9f}, 2)),
        Ref<SpriteRenderer>(Block("MessyCloset", closet, {0, -0.6f, 0}, {2.0f, 1.0f}, {0.55f, 0.5f, 0.7f, 0.9f}, 2))};
    for (int j = 0; j < 3; ++j)
        room->closetCloth[static_cast<size_t>(j)] = Ref<SpriteRenderer>(
            Block(fmt::format("Cloth{}", j), closet, {-0.7f + 0.7f * static_cast<float>(j), 0.7f, 0}, {0.5f, 0.7f},
                  {1, 1, 1, 0.9f}, 1));
    // Hanger j shares its x with cloth j (-0.7, 0 and 0.7) and sits 0.5 above it. The hangers
    // start hidden while the clothes are visible.
    for (int j = 0; j < 3; ++j) {
        SpriteRenderer* h = Block(fmt::format("Hanger{}", j), closet, {-0.7f + 0.7f * static_cast<float>(j), 1.2f, 0},
                                  {0.5f, 0.12f}, {0.3f, 0.3f, 0.3f, 1}, 1);
        h->gameObject()->SetActive(false);
        room->hangers.emplace_back(h);
    }

    // Clean objects, their markers and target outlines.
    Transform* clean = Root("CleanObjects", scenery);
    Transform* markers = Root("CleanStartPos", scenery);
    Transform* targets = Root("CleanEndPos", scenery);
    for (size_t i = 0; i < kClean.size(); ++i) {
        const CleanSpec& s = kClean[i];
        GameObject* o = F::Create(s.name, clean);
        // The touch box sits on the parent rather than on a look, so it works the same whichever
        // of the five looks is shown.
        F::Touchable(o, s.size, {0, 0}, true);
        for (int c = 0; c < kCharacters; ++c) {
            Color look = Mix(s.color, kCharColor[static_cast<size_t>(c)], 0.15f);
            SpriteRenderer* r = Block(fmt::format("Look{}", c), o->transform(), {}, s.size, look, 5);
            // The made bed is a hidden child of each dirty look, so it can appear only while its
            // parent look is active. Its order 4 is one below the look's 5.
            if (std::string(s.name).find("bedding_dirty") != std::string::npos) {
                SpriteRenderer* made = Block("Made", r->transform(), {}, s.size, {0.8f, 0.88f, 1, 1}, 4);
                made->gameObject()->SetActive(false);
            }
        }
        SpriteRenderer* outline = Block(std::string(s.name) + "Outline", targets, s.target, s.size, {1, 1, 1, 1}, 3);
        // The outline stays active but fully transparent; raising its alpha is enough to show it.
        outline->SetAlpha(0);
    }
    for (const Vector3& m : kMarkers) {
        Transform* t = Root("Marker", markers, {m.x, m.y, 0});
        t->SetEulerAngles({0, 0, m.z});
    }
    room->cleanObject = Ref<Transform>(clean);
    room->cleanStartPosParent = Ref<Transform>(markers);
    room->cleanEndPos = Ref<Transform>(targets);

    // Trash: a pool of six, five slots.
    Transform* trash = Root("TrashObjects", scenery);
    for (int k = 0; k < 6; ++k) {
        // Pool items are created at the parent's origin and switched off, so one has to be given a
        // slot's position and rotation before it is shown.
        UserInput* u = Draggable(fmt::format("Trash{}", k), trash, {0.5f, 0.45f}, {0.55f, 0.6f, 0.5f, 1}, 6);
        u->gameObject()->SetActive(false);
    }
    Transform* trashSlots = Root("TrashStartPos", scenery);
    for (const Vector3& p : kTrashSlots) Root("Slot", trashSlots, {p.x, p.y, 0})->SetEulerAngles({0, 0, p.z});
    room->trashObject = Ref<Transform>(trash);
    room->trashStartPos = Ref<Transform>(trashSlots);

    // Where the things belong: a bed under the blanket, a toy shelf by the bookcase.
    Block("Bed", scenery, {-1.8f, -0.2f, 0}, {3.2f, 1.2f}, {0.7f, 0.55f, 0.45f, 1}, 1);
    // Spans x -5.95 to -4.05 and y -1.9 to -0.5, which takes in the targets of toy_car, ball and
    // robot in kClean. Moving the shelf means moving those targets as well.
    Block("ToyShelf", scenery, {-5.0f, -1.2f, 0}, {1.9f, 1.4f}, {0.75f, 0.62f, 0.5f, 1}, 1);
    // Order 7 draws the basket over the trash items at 6, so a piece dropped into it goes behind
    // its front.
    basket = F::Figure("WasteBasket", scenery, "tidying_basket", {-3.3f, -2.0f, 0}, 7);
    basket->startingAnimation = "idle";
    basket->startingLoop = true;
    basket->Initialize(true);
    // The offset of half the height puts the bottom of the box at the figure's origin, so it
    // covers y -2.0 to -0.6.
    F::Box(basket->gameObject(), {1.2f, 1.4f}, {0, 0.7f});
    room->wasteBasket = Ref<engine::skeleton::SkeletonAnimation>(basket);
    // The last two points share the basket's x of -3.3: the curve is pulled up to y 1.2 and ends
    // at -1.1, inside the basket's box. Move them together with the basket.
    const std::array<Vector3, 3> arc{{{0, 0, 0}, {-3.3f, 1.2f, 0}, {-3.3f, -1.1f, 0}}};
    for (size_t j = 0; j < 3; ++j)
        room->bezier[j] = Ref<Transform>(Root(fmt::format("Bezier{}", j), stageRoot, arc[j]));
}

// ---- The popups -----------------------------------------------------------------------------

GameObject* Panel(const std::string& name, Transform* parent) {
    // The panel is returned active and with the blocker already in it; the caller fills it and
    // switches it off later.
    GameObject* p = F::Create(name, parent);
    Blocker(p->transform());
    Block("Frame", p->transform(), {}, {10.4f, 6.4f}, {0.97f, 0.94f, 0.88f, 1}, kPopupOrder);
    return p;
}

// Fills the desk panel with a background per character, ten loose starting places, and four zones
// with their items. Zone c, its colour kind[c] and item group c share one index.
void BuildDesk(Game04Stage01_Popup_0* desk, Transform* panel) {
    Transform* backs = Root("Background", panel);
    for (int c = 0; c < kCharacters; ++c)
        Block(fmt::format("Desk{}", c), backs, {0, -0.6f, 0}, {9.6f, 3.4f},
              Mix({0.78f, 0.64f, 0.48f, 1}, kCharColor[static_cast<size_t>(c)], 0.3f), kPopupOrder + 1);
    desk->background = Ref<Transform>(backs);
    Transform* homes = Root("StartPos", panel);
    // Ten places from x -4.0 to 4.1, alternating between y -2.4 and -1.9. The angle only looks
    // random: (i * 37) % 60 - 30 gives -30, 7, -16, 21 and so on, staying within -30 to 29 and the
    // same on each run.
    for (int i = 0; i < 10; ++i)
        Root("Home", homes, {-4.0f + 0.9f * static_cast<float>(i), -2.4f + 0.5f * static_cast<float>(i % 2), 0})
            ->SetEulerAngles({0, 0, static_cast<float>((i * 37) % 60 - 30)});
    desk->startPos = Ref<Transform>(homes);
    // Four places: pencils, books, toys, cups; a zone each with its place slots (slot 0 unused).
    const std::array<Vector3, 4> zone{{{-3.3f, 0.6f, 0}, {-1.0f, 0.6f, 0}, {1.6f, 0.6f, 0}, {3.7f, 0.6f, 0}}};
    const std::array<Color, 4> kind{Color{0.95f, 0.75f, 0.3f, 1}, Color{0.4f, 0.6f, 0.95f, 1},
                                    Color{0.9f, 0.45f, 0.6f, 1}, Color{0.5f, 0.85f, 0.75f, 1}};
    Transform* ends = Root("EndPos", panel);
    Transform* objects = Root("Objects", panel);
    for (size_t c = 0; c < 4; ++c) {
        const int n = Game04Stage01_Popup_0::kItems[c];
        GameObject* z = F::Create(fmt::format("Zone{}", c), ends, zone[c]);
        // Slots are 0.55 apart, and the extra 0.6 leaves 0.3 free at each end; three items give a
        // width of 2.25. The box and the visible place both use it.
        const float w = 0.55f * static_cast<float>(n) + 0.6f;
        F::Box(z, {w, 1.3f}, {0, 0}, true);
        Block("Place", z->transform(), {}, {w, 1.3f}, kind[c] * Color{1, 1, 1, 0.35f}, kPopupOrder + 2);
        Root("Slot0", z->transform(), {0, 0, 0});
        // Centres the row on the zone: for n = 3 the slots lie at x -0.55, 0 and 0.55. The items
        // are 0.45 wide, so neighbours keep a gap of 0.1.
        for (int j = 1; j <= n; ++j)
            Root(fmt::format("Slot{}", j), z->transform(),
                 {-0.275f * static_cast<float>(n - 1) + 0.55f * static_cast<float>(j - 1), 0, 0});
        Transform* group = Root(fmt::format("Category{}", c), objects);
        for (int j = 0; j < n; ++j) Draggable(fmt::format("Item{}", j), group, {0.45f, 0.8f}, kind[c], 29);
    }
    desk->endPos = Ref<Transform>(ends);
    desk->objects = Ref<Transform>(objects);
}

// Builds the shelves twice, large in the popup and small on the room's bookcase. Index i means the
// same shelf and book colour in both, so the two sets of arrays can be kept in step. roomBookcase
// must already exist.
void BuildBookcase(Game04Stage01_Popup_1* shelf, Transform* panel, Transform* roomBookcase) {
    Transform* backs = Root("Background", panel);
    for (int c = 0; c < kCharacters; ++c)
        Block(fmt::format("Case{}", c), backs, {0, 0.3f, 0}, {4.2f, 5.2f}, Color{0.62f, 0.45f, 0.3f, 1},
              kPopupOrder + 1);
    shelf->background = Ref<Transform>(backs);
    Transform* art = Root("BookCaseArt", panel);
    Block("Top", art, {0, 3.05f, 0}, {4.4f, 0.3f}, {0.55f, 0.38f, 0.25f, 1}, kPopupOrder + 1);
    shelf->bookCaseParent = Ref<Transform>(art);
    // Scale applies to spacing and book size alike, so the proportions hold: at 1 the row is 2.9
    // wide and fits the 3.8 goal box, at 0.6 it is 1.74 wide and fits the room's 2.2 bookcase.
    auto books = [](Transform* set, float scale, int order, Color color) {
        for (int b = 0; b < 5; ++b)
            Block(fmt::format("Book{}", b), set, {(-1.2f + 0.6f * static_cast<float>(b)) * scale, 0, 0},
                  Vector2{0.5f, 0.95f} * scale, color, order);
    };
    for (size_t i = 0; i < 4; ++i) {
        // Shelves lie at y 2.1, 0.9, -0.3 and -1.5. The goal boxes are 1.1 high on a spacing of
        // 1.2, so they never overlap and a point falls in one shelf at most.
        const float y = 2.1f - 1.2f * static_cast<float>(i);
        Transform* pos = Root(fmt::format("Shelf{}", i), panel, {0, y, 0});
        shelf->popoupCasePos[i] = Ref<Transform>(pos);
        GameObject* zone = F::Create(fmt::format("Goal{}", i), panel, {0, y, 0});
        shelf->goalColl[i] = Ref<engine::Collider2D>(F::Box(zone, {3.8f, 1.1f}, {0, 0}, true));
        // The set is created at the panel's origin, not on its shelf; Shelf i is a separate
        // position marker, so sets can change shelves without the markers moving.
        Transform* set = Root(fmt::format("ColorSet{}", i), panel);
        books(set, 1, kPopupOrder + 3, kBookColor[i]);
        shelf->popoupColorSet[i] = Ref<Transform>(set);
        // The room's bookcase, smaller, with the same books.
        Transform* roomPos =
            Root(fmt::format("RoomShelf{}", i), roomBookcase, {0, 1.2f - 0.75f * static_cast<float>(i), 0});
        // Room shelves are 0.75 apart, at local y 1.2 down to -1.05, inside the bookcase's half
        // height of 1.7.
        shelf->stageCasePos[i] = Ref<Transform>(roomPos);
        Transform* roomSet = Root(fmt::format("RoomColorSet{}", i), roomBookcase);
        books(roomSet, 0.6f, 1, kBookColor[i]);
        shelf->stageColorSet[i] = Ref<Transform>(roomSet);
    }
    Transform* loose = Root("Loose", panel);
    for (size_t i = 0; i < 4; ++i) {
        Transform* colour = Root(fmt::format("Colour{}", i), loose);
        // Two hidden spare books per colour, grouped so that the child index of the group is the
        // colour index used by the shelf sets.
        for (int k = 0; k < 2; ++k) {
            UserInput* u = Draggable(fmt::format("Book{}", k), colour, {0.5f, 0.95f}, kBookColor[i], 29);
            u->gameObject()->SetActive(false);
        }
    }
    shelf->objectParent = Ref<Transform>(loose);
    Transform* homes = Root("StartPos", panel);
    // Five places zigzag down the left side, x -4.2 and -3.45, y 1.8 to -2.2. A book there reaches
    // x -3.2 at most and so stays clear of the case, whose left edge is at -2.1.
    for (int i = 0; i < 5; ++i)
        Root("Home", homes, {-4.2f + 0.75f * static_cast<float>(i % 2), 1.8f - 1.0f * static_cast<float>(i), 0});
    shelf->startPos = Ref<Transform>(homes);
}

// Fills the closet panel: a rail, hanger zones, two hidden piles of clothes and the masked strip
// along the bottom. Tops are index 0 and bottoms index 1, both in EndPos and in objects.
void BuildCloset(Game04Stage01_Popup_2* closet, Transform* panel) {
    Transform* backs = Root("Background", panel);
    for (int c = 0; c < kCharacters; ++c)
        Block(fmt::format("Closet{}", c), backs, {0, 0.8f, 0}, {9.0f, 3.6f}, Color{0.78f, 0.58f, 0.42f, 1},
              kPopupOrder + 1);
    closet->background = Ref<Transform>(backs);
    Transform* rail = Root("Rail", panel);
    Block("Bar", rail, {0, 2.2f, 0}, {8.4f, 0.12f}, {0.4f, 0.4f, 0.42f, 1}, kPopupOrder + 2);
    closet->moveObject = {Ref<Transform>(rail)};
    Transform* ends = Root("EndPos", panel);
    Transform* tops = Root("Tops", ends);
    // Top zones are 1.2 wide and 1.5 apart, leaving a gap of 0.3, and cover y 0.7 to 2.1. The
    // bottom zones end at y 0.3, so the two rows do not overlap.
    for (int h = 0; h < 5; ++h) {
        // The object's name is nothing but its index in the row, and both rows start at "0", so a
        // name is unique only under its own parent.
        GameObject* hanger = F::Create(std::to_string(h), tops, {-3.6f + 1.5f * static_cast<float>(h), 1.4f, 0});
        F::Box(hanger, {1.2f, 1.4f}, {0, 0}, true);
        Block("Hook", hanger->transform(), {0, 0.75f, 0}, {0.7f, 0.12f}, {0.3f, 0.3f, 0.3f, 1}, kPopupOrder + 3);
    }
    Transform* bottoms = Root("Bottoms", ends);
    for (int h = 0; h < 3; ++h) {
        GameObject* hanger = F::Create(std::to_string(h), bottoms, {-2.0f + 2.0f * static_cast<float>(h), -0.3f, 0});
        F::Box(hanger, {1.3f, 1.2f}, {0, 0}, true);
        Block("Hook", hanger->transform(), {0, 0.65f, 0}, {0.7f, 0.12f}, {0.3f, 0.3f, 0.3f, 1}, kPopupOrder + 3);
    }
    closet->endPos = Ref<Transform>(ends);
    Transform* clothes = Root("Clothes", panel);
    Transform* topPile = Root("TopPile", clothes);
    // Fifteen tops for five hangers and, below, nine bottoms for three: three pieces for each
    // hanger.
    for (int k = 0; k < 15; ++k) {
        // Red climbs from 0.3 to 0.93 while green falls from 0.9 to 0.34. From k = 16 on red would
        // pass 1, so a longer pile needs smaller steps.
        Color c{0.3f + 0.045f * static_cast<float>(k), 0.9f - 0.04f * static_cast<float>(k),
                0.5f + 0.03f * static_cast<float>(k % 5), 1};
        Draggable(fmt::format("Top{}", k), topPile, {1.0f, 1.1f}, c, 29)->gameObject()->SetActive(false);
    }
    Transform* bottomPile = Root("BottomPile", clothes);
    for (int k = 0; k < 9; ++k) {
        Color c{0.25f + 0.06f * static_cast<float>(k), 0.35f, 0.8f - 0.05f * static_cast<float>(k), 1};
        Draggable(fmt::format("Bottom{}", k), bottomPile, {0.9f, 1.0f}, c, 29)->gameObject()->SetActive(false);
    }
    // Must keep the order of the EndPos children, tops before bottoms.
    closet->objects = {Ref<Transform>(topPile), Ref<Transform>(bottomPile)};
    // The strip: an anchor, eight holders 1.578 apart under an unscaled parent, and its mask.
    Transform* strip = Root("Strip", panel, {-4.6f, -2.3f, 0});
    closet->startPos = Ref<Transform>(Root("Anchor", strip));
    Transform* holders = Root("Holders", strip);
    // The last holder lies 7 * 1.578 = 11.046 from the anchor. In panel coordinates holders 0 to 5
    // start at x -4.6 to 3.29, within the mask's -5.2 to 3.4, while 6 and 7 start beyond its right
    // edge.
    for (int i = 0; i < 8; ++i)
        Root(fmt::format("Holder{}", i), holders, {Game04Stage01_Popup_2::kPitch * static_cast<float>(i), 0, 0});
    closet->objectsPos = Ref<Transform>(holders);
    GameObject* mask = F::Create("StripMask", panel, {-0.9f, -2.3f, 0});
    // Mask and strip background share one centre and size; resize them together, or clothes are
    // cut off away from the visible edge.
    mask->AddComponent<engine::SpriteMask>()->SetSprite(F::Placeholder("", {8.6f, 1.4f}, {1, 1, 1, 1}));
    Block("StripBack", panel, {-0.9f, -2.3f, 0}, {8.6f, 1.4f}, {0.9f, 0.86f, 0.8f, 1}, kPopupOrder + 1);
}

// ---- The trampoline -------------------------------------------------------------------------

constexpr float kGroundY = -2.6f;

// The function given to the prefab builds one item under the parent it receives and returns it
// inactive. Its layout has to match what Game04Stage02_Trash::Init and SetAlpha expect.
std::shared_ptr<engine::Prefab> ItemTemplate() {
    return std::make_shared<engine::Prefab>("Zaridar/Clean/TrampolineItem", [](Transform* parent) {
        GameObject* go = F::Create("Item", parent);
        go->SetActive(false);
        // The group sorts the item's parts as a unit, so SetSorting moves the entire item between
        // layers by changing one number.
        auto* group = go->AddComponent<engine::SortingGroup>();
        auto* item = go->AddComponent<Game04Stage02_Trash>();
        item->sortingGroup = Ref<engine::SortingGroup>(group);
        Transform* looks = Root("Trash", go->transform());
        const std::array<Color, 8> colors{Color{0.55f, 0.6f, 0.5f, 1},  Color{0.7f, 0.55f, 0.4f, 1},
                                          Color{0.5f, 0.55f, 0.7f, 1},  Color{0.8f, 0.75f, 0.5f, 1},
                                          Color{0.6f, 0.45f, 0.55f, 1}, Color{0.45f, 0.65f, 0.6f, 1},
                                          Color{0.75f, 0.6f, 0.6f, 1},  Color{0.6f, 0.6f, 0.6f, 1}};
        // Child order is the kind passed to Init, 0 to 7. Widths cycle through 0.5, 0.55 and 0.6.
        for (size_t i = 0; i < colors.size(); ++i)
            Block(fmt::format("Look{}", i), looks, {}, {0.5f + 0.05f * static_cast<float>(i % 3), 0.45f}, colors[i], 0);
        GameObject* bomb = F::Create("Bomb", go->transform());
        // The figure must stay the bomb's first child: Init and SetAlpha look for the skeleton at
        // child 0.
        F::Figure("Fuse", bomb->transform(), "tidying_bomb");
        // Trash first, bomb second; Init switches the two by these positions.
        item->imageObject = {Ref<GameObject>(looks->gameObject()), Ref<GameObject>(bomb)};
        return go;
    });
}

std::shared_ptr<engine::Prefab> StarTemplate() {
    return std::make_shared<engine::Prefab>("Zaridar/Clean/TrampolineStar", [](Transform* parent) {
        GameObject* go = F::Create("Star", parent);
        go->SetActive(false);
        Block("Star", go->transform(), {}, {0.5f, 0.5f}, {1, 0.9f, 0.3f, 1}, 60);
        auto* ps = F::Create("Sparkle", go->transform())->AddComponent<engine::ParticleSystem>();
        // At 20 particles a second living 0.4 s, about eight are alive at a time. The star's order
        // of 60 puts it above the tutorial hand at 51.
        ps->main.startLifetime = engine::MinMaxCurve(0.4f);
        ps->main.startSpeed = 0.5f;
        ps->main.startColor = {1, 1, 0.6f, 1};
        ps->emission.rateOverTime = 20;
        return go;
    });
}

// Builds the mini-game's objects under scenery, while the component itself sits on another object.
// Switching the scenery off therefore hides the game without deactivating its component.
void BuildTrampoline(Game04Stage02_0* game, Transform* scenery) {
    Block("Sky", scenery, {}, {13.6f, 7.6f}, {0.6f, 0.82f, 0.98f, 1}, -20);
    Block("Ground", scenery, {0, -3.3f, 0}, {13.6f, 1.4f}, {0.55f, 0.75f, 0.45f, 1}, -19);

    GameObject* player = F::Create("Player", scenery, {0, kGroundY, 0});
    UserInput* input = F::Touchable(player, {2.2f, 2.6f}, {0, 1.0f}, true);
    // Keeps dragging horizontal, so the player stays at kGroundY.
    input->allowYAxis = false;
    Ref<Game04Stage02_0> ref(game);
    input->onPress.AddListener([ref](UserInput*) {
        if (ref) ref->OnPress();
    });
    input->onDrag.AddListener([ref](UserInput*) {
        if (ref) ref->OnDrag();
    });
    input->onRelease.AddListener([ref](UserInput*) {
        if (ref) ref->OnRelease();
    });
    game->charObject = Ref<Transform>(player->transform());
    game->input = Ref<UserInput>(input);
    auto* tramp = F::Figure("Trampoline", player->transform(), "tidying_trampoline", {}, 5);
    tramp->startingAnimation = "idle";
    tramp->startingLoop = true;
    tramp->Initialize(true);
    game->trampoline = Ref<engine::skeleton::SkeletonAnimation>(tramp);
    GameObject* charObj = F::Create("Characters", player->transform(), {0, 0.35f, 0});
    // Order 8 draws the character over items, which Init puts at 7, and over the trampoline at 5.
    charObj->AddComponent<engine::SortingGroup>()->sortingOrder = 8;
    auto* chars = charObj->AddComponent<CharacterManager>();
    // Figures follow the order of charName, so a figure's index in sks equals its name's index
    // there.
    for (const auto& name : GameData::Instance()->charName)
        chars->sks.emplace_back(F::Figure(name, charObj->transform(), "tidying_character"));
    game->charManager = Ref<CharacterManager>(chars);
    GameObject* catchBox = F::Create("CatchBox", player->transform(), {0, 0.1f, 0});
    // As a child of the player the box moves with the drag. Its centre is at y -2.6 + 0.1 + 0.3 =
    // -2.2, so it covers y -2.65 to -1.75 and 0.95 to either side.
    game->boxCollider2D = Ref<engine::Collider2D>(F::Box(catchBox, {1.9f, 0.9f}, {0, 0.3f}, true));

    auto* truck = F::Figure("Truck", scenery, "tidying_truck", {5.3f, -2.5f, 0}, 4);
    truck->startingAnimation = "idle";
    truck->startingLoop = true;
    truck->Initialize(true);
    game->car = Ref<engine::skeleton::SkeletonAnimation>(truck);
    // Child 0 is the control point and child 1 the end, which has the truck's x and lies 1.1 above
    // its origin. No start point is stored here.
    Transform* arc = Root("Arc", scenery);
    Root("Control", arc, {3.5f, 2.4f, 0});
    Root("End", arc, {5.3f, -1.4f, 0});
    game->bezier = Ref<Transform>(arc);
    game->effectPos = Ref<Transform>(Root("TruckEffect", scenery, {5.3f, -1.0f, 0}));

    Transform* columns = Root("Columns", scenery);
    // Six columns at x -4.5, -2.7, -0.9, 0.9, 2.7 and 4.5, as many as posArr has entries. A change
    // here needs the same change there.
    for (int i = 0; i < 6; ++i)
        Root(fmt::format("Column{}", i), columns, {-4.5f + 1.8f * static_cast<float>(i), 3.6f, 0});
    game->startPos = Ref<Transform>(columns);
    game->objectParent = Ref<Transform>(Root("Items", scenery));
    game->trashObject = ItemTemplate();
    game->effectStar = StarTemplate();
    // The last column can still be reached from the right limit: with the player at 3.6 the catch
    // box extends to 4.55, just past 4.5. Narrowing the box or moving the limit left would put
    // that column out of reach.
    game->limitPos = {Ref<Transform>(Root("Left", scenery, {-5.0f, kGroundY, 0})),
                      Ref<Transform>(Root("Right", scenery, {3.6f, kGroundY, 0}))};
    game->effectStarGoalPos = Ref<Transform>(Root("StarGoal", scenery, {-2.6f, 2.9f, 0}));
    // Rises from 0 to 1 at half time and returns to 0, so whatever it drives ends where it began.
    game->curve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});

    GameObject* sparkle = F::Create("GaugeSparkle", scenery);
    auto* ps = sparkle->AddComponent<engine::ParticleSystem>();
    ps->main.startLifetime = engine::MinMaxCurve(0.3f);
    ps->main.startColor = {1, 1, 0.7f, 1};
    ps->emission.rateOverTime = 30;
    // Emission starts switched off, so the sparkle stays invisible until it is turned on.
    ps->emission.enabled = false;
    game->gaugeEff = Ref<Transform>(sparkle->transform());
    game->gaugeEffSystem = {Ref<engine::ParticleSystem>(ps)};

    GameObject* hint = F::Create("TutorialHint", scenery);
    Block("Arrow", hint->transform(), {1.1f, -1.2f, 0}, {1.4f, 0.35f}, {1, 1, 1, 0.85f}, 50);
    Block("Hand", hint->transform(), {2.2f, -1.7f, 0}, {0.6f, 0.7f}, {1, 0.9f, 0.8f, 1}, 51);
    hint->SetActive(false);
    game->tutorial = Ref<GameObject>(hint);
    // Needs trashObject and objectParent, both set above. This piece is reached through
    // tutorialObject and is not added to trashPool.
    GameObject* piece = engine::Instantiate(game->trashObject, game->objectParent.get());
    auto* tutorialPiece = piece->GetComponent<Game04Stage02_Trash>();
    tutorialPiece->Init(0, {0, 4.4f, 0});
    // Init sets Falling, so this has to come after it; Free keeps the piece from counting as a
    // falling item.
    tutorialPiece->state = Game04Stage02_Trash::Free;
    piece->name = "TutorialPiece";
    piece->SetActive(false);
    game->tutorialObject = Ref<Transform>(piece->transform());
    auto* light = Block("TutorialLight", scenery, {2.18f, -1.0f, 0}, {2.2f, 5.0f}, {1, 1, 0.8f, 0.25f}, -5);
    game->tutorialLight = Ref<Transform>(light->transform());
    game->countDown = Ref<CountDown>(WidgetBuilders::CountDownAt(scenery, {0, 0.6f, 0}));
}

}  // namespace

void BuildTidyingScene() {
    Morvo::Module::Input::InputManager::Instance();
    engine::Camera* cam = F::MainCamera(3.6f);

    GameObject* fxObj = GameObject::Create("EffectManager");
    fxObj->SetActive(false);
    auto* fx = fxObj->AddComponent<EffectManager>();
    // Effect i is stored at index i and named eff_i, so the list must stay in order. Just eff_5
    // gets true as its second value.
    for (int i = 0; i < 12; ++i)
        fx->effects.push_back(F::EffectTemplate(fmt::format("Zaridar/Clean/Effect/eff_{}", i), fmt::format("eff_{}", i),
                                                {{1, 0.9f - 0.05f * static_cast<float>(i), 0.6f, 1}, i == 5}));
    fxObj->SetActive(true);

    GameObject* root = GameObject::Create("StageManager");
    // Kept inactive while components are added and their fields filled, so none of them is active
    // with references still empty.
    root->SetActive(false);
    auto* manager = root->AddComponent<StageManager04>();
    manager->soundSourceData = Morvo::Module::Sound::SoundSourceData::Load(kSoundSheet);
    manager->bgmKey = "bgm_clean_01";
    manager->aniName = "game04_clean";

    auto* chars = F::Create("Characters", root->transform(), {2.3f, -3.2f, 0})->AddComponent<CharacterManager>();
    for (const auto& name : GameData::Instance()->charName) {
        auto* sk = F::Figure(name, chars->transform(), "tidying_character", {}, 8);
        chars->sks.emplace_back(sk);
    }
    manager->charManager = Ref<CharacterManager>(chars);

    Transform* roomScenery = Root("RoomScenery", root->transform());
    Transform* gameScenery = Root("MiniGameScenery", root->transform());

    GameObject* roomObj = F::Create("Room", root->transform());
    auto* room = roomObj->AddComponent<Game04Stage01_0>();
    // The popup components sit on the room object, not on their panels, so they stay on an active
    // object when the panels are switched off.
    auto* desk = roomObj->AddComponent<Game04Stage01_Popup_0>();
    auto* shelf = roomObj->AddComponent<Game04Stage01_Popup_1>();
    auto* closet = roomObj->AddComponent<Game04Stage01_Popup_2>();
    room->charManager = Ref<CharacterManager>(chars);
    // Room first, mini-game second, the same order as manager->games.
    room->changeBackground = {Ref<GameObject>(roomScenery->gameObject()), Ref<GameObject>(gameScenery->gameObject())};
    engine::skeleton::SkeletonAnimation* basket = nullptr;
    BuildRoom(room, roomScenery, roomObj->transform(), basket);
    // Valid only after BuildRoom, which sets the background.
    manager->charObject = {Ref<GameObject>(room->background->gameObject())};

    // The in-stage popups: the room opens panel 0 (desk), 1 (bookcase), 2 (closet).
    GameObject* popupObj = F::Create("GamePopupManager", root->transform());
    auto* popups = popupObj->AddComponent<GamePopupManager>();
    // Opaque black at order 23, above the room and below the blocker and frame; it starts switched
    // off.
    SpriteRenderer* dim = Block("Dim", popupObj->transform(), {}, {13.6f, 7.6f}, {0, 0, 0, 1}, kPopupOrder - 3);
    dim->gameObject()->SetActive(false);
    popups->background = Ref<SpriteRenderer>(dim);
    GameObject* deskPanel = Panel("DeskPopup", popupObj->transform());
    BuildDesk(desk, deskPanel->transform());
    GameObject* shelfPanel = Panel("BookcasePopup", popupObj->transform());
    BuildBookcase(shelf, shelfPanel->transform(), room->bookCase.get());
    GameObject* closetPanel = Panel("ClosetPopup", popupObj->transform());
    BuildCloset(closet, closetPanel->transform());
    // The position in this list becomes the popup index that the furniture passes to OpenPopup.
    // Panels are switched off only after they have been filled.
    for (GameObject* p : {deskPanel, shelfPanel, closetPanel}) {
        popups->popups.emplace_back(p);
        p->SetActive(false);
    }
    room->popupManager = Ref<GamePopupManager>(popups);

    auto* mini = F::Create("MiniGame", root->transform())->AddComponent<Game04Stage02_0>();
    BuildTrampoline(mini, gameScenery);
    mini->gaugeManager = Ref<GaugeManager>(
        WidgetBuilders::Gauges(cam, 2,
                               {Color::white(), Color::yellow(), Color::green(), Color{0.5f, 0.85f, 1, 1},
                                Color{1, 0.9f, 0.3f, 1}, Color{0.6f, 0.9f, 0.5f, 1}}));
    // The stage begins in the room, so the mini-game's scenery starts hidden.
    gameScenery->gameObject()->SetActive(false);
    manager->games = {Ref<GameCommon>(room), Ref<GameCommon>(mini)};
    // Comes last: activating the root earlier would start components whose references are not yet
    // set.
    root->SetActive(true);
}

void RegisterTidyingScene() {
    // Registering only stores the callback; nothing is built until the scene manager runs it.
    engine::SceneManager::RegisterScene(kTidyingScene, [](engine::Scene&) { BuildTidyingScene(); });
}

}  // namespace Zaridar
