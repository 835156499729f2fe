/*
 * Builds the whole washing routine in code: camera, effects, gauges, the bathroom, close-up and
 * shooter views, and eleven stage objects wired to the figures, colliders and marker points they
 * use. BuildGargleScene calls the builders in a fixed order and passes a Built record along, so a
 * later builder can refer to an earlier view. The order in which stages join manager->games is
 * their index, and both BuildGargleScene and Prepare count on it. The manager stays inactive
 * meanwhile; Prepare then sets the views for the starting stage, and the manager is activated
 * last.
 */
#include "activities/gargle/gargle_scene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "activities/gargle/brush_germ.h"
#include "activities/gargle/brush_piece.h"
#include "activities/gargle/form_head.h"
#include "activities/gargle/game02_stage01_0.h"
#include "activities/gargle/game02_stage01_1.h"
#include "activities/gargle/game02_stage01_2.h"
#include "activities/gargle/game02_stage02_0.h"
#include "activities/gargle/game02_stage02_1.h"
#include "activities/gargle/game02_stage02_2.h"
#include "activities/gargle/game02_stage02_3.h"
#include "activities/gargle/game02_stage02_4.h"
#include "activities/gargle/game02_stage02_5.h"
#include "activities/gargle/game02_stage02_6.h"
#include "activities/gargle/game02_stage03_0.h"
#include "activities/gargle/gargle_tools.h"
#include "engine/assets/prefab.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/stage/stage_managers.h"
#include "game/widgets/count_down.h"
#include "game/widgets/effect_manager.h"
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
namespace F = Zaridar::Figures;
namespace ui = engine::ui::build;

// ---- Tables -------------------------------------------------------------------------------

// Tints of the five characters' placeholder figures, and of their toothbrushes.
const std::array<Color, 5> kCharColors{Color{1.0f, 0.82f, 0.6f, 1}, Color{0.85f, 0.7f, 1.0f, 1},
                                       Color{0.7f, 0.95f, 0.75f, 1}, Color{1.0f, 0.95f, 0.55f, 1},
                                       Color{0.7f, 0.85f, 1.0f, 1}};

// Drop markers on the face, in the face skeleton's space (the "waterdrop_{i}" attachments).
const std::array<Vector2, 7> kDrops{
    {{-3.2f, 3.0f}, {0, 3.8f}, {3.2f, 3.0f}, {-5.2f, 0.9f}, {5.2f, 0.9f}, {-4.6f, -2.4f}, {4.6f, -2.4f}}};

// Germs on the teeth (view space) with their ids; the death effect is id + 1.
struct GermSpot {
    Vector2 pos;
    int id;
};
// The two rows of teeth carry three germs each, and ids 0, 1 and 2 occur twice, so their deaths
// use effects 1 to 3.
const std::array<GermSpot, 6> kGerms{{{{-2.8f, -0.6f}, 0},
                                      {{0.2f, -0.5f}, 1},
                                      {{2.9f, -0.7f}, 2},
                                      {{-1.7f, -2.4f}, 1},
                                      {{1.3f, -2.5f}, 0},
                                      {{3.4f, -2.2f}, 2}}};
// Foam areas over the teeth (centre, size).
struct Area {
    Vector2 pos, size;
};
// Three columns 2.8 apart and 2.4 wide leave gaps of 0.4; two rows 1.6 apart and 1.3 high leave
// gaps of 0.3. The areas do not overlap, so a point lies in one of them at most.
const std::array<Area, 6> kFoamAreas{{{{-2.8f, -0.7f}, {2.4f, 1.3f}},
                                      {{0, -0.7f}, {2.4f, 1.3f}},
                                      {{2.8f, -0.7f}, {2.4f, 1.3f}},
                                      {{-2.8f, -2.3f}, {2.4f, 1.3f}},
                                      {{0, -2.3f}, {2.4f, 1.3f}},
                                      {{2.8f, -2.3f}, {2.4f, 1.3f}}}};
const std::array<Vector2, 4> kPieces{{{-1.4f, -0.3f}, {1.6f, -0.35f}, {-0.4f, -2.7f}, {2.4f, -2.65f}}};

// Foam points of the face: a grid over the face's oval, outside the mouth; every character's
// set has kGargleFoamPoints of them.
std::vector<Vector2> FoamPoints(int character) {
    std::vector<Vector2> out;
    // Character 2 keeps the centred grid; the others are moved sideways by 0.15 per step, from
    // -0.3 for character 0 to 0.3 for character 4.
    const float shift = 0.15f * static_cast<float>(character - 2);
    // Rows are filled from the top down, so when the cap is reached it is the lowest points that
    // are left out.
    for (float y = 4.2f; y > -4.9f && static_cast<int>(out.size()) < kGargleFoamPoints; y -= 1.3f) {
        // The limit of 5.41 is a little above the last column at 5.4, so rounding in the repeated
        // additions of 1.35 does not drop it.
        for (float x = -5.4f; x <= 5.41f && static_cast<int>(out.size()) < kGargleFoamPoints; x += 1.35f) {
            const float px = x + shift, py = y;
            const float ex = px / 6.2f, ey = (py - 0.4f) / 5.2f;
            // Keeps points inside an oval that reaches 6.2 sideways and 5.2 up and down from its
            // centre at y 0.4. In the top row, at y 4.2, that leaves x within about 4.23, so an
            // unshifted set gets seven of the nine columns there.
            if (ex * ex + ey * ey > 1) continue;
            if (std::fabs(px) < 4.9f && py < 1.0f && py > -3.9f) continue;  // the mouth
            out.push_back({px, py});
        }
    }
    return out;
}

// ---- Small builders ----------------------------------------------------------------------

std::shared_ptr<engine::Sprite> Art(const std::string& name, Vector2 size, Color color) {
    // Big placeholders at a coarse resolution: one colour needs no detail.
    const float ppu = size.x * size.y > 4 ? 20.0f : 100.0f;
    // Unnamed: the placeholder shows no internal name on screen.
    (void)name;
    // The 14 by 8 wall covers 112 square units and becomes about 280 by 160 pixels at 20 per unit;
    // a 1.6 by 2.4 bottle covers 3.84, stays under the limit of 4 and gets 100 per unit.
    return engine::Sprite::CreatePlaceholder("", size, color, ppu);
}

engine::SpriteRenderer* Sprite(const std::string& name, Transform* parent, Vector2 size, Color color, Vector3 pos,
                               int order) {
    return F::SpriteObject(name, parent, Art(name, size, color), pos, order);
}

// Makes one figure for each name in GameData's charName, with the skin of the same name, and keeps
// that order in sks, so an index means the same character in names, colours and figures. The
// figures start inactive. kCharColors has five entries, so charName must not grow beyond five
// unless the colours grow with it.
CharacterManager* Characters(const std::string& name, Transform* parent, const std::string& data, Vector3 pos,
                             int order) {
    GameObject* go = F::Create(name, parent, pos);
    auto* m = go->AddComponent<CharacterManager>();
    const auto& names = GameData::Instance()->charName;
    for (size_t i = 0; i < names.size(); ++i) {
        SkeletonAnimation* sk = F::Figure(names[i], go->transform(), data, {0, 0, 0}, order);
        if (sk->skeleton()) {
            sk->skeleton()->SetSkin(names[i]);
            sk->skeleton()->color = kCharColors[i];
        }
        sk->gameObject()->SetActive(false);
        m->sks.emplace_back(sk);
    }
    return m;
}

// A touch target laid out inert: each stage arms its own when its time comes.
UserInput* Target(GameObject* go, Vector2 size, Vector2 offset = {0, 0}) {
    UserInput* u = F::Touchable(go, size, offset, false);
    u->useClick = false;
    return u;
}
UserInput* Tool(GameObject* go, Vector2 size, Vector2 offset = {0, 0}) { return Target(go, size, offset); }

engine::ParticleSystem* Particles(const std::string& name, Transform* parent, Vector3 pos, Color color) {
    return F::Particles(name, parent, pos, {color, true, 1, 0.8f, 1.2f, 25}, false);
}

Transform* Point(const std::string& name, Transform* parent, Vector3 pos) {
    return F::Create(name, parent, pos)->transform();
}

// ---- The scene -----------------------------------------------------------------------------

struct Built {
    // Plain borrowed pointers, used while BuildGargleScene runs and dropped when it returns. They
    // start null, so a builder that reads one must run after the builder that sets it.
    StageManager02* manager = nullptr;
    GameObject* bathroom = nullptr;
    GameObject* closeUp = nullptr;
    GameObject* shooter = nullptr;
    Transform* view = nullptr;
    Transform* bathStage = nullptr;
    std::vector<Ref<GameObject>> pieces;
    GameObject* mouth = nullptr;
};

// Registers thirteen effect templates that differ in colour and rate. Their place in the list is
// also the number in their name, so inserting one in the middle renumbers those behind it, while
// germs and cavities ask for their effects by fixed numbers.
void BuildEffects() {
    GameObject* go = GameObject::Create("EffectManager");
    go->SetActive(false);  // wired first; the pool is built when it comes up
    auto* fx = go->AddComponent<EffectManager>();
    const std::array<Color, 13> colors{Color::yellow(),          Color{0.6f, 1, 0.4f, 1},  Color{0.4f, 1, 0.7f, 1},
                                       Color{0.7f, 1, 0.3f, 1},  Color{1, 0.8f, 0.6f, 1},  Color{1, 0.6f, 0.3f, 1},
                                       Color{0.6f, 0.85f, 1, 1}, Color::white(),           Color{1, 0.9f, 0.4f, 1},
                                       Color::white(),           Color{1, 0.95f, 0.8f, 1}, Color{0.5f, 1, 0.5f, 1},
                                       Color{1, 0.85f, 0.2f, 1}};
    for (size_t i = 0; i < colors.size(); ++i) {
        F::EffectLook look;
        look.color = colors[i];
        look.rate = i == 8 || i == 12 ? 120.0f : 40.0f;
        fx->effects.push_back(F::EffectTemplate(fmt::format("Gargle/Effect{0}", i), fmt::format("Effect{0}", i), look));
    }
    go->SetActive(true);
}

// Lays out two gauges under one holder and gives the manager five icons to choose from. Each gauge
// is a frame, a filled bar with its trimmings, and an icon at the left end; the Gauge component is
// handed the bar and the icon.
GaugeManager* BuildGauges(engine::Camera* cam) {
    GameObject* canvas = ui::WorldCanvas("GaugeCanvas", cam, 50);
    GameObject* holder = ui::Node("GaugeManager", canvas->transform(), {10, 10}, {0, 290});
    auto* manager = holder->AddComponent<GaugeManager>();
    const std::array<Color, 5> iconColors{Color::white(), Color::yellow(), Color::green(), Color{0.5f, 0.85f, 1, 1},
                                          Color{1, 0.9f, 0.3f, 1}};
    for (size_t i = 0; i < iconColors.size(); ++i)
        manager->icons.push_back(Art(fmt::format("GaugeIcon{0}", i), {0.6f, 0.6f}, iconColors[i]));
    for (int g = 0; g < 2; ++g) {
        // Resting above the top edge; it slides down to the manager's origin.
        GameObject* gauge = ui::Node(fmt::format("Gauge{0}", g), holder->transform(), {560, 60}, {0, 260});
        GameObject* frame =
            ui::ImageNode("Frame", gauge->transform(), {560, 60}, {0, 0}, Color{0.3f, 0.3f, 0.4f, 1})->gameObject();
        engine::ui::Image* bar = ui::ImageNode("Bar", frame->transform(), {520, 36}, {0, 0}, Color{0.4f, 0.9f, 1, 1});
        // A horizontal fill cuts the picture and does not squeeze it: at fill 0.5 the 520-wide bar
        // shows 260, and its children keep their place and size.
        bar->type = engine::ui::Image::Type::Filled;
        bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
        ui::ImageNode("Gloss", bar->transform(), {520, 10}, {0, 10}, Color{1, 1, 1, 0.4f});
        ui::ImageNode("Edge", bar->transform(), {520, 4}, {0, -16}, Color{0.2f, 0.5f, 0.7f, 1});
        // An invisible marker, alpha 0, on the right end of the bar: 260 is half of the bar's
        // width of 520. A wider bar needs this offset changed with it.
        ui::ImageNode("Tip", bar->transform(), {24, 24}, {260, 0}, Color{1, 1, 1, 0});
        engine::ui::Image* icon = ui::ImageNode("Icon", gauge->transform(), {70, 70}, {-300, 0}, Color::white());
        auto* gc = gauge->AddComponent<Gauge>();
        gc->gaugeImage = Ref<engine::ui::Image>(bar);
        gc->iconImage = Ref<engine::ui::Image>(icon);
        manager->gauges.emplace_back(gc);
    }
    return manager;
}

// Creates a stage component on its own object under parent and appends it to games, so the order
// of these calls is the stage numbering. BuildGargleScene later reads games[2], games[3] and
// games[10] by position, and Prepare compares stage numbers, so a stage added in the middle shifts
// the ones behind it.
template <typename T>
T* StageObject(Transform* parent, const std::string& name, std::vector<Ref<GameCommon>>& games) {
    T* s = F::Create(name, parent)->AddComponent<T>();
    games.emplace_back(s);
    return s;
}

// The bathroom view and the first three stages.
void BuildBathroom(Built& b, Transform* root, std::vector<Ref<GameCommon>>& games, Transform* stages,
                   std::vector<Ref<engine::GameObject>>& toothbrushParents) {
    b.bathroom = F::Create("Bathroom", root);
    Transform* stage = b.bathroom->transform();
    b.bathStage = stage;
    // Sorting orders rise from -10 for the wall to -3 for the counter, so nearer furniture covers
    // what is behind it; figures and tools start above 0.
    Sprite("Wall", stage, {14, 8}, {0.8f, 0.92f, 1, 1}, {0, 0.4f, 0}, -10);
    Sprite("Floor", stage, {14, 2.4f}, {0.72f, 0.62f, 0.5f, 1}, {0, -3.2f, 0}, -9);
    Sprite("Mirror", stage, {1.6f, 0.8f}, {0.85f, 0.95f, 1, 1}, {0, 0.95f, 0}, -6);
    Sprite("Shelf", stage, {2.2f, 0.1f}, {0.6f, 0.5f, 0.4f, 1}, {0, -0.14f, 0}, -5);
    Sprite("Cabinet", stage, {3.6f, 1.8f}, {0.95f, 0.95f, 0.95f, 1}, {0, -1.8f, 0}, -4);
    Sprite("Counter", stage, {4.6f, 0.45f}, {0.85f, 0.85f, 0.9f, 1}, {0, -0.7f, 0}, -3);

    auto* s0 = StageObject<Game02Stage01_0>(stages, "Game02Stage01_0", games);
    s0->stage = Ref<Transform>(stage);
    s0->charManager = Ref<CharacterManager>(Characters("Character", stage, "gargle_character", {0, 0, 0}, 10));
    for (auto& sk : s0->charManager->sks) sk->transform()->SetLocalPosition({-7.5f, -2.2f, 0});
    GameObject* basin = F::Create("BasinTap", stage, {0, -1.2f, 0});
    s0->input = Ref<UserInput>(Target(basin, {3.6f, 2.0f}));
    s0->guide =
        Ref<GameObject>(Sprite("TapGuide", stage, {0.5f, 0.5f}, {1, 0.6f, 0.2f, 1}, {0, 0.2f, 0}, 30)->gameObject());
    s0->guide->SetActive(false);
    s0->endPosition = {Ref<Transform>(Point("BasinStop", stage, {-3.6f, -2.2f, 0})),
                       Ref<Transform>(Point("SecondStop", stage, {-0.2f, -2.4f, 0}))};

    // Toiletries: 0 sorts through a sorting group, 1 through its own renderer.
    auto* s1 = StageObject<Game02Stage01_1>(stages, "Game02Stage01_1", games);
    const std::array<Vector3, 2> outlines{{{-0.55f, 0.32f, 0}, {0.55f, 0.32f, 0}}};
    const std::array<Vector3, 2> homes{{{-1.75f, -0.22f, 0}, {-1.25f, -0.22f, 0}}};
    const std::array<Color, 2> colors{Color{1, 0.6f, 0.7f, 1}, Color{0.5f, 0.8f, 1, 1}};
    const Vector2 size{1.6f, 2.4f};
    for (int i = 0; i < 2; ++i) {
        engine::SpriteRenderer* outline =
            Sprite(fmt::format("ToiletryOutline{0}", i), stage, size, Color{1, 1, 1, 0.35f}, outlines[i], 4);
        // The outline has the toiletry's full size, 1.6 by 2.4, and is shrunk to 0.36, so it shows
        // at about 0.58 by 0.86. The box added next uses the unscaled size because it shrinks with
        // the object.
        outline->transform()->SetLocalScale({0.36f, 0.36f, 1});
        F::Box(outline->gameObject(), size);
        s1->guide.emplace_back(outline->gameObject());
        GameObject* t = F::Create(fmt::format("Toiletry{0}", i), stage, homes[i]);
        t->transform()->SetLocalScale({Game02Stage01_1::kHomeScale, Game02Stage01_1::kHomeScale, 1});
        if (i == 0) {
            // The bottle is two sprites, so a sorting group makes them sort as one at 6, and their
            // orders 0 and 1 count only inside it. The cup is one sprite and takes 7 directly.
            t->AddComponent<engine::SortingGroup>()->sortingOrder = 6;
            Sprite("Bottle", t->transform(), size, colors[0], {0, 0, 0}, 0);
            Sprite("Cap", t->transform(), {0.8f, 0.5f}, Color{0.9f, 0.3f, 0.4f, 1}, {0, 1.4f, 0}, 1);
        } else {
            t->AddComponent<engine::SpriteRenderer>()->SetSprite(Art("Cup", size, colors[1]));
            t->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(7);
        }
        s1->input.emplace_back(Tool(t, size));
        s1->startPosition.emplace_back(Point(fmt::format("ToiletryHome{0}", i), stage, homes[i]));
        s1->bezierStart.emplace_back(Point(fmt::format("ToiletryCurveStart{0}", i), stage, homes[i]));
        s1->bezierCenter.emplace_back(
            Point(fmt::format("ToiletryCurveCenter{0}", i), stage, {homes[i].x + 0.5f, 0.9f, 0}));
    }

    // Toothpaste: the tube, the brush and the paste sit on the counter.
    auto* s2 = StageObject<Game02Stage01_2>(stages, "Game02Stage01_2", games);
    // Positions inside the set are relative to it, and it sits 0.2 above the stage's origin: the
    // tube's y of -0.55 is -0.35 in the stage.
    Transform* set = F::Create("BasinSet", stage, {0, 0.2f, 0})->transform();
    GameObject* brush = F::Create("Toothbrush", set, {0.6f, -0.62f, 0});
    brush->transform()->SetLocalEulerAngles({0, 0, 20});
    GameObject* brushes = F::Create("Toothbrushes", brush->transform());
    // One brush per character, in index order and all hidden. The parent is handed to the stage
    // manager through toothbrushParents, since which child to show depends on the character.
    for (int c = 0; c < 5; ++c) {
        auto* r = Sprite(fmt::format("Toothbrush{0}", c), brushes->transform(), {1.0f, 0.14f},
                         kCharColors[static_cast<size_t>(c)], {0, 0, 0}, 8);
        r->gameObject()->SetActive(false);
    }
    toothbrushParents.emplace_back(brushes);
    s2->brush = Ref<Transform>(brush->transform());
    s2->paste = Ref<SkeletonAnimation>(F::Figure("Paste", brush->transform(), "gargle_paste", {0.3f, 0.1f, 0}, 9));
    s2->paste->transform()->SetLocalScale({0.3f, 0.3f, 1});
    // The paste is hidden by its alpha and stays active, so showing it is a matter of raising the
    // alpha.
    Gargle::SetSkeletonAlpha(s2->paste.get(), 0);
    SkeletonAnimation* tube = F::Figure("ToothpasteTube", set, "gargle_tube", {1.3f, -0.55f, 0}, 13);
    tube->transform()->SetLocalScale({0.26f, 0.26f, 1});
    tube->transform()->SetLocalEulerAngles({0, 0, -15});
    s2->input = Ref<UserInput>(Tool(tube->gameObject(), {3.0f, 1.0f}));
    // This repeats the tube's own start position, and the curve's end below repeats it again
    // together with the angle of -15. When the tube is moved, all three must change, or it would
    // settle beside its place.
    s2->localPos = Ref<Transform>(Point("TubeHome", set, {1.3f, -0.55f, 0}));
    GameObject* box = F::Create("BrushDropArea", set, {0.2f, -0.5f, 0});
    s2->box = Ref<engine::BoxCollider2D>(F::Box(box, {1.6f, 0.9f}, {0, 0}, true));
    Transform* end = Point("TubeCurveEnd", set, {1.3f, -0.55f, 0});
    end->SetLocalEulerAngles({0, 0, -15});
    s2->bezier = {Ref<Transform>(Point("TubeCurveStart", set, {0.4f, 0.16f, 0})),
                  Ref<Transform>(Point("TubeCurveCenter", set, {1.2f, 0.7f, 0})), Ref<Transform>(end)};
    s2->spriteGuide = Ref<engine::SpriteRenderer>(
        Sprite("TubeOutline", set, {0.8f, 0.26f}, Color{1, 1, 1, 0.3f}, {0.395f, 0.163f, 0}, 12));
    s2->guide = Ref<GameObject>(
        Sprite("TubeGuide", set, {0.25f, 0.25f}, {1, 0.6f, 0.2f, 1}, {1.3f, -0.2f, 0}, 30)->gameObject());
    s2->guide->SetActive(false);
}

// The close-up of the face and mouth, and stages 4 to 10.
void BuildCloseUp(Built& b, Transform* root, std::vector<Ref<GameCommon>>& games, Transform* stages,
                  std::vector<Ref<engine::GameObject>>& toothbrushParents, GaugeManager* gauges) {
    b.closeUp = F::Create("CloseUp", root);
    Transform* cu = b.closeUp->transform();
    Sprite("CloseUpBack", cu, {14, 8}, {0.75f, 0.9f, 0.95f, 1}, {0, 0, 0}, -10);
    // Face, mouth, teeth, germs and foam hang under the view, which is shrunk and raised for the
    // later stages; tools such as the brush, cup and soap hang under the close-up itself and keep
    // their size.
    b.view = F::Create("View", cu)->transform();
    Transform* view = b.view;
    // One set of faces serves the seven close-up stages, so a change one stage makes to a face is
    // what the next stage finds.
    CharacterManager* faces = Characters("Face", view, "gargle_face", {0, 0, 0}, 0);
    SkeletonAnimation* mouth = F::Figure("Mouth", view, "gargle_mouth", {0, -1.4f, 0}, 2);
    b.mouth = mouth->gameObject();
    // Tooth rows pop in when the mouth opens.
    std::vector<Ref<Transform>> rows;
    for (int r = 0; r < 2; ++r)
        rows.emplace_back(
            Sprite(fmt::format("TeethRow{0}", r), view, {8, 1.0f}, Color::white(), {0, r == 0 ? -0.5f : -2.4f, 0}, 3)
                ->transform());

    // Brushing.
    auto* s3 = StageObject<Game02Stage02_0>(stages, "Game02Stage02_0", games);
    s3->charManager = Ref<CharacterManager>(faces);
    s3->mouth = Ref<SkeletonAnimation>(mouth);
    s3->scaleParent = rows;
    GameObject* brush = F::Create("Brush", cu, {-9, -1.2f, 0});
    s3->brush = Ref<UserInput>(Tool(brush, {3.2f, 0.7f}));
    GameObject* brushes = F::Create("Toothbrushes", brush->transform());
    for (int c = 0; c < 5; ++c)
        Sprite(fmt::format("Brush{0}", c), brushes->transform(), {3.2f, 0.4f}, kCharColors[static_cast<size_t>(c)],
               {0, 0, 0}, 20)
            ->gameObject()
            ->SetActive(false);
    toothbrushParents.emplace_back(brushes);
    // The contact area is a small box of its own, 0.8 by 0.6, near the right end of the brush. The
    // touch area of 3.2 by 0.7 covers the handle too and would meet germs far from the bristles.
    GameObject* point = F::Create("Point", brush->transform(), {1.3f, 0.2f, 0});
    F::Box(point, {0.8f, 0.6f}, {0, 0}, true);
    s3->brushPoint = Ref<Transform>(point->transform());
    s3->paste =
        Ref<SkeletonAnimation>(F::Figure("BrushPaste", brush->transform(), "gargle_paste", {1.2f, 0.3f, 0}, 21));
    s3->startPoint = Ref<Transform>(Point("BrushStart", cu, {-3.2f, -1.2f, 0}));
    for (size_t i = 0; i < kFoamAreas.size(); ++i) {
        GameObject* area =
            F::Create(fmt::format("FoamArea{0}", i), view, {kFoamAreas[i].pos.x, kFoamAreas[i].pos.y, 0});
        s3->bubble.emplace_back(F::Box(area, kFoamAreas[i].size, {0, 0}, true));
        SkeletonAnimation* foam = F::Figure("Foam", area->transform(), "gargle_foam", {0, 0, 0}, 6);
        // The foam starts at zero scale and not inactive, so it can be grown in place. The z scale
        // stays 1.
        foam->transform()->SetLocalScale({0, 0, 1});
    }
    for (size_t i = 0; i < kGerms.size(); ++i) {
        GameObject* g = F::Create(fmt::format("Germ{0}", i), view, {kGerms[i].pos.x, kGerms[i].pos.y, 0});
        auto* germ = g->AddComponent<BrushGerm>();
        germ->id = kGerms[i].id;
        germ->sk = Ref<SkeletonAnimation>(F::Figure("GermFigure", g->transform(), "gargle_germ", {0, 0, 0}, 5));
        germ->sk->startingAnimation = "idle";
        Gargle::Animate(germ->sk.get(), "idle", true);
        auto* c = g->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.45f);
        c->SetIsTrigger(true);
        germ->collider = Ref<engine::Collider2D>(c);
        g->SetActive(false);
        s3->germs.emplace_back(germ);
    }

    // Flossing.
    auto* s4 = StageObject<Game02Stage02_1>(stages, "Game02Stage02_1", games);
    s4->charManager = Ref<CharacterManager>(faces);
    SkeletonAnimation* floss = F::Figure("Floss", cu, "gargle_floss", {2.5f, -6.5f, 0}, 20);
    s4->brush = Ref<UserInput>(Tool(floss->gameObject(), {1.4f, 2.4f}));
    GameObject* flossPoint = F::Create("Point", floss->transform(), {0, -1.0f, 0});
    F::Box(flossPoint, {0.5f, 0.4f}, {0, 0}, true);
    s4->startPoint = Ref<Transform>(Point("FlossStart", cu, {2.5f, -1.0f, 0}));
    // Each piece is shared: brushing holds it as a plain object, flossing as a BrushPiece, and the
    // Built record keeps it for Prepare. Collider and object both start off, so switching the
    // object on shows the piece but gives it no contact until the collider is enabled as well.
    for (size_t i = 0; i < kPieces.size(); ++i) {
        GameObject* p = F::Create(fmt::format("Piece{0}", i), view, {kPieces[i].x, kPieces[i].y, 0});
        auto* piece = p->AddComponent<BrushPiece>();
        piece->sk = Ref<SkeletonAnimation>(F::Figure("PieceFigure", p->transform(), "gargle_piece", {0, 0, 0}, 4));
        auto* c = p->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.35f);
        c->SetIsTrigger(true);
        c->SetEnabled(false);
        piece->collider = Ref<engine::Collider2D>(c);
        piece->brush = Ref<SkeletonAnimation>(floss);
        p->SetActive(false);
        s3->pieces.emplace_back(p);
        b.pieces.emplace_back(p);
        s4->pieces.emplace_back(piece);
    }

    // The cup.
    auto* s5 = StageObject<Game02Stage02_2>(stages, "Game02Stage02_2", games);
    s5->stage = Ref<Transform>(view);
    s5->mouth = Ref<SkeletonAnimation>(mouth);
    s5->charManager = Ref<CharacterManager>(faces);
    SkeletonAnimation* cup = F::Figure("Cup", cu, "gargle_cup", {4, -6.5f, 0}, 20);
    s5->input = Ref<UserInput>(Tool(cup->gameObject(), {1.2f, 1.6f}));
    GameObject* mouthArea = F::Create("MouthArea", view, {0, -1.4f, 0});
    s5->collider = Ref<engine::Collider2D>(F::Box(mouthArea, {9, 4.4f}, {0, 0}, true));
    s5->startPos = Ref<Transform>(Point("CupStart", cu, {4, -2.2f, 0}));
    s5->endPos = Ref<Transform>(Point("CupPour", cu, {1.9f, 0.4f, 0}));

    // Gargling.
    auto* s6 = StageObject<Game02Stage02_3>(stages, "Game02Stage02_3", games);
    s6->gauge = Ref<GaugeManager>(gauges);
    s6->mouth = Ref<SkeletonAnimation>(mouth);
    s6->charManager = Ref<CharacterManager>(faces);
    s6->water = Ref<SkeletonAnimation>(F::Figure("SpitWater", mouth->transform(), "gargle_water", {0, -2.6f, 0}, 7));
    s6->water->gameObject()->SetActive(false);  // until the spit
    GameObject* hold = F::Create("GargleHold", cu, {0, 0, 0});
    s6->input = Ref<UserInput>(Target(hold, {12.8f, 7.2f}));
    s6->guide =
        Ref<GameObject>(Sprite("HoldGuide", cu, {0.6f, 0.6f}, {1, 0.6f, 0.2f, 1}, {0, -0.1f, 0}, 30)->gameObject());
    s6->guide->SetActive(false);
    s6->particle = Ref<engine::ParticleSystem>(
        Particles("GargleBubbles", mouth->transform(), {0, 0.4f, 0}, Color{0.8f, 0.95f, 1, 1}));

    // Face washing: the foam points (also the blobs the shower rinses) and the drops.
    GameObject* bubbleParent = F::Create("FacePoints", view);
    // Sets are built for all five characters, in index order and inactive, since the one to use
    // depends on who is playing. The stage that applies the foam and the one that rinses it get
    // the same parent, so the second finds the foam as the first left it.
    for (int c = 0; c < 5; ++c) {
        GameObject* setGo =
            F::Create(fmt::format("FacePoints_{0}", GameData::Instance()->charName[static_cast<size_t>(c)]),
                      bubbleParent->transform());
        const auto points = FoamPoints(c);
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* p = F::Create(fmt::format("Point{0}", i), setGo->transform(), {points[i].x, points[i].y, 0});
            auto* col = p->AddComponent<engine::CircleCollider2D>();
            // Points are 1.35 apart across and 1.3 down, so circles of radius 0.6 leave narrow
            // gaps and do not overlap.
            col->SetRadius(0.6f);
            col->SetIsTrigger(true);
            SkeletonAnimation* foam = F::Figure("Foam", p->transform(), "gargle_soap_bubble", {0, 0, 0}, 8);
            foam->transform()->SetLocalScale({0, 0, 1});
            auto* blob = p->AddComponent<FormHead>();
            blob->collider = Ref<engine::Collider2D>(col);
            blob->child = Ref<SkeletonAnimation>(foam);
        }
        // FoamPoints may return fewer points than its cap. A set smaller than kPointsToCover could
        // not supply the points the foam stage asks for, so this is logged while building; the
        // scene is built all the same.
        if (static_cast<int>(points.size()) < Game02Stage02_4::kPointsToCover)
            engine::Debug::LogError(
                fmt::format("Zaridar102Gargle: the foam set of character {0} holds {1} points", c, points.size()));
        setGo->SetActive(false);
    }
    auto* s7 = StageObject<Game02Stage02_4>(stages, "Game02Stage02_4", games);
    s7->charManager = Ref<CharacterManager>(faces);
    GameObject* soap = F::Create("Soap", cu, {9, -2.6f, 0});
    Sprite("SoapBar", soap->transform(), {1.1f, 0.7f}, Color{1, 0.85f, 0.9f, 1}, {0, 0, 0}, 22);
    s7->input = Ref<UserInput>(Tool(soap, {1.1f, 0.7f}));
    s7->startPos = Ref<Transform>(Point("SoapStart", cu, {5.0f, -2.6f, 0}));
    s7->bubbleParent = Ref<Transform>(bubbleParent->transform());

    auto* s8 = StageObject<Game02Stage02_5>(stages, "Game02Stage02_5", games);
    s8->charManager = Ref<CharacterManager>(faces);
    GameObject* shower = F::Create("ShowerHead", cu, {-9, 1.8f, 0});
    Sprite("ShowerHeadFigure", shower->transform(), {1.0f, 1.2f}, Color{0.75f, 0.75f, 0.8f, 1}, {0, 0, 0}, 22);
    s8->input = Ref<UserInput>(Tool(shower, {1.0f, 1.2f}));
    engine::SpriteRenderer* spray =
        Sprite("Spray", shower->transform(), {1.4f, 2.0f}, Color{0.6f, 0.85f, 1, 0.5f}, {0, -1.0f, 0}, 21);
    // Collider and picture are on one object, so switching the spray on or off switches the
    // rinsing area with it.
    s8->collider2D = Ref<engine::Collider2D>(F::Box(spray->gameObject(), {1.4f, 2.0f}, {0, 0}, true));
    s8->effect = Ref<GameObject>(spray->gameObject());
    spray->gameObject()->SetActive(false);
    s8->startPos = Ref<Transform>(Point("ShowerStart", cu, {-4.8f, 1.8f, 0}));
    s8->bubbleParent = Ref<Transform>(bubbleParent->transform());

    auto* s9 = StageObject<Game02Stage02_6>(stages, "Game02Stage02_6", games);
    s9->charManager = Ref<CharacterManager>(faces);
    SkeletonAnimation* towel = F::Figure("Towel", cu, "gargle_towel", {8, -6.5f, 0}, 22);
    s9->towel = Ref<SkeletonAnimation>(towel);
    s9->input = Ref<UserInput>(Tool(towel->gameObject(), {2.4f, 1.8f}));
    s9->startPos = Ref<Transform>(Point("TowelStart", cu, {4.6f, -2.2f, 0}));
    // Each face gets its own seven markers below its figure, so they follow that figure and are
    // inactive with it. waterParent keeps the order of sks, so a face and its markers have the
    // same index.
    for (auto& sk : faces->sks) {
        Transform* drops = F::Create("Drops", sk->transform())->transform();
        for (size_t i = 0; i < kDrops.size(); ++i)
            Point(fmt::format("waterdrop_{0}", i), drops, {kDrops[i].x, kDrops[i].y, 0});
        s9->waterParent.emplace_back(drops);
    }
    // Both views must exist by now: the shooter comes from the record, which is why BuildShooter
    // runs before BuildCloseUp. Otherwise this entry would be null.
    s9->changeBackground = {Ref<GameObject>(b.closeUp), Ref<GameObject>(b.shooter)};
}

// Makes just the backdrop of the shooter view. The shooting stage is added later by
// BuildShooterStage because it has to follow the close-up stages in games, while the last of those
// already needs this view.
void BuildShooter(Built& b, Transform* root) {
    b.shooter = F::Create("Shooter", root);
    Sprite("ShooterBack", b.shooter->transform(), {14, 8}, {0.95f, 0.75f, 0.8f, 1}, {0, 0, 0}, -10);
    Sprite("Gum", b.shooter->transform(), {14, 0.8f}, {0.9f, 0.45f, 0.55f, 1}, {0, 3.4f, 0}, -8);
    Sprite("Tongue", b.shooter->transform(), {14, 1.4f}, {0.95f, 0.5f, 0.55f, 1}, {0, -3.1f, 0}, -8);
    b.shooter->SetActive(false);
}

// Germ colours by type, and the blink and bob curves of the shooter.
const std::array<Color, 5> kGermColors{Color{0.55f, 0.85f, 0.35f, 1}, Color{0.4f, 0.75f, 0.3f, 1},
                                       Color{0.7f, 0.5f, 0.9f, 1}, Color{0.95f, 0.7f, 0.3f, 1},
                                       Color{0.5f, 0.6f, 0.95f, 1}};

// Starts and ends at full opacity with a dip to 0.25 halfway, so the figure is still faintly
// visible in the middle of a blink and repeated blinks join without a jump.
engine::AnimationCurve BlinkCurve() { return engine::AnimationCurve{{0, 1}, {0.5f, 0.25f}, {1, 1}}; }
engine::AnimationCurve BobCurve() { return engine::AnimationCurve{{0, 0}, {0.5f, 1}, {1, 0}}; }

// Describes a germ as a builder function. The order of the children under Types is the type number
// that InitEnemy compares with, and the result starts inactive because InitEnemy is what selects a
// figure and switches the germ on.
std::shared_ptr<engine::Prefab> GermTemplate() {
    return std::make_shared<engine::Prefab>("Gargle/ShooterGerm", [](Transform* parent) {
        GameObject* root = GameObject::Create("Germ", parent);
        auto* col = root->AddComponent<engine::CircleCollider2D>();
        col->SetRadius(0.5f);
        // The same 0.15 as the figures below, so the circle sits on the body; SetDead reads this
        // offset to place its effect.
        col->SetOffset({0, 0.15f});
        col->SetIsTrigger(true);
        GameObject* types = F::Create("Types", root->transform());
        for (int t = 0; t < 5; ++t) {
            SkeletonAnimation* sk =
                F::Figure(fmt::format("Type{0}", t), types->transform(), "gargle_shooter_germ", {0, 0.15f, 0}, 15);
            if (sk->skeleton()) sk->skeleton()->color = kGermColors[static_cast<size_t>(t)];
            sk->gameObject()->SetActive(false);
        }
        auto* germ = root->AddComponent<Game02Stage03_Germ>();
        germ->spriteParent = Ref<Transform>(types->transform());
        germ->curve = BobCurve();
        germ->collider2d = Ref<engine::Collider2D>(col);
        root->SetActive(false);
        return root;
    });
}

// Builds a cavity with its two variants, progress bar and crumbs. The bar hangs beside the
// variants and not under one, so the half turn InitEnemy gives an upper-row figure does not turn
// the bar. The variants can stay active here because the root is inactive, and InitEnemy shows the
// chosen one and hides the other.
std::shared_ptr<engine::Prefab> CavityTemplate() {
    return std::make_shared<engine::Prefab>("Gargle/ShooterCavity", [](Transform* parent) {
        GameObject* root = GameObject::Create("Cavity", parent);
        auto* col = F::Box(root, {0.9f, 0.7f}, {0, 0}, true);
        GameObject* variants = F::Create("Variants", root->transform());
        const std::array<Color, 2> colors{Color{0.35f, 0.25f, 0.2f, 1}, Color{0.45f, 0.3f, 0.15f, 1}};
        for (int v = 0; v < 2; ++v) {
            SkeletonAnimation* sk =
                F::Figure(fmt::format("Variant{0}", v), variants->transform(), "gargle_cavity", {0, 0, 0}, 14);
            if (sk->skeleton()) sk->skeleton()->color = colors[static_cast<size_t>(v)];
        }
        GameObject* bar = F::Create("Bar", root->transform(), {0, 0.75f, 0});
        Sprite("BarBack", bar->transform(), {1.5f, 0.4f}, Color{0.2f, 0.2f, 0.25f, 1}, {0, 0, 0}, 16);
        // A 1 by 1 sprite that SetBar resizes, up to 1.4 by 0.32 at full progress; the back of 1.5
        // by 0.4 is slightly larger and stays visible as a rim.
        engine::SpriteRenderer* fill =
            Sprite("BarFill", bar->transform(), {1, 1}, Color{0.4f, 1, 0.5f, 1}, {0, 0, 0}, 17);
        GameObject* crumble = F::Create("Crumble", root->transform());
        // Emission is on from the start, so the crumbs are controlled by switching the Crumble
        // object, which is what Attacked and NotAttacked do.
        Particles("CrumbleParticles", crumble->transform(), {0, 0, 0}, Color{0.9f, 0.85f, 0.7f, 1})->emission.enabled =
            true;
        auto* cavity = root->AddComponent<Game02Stage03_Cavity>();
        cavity->gauge = Ref<GameObject>(bar);
        cavity->gaugeStick = Ref<engine::SpriteRenderer>(fill);
        cavity->effects = Ref<GameObject>(crumble);
        cavity->spriteParent = Ref<Transform>(variants->transform());
        cavity->collider2d = Ref<engine::Collider2D>(col);
        root->SetActive(false);
        return root;
    });
}

// Unlike the germ and cavity templates, this one is returned active. Order 60 puts the star above
// the beam at 30 and the tutorial at 40 and 41, and below the countdown at 120.
std::shared_ptr<engine::Prefab> StarTemplate() {
    return std::make_shared<engine::Prefab>("Gargle/ShooterStar", [](Transform* parent) {
        GameObject* root = GameObject::Create("Star", parent);
        root->AddComponent<engine::SpriteRenderer>()->SetSprite(Art("Star", {0.45f, 0.45f}, Color{1, 0.9f, 0.2f, 1}));
        root->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(60);
        Particles("Sparkle", root->transform(), {0, 0, 0}, Color{1, 1, 0.6f, 1})->emission.enabled = true;
        return root;
    });
}

CountDown* BuildCountDown(Transform* parent) {
    GameObject* go = F::Create("CountDown", parent, {0, 0.3f, 0});
    // Switched off before the component is added, so CountDown does not start until its list of
    // pictures is filled and the object is switched on.
    go->SetActive(false);
    auto* cd = go->AddComponent<CountDown>();
    const std::array<Color, CountDown::kSteps> colors{Color{1, 0.4f, 0.4f, 1}, Color{1, 0.8f, 0.3f, 1},
                                                      Color{0.4f, 0.9f, 0.4f, 1}, Color{0.4f, 0.7f, 1, 1}};
    for (int i = 0; i < CountDown::kSteps; ++i) {
        const float size = 1.8f - 0.3f * static_cast<float>(i);
        engine::SpriteRenderer* pic = Sprite(fmt::format("Count{0}", i), go->transform(), {size, size},
                                             colors[static_cast<size_t>(i)], {0, 0.3f, 0}, 120);
        cd->sprites.emplace_back(pic->gameObject());
    }
    return cd;
}

// Wires the shooting stage to the shooter view. It needs b.shooter from BuildShooter and must run
// after BuildCloseUp, so that the stage lands at games[10].
void BuildShooterStage(Built& b, std::vector<Ref<GameCommon>>& games, Transform* stages, engine::Camera* cam,
                       GaugeManager* gauges) {
    Transform* sh = b.shooter->transform();
    auto* s = StageObject<Game02Stage03_0>(stages, "Game02Stage03_0", games);
    s->camera = Ref<engine::Camera>(cam);
    s->gaugeManager = Ref<GaugeManager>(gauges);
    s->curve = BlinkCurve();
    // Row 0 is the upper jaw and row 1 the lower, the same numbers the cavity's InitEnemy takes
    // for its row; swapping the order here would turn the cavities the wrong way round.
    for (int r = 0; r < 2; ++r) {
        Transform* row =
            F::Create(r == 0 ? "UpperTeeth" : "LowerTeeth", sh, {0, r == 0 ? 3.3f : -2.8f, 0})->transform();
        for (int k = 0; k < 11; ++k)
            Sprite(fmt::format("Tooth{0}", k), row, {1.8f, 1.1f}, Color::white(), {0, 0, 0}, -5);
        s->tooth.emplace_back(row);
    }
    s->enemyParent = Ref<Transform>(F::Create("Enemies", sh)->transform());
    s->starParent = Ref<Transform>(F::Create("Stars", sh)->transform());
    CharacterManager* chars = Characters("Character", sh, "gargle_character", {0, 0, 0}, 20);
    // Both points hang under the character, so they travel with it from its waiting place at x -9.
    // One pair is added per figure in the order of sks, which makes the character index valid for
    // laserBone and effectBone as well.
    for (auto& sk : chars->sks) {
        sk->transform()->SetLocalPosition({-9, -2.1f, 0});
        s->laserBone.emplace_back(Point("LaserBone", sk->transform(), {1.0f, 1.45f, 0}));
        s->effectBone.emplace_back(Point("EffectBone", sk->transform(), {1.05f, 1.45f, 0}));
    }
    s->charManager = Ref<CharacterManager>(chars);
    s->charPos = Ref<Transform>(Point("CharPos", sh, {-5.2f, -2.1f, 0}));
    s->laserObject =
        Ref<engine::SpriteRenderer>(Sprite("Beam", sh, {1, 1}, Color{1, 0.3f, 0.3f, 0.85f}, {0, 0, 0}, 30));
    s->laserEffect =
        Ref<GameObject>(Sprite("MuzzleFlash", sh, {0.4f, 0.4f}, Color{1, 1, 0.6f, 1}, {0, 0, 0}, 31)->gameObject());
    s->targetSk = Ref<SkeletonAnimation>(F::Figure("AimMarker", sh, "gargle_marker", {0, 0, 0}, 32));
    s->germObject = GermTemplate();
    s->cavityObject = CavityTemplate();
    s->effStar = StarTemplate();
    s->countDown = Ref<CountDown>(BuildCountDown(sh));
    s->tutorialHandGuidePos = Ref<Transform>(F::Create("TutorialSpot", sh)->transform());
    s->tutorialObject = Ref<GameObject>(
        Sprite("TutorialRing", s->tutorialHandGuidePos.get(), {1.4f, 1.4f}, Color{1, 1, 1, 0.4f}, {0, 0, 0}, 40)
            ->gameObject());
    s->tutorialObject->SetActive(false);
    s->tutorialHandGuide = Ref<GameObject>(Sprite("TutorialHand", s->tutorialHandGuidePos.get(), {0.6f, 0.8f},
                                                  Color{1, 0.85f, 0.7f, 1}, {0.5f, -0.6f, 0}, 41)
                                               ->gameObject());
    s->tutorialHandGuide->SetActive(false);
    GameObject* eff = F::Create("GaugeEffect", sh);
    s->gaugeEff = Ref<Transform>(eff->transform());
    s->gaugeEffSystem.emplace_back(Particles("GaugeSparkle", eff->transform(), {0, 0, 0}, Color{1, 1, 0.5f, 1}));
}

// Leaves the views as the stages before `firstStage` leave them.
void Prepare(Built& b, int firstStage) {
    // The tests build on one another. A start at 6 zooms the bathroom, swaps it for the close-up
    // and shrinks the view, but leaves the mouth on; a start at 0 changes nothing.
    if (firstStage >= 1) {
        b.bathStage->SetLocalScale({2.7678f, 2.7678f, 1});
        b.bathStage->SetPosition({0, 0.52f, 0});
    }
    if (firstStage >= 3) {
        b.bathroom->SetActive(false);
        b.closeUp->SetActive(true);
    }
    // An exact match, because the pieces matter just to flossing: earlier starts reach them in
    // play, and later ones begin when that stage is over.
    if (firstStage == 4)
        for (auto& p : b.pieces)
            if (p) p->SetActive(true);
    if (firstStage >= 7 && b.mouth) b.mouth->SetActive(false);
    if (firstStage >= 6) {
        // At this scale a foam point at (5.4, 2.9) ends up near (2.75, 2.15), since the view is
        // also raised by 0.67.
        b.view->SetLocalScale({0.50885f, 0.50885f, 1});
        b.view->SetPosition({0, 0.67f, 0});
    }
    // Has to come after the block for stage 3, which switches the close-up on; here it goes off
    // again and the shooter takes its place.
    if (firstStage >= 10) {
        b.closeUp->SetActive(false);
        b.shooter->SetActive(true);
    }
}

}  // namespace

// Returns the activated manager. firstStage runs from 0 to 10, and a value above 0 starts the
// routine in the middle with the views set to match. The gauges are built before the views because
// the gargling and shooting stages are wired to them.
StageManager02* BuildGargleScene(int firstStage) {
    engine::Camera* cam = F::MainCamera(3.6f);
    Morvo::Module::Input::InputManager::Instance();
    BuildEffects();
    GaugeManager* gauges = BuildGauges(cam);

    GameObject* managerGo = GameObject::Create("StageManager");
    managerGo->SetActive(false);  // wired first, started when active
    auto* manager = managerGo->AddComponent<StageManager02>();
    manager->aniName = kGargleAniName;
    manager->bgmKey = "bgm_wash_01";
    manager->soundSourceData = Morvo::Module::Sound::SoundSourceData::Load("Sound/Sheets/gargle_sound_sheet");
    Transform* stages = managerGo->transform();

    Built b;
    b.manager = manager;
    Transform* root = GameObject::Create("Gargle")->transform();
    std::vector<Ref<GameObject>> toothbrushParents;
    BuildBathroom(b, root, manager->games, stages, toothbrushParents);
    BuildShooter(b, root);
    BuildCloseUp(b, root, manager->games, stages, toothbrushParents, gauges);
    b.closeUp->SetActive(false);
    // Set here because the close-up did not exist while BuildBathroom ran. This relies on games[2]
    // being the toothpaste stage.
    auto* s2 = dynamic_cast<Game02Stage01_2*>(manager->games[2].get());
    s2->changeBackground = {Ref<GameObject>(b.bathroom), Ref<GameObject>(b.closeUp)};
    BuildShooterStage(b, manager->games, stages, cam, gauges);

    // The manager gets one figure set per view, in the order bathroom, close-up, shooter. The
    // close-up's set is taken from stage 3 alone, because stages 3 to 9 share it and would add it
    // seven times.
    for (auto& g : manager->games)
        if (auto* s = dynamic_cast<Game02Stage01_0*>(g.get())) manager->charManager.emplace_back(s->charManager);
    if (auto* s = dynamic_cast<Game02Stage02_0*>(manager->games[3].get()))
        manager->charManager.emplace_back(s->charManager);
    if (auto* s = dynamic_cast<Game02Stage03_0*>(manager->games[10].get()))
        manager->charManager.emplace_back(s->charManager);
    manager->toothbrushParent = toothbrushParents;

    // Comes after all wiring and before activation, so the manager wakes up with the right view
    // showing and stageIndex set.
    Prepare(b, firstStage);
    manager->stageIndex = firstStage;
    managerGo->SetActive(true);
    return manager;
}

// The registered scene plays the routine from stage 0; a start at another stage takes a direct
// call to BuildGargleScene.
void RegisterGargleScenes() {
    engine::SceneManager::RegisterScene(kGargleScene, [](engine::Scene&) { BuildGargleScene(0); });
}

}  // namespace Zaridar
