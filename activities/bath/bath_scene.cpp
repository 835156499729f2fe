/*
 * Builds the bath activity in code: room, character, effects, faucet popup, mini-game scenery and
 * twelve stage objects with their references wired. A short-lived Scene struct carries pointers
 * from one Build function to the next, so BuildStages runs last and reads what the others stored.
 * Fixtures such as the tub hang on the room and move and zoom with it; props and their markers
 * hang on the bath parent, which stays put. The effect and stage managers are filled while their
 * objects are inactive and come up only once complete.
 */
#include "activities/bath/bath_scene.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "activities/bath/game03_objects.h"
#include "activities/bath/game03_shot.h"
#include "activities/bath/game03_stage01_0.h"
#include "activities/bath/game03_stage01_1.h"
#include "activities/bath/game03_stage01_10.h"
#include "activities/bath/game03_stage01_2.h"
#include "activities/bath/game03_stage01_3.h"
#include "activities/bath/game03_stage01_4.h"
#include "activities/bath/game03_stage01_5.h"
#include "activities/bath/game03_stage01_6.h"
#include "activities/bath/game03_stage01_7.h"
#include "activities/bath/game03_stage01_8.h"
#include "activities/bath/game03_stage01_9.h"
#include "activities/bath/game03_stage02_0.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "game/widgets/count_down.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/game_popup_manager.h"
#include "game/widgets/gauge_manager.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_source_data.h"

namespace Zaridar {

namespace {

namespace F = Figures;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Morvo::Module::Input::UserInput;

// Length of the per-character tables below. GameData's charName is read at 0 to kChars - 1, so it
// must hold at least this many names, in the same order.
constexpr int kChars = 5;

// ---- Layout (world units; "room" positions are local to the room, which moves and zooms) ----
// The tub sits at room x 11.8, so the room's moves to x -11.79, to x -17.94 at scale 1.52 and
// to x -15.58 at scale 1.32 each bring it to the middle of the view.
constexpr Vector3 kCharStart{-9.0f, -2.6f, 0};      // room: where the character enters
constexpr Vector3 kEndPosition{-3.0f, -2.6f, 0};    // world: end of the first walk
// With the room at x -11.79 and scale 1 the tub's 11.8 lands at world x 0.01, so this point is
// about 3.5 units to its left.
constexpr Vector3 kNextPosition{-3.5f, -2.6f, 0};   // world: beside the tub after the room moved
// Centre of the basket sprite, whose own box collider is the zone.
constexpr Vector3 kBasket{3.5f, -2.2f, 0};          // room: drop zone of the clothes
constexpr Vector3 kTub{11.8f, -2.2f, 0};            // room
// Room space like the tub, so the arc keeps its shape against the tub when the room shifts or
// zooms.
constexpr Vector3 kJumpControl{10.0f, 1.6f, 0};     // room: top of the jump into the tub
constexpr Vector3 kJumpOutControl{11.8f, 0.6f, 0};  // room: top of the jump out
constexpr Vector3 kJumpOutEnd{11.8f, -3.64f, 0};    // room: in front of the tub
// Only x is read. MakeProp and MakeLookProp take y from the prop's marker, so the cap waits at (9,
// 1.2), level with its marker at (4.2, 1.2).
constexpr Vector3 kPropOffstage{9.0f, 0, 0};        // world x where props wait before they fly in

// Per character: the tub seat, the head and body marker heights (room) and head foams.
struct CharLayout {
    // Serves the seat as well as the head and body markers, which share this x.
    float seatX;
    float headY;
    float bodyY;
    // Must be at least 2: BuildFoams divides by headFoams - 1 to spread the ring.
    int headFoams;
    // The body row starts at -0.6 and steps by 0.4, so it is centred only with four foams.
    int bodyFoams;
};
// Row c goes with charName[c]; the tables are matched by index alone.
constexpr std::array<CharLayout, kChars> kChar{{
    {11.8f, 0.75f, -0.75f, 10, 4},  // tavi
    {11.8f, 0.65f, -0.8f, 9, 4},    // mumo
    {11.8f, 0.7f, -0.75f, 9, 4},    // zeri
    {11.8f, 0.6f, -0.85f, 9, 4},    // pippip
    {11.8f, 0.8f, -0.7f, 10, 4},    // kea
}};

// Prop markers (world) and sorting orders.
struct PropSpot {
    // Names the prop and is also the stem of its children and marker, as in "CapArt", "Cap_..."
    // and "CapStartPos".
    const char* name;
    // Used as a local position under the bath parent, so it is a world position only while that
    // parent stays at the origin, unscaled.
    Vector3 startPos;
};
constexpr PropSpot kCap{"Cap", {4.2f, 1.2f, 0}};
constexpr PropSpot kBottle{"Bottle", {4.2f, 1.0f, 0}};
constexpr PropSpot kBall{"Ball", {4.2f, -0.5f, 0}};
constexpr PropSpot kShower{"Shower", {4.2f, 1.6f, 0}};
constexpr PropSpot kTowel{"Towel", {4.2f, 0.0f, 0}};
constexpr PropSpot kPajamas{"Pajamas", {4.2f, -0.5f, 0}};
constexpr PropSpot kDryer{"Dryer", {4.2f, 1.0f, 0}};
// Above the tub, foams and outlines (up to 9) and below the guides (30 and 40), so a dragged prop
// covers the character's surroundings but not the hints.
constexpr int kPropOrder = 20;

// Drops on the body, in skeleton space; bones of the same names carry the drop slots.
constexpr std::array<Vector2, 9> kDrops{{{-0.5f, 3.0f},
                                         {0.4f, 3.2f},
                                         {0.0f, 2.6f},
                                         {-0.6f, 2.0f},
                                         {0.6f, 2.1f},
                                         {0.0f, 1.6f},
                                         {-0.4f, 1.1f},
                                         {0.45f, 1.0f},
                                         {0.0f, 0.6f}}};

// Effects 0-12: colour and looping; each brings its own sound.
struct EffectRow {
    // A label for the template only; the resource and sound keys are made from the row number.
    const char* name;
    Color color;
    bool loop;
};
// Row order is a contract: Effect(index) in the bath helpers addresses these rows by number.
// Inserting a row in the middle shifts the later effects and their sound keys; new ones belong at
// the end.
const std::array<EffectRow, 13> kEffects{{
    {"Sparkle", {1, 0.95f, 0.4f, 1}, false},
    {"GaugeFull", {0.4f, 0.9f, 1, 1}, false},
    {"FaucetWater", {0.5f, 0.8f, 1, 1}, true},
    {"Splash", {0.6f, 0.85f, 1, 1}, false},
    {"Bubbles", {1, 1, 1, 1}, false},
    {"Fresh", {0.8f, 1, 0.9f, 1}, false},
    {"Dressed", {1, 0.8f, 0.95f, 1}, false},
    {"Dry", {1, 0.9f, 0.7f, 1}, false},
    {"Stars", {1, 1, 0.5f, 1}, false},
    {"Hit", {1, 0.6f, 0.3f, 1}, false},
    {"Goal", {1, 0.85f, 0.2f, 1}, false},
    {"Shot", {0.5f, 0.8f, 1, 1}, false},
    {"Finale", {1, 0.7f, 0.9f, 1}, false},
}};

// T is deduced from the pointer. Collider fields spell out R<engine::Collider2D> because a box
// pointer would otherwise give a Ref to the derived type.
template <typename T>
Ref<T> R(T* p) {
    return Ref<T>(p);
}

// A touch target laid out but not armed: the stages arm it themselves.
UserInput* Target(GameObject* go, Vector2 size, Vector2 offset = {0, 0}) {
    // The offset shifts the touch area from the object's origin, for objects whose origin is not
    // their centre.
    UserInput* u = F::Touchable(go, size, offset, false);
    u->useClick = false;
    u->useDrag = false;
    return u;
}

// Size goes into the placeholder picture, not into the transform's scale, so children placed under
// the result keep plain world-sized units.
engine::SpriteRenderer* Sprite(const std::string& name, Transform* parent, Vector2 size, Color color, Vector3 pos,
                               int order) {
    // The art has no name of its own: placeholders show theirs on screen.
    return F::SpriteObject(name, parent, F::Placeholder("", size, color), pos, order);
}

// An outline: drawn, but invisible until a stage blinks it.
engine::SpriteRenderer* Outline(const std::string& name, Transform* parent, Vector2 size, Vector3 pos, int order) {
    // The picture itself is opaque white and only the renderer's colour is transparent. Blink
    // fades that colour alone, so a transparent picture would stay invisible at full alpha.
    auto* r = Sprite(name, parent, size, {1, 1, 1, 1}, pos, order);
    r->SetColor({1, 1, 1, 0});
    return r;
}

// An empty object that exists for its position. As a scene object it follows its parent, which a
// stored vector would not.
GameObject* Marker(const std::string& name, Transform* parent, Vector3 pos) { return F::Create(name, parent, pos); }

// A parent with one marker per character.
Transform* PerChar(const std::string& name, Transform* parent, auto position) {
    // Child c belongs to character c, so the children must stay in this order with nothing else
    // added between them.
    Transform* p = F::Create(name, parent)->transform();
    for (int c = 0; c < kChars; ++c) Marker(fmt::format("{0}{1}", name, c), p, position(c));
    return p;
}

// Plain pointers filled in by the Build functions in turn. It owns nothing: the objects live in
// the engine's scene and remain when this struct goes out of scope in BuildBathScene.
struct Scene {
    // Everything of the bath room's part: the room, which moves and zooms, and what stays put.
    Transform* bath = nullptr;
    // The moving part, handed as "stage" to the undressing, tub and towel steps.
    Transform* room = nullptr;
    // The object of bath, not of room: switching it off takes the character and the props with it.
    GameObject* roomScenery = nullptr;
    // A separate root, so it can be shown while the bath scenery is off. The mini-game's gun,
    // goal, floating toys and endings are built under it.
    GameObject* gameScenery = nullptr;
    CharacterManager* character = nullptr;
    // Sits on the character's parent object, so one target serves all five figures; the tub step
    // receives it.
    UserInput* characterInput = nullptr;
    // Child of the character, so the pajama drop zone goes wherever the character stands.
    engine::BoxCollider2D* pajamaZone = nullptr;
    // Parent of five markers above the character, passed to the dryer step.
    Transform* effPos = nullptr;
    GamePopupManager* popups = nullptr;
    // Built inside the faucet popup but driven by the faucet step, as are the two faucets.
    Transform* arrow = nullptr;
    std::array<UserInput*, 2> faucets{};
    // Set by BuildStages, the last step; null until then.
    StageManager03* manager = nullptr;
};

// Must come first: the character, tub and foams are all parented to the room made here.
void BuildRoom(Scene& s) {
    s.bath = F::Create("BathScenery", nullptr)->transform();
    s.room = F::Create("Room", s.bath)->transform();
    s.roomScenery = s.bath->gameObject();
    // The wall is far wider than a view because the room slides. It covers room x -16 to 28, which
    // at x -17.94 and scale 1.52 becomes world x -42.26 to 24.62.
    Sprite("Wall", s.room, {44, 12}, {0.86f, 0.93f, 0.98f, 1}, {6, 1.5f, 0}, -20);
    // Spans y -5.1 to -2.1 and overlaps the wall's lower edge, so it needs the higher order. The
    // walking height of -2.6 falls inside it.
    Sprite("Floor", s.room, {44, 3}, {0.75f, 0.82f, 0.9f, 1}, {6, -3.6f, 0}, -19);
    Sprite("Door", s.room, {2.2f, 4.6f}, {0.8f, 0.65f, 0.5f, 1}, {-6.5f, -0.5f, 0}, -18);
    Sprite("Mirror", s.room, {1.6f, 2.0f}, {0.9f, 0.97f, 1, 1}, {7.0f, 1.4f, 0}, -18);
}

void BuildCharacter(Scene& s) {
    GameObject* go = F::Create("Character", s.room, kCharStart);
    // The group sorts the character as one unit, so a single order can place it between the tub's
    // layers.
    go->AddComponent<engine::SortingGroup>();
    s.character = go->AddComponent<CharacterManager>();
    // The offset is half the height, so the touch box stands on the character's origin at the feet
    // and reaches 3.6 up.
    s.characterInput = Target(go, {2.0f, 3.6f}, {0, 1.8f});
    const auto& names = GameData::Instance()->charName;
    // All five figures are built whichever is selected; sks keeps them in character order so that
    // the index picks the figure.
    for (int c = 0; c < kChars; ++c) {
        auto* sk = F::Figure(names[static_cast<size_t>(c)], go->transform(), "bath_character");
        // Objects that follow the drop slots, for the towel's distance test.
        for (size_t d = 0; d < kDrops.size(); ++d) {
            // The object name doubles as the bone name below, so "waterdrop_0" to "waterdrop_8"
            // must match the skeleton's bones.
            GameObject* drop =
                F::Create(fmt::format("waterdrop_{0}", d), sk->transform(), {kDrops[d].x, kDrops[d].y, 0});
            auto* follow = drop->AddComponent<engine::skeleton::BoneFollower>();
            follow->skeletonAnimation = R(sk);
            follow->boneName = drop->name;
            // Only the position matters to a distance test, so the bone's rotation is left out.
            follow->followBoneRotation = false;
        }
        s.character->sks.emplace_back(sk);
    }
    GameObject* zone = F::Create("PajamaZone", go->transform(), {0, 1.6f, 0});
    // Covers 0.3 to 2.9 above the feet, the body rather than the whole touch area.
    s.pajamaZone = F::Box(zone, {2.2f, 2.6f});
    // The seated head height is reused here as an offset from the feet: character 0 gets 0.75 +
    // 2.4 = 3.15 units up.
    s.effPos = PerChar("DryPos", go->transform(), [](int c) {
        return Vector3{0, kChar[static_cast<size_t>(c)].headY + 2.4f, 0};
    });
}

void BuildEffects() {
    GameObject* go = F::Create("EffectManager", nullptr);
    go->SetActive(false);  // wired first; the pool is built when it comes up
    auto* fx = go->AddComponent<EffectManager>();
    // Effects and sounds are pushed in the same pass so that entry i of one always belongs to
    // entry i of the other.
    for (size_t i = 0; i < kEffects.size(); ++i) {
        F::EffectLook look;
        look.color = kEffects[i].color;
        look.loop = kEffects[i].loop;
        fx->effects.push_back(F::EffectTemplate(fmt::format("Bath/Effect{0}", i), kEffects[i].name, look));
        fx->sounds.push_back(fmt::format("bath_effect_{0}", i));
    }
    go->SetActive(true);
}

// The root stays active while the dim layer and the panel start hidden, ready for the manager to
// show them.
void BuildPopup(Scene& s) {
    GameObject* root = F::Create("GamePopupManager", nullptr);
    s.popups = root->AddComponent<GamePopupManager>();
    // Orders from 100 up put the popup above the room, the props and the guides.
    auto* dim = Sprite("Dim", root->transform(), {40, 20}, {0, 0, 0, 0.5f}, {0, 0, 0}, 100);
    dim->gameObject()->SetActive(false);
    s.popups->background = R(dim);
    auto* panel = Sprite("FaucetPopup", root->transform(), {7.6f, 5.0f}, {1, 0.97f, 0.9f, 1}, {0, 0, 0}, 101);
    panel->gameObject()->SetActive(false);
    // The only popup, so its index is 0.
    s.popups->popups.emplace_back(panel->gameObject());
    Sprite("Spout", panel->transform(), {1.0f, 1.6f}, {0.7f, 0.75f, 0.8f, 1}, {0, 0.2f, 0}, 102);
    s.arrow = Sprite("Arrow", panel->transform(), {0.5f, 0.7f}, {1, 0.5f, 0.2f, 1}, {0, 1.7f, 0}, 103)->transform();
    // Index 0 is red on the left, index 1 blue on the right. The faucet step receives the inputs
    // in this same order.
    const Color colors[2] = {{0.9f, 0.35f, 0.35f, 1}, {0.35f, 0.55f, 0.95f, 1}};
    for (int i = 0; i < 2; ++i) {
        auto* f = Sprite(fmt::format("Faucet{0}", i), panel->transform(), {1.3f, 1.3f}, colors[i],
                         {i == 0 ? -2.16f : 2.16f, -0.8f, 0}, 102);
        s.faucets[static_cast<size_t>(i)] = Target(f->gameObject(), {1.3f, 1.3f});
    }
}

// A prop waiting off stage, with its marker, a touch target and its own skeleton when it has one.
struct Prop {
    // Sits on the prop's own object, so its transform is the one that is dragged and tweened.
    UserInput* input;
    // The resting place on screen, not the off-stage spot where the prop is created. The marker is
    // a sibling of the prop, so it stays behind when the prop is moved.
    Transform* startPos;
};
// With a skeleton the colour goes unused, which is why such callers pass {}; size still sets the
// touch target.
Prop MakeProp(Transform* parent, const PropSpot& spot, Vector2 size, Color color, const char* skeleton = nullptr) {
    GameObject* go = F::Create(spot.name, parent, {kPropOffstage.x, spot.startPos.y, 0});
    if (skeleton) {
        auto* sk = go->AddComponent<engine::skeleton::SkeletonAnimation>();
        // Data that fails to load leaves the skeleton uninitialised, hence the valid() test before
        // the state is touched. The prop still gets its target and marker, so the stage's
        // references are filled either way.
        if (sk->LoadSkeletonData(std::string("skeleton/") + skeleton)) sk->Initialize(true);
        sk->SetSortingOrder(kPropOrder);
        if (sk->valid()) sk->state()->SetAnimation(0, "idle", true);
    } else {
        Sprite(std::string(spot.name) + "Art", go->transform(), size, color, {0, 0, 0}, kPropOrder);
    }
    Prop p{Target(go, size), Marker(std::string(spot.name) + "StartPos", parent, spot.startPos)->transform()};
    return p;
}

// A prop with one look per character under it (the manager shows the chosen one).
Prop MakeLookProp(Transform* parent, const PropSpot& spot, Vector2 size, const std::array<Color, kChars>& colors) {
    GameObject* go = F::Create(spot.name, parent, {kPropOffstage.x, spot.startPos.y, 0});
    const auto& names = GameData::Instance()->charName;
    // The five looks lie at the same spot with the same order, so one must be chosen. Callers add
    // the prop to the manager's charObject list for that.
    for (int c = 0; c < kChars; ++c)
        Sprite(fmt::format("{0}_{1}", spot.name, names[static_cast<size_t>(c)]), go->transform(), size,
               colors[static_cast<size_t>(c)], {0, 0, 0}, kPropOrder);
    return {Target(go, size), Marker(std::string(spot.name) + "StartPos", parent, spot.startPos)->transform()};
}

// Indexed by character, and also by count-down step in BuildMiniGame.
const std::array<Color, kChars> kCharColors{
    {{0.55f, 0.8f, 1, 1}, {1, 0.7f, 0.75f, 1}, {0.7f, 0.95f, 0.6f, 1}, {1, 0.85f, 0.45f, 1}, {0.8f, 0.7f, 1, 1}}};

// Creation order is stage order, because each call appends to the manager's games list. The blocks
// in BuildStages must therefore stay in sequence.
template <typename T>
T* StageObject(StageManager03* m, const std::string& name) {
    // The parent is still inactive at this point, so the new stage does not start before its
    // fields are set.
    GameObject* go = F::Create(name, m->transform());
    T* stage = go->AddComponent<T>();
    m->games.emplace_back(stage);
    return stage;
}

// Head and Body give room positions, to be used only under the room. Character 0's head is at
// (11.8, 0.75).
Vector3 Head(int c) { return {kChar[static_cast<size_t>(c)].seatX, kChar[static_cast<size_t>(c)].headY, 0}; }
Vector3 Body(int c) { return {kChar[static_cast<size_t>(c)].seatX, kChar[static_cast<size_t>(c)].bodyY, 0}; }

// The foams of one character: head ones in a ring over the head, then body ones in a row.
Transform* BuildFoams(Transform* room) {
    // One child per character, and under it that character's foams: 0 to headFoams - 1 for the
    // head, the rest for the body.
    Transform* parent = F::Create("Foams", room)->transform();
    const auto& names = GameData::Instance()->charName;
    for (int c = 0; c < kChars; ++c) {
        Transform* mine = F::Create(names[static_cast<size_t>(c)], parent)->transform();
        const CharLayout& l = kChar[static_cast<size_t>(c)];
        const int total = l.headFoams + l.bodyFoams;
        for (int i = 0; i < total; ++i) {
            Vector3 p;
            if (i < l.headFoams) {
                // The angle runs from 0.1 to 0.9 of a half turn, so the ring is open below. With
                // ten foams i = 0 is at 18 degrees, offset (0.71, 0.46) from the head marker, and
                // i = 9 mirrors it on the left.
                const float a = 3.14159f * (0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(l.headFoams - 1));
                p = Head(c) + Vector3{0.75f * std::cos(a), 0.35f + 0.35f * std::sin(a), 0};
            } else {
                const int j = i - l.headFoams;
                // Four foams land at x offsets -0.6, -0.2, 0.2 and 0.6.
                p = Body(c) + Vector3{-0.6f + 0.4f * static_cast<float>(j), 0, 0};
            }
            // Order 7 is in front of the tub's front (4) and behind the outlines (8).
            auto* foam = F::Figure(fmt::format("foam_{0}", i), mine, "bath_foam", p, 7);
            // Scale zero as well as inactive: activating a foam shows nothing until it is scaled
            // up, so it can grow from a point.
            foam->transform()->SetLocalScale({0, 0, 1});
            foam->gameObject()->SetActive(false);
        }
    }
    return parent;
}

// ---- The water-gun game ----------------------------------------------------------------
constexpr float kGunY = -2.75f;
// Heights of the floating rows, 0.6 apart; each row gets a spawn marker for either side.
constexpr std::array<float, 4> kSpawnY{-1.9f, -1.3f, -0.7f, -0.1f};
const std::array<Color, 4> kToyColors{
    {{1, 0.85f, 0.2f, 1}, {1, 0.5f, 0.5f, 1}, {0.5f, 0.9f, 0.6f, 1}, {0.7f, 0.6f, 1, 1}}};

// A figure whose track 0 loops `anim` from the start.
engine::skeleton::SkeletonAnimation* Looping(const std::string& name, Transform* parent, const std::string& data,
                                             Vector3 pos, int order, const char* anim) {
    // The figure may lack its data; then it is returned without an animation rather than not at
    // all, so callers can still use its object.
    auto* sk = F::Figure(name, parent, data, pos, order);
    if (sk->valid()) sk->state()->SetAnimation(0, anim, true);
    return sk;
}

// A toy: a gravity-free body, a round collider, its own spin-sound source, the figure on child 0.
GameObject* BuildToy(Transform* parent, int kind) {
    GameObject* go = F::Create(fmt::format("Toy{0}", kind), parent);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // No gravity, so a toy keeps its row, and no rotation, so physics contacts do not tip the body
    // over.
    body->SetGravityScale(0);
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    go->AddComponent<engine::AudioSource>();
    // Must remain the first child created, since the figure is looked up as child 0.
    auto* sk = Looping("Figure", go->transform(), "bath_toy", {0, 0, 0}, 10, "idle");
    // The four kinds share one skeleton and differ by the tint of a single slot; a skeleton
    // without that slot keeps its own colour.
    if (sk->valid())
        if (auto* slot = sk->skeleton()->FindSlot("toy")) slot->color = kToyColors[static_cast<size_t>(kind)];
    auto* obj = go->AddComponent<Game03Objects>();
    // Matches the toy's position in the stage's objects array, 0 to 3.
    obj->id = kind;
    for (int i = 0; i < 3; ++i)
        obj->clips[static_cast<size_t>(i)] =
            engine::AudioClip::Load(fmt::format("Sound/Effect/bath_game_spin_0{0}", i + 1));
    return go;
}

// A ship: moved by itself, so no body; its figure's collider meets the stream.
GameObject* BuildShip(Transform* parent) {
    // Carries two boxes of equal size: one here on the root and one on the figure below.
    GameObject* go = F::Create("Ship", parent);
    F::Box(go, {1.8f, 0.9f});
    go->AddComponent<engine::AudioSource>();
    auto* sk = Looping("Figure", go->transform(), "bath_ship", {0, 0, 0}, 9, "idle");
    F::Box(sk->gameObject(), {1.8f, 0.9f}, {0, 0}, true);
    auto* obj = go->AddComponent<Game03Objects>();
    // Marks it as a ship where toys carry their kind, so the shared component can tell them apart.
    obj->id = Game03Objects::kShip;
    for (int i = 0; i < 3; ++i)
        obj->clips[static_cast<size_t>(i)] =
            engine::AudioClip::Load(fmt::format("Sound/Effect/bath_game_spin_0{0}", i + 1));
    return go;
}

// Callers choose the colour and whether it emits from the start; the other look values are the
// same for the stream, stars and sparkles.
engine::ParticleSystem* Particles(const std::string& name, Transform* parent, Vector3 pos, Color color, bool emitting) {
    return F::Particles(name, parent, pos, {color, true, 1, 0.4f, 4, 30}, emitting);
}

// Gauge i of the game's manager: the icon sits at child 0 / child 0 / child 2 of the gauge.
Gauge* BuildGauge(Transform* holder, int i) {
    namespace B = engine::ui::build;
    // Both gauges are laid out at the same place under the holder.
    GameObject* go = B::Node(fmt::format("Gauge{0}", i), holder, {520, 60}, {0, 200});
    GameObject* frame = B::Node("Frame", go->transform(), {520, 60});
    GameObject* inner = B::Node("Inner", frame->transform(), {520, 60});
    B::ImageNode("Back", inner->transform(), {500, 40}, {0, 0}, {1, 1, 1, 0.8f});
    engine::ui::Image* bar = B::ImageNode("Bar", inner->transform(), {500, 40}, {0, 0}, {1, 0.8f, 0.3f, 1});
    // Filled horizontally from amount 0, so the gauge begins empty and progress is shown by
    // SetFillAmount rather than by resizing.
    bar->type = engine::ui::Image::Type::Filled;
    bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    // Created third so that it is child 2 of Inner; a node added before it would break that
    // lookup.
    engine::ui::Image* icon = B::ImageNode("Icon", inner->transform(), {70, 70}, {-290, 0}, {1, 1, 1, 1});
    auto* gauge = go->AddComponent<Gauge>();
    gauge->gaugeImage = R(bar);
    gauge->iconImage = R(icon);
    return gauge;
}

// Needs the game scenery to exist already, as most of the play field is parented to it.
void BuildMiniGame(Scene& s, Game03Stage02_0* st) {
    Transform* game = s.gameScenery->transform();
    // Per score band: toy and ship spawn intervals (s) and the ships' speed (units/s).
    st->timerObject = {2.0f, 1.7f, 1.4f, 1.2f, 1.0f};
    st->timerShipObject = {8, 7, 6, 5, 4};
    st->speedAccShipArr = {1, 1.2f, 1.4f, 1.6f, 1.8f};
    st->startVoice = "bath_game_{0}_start";
    // Gauges on a world canvas, resting above the top edge until they slide in.
    GameObject* canvas = engine::ui::build::WorldCanvas("GameCanvas", engine::Camera::main(), 50);
    GameObject* holder = engine::ui::build::Node("Gauges", canvas->transform(), {520, 60}, {0, 300});
    auto* gauges = holder->AddComponent<GaugeManager>();
    // Six icons: five white, then a yellow one at index 5.
    for (int i = 0; i < 6; ++i)
        gauges->icons.push_back(F::Placeholder("", {0.7f, 0.7f}, i == 5 ? Color{1, 0.9f, 0.3f, 1} : Color::white()));
    for (int i = 0; i < 2; ++i) gauges->gauges.emplace_back(BuildGauge(holder->transform(), i));
    st->gaugeManager = R(gauges);

    // Order 12 is one above the shots, so a shot leaves from behind the gun.
    auto* gunArt = Sprite("WaterGun", game, {1.2f, 1.6f}, {1, 0.6f, 0.2f, 1}, {0, kGunY, 0}, 12);
    st->gun = R(Target(gunArt->gameObject(), {1.4f, 1.8f}));
    // A child of the gun, so shots and stream follow it. It sits 0.9 above the centre, just past
    // the gun's top edge at 0.8.
    Transform* nozzle = F::Create("Nozzle", gunArt->transform(), {0, 0.9f, 0})->transform();
    st->shotPos = R(nozzle);
    st->particleSystem = R(Particles("Stream", nozzle, {0, 0, 0}, {0.6f, 0.85f, 1, 1}, false));
    st->particleSystem->trigger.enabled = true;

    st->goalSk = R(Looping("Goal", game, "bath_goal", {0, 2.05f, 0}, 5, "idle"));
    // The zone covers y 1.3 to 2.5. The highest row is at -0.1 and a toy's radius is 0.5, so a toy
    // floating in its row stays clear of the goal.
    GameObject* zone = F::Create("GoalZone", game, {0, 1.9f, 0});
    st->goal = R<engine::Collider2D>(F::Box(zone, {4.4f, 1.2f}, {0, 0}, true));
    // Shots and floating objects get separate parents, so either kind can be walked or cleared
    // without touching the other.
    st->shotParent = R(F::Create("Shots", game)->transform());
    st->objectsParent = R(F::Create("Floating", game)->transform());
    // At the scene root, so the stars do not depend on the game scenery's transform or active
    // state.
    st->starParent = R(F::Create("Stars", nullptr)->transform());

    Transform* ending = F::Create("Ending", game)->transform();
    // Slots at x -4, 0 and 4. The slot marks the final place, and Slide beneath it starts 6 units
    // lower, so moving Slide to local zero raises the figure into position.
    for (int i = 0; i < 3; ++i) {
        Transform* slot =
            F::Create(fmt::format("Ending{0}", i), ending, {-4.0f + 4.0f * static_cast<float>(i), -0.6f, 0})
                ->transform();
        Transform* slide = F::Create("Slide", slot, {0, -6.0f, 0})->transform();
        Looping("Cheer", slide, "bath_ending", {0, 0, 0}, 15, "idle");
    }
    st->ending = R(ending);

    // The builder function runs when a shot is instantiated, not here, and so captures nothing
    // from this call.
    st->shotObject = std::make_shared<engine::Prefab>("Bath/Shot", [](Transform* parent) {
        auto* shot = Sprite("Shot", parent, {0.22f, 0.32f}, {0.55f, 0.85f, 1, 1}, {0, 0, 0}, 11);
        F::Box(shot->gameObject(), {0.22f, 0.32f}, {0, 0}, true);
        shot->gameObject()->AddComponent<Game03Shot>();
        return shot->gameObject();
    });
    // k is captured by value because the loop variable is long gone when a toy is made.
    for (int k = 0; k < 4; ++k)
        st->objects[static_cast<size_t>(k)] = std::make_shared<engine::Prefab>(
            fmt::format("Bath/Toy{0}", k), [k](Transform* parent) { return BuildToy(parent, k); });
    // Index 4, right after the toy kinds 0 to 3.
    st->objects[4] = std::make_shared<engine::Prefab>("Bath/Ship", [](Transform* parent) { return BuildShip(parent); });
    st->effStar = std::make_shared<engine::Prefab>("Bath/Star", [](Transform* parent) {
        auto* star = Sprite("Star", parent, {0.5f, 0.5f}, {1, 0.9f, 0.3f, 1}, {0, 0, 0}, 60);
        Particles("Sparkles", star->transform(), {0, 0, 0}, {1, 1, 0.6f, 1}, true);
        return star->gameObject();
    });
    // Eight markers, Spawn0 to Spawn7: 0 to 3 for the first side, 4 to 7 for the second. Only y is
    // set, so the two sets differ by index alone.
    for (int side = 0; side < 2; ++side)
        for (float y : kSpawnY)
            st->objectStartPos.emplace_back(
                Marker(fmt::format("Spawn{0}", st->objectStartPos.size()), game, {0, y, 0})->transform());

    auto* hand = Sprite("TutorialHand", game, {0.6f, 0.8f}, {1, 0.9f, 0.8f, 1}, {1.6f, kGunY + 0.4f, 0}, 40);
    hand->gameObject()->SetActive(false);
    st->tutorial = R(hand->gameObject());
    // The tutorial toy floats still, in play, outside the goal, until it is shot.
    GameObject* toy = BuildToy(game, 0);
    // BuildToy has named it "Toy0"; the new name sets it apart from spawned toys.
    toy->name = "TutorialToy";
    toy->transform()->SetPosition({-8.0f, -0.7f, 0});
    auto* tutorialToy = toy->GetComponent<Game03Objects>();
    // Set by hand because this toy is placed directly instead of being spawned.
    tutorialToy->isLive = true;
    toy->SetActive(false);
    st->tutorialObject = R(tutorialToy);

    // At the scene root, so the sparkle can be put anywhere in the world; it does not emit yet.
    GameObject* sparkle = F::Create("GaugeSparkle", nullptr);
    st->gaugeEff = R(sparkle->transform());
    st->gaugeEffSystem.emplace_back(Particles("Sparkles", sparkle->transform(), {0, 0, 0}, {1, 0.95f, 0.5f, 1}, false));

    GameObject* cd = F::Create("CountDown", nullptr, {0, 0.3f, 0});
    cd->SetActive(false);
    auto* countDown = cd->AddComponent<CountDown>();
    // Pictures go from the highest number down to Count1, stacked at one spot. The step indexes
    // kCharColors, so kSteps must not exceed kChars.
    for (int i = 0; i < CountDown::kSteps; ++i) {
        auto* pic = Sprite(fmt::format("Count{0}", CountDown::kSteps - i), cd->transform(), {1.5f, 1.5f},
                           kCharColors[static_cast<size_t>(i)], {0, 0.3f, 0}, 120);
        countDown->sprites.emplace_back(pic->gameObject());
    }
    st->countDown = R(countDown);
}

// Fixtures that belong to the room are parented to it; what must stay still on screen while the
// room moves is parented to the bath.
void BuildStages(Scene& s) {
    GameObject* root = F::Create("StageManager", nullptr);
    root->SetActive(false);  // wired first, started when active
    auto* m = root->AddComponent<StageManager03>();
    s.manager = m;
    m->soundSourceData = Morvo::Module::Sound::SoundSourceData::Load(kBathSoundSheet);
    m->bgmKey = "bgm_bath";
    m->aniName = "bath";
    m->charManager = R(s.character);
    Transform* room = s.room;
    auto* charRef = s.character;

    // 1: undressing.
    {
        auto* st = StageObject<Game03Stage01_0>(m, "Game03Stage01_0");
        st->stage = R(room);
        st->charManager = R(charRef);
        // Centred 1.8 above the end of the first walk, so the 3.6 high target covers the character
        // from the feet up.
        GameObject* area = F::Create("UndressArea", s.bath, kEndPosition + Vector3{0, 1.8f, 0});
        st->input = R(Target(area, {2.4f, 3.6f}));
        auto* guide = Sprite("UndressGuide", area->transform(), {0.6f, 0.6f}, {1, 0.8f, 0.2f, 1}, {0.9f, 0.9f, 0}, 30);
        guide->gameObject()->SetActive(false);
        st->guide = R(guide->gameObject());
        st->endPosition = R(Marker("EndPosition", s.bath, kEndPosition)->transform());
        st->nextPosition = R(Marker("NextPosition", s.bath, kNextPosition)->transform());
        GameObject* basket = Sprite("Basket", room, {2.2f, 1.4f}, {0.85f, 0.7f, 0.45f, 1}, kBasket, 2)->gameObject();
        st->coll = R<engine::Collider2D>(F::Box(basket, {2.2f, 1.4f}));
        // A child of the basket, one order above it, so the dropped clothes show in front and move
        // with the room.
        auto* goal = Sprite("GoalCloth", basket->transform(), {1.6f, 0.8f}, kCharColors[0], {0, 0.5f, 0}, 3);
        goal->gameObject()->SetActive(false);
        st->goalCloth = R(goal->gameObject());
        auto* clothes = Sprite("Clothes", s.bath, {1.6f, 1.8f}, {0.95f, 0.55f, 0.4f, 1}, {0, 0, 0}, 30);
        clothes->gameObject()->SetActive(false);
        st->clothes = R(clothes->gameObject());
    }
    // 2: tap the tub's tap.
    {
        auto* st = StageObject<Game03Stage01_1>(m, "Game03Stage01_1");
        GameObject* tap = Sprite("TubTap", room, {0.8f, 0.8f}, {0.7f, 0.75f, 0.8f, 1}, kTub + Vector3{1.6f, 2.0f, 0}, 3)
                              ->gameObject();
        // The target is 0.3 larger than the picture on each side, which makes the small tap easier
        // to hit.
        st->input = R(Target(tap, {1.4f, 1.4f}));
        auto* guide = Sprite("TapGuide", tap->transform(), {0.5f, 0.5f}, {1, 0.8f, 0.2f, 1}, {0, 0.9f, 0}, 30);
        guide->gameObject()->SetActive(false);
        st->guide = R(guide->gameObject());
    }
    // 3: faucet popup.
    {
        auto* st = StageObject<Game03Stage01_2>(m, "Game03Stage01_2");
        st->gamePopupManager = R(s.popups);
        st->arrow = R(s.arrow);
        for (auto* f : s.faucets) st->input.emplace_back(f);
        // One swing to either side, ending at the 0 it began with, so the motion can repeat
        // without a jump.
        st->curve = engine::AnimationCurve{{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};
    }
    // 4: into the tub.
    {
        auto* st = StageObject<Game03Stage01_3>(m, "Game03Stage01_3");
        st->stage = R(room);
        // Order -2 is behind the water and the figure; TubFront at 4 closes the tub in front of
        // them.
        Sprite("TubBack", room, {4.4f, 2.6f}, {0.95f, 0.95f, 1, 1}, kTub + Vector3{0, 0.6f, 0}, -2);
        // In the tub the figure (3) sits between the back water and the front; out of it (5) in front of all.
        const int waterOrders[3] = {1, 2, 4};
        for (int i = 0; i < 3; ++i)
            st->bathtub.emplace_back(F::Figure(fmt::format("TubWater{0}", i), room, "bath_water",
                                               kTub + Vector3{0, 0.9f + 0.2f * static_cast<float>(i), 0},
                                               waterOrders[i]));
        // The water hides what sits in it from the figure that jumped in.
        auto* mask = F::Create("TubMask", room, kTub + Vector3{0, -0.9f, 0})->AddComponent<engine::SpriteMask>();
        mask->SetSprite(F::Placeholder("", {4.2f, 2.6f}, {1, 1, 1, 1}));
        Sprite("TubFront", room, {4.6f, 1.6f}, {1, 1, 1, 1}, kTub + Vector3{0, 0.2f, 0}, 4);
        st->input = R(s.characterInput);
        st->charManager = R(charRef);
        GameObject* zone = F::Create("TubZone", room, kTub + Vector3{0, 1.0f, 0});
        st->coll = R<engine::Collider2D>(F::Box(zone, {3.6f, 2.4f}));
        // Same size and centre as the zone, so the blinking shape is the area that takes the drop.
        st->guideSprite = R(Outline("TubOutline", zone->transform(), {3.6f, 2.4f}, {0, 0, 0}, 8));
        // Only start and control are listed here. The landing points are separate, one per
        // character, in endPosParent.
        st->bezier.emplace_back(Marker("JumpStart", room, {0, 0, 0})->transform());
        st->bezier.emplace_back(Marker("JumpControl", room, kJumpControl)->transform());
        st->endPosParent = R(PerChar("TubSeat", room, [](int c) {
            return Vector3{kChar[static_cast<size_t>(c)].seatX, kTub.y, 0};
        }));
        // On the bath parent beside kNextPosition, so it appears at the waiting character whatever
        // the room's offset.
        auto* hand =
            Sprite("HandGuide", s.bath, {0.6f, 0.8f}, {1, 0.9f, 0.8f, 1}, kNextPosition + Vector3{0.9f, 1.2f, 0}, 40);
        hand->gameObject()->SetActive(false);
        st->handGuide = R(hand->gameObject());
    }
    // 5: shower cap.
    {
        auto* st = StageObject<Game03Stage01_4>(m, "Game03Stage01_4");
        Transform* zones = F::Create("CapZones", room)->transform();
        for (int c = 0; c < kChars; ++c) {
            // The zone sits 0.55 above the head, and heads differ in height, so each character has
            // its own zone and outline.
            GameObject* z = F::Create(fmt::format("CapZone{0}", c), zones, Head(c) + Vector3{0, 0.55f, 0});
            F::Box(z, {1.5f, 1.0f});
            Outline("CapOutline", z->transform(), {1.5f, 0.8f}, {0, 0, 0}, 8);
        }
        st->capGuideParent = R(zones);
        Prop cap = MakeLookProp(s.bath, kCap, {1.4f, 0.8f}, kCharColors);
        st->input = R(cap.input);
        st->startPos = R(cap.startPos);
        st->charManager = R(charRef);
        // Looks under this object differ by character, so it is registered for the manager to
        // choose from.
        m->charObject.emplace_back(cap.input->gameObject());
    }
    // Outlines that the shampoo and foam steps move between the head and the body.
    auto markers = [&](const char* name) {
        // Entry 0 is the head and entry 1 the body; child c of either is the marker for character
        // c.
        std::vector<Ref<Transform>> v;
        v.emplace_back(PerChar(std::string(name) + "Head", room, [](int c) { return Head(c); }));
        v.emplace_back(PerChar(std::string(name) + "Body", room, [](int c) { return Body(c); }));
        return v;
    };
    // 6: shampoo.
    {
        auto* st = StageObject<Game03Stage01_5>(m, "Game03Stage01_5");
        // Parented to the bath, not to the room, so its size does not change with the zoom while
        // it is placed at room markers.
        auto* guide = Outline("ShampooOutline", s.bath, {1.6f, 1.0f}, {0, 0, 0}, 8);
        st->guide = R(guide);
        st->guidePosParent = markers("ShampooPos");
        // A child of the outline, so the drop zone moves along from head to body. It lies 1.6
        // above because the bottle pours from over the spot.
        GameObject* pour = F::Create("PourZone", guide->transform(), {0, 1.6f, 0});
        st->coll = R<engine::Collider2D>(F::Box(pour, {1.8f, 1.6f}));
        Prop bottle = MakeProp(s.bath, kBottle, {0.9f, 1.5f}, {}, "bath_bottle");
        st->input = R(bottle.input);
        st->startPos = R(bottle.startPos);
        st->charManager = R(charRef);
    }
    // Built once and shared: the foam step and the rinse step get the same objects, so both must
    // agree on the child order.
    Transform* foams = BuildFoams(room);
    m->charObject.emplace_back(foams->gameObject());
    // 7: foam.
    {
        auto* st = StageObject<Game03Stage01_6>(m, "Game03Stage01_6");
        st->formParent = R(foams);
        auto* guide = Outline("FoamOutline", s.bath, {2.2f, 1.4f}, {0, 0, 0}, 8);
        st->guide = R(guide);
        // The box is on the outline's own object and 0.1 wider on each side, so it moves with the
        // outline and forgives a near miss.
        st->guideColl = R<engine::Collider2D>(F::Box(guide->gameObject(), {2.4f, 1.6f}));
        st->guidePosParent = markers("FoamPos");
        Prop ball = MakeProp(s.bath, kBall, {1.0f, 1.0f}, {}, "bath_ball");
        st->input = R(ball.input);
        st->startPos = R(ball.startPos);
        st->charManager = R(charRef);
        // One order behind the ball and 0.4 wider, so the bubbles show as a rim around it.
        auto* eff =
            Sprite("BallBubbles", ball.input->transform(), {1.4f, 1.4f}, {1, 1, 1, 0.6f}, {0, 0, 0}, kPropOrder - 1);
        eff->gameObject()->SetActive(false);
        st->eff = R(eff->gameObject());
    }
    // 8: rinse.
    {
        auto* st = StageObject<Game03Stage01_7>(m, "Game03Stage01_7");
        st->formParent = R(foams);
        // One place serves all characters: head 2, at 0.7, is the middle of the range 0.6 to 0.8,
        // so no cap is more than 0.1 off.
        Transform* caps = F::Create("LooseCap", room, Head(2) + Vector3{0, 0.55f, 0})->transform();
        for (int c = 0; c < kChars; ++c)
            Sprite(fmt::format("LooseCap{0}", c), caps, {1.4f, 0.8f}, kCharColors[static_cast<size_t>(c)], {0, 0, 0},
                   9);
        caps->gameObject()->SetActive(false);
        st->capParent = R(caps->gameObject());
        m->charObject.emplace_back(caps->gameObject());
        Prop shower = MakeProp(s.bath, kShower, {1.2f, 0.9f}, {0.75f, 0.8f, 0.85f, 1});
        st->input = R(shower.input);
        st->startPos = R(shower.startPos);
        st->charManager = R(charRef);
        // Hangs on the shower head, so the wet area follows the drag; it reaches from 0.4 to 2.2
        // below the prop's centre.
        GameObject* stream = F::Create("ShowerWater", shower.input->transform(), {0, -1.3f, 0});
        st->water = R<engine::Collider2D>(F::Box(stream, {1.4f, 1.8f}));
        // A child of the collider's object, so hiding the picture leaves the collider in place.
        auto* eff =
            Sprite("Stream", stream->transform(), {1.0f, 1.8f}, {0.6f, 0.85f, 1, 0.7f}, {0, 0, 0}, kPropOrder - 1);
        eff->gameObject()->SetActive(false);
        st->effect = R(eff->gameObject());
    }
    // 9: out of the tub, towel.
    {
        auto* st = StageObject<Game03Stage01_8>(m, "Game03Stage01_8");
        st->stage = R(room);
        // No drop zone is wired here: the towel is tested against the drop objects that
        // BuildCharacter hung on each figure.
        Prop towel = MakeProp(s.bath, kTowel, {1.6f, 1.2f}, {}, "bath_towel");
        st->input = R(towel.input);
        st->startPos = R(towel.startPos);
        st->charManager = R(charRef);
        // All three points of the arc are here, since the landing spot in front of the tub is the
        // same for every character.
        st->bezier.emplace_back(Marker("JumpOutStart", room, {0, 0, 0})->transform());
        st->bezier.emplace_back(Marker("JumpOutControl", room, kJumpOutControl)->transform());
        st->bezier.emplace_back(Marker("JumpOutEnd", room, kJumpOutEnd)->transform());
    }
    // 10: pajamas.
    {
        auto* st = StageObject<Game03Stage01_9>(m, "Game03Stage01_9");
        Prop pj = MakeLookProp(s.bath, kPajamas, {1.6f, 1.8f}, kCharColors);
        st->input = R(pj.input);
        st->startPos = R(pj.startPos);
        st->charManager = R(charRef);
        // Comes from BuildCharacter, so the drop is tested against the character itself and not a
        // fixed place in the room.
        st->coll = R<engine::Collider2D>(s.pajamaZone);
        m->charObject.emplace_back(pj.input->gameObject());
    }
    // 11: hair dryer.
    {
        auto* st = StageObject<Game03Stage01_10>(m, "Game03Stage01_10");
        // Order matters: entry 0 is the bath scenery, entry 1 the game scenery that replaces it.
        st->changeBackground.emplace_back(s.roomScenery);
        st->changeBackground.emplace_back(s.gameScenery);
        Prop dryer = MakeProp(s.bath, kDryer, {1.4f, 1.0f}, {}, "bath_dryer");
        st->input = R(dryer.input);
        st->startPos = R(dryer.startPos);
        st->charManager = R(charRef);
        st->effPosParent = R(s.effPos);
    }
    // 12: the mini-game.
    BuildMiniGame(s, StageObject<Game03Stage02_0>(m, "Game03Stage02_0"));
}

// Runs before BuildStages, where the dryer step and the mini-game both take this object.
void BuildGameScenery(Scene& s) {
    s.gameScenery = F::Create("GameScenery", nullptr);
    Sprite("GameWall", s.gameScenery->transform(), {14, 8}, {0.7f, 0.88f, 1, 1}, {0, 0, 0}, -20);
    Sprite("GameWater", s.gameScenery->transform(), {14, 3.6f}, {0.4f, 0.7f, 0.95f, 1}, {0, -1.4f, 0}, -19);
    // Hidden at first; whatever BuildMiniGame puts under it stays hidden too until the scenery is
    // switched on.
    s.gameScenery->SetActive(false);
}

}  // namespace

// The order of the calls follows their needs: the character needs the room, and the stages need
// the character, the popup's arrow and faucets and the game scenery.
StageManager03* BuildBathScene(bool start) {
    F::MainCamera();
    Morvo::Module::Input::InputManager::Instance();
    Scene s;
    BuildRoom(s);
    BuildCharacter(s);
    BuildEffects();
    BuildPopup(s);
    BuildGameScenery(s);
    BuildStages(s);
    // With start false the finished manager is returned still inactive, so the caller can adjust
    // it and activate it later.
    if (start) s.manager->gameObject()->SetActive(true);
    return s.manager;
}

void RegisterBathScenes() {
    // Registers the builder only; nothing is created here. The returned manager is ignored, as it
    // lives on in the scene.
    engine::SceneManager::RegisterScene(kBathScene, [](engine::Scene&) { BuildBathScene(); });
}

}  // namespace Zaridar
