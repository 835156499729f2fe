#include "activities/bath/bath_scene.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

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
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "game/widgets/effect_manager.h"
#include "game/widgets/game_popup_manager.h"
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

constexpr int kChars = 5;

// ---- Layout (world units; "room" positions are local to the room, which moves and zooms) ----
// The tub sits at room x 11.8, so the room's moves to x -11.79, to x -17.94 at scale 1.52 and
// to x -15.58 at scale 1.32 each bring it to the middle of the view.
constexpr Vector3 kCharStart{-9.0f, -2.6f, 0};       // room: where the character enters
constexpr Vector3 kEndPosition{-3.0f, -2.6f, 0};     // world: end of the first walk
constexpr Vector3 kNextPosition{-3.5f, -2.6f, 0};    // world: beside the tub after the room moved
constexpr Vector3 kBasket{3.5f, -2.2f, 0};           // room: drop zone of the clothes
constexpr Vector3 kTub{11.8f, -2.2f, 0};             // room
constexpr Vector3 kJumpControl{10.0f, 1.6f, 0};      // room: top of the jump into the tub
constexpr Vector3 kJumpOutControl{11.8f, 0.6f, 0};   // room: top of the jump out
constexpr Vector3 kJumpOutEnd{11.8f, -3.64f, 0};     // room: in front of the tub
constexpr Vector3 kPropOffstage{9.0f, 0, 0};         // world x where props wait before they fly in

// Per character: the tub seat, the head and body marker heights (room) and head foams.
struct CharLayout {
    float seatX;
    float headY;
    float bodyY;
    int headFoams;
    int bodyFoams;
};
constexpr std::array<CharLayout, kChars> kChar{{
    {11.8f, 0.75f, -0.75f, 10, 4},  // tavi
    {11.8f, 0.65f, -0.8f, 9, 4},    // mumo
    {11.8f, 0.7f, -0.75f, 9, 4},    // zeri
    {11.8f, 0.6f, -0.85f, 9, 4},    // pippip
    {11.8f, 0.8f, -0.7f, 10, 4},    // kea
}};

// Prop markers (world) and sorting orders.
struct PropSpot {
    const char* name;
    Vector3 startPos;
};
constexpr PropSpot kCap{"Cap", {4.2f, 1.2f, 0}};
constexpr PropSpot kBottle{"Bottle", {4.2f, 1.0f, 0}};
constexpr PropSpot kBall{"Ball", {4.2f, -0.5f, 0}};
constexpr PropSpot kShower{"Shower", {4.2f, 1.6f, 0}};
constexpr PropSpot kTowel{"Towel", {4.2f, 0.0f, 0}};
constexpr PropSpot kPajamas{"Pajamas", {4.2f, -0.5f, 0}};
constexpr PropSpot kDryer{"Dryer", {4.2f, 1.0f, 0}};
constexpr int kPropOrder = 20;

// Drops on the body, in skeleton space; bones of the same names carry the drop slots.
constexpr std::array<Vector2, 9> kDrops{{{-0.5f, 3.0f}, {0.4f, 3.2f}, {0.0f, 2.6f}, {-0.6f, 2.0f}, {0.6f, 2.1f},
                                         {0.0f, 1.6f}, {-0.4f, 1.1f}, {0.45f, 1.0f}, {0.0f, 0.6f}}};

// Effects 0-12: colour and looping; each brings its own sound.
struct EffectRow {
    const char* name;
    Color color;
    bool loop;
};
const std::array<EffectRow, 13> kEffects{{
    {"Sparkle", {1, 0.95f, 0.4f, 1}, false},   {"GaugeFull", {0.4f, 0.9f, 1, 1}, false},
    {"FaucetWater", {0.5f, 0.8f, 1, 1}, true}, {"Splash", {0.6f, 0.85f, 1, 1}, false},
    {"Bubbles", {1, 1, 1, 1}, false},          {"Fresh", {0.8f, 1, 0.9f, 1}, false},
    {"Dressed", {1, 0.8f, 0.95f, 1}, false},   {"Dry", {1, 0.9f, 0.7f, 1}, false},
    {"Stars", {1, 1, 0.5f, 1}, false},         {"Hit", {1, 0.6f, 0.3f, 1}, false},
    {"Goal", {1, 0.85f, 0.2f, 1}, false},      {"Shot", {0.5f, 0.8f, 1, 1}, false},
    {"Finale", {1, 0.7f, 0.9f, 1}, false},
}};

template <typename T>
Ref<T> R(T* p) {
    return Ref<T>(p);
}

// A touch target laid out but not armed: the stages arm it themselves.
UserInput* Target(GameObject* go, Vector2 size, Vector2 offset = {0, 0}) {
    UserInput* u = F::Touchable(go, size, offset, false);
    u->useClick = false;
    u->useDrag = false;
    return u;
}

engine::SpriteRenderer* Sprite(const std::string& name, Transform* parent, Vector2 size, Color color, Vector3 pos,
                               int order) {
    // The art has no name of its own: placeholders show theirs on screen.
    return F::SpriteObject(name, parent, F::Placeholder("", size, color), pos, order);
}

// An outline: drawn, but invisible until a stage blinks it.
engine::SpriteRenderer* Outline(const std::string& name, Transform* parent, Vector2 size, Vector3 pos, int order) {
    auto* r = Sprite(name, parent, size, {1, 1, 1, 1}, pos, order);
    r->SetColor({1, 1, 1, 0});
    return r;
}

GameObject* Marker(const std::string& name, Transform* parent, Vector3 pos) { return F::Create(name, parent, pos); }

// A parent with one marker per character.
Transform* PerChar(const std::string& name, Transform* parent, auto position) {
    Transform* p = F::Create(name, parent)->transform();
    for (int c = 0; c < kChars; ++c) Marker(fmt::format("{0}{1}", name, c), p, position(c));
    return p;
}

struct Scene {
    Transform* room = nullptr;
    GameObject* roomScenery = nullptr;
    GameObject* gameScenery = nullptr;
    CharacterManager* character = nullptr;
    UserInput* characterInput = nullptr;
    engine::BoxCollider2D* pajamaZone = nullptr;
    Transform* effPos = nullptr;
    GamePopupManager* popups = nullptr;
    Transform* arrow = nullptr;
    std::array<UserInput*, 2> faucets{};
    StageManager03* manager = nullptr;
};

void BuildRoom(Scene& s) {
    s.room = F::Create("Room", nullptr)->transform();
    s.roomScenery = s.room->gameObject();
    Sprite("Wall", s.room, {44, 12}, {0.86f, 0.93f, 0.98f, 1}, {6, 1.5f, 0}, -20);
    Sprite("Floor", s.room, {44, 3}, {0.75f, 0.82f, 0.9f, 1}, {6, -3.6f, 0}, -19);
    Sprite("Door", s.room, {2.2f, 4.6f}, {0.8f, 0.65f, 0.5f, 1}, {-6.5f, -0.5f, 0}, -18);
    Sprite("Mirror", s.room, {1.6f, 2.0f}, {0.9f, 0.97f, 1, 1}, {7.0f, 1.4f, 0}, -18);
}

void BuildCharacter(Scene& s) {
    GameObject* go = F::Create("Character", s.room, kCharStart);
    go->AddComponent<engine::SortingGroup>();
    s.character = go->AddComponent<CharacterManager>();
    s.characterInput = Target(go, {2.0f, 3.6f}, {0, 1.8f});
    const auto& names = GameData::Instance()->charName;
    for (int c = 0; c < kChars; ++c) {
        auto* sk = F::Figure(names[static_cast<size_t>(c)], go->transform(), "bath_character");
        // Objects that follow the drop slots, for the towel's distance test.
        for (size_t d = 0; d < kDrops.size(); ++d)
            F::Create(fmt::format("waterdrop_{0}", d), sk->transform(), {kDrops[d].x, kDrops[d].y, 0});
        s.character->sks.emplace_back(sk);
    }
    GameObject* zone = F::Create("PajamaZone", go->transform(), {0, 1.6f, 0});
    s.pajamaZone = F::Box(zone, {2.2f, 2.6f});
    s.effPos = PerChar("DryPos", go->transform(), [](int c) { return Vector3{0, kChar[static_cast<size_t>(c)].headY + 2.4f, 0}; });
}

void BuildEffects() {
    GameObject* go = F::Create("EffectManager", nullptr);
    go->SetActive(false);  // wired first; the pool is built when it comes up
    auto* fx = go->AddComponent<EffectManager>();
    for (size_t i = 0; i < kEffects.size(); ++i) {
        F::EffectLook look;
        look.color = kEffects[i].color;
        look.loop = kEffects[i].loop;
        fx->effects.push_back(F::EffectTemplate(fmt::format("Bath/Effect{0}", i), kEffects[i].name, look));
        fx->sounds.push_back(fmt::format("bath_effect_{0}", i));
    }
    go->SetActive(true);
}

void BuildPopup(Scene& s) {
    GameObject* root = F::Create("GamePopupManager", nullptr);
    s.popups = root->AddComponent<GamePopupManager>();
    auto* dim = Sprite("Dim", root->transform(), {40, 20}, {0, 0, 0, 0.5f}, {0, 0, 0}, 100);
    dim->gameObject()->SetActive(false);
    s.popups->background = R(dim);
    auto* panel = Sprite("FaucetPopup", root->transform(), {7.6f, 5.0f}, {1, 0.97f, 0.9f, 1}, {0, 0, 0}, 101);
    panel->gameObject()->SetActive(false);
    s.popups->popups.emplace_back(panel->gameObject());
    Sprite("Spout", panel->transform(), {1.0f, 1.6f}, {0.7f, 0.75f, 0.8f, 1}, {0, 0.2f, 0}, 102);
    s.arrow = Sprite("Arrow", panel->transform(), {0.5f, 0.7f}, {1, 0.5f, 0.2f, 1}, {0, 1.7f, 0}, 103)->transform();
    const Color colors[2] = {{0.9f, 0.35f, 0.35f, 1}, {0.35f, 0.55f, 0.95f, 1}};
    for (int i = 0; i < 2; ++i) {
        auto* f = Sprite(fmt::format("Faucet{0}", i), panel->transform(), {1.3f, 1.3f}, colors[i],
                         {i == 0 ? -2.16f : 2.16f, -0.8f, 0}, 102);
        s.faucets[static_cast<size_t>(i)] = Target(f->gameObject(), {1.3f, 1.3f});
    }
}

// A prop waiting off stage, with its marker, a touch target and its own skeleton when it has one.
struct Prop {
    UserInput* input;
    Transform* startPos;
};
Prop MakeProp(const PropSpot& spot, Vector2 size, Color color, const char* skeleton = nullptr) {
    GameObject* go = F::Create(spot.name, nullptr, {kPropOffstage.x, spot.startPos.y, 0});
    if (skeleton) {
        auto* sk = go->AddComponent<engine::skeleton::SkeletonAnimation>();
        if (sk->LoadSkeletonData(std::string("skeleton/") + skeleton)) sk->Initialize(true);
        sk->SetSortingOrder(kPropOrder);
        if (sk->valid()) sk->state()->SetAnimation(0, "idle", true);
    } else {
        Sprite(std::string(spot.name) + "Art", go->transform(), size, color, {0, 0, 0}, kPropOrder);
    }
    Prop p{Target(go, size), Marker(std::string(spot.name) + "StartPos", nullptr, spot.startPos)->transform()};
    return p;
}

// A prop with one look per character under it (the manager shows the chosen one).
Prop MakeLookProp(const PropSpot& spot, Vector2 size, const std::array<Color, kChars>& colors) {
    GameObject* go = F::Create(spot.name, nullptr, {kPropOffstage.x, spot.startPos.y, 0});
    const auto& names = GameData::Instance()->charName;
    for (int c = 0; c < kChars; ++c)
        Sprite(fmt::format("{0}_{1}", spot.name, names[static_cast<size_t>(c)]), go->transform(), size,
               colors[static_cast<size_t>(c)], {0, 0, 0}, kPropOrder);
    return {Target(go, size), Marker(std::string(spot.name) + "StartPos", nullptr, spot.startPos)->transform()};
}

const std::array<Color, kChars> kCharColors{{{0.55f, 0.8f, 1, 1},
                                             {1, 0.7f, 0.75f, 1},
                                             {0.7f, 0.95f, 0.6f, 1},
                                             {1, 0.85f, 0.45f, 1},
                                             {0.8f, 0.7f, 1, 1}}};

template <typename T>
T* StageObject(StageManager03* m, const std::string& name) {
    GameObject* go = F::Create(name, m->transform());
    T* stage = go->AddComponent<T>();
    m->games.emplace_back(stage);
    return stage;
}

Vector3 Head(int c) { return {kChar[static_cast<size_t>(c)].seatX, kChar[static_cast<size_t>(c)].headY, 0}; }
Vector3 Body(int c) { return {kChar[static_cast<size_t>(c)].seatX, kChar[static_cast<size_t>(c)].bodyY, 0}; }

// The foams of one character: head ones in a ring over the head, then body ones in a row.
Transform* BuildFoams(Transform* room) {
    Transform* parent = F::Create("Foams", room)->transform();
    const auto& names = GameData::Instance()->charName;
    for (int c = 0; c < kChars; ++c) {
        Transform* mine = F::Create(names[static_cast<size_t>(c)], parent)->transform();
        const CharLayout& l = kChar[static_cast<size_t>(c)];
        const int total = l.headFoams + l.bodyFoams;
        for (int i = 0; i < total; ++i) {
            Vector3 p;
            if (i < l.headFoams) {
                const float a = 3.14159f * (0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(l.headFoams - 1));
                p = Head(c) + Vector3{0.75f * std::cos(a), 0.35f + 0.35f * std::sin(a), 0};
            } else {
                const int j = i - l.headFoams;
                p = Body(c) + Vector3{-0.6f + 0.4f * static_cast<float>(j), 0, 0};
            }
            auto* foam = F::Figure(fmt::format("foam_{0}", i), mine, "bath_foam", p, 7);
            foam->transform()->SetLocalScale({0, 0, 1});
            foam->gameObject()->SetActive(false);
        }
    }
    return parent;
}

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
        GameObject* area = F::Create("UndressArea", nullptr, kEndPosition + Vector3{0, 1.8f, 0});
        st->input = R(Target(area, {2.4f, 3.6f}));
        auto* guide = Sprite("UndressGuide", area->transform(), {0.6f, 0.6f}, {1, 0.8f, 0.2f, 1}, {0.9f, 0.9f, 0}, 30);
        guide->gameObject()->SetActive(false);
        st->guide = R(guide->gameObject());
        st->endPosition = R(Marker("EndPosition", nullptr, kEndPosition)->transform());
        st->nextPosition = R(Marker("NextPosition", nullptr, kNextPosition)->transform());
        GameObject* basket = Sprite("Basket", room, {2.2f, 1.4f}, {0.85f, 0.7f, 0.45f, 1}, kBasket, 2)->gameObject();
        st->coll = R<engine::Collider2D>(F::Box(basket, {2.2f, 1.4f}));
        auto* goal = Sprite("GoalCloth", basket->transform(), {1.6f, 0.8f}, kCharColors[0], {0, 0.5f, 0}, 3);
        goal->gameObject()->SetActive(false);
        st->goalCloth = R(goal->gameObject());
        auto* clothes = Sprite("Clothes", nullptr, {1.6f, 1.8f}, {0.95f, 0.55f, 0.4f, 1}, {0, 0, 0}, 30);
        clothes->gameObject()->SetActive(false);
        st->clothes = R(clothes->gameObject());
    }
    // 2: tap the tub's tap.
    {
        auto* st = StageObject<Game03Stage01_1>(m, "Game03Stage01_1");
        GameObject* tap = Sprite("TubTap", room, {0.8f, 0.8f}, {0.7f, 0.75f, 0.8f, 1}, kTub + Vector3{1.6f, 2.0f, 0}, 3)
                              ->gameObject();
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
        st->curve = engine::AnimationCurve{{0, 0}, {0.25f, 1}, {0.75f, -1}, {1, 0}};
    }
    // 4: into the tub.
    {
        auto* st = StageObject<Game03Stage01_3>(m, "Game03Stage01_3");
        st->stage = R(room);
        Sprite("TubBack", room, {4.4f, 2.6f}, {0.95f, 0.95f, 1, 1}, kTub + Vector3{0, 0.6f, 0}, -2);
        const int waterOrders[3] = {1, 4, 6};
        for (int i = 0; i < 3; ++i)
            st->bathtub.emplace_back(F::Figure(fmt::format("TubWater{0}", i), room, "bath_water",
                                               kTub + Vector3{0, 0.9f + 0.2f * static_cast<float>(i), 0}, waterOrders[i]));
        // The water hides what sits in it from the figure that jumped in.
        auto* mask = F::Create("TubMask", room, kTub + Vector3{0, -0.9f, 0})->AddComponent<engine::SpriteMask>();
        mask->SetSprite(F::Placeholder("", {4.2f, 2.6f}, {1, 1, 1, 1}));
        Sprite("TubFront", room, {4.6f, 1.6f}, {1, 1, 1, 1}, kTub + Vector3{0, 0.2f, 0}, 5);
        st->input = R(s.characterInput);
        st->charManager = R(charRef);
        GameObject* zone = F::Create("TubZone", room, kTub + Vector3{0, 1.0f, 0});
        st->coll = R<engine::Collider2D>(F::Box(zone, {3.6f, 2.4f}));
        st->guideSprite = R(Outline("TubOutline", zone->transform(), {3.6f, 2.4f}, {0, 0, 0}, 8));
        st->bezier.emplace_back(Marker("JumpStart", room, {0, 0, 0})->transform());
        st->bezier.emplace_back(Marker("JumpControl", room, kJumpControl)->transform());
        st->endPosParent = R(PerChar("TubSeat", room, [](int c) { return Vector3{kChar[static_cast<size_t>(c)].seatX, kTub.y, 0}; }));
        auto* hand = Sprite("HandGuide", nullptr, {0.6f, 0.8f}, {1, 0.9f, 0.8f, 1}, kNextPosition + Vector3{0.9f, 1.2f, 0}, 40);
        hand->gameObject()->SetActive(false);
        st->handGuide = R(hand->gameObject());
    }
    // 5: shower cap.
    {
        auto* st = StageObject<Game03Stage01_4>(m, "Game03Stage01_4");
        Transform* zones = F::Create("CapZones", room)->transform();
        for (int c = 0; c < kChars; ++c) {
            GameObject* z = F::Create(fmt::format("CapZone{0}", c), zones, Head(c) + Vector3{0, 0.55f, 0});
            F::Box(z, {1.5f, 1.0f});
            Outline("CapOutline", z->transform(), {1.5f, 0.8f}, {0, 0, 0}, 8);
        }
        st->capGuideParent = R(zones);
        Prop cap = MakeLookProp(kCap, {1.4f, 0.8f}, kCharColors);
        st->input = R(cap.input);
        st->startPos = R(cap.startPos);
        st->charManager = R(charRef);
        m->charObject.emplace_back(cap.input->gameObject());
    }
    // Outlines that the shampoo and foam steps move between the head and the body.
    auto markers = [&](const char* name) {
        std::vector<Ref<Transform>> v;
        v.emplace_back(PerChar(std::string(name) + "Head", room, [](int c) { return Head(c); }));
        v.emplace_back(PerChar(std::string(name) + "Body", room, [](int c) { return Body(c); }));
        return v;
    };
    // 6: shampoo.
    {
        auto* st = StageObject<Game03Stage01_5>(m, "Game03Stage01_5");
        auto* guide = Outline("ShampooOutline", nullptr, {1.6f, 1.0f}, {0, 0, 0}, 8);
        st->guide = R(guide);
        st->guidePosParent = markers("ShampooPos");
        GameObject* pour = F::Create("PourZone", guide->transform(), {0, 1.6f, 0});
        st->coll = R<engine::Collider2D>(F::Box(pour, {1.8f, 1.6f}));
        Prop bottle = MakeProp(kBottle, {0.9f, 1.5f}, {}, "bath_bottle");
        st->input = R(bottle.input);
        st->startPos = R(bottle.startPos);
        st->charManager = R(charRef);
    }
    Transform* foams = BuildFoams(room);
    m->charObject.emplace_back(foams->gameObject());
    // 7: foam.
    {
        auto* st = StageObject<Game03Stage01_6>(m, "Game03Stage01_6");
        st->formParent = R(foams);
        auto* guide = Outline("FoamOutline", nullptr, {2.2f, 1.4f}, {0, 0, 0}, 8);
        st->guide = R(guide);
        st->guideColl = R<engine::Collider2D>(F::Box(guide->gameObject(), {2.4f, 1.6f}));
        st->guidePosParent = markers("FoamPos");
        Prop ball = MakeProp(kBall, {1.0f, 1.0f}, {}, "bath_ball");
        st->input = R(ball.input);
        st->startPos = R(ball.startPos);
        st->charManager = R(charRef);
        auto* eff = Sprite("BallBubbles", ball.input->transform(), {1.4f, 1.4f}, {1, 1, 1, 0.6f}, {0, 0, 0}, kPropOrder - 1);
        eff->gameObject()->SetActive(false);
        st->eff = R(eff->gameObject());
    }
    // 8: rinse.
    {
        auto* st = StageObject<Game03Stage01_7>(m, "Game03Stage01_7");
        st->formParent = R(foams);
        Transform* caps = F::Create("LooseCap", room, Head(2) + Vector3{0, 0.55f, 0})->transform();
        for (int c = 0; c < kChars; ++c)
            Sprite(fmt::format("LooseCap{0}", c), caps, {1.4f, 0.8f}, kCharColors[static_cast<size_t>(c)], {0, 0, 0}, 9);
        caps->gameObject()->SetActive(false);
        st->capParent = R(caps->gameObject());
        m->charObject.emplace_back(caps->gameObject());
        Prop shower = MakeProp(kShower, {1.2f, 0.9f}, {0.75f, 0.8f, 0.85f, 1});
        st->input = R(shower.input);
        st->startPos = R(shower.startPos);
        st->charManager = R(charRef);
        GameObject* stream = F::Create("ShowerWater", shower.input->transform(), {0, -1.3f, 0});
        st->water = R<engine::Collider2D>(F::Box(stream, {1.4f, 1.8f}));
        auto* eff = Sprite("Stream", stream->transform(), {1.0f, 1.8f}, {0.6f, 0.85f, 1, 0.7f}, {0, 0, 0}, kPropOrder - 1);
        eff->gameObject()->SetActive(false);
        st->effect = R(eff->gameObject());
    }
    // 9: out of the tub, towel.
    {
        auto* st = StageObject<Game03Stage01_8>(m, "Game03Stage01_8");
        st->stage = R(room);
        Prop towel = MakeProp(kTowel, {1.6f, 1.2f}, {}, "bath_towel");
        st->input = R(towel.input);
        st->startPos = R(towel.startPos);
        st->charManager = R(charRef);
        st->bezier.emplace_back(Marker("JumpOutStart", room, {0, 0, 0})->transform());
        st->bezier.emplace_back(Marker("JumpOutControl", room, kJumpOutControl)->transform());
        st->bezier.emplace_back(Marker("JumpOutEnd", room, kJumpOutEnd)->transform());
    }
    // 10: pajamas.
    {
        auto* st = StageObject<Game03Stage01_9>(m, "Game03Stage01_9");
        Prop pj = MakeLookProp(kPajamas, {1.6f, 1.8f}, kCharColors);
        st->input = R(pj.input);
        st->startPos = R(pj.startPos);
        st->charManager = R(charRef);
        st->coll = R<engine::Collider2D>(s.pajamaZone);
        m->charObject.emplace_back(pj.input->gameObject());
    }
    // 11: hair dryer.
    {
        auto* st = StageObject<Game03Stage01_10>(m, "Game03Stage01_10");
        st->changeBackground.emplace_back(s.roomScenery);
        st->changeBackground.emplace_back(s.gameScenery);
        Prop dryer = MakeProp(kDryer, {1.4f, 1.0f}, {}, "bath_dryer");
        st->input = R(dryer.input);
        st->startPos = R(dryer.startPos);
        st->charManager = R(charRef);
        st->effPosParent = R(s.effPos);
    }
    // 12: the mini-game.
    {
        auto* st = StageObject<Game03Stage02_0>(m, "Game03Stage02_0");
        auto* gun = Sprite("WaterGun", s.gameScenery->transform(), {1.2f, 1.6f}, {1, 0.6f, 0.2f, 1}, {0, -2.6f, 0}, 10);
        st->gun = R(Target(gun->gameObject(), {1.2f, 1.6f}));
    }
}

void BuildGameScenery(Scene& s) {
    s.gameScenery = F::Create("GameScenery", nullptr);
    Sprite("GameWall", s.gameScenery->transform(), {14, 8}, {0.7f, 0.88f, 1, 1}, {0, 0, 0}, -20);
    Sprite("GameWater", s.gameScenery->transform(), {14, 3.6f}, {0.4f, 0.7f, 0.95f, 1}, {0, -1.4f, 0}, -19);
    s.gameScenery->SetActive(false);
}

}  // namespace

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
    if (start) s.manager->gameObject()->SetActive(true);
    return s.manager;
}

void RegisterBathScenes() {
    engine::SceneManager::RegisterScene(kBathScene, [](engine::Scene&) { BuildBathScene(); });
}

}  // namespace Zaridar
