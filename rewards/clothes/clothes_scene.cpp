/*
 * Builds the dress-up screen in code and registers that builder under the scene name, so loading
 * the scene runs it. The camera and the effect manager come first, then the root with its Clothes
 * component, which stays inactive while the figures, drop area, slots and buttons are made and
 * their parents handed to it. Figures and slots stand in the world; the character buttons and the
 * back button sit on a canvas. Figures, buttons and the looks of slot 0 each follow the order of
 * GameData's charName, so one index means the same character in all three.
 */
#include "rewards/clothes/clothes_scene.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/hub/hub_scene.h"
#include "game/scene_move/canvas_back_button.h"
#include "game/widgets/effect_manager.h"
#include "modules/core/custom_ui_button.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/resolution/canvas_scaler_match.h"
#include "modules/sound/sound_source_data.h"
#include "rewards/clothes/clothes.h"

namespace Zaridar {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui::build;

constexpr const char* kSoundSheet = "Sound/Sheets/clothes_sound_sheet";
constexpr Vector3 kCharacterPos{-2.8f, -3.0f, 0};
// Frames are 1.45 wide, so a pitch of 1.5 leaves 0.05 between neighbours. The middle of the grid
// is x (0.55 + 5.05) / 2 = 2.8 and y (0.9 - 1.0) / 2 = -0.05, which is where the Wardrobe panel
// stands, so move both together.
constexpr float kSlotPitchX = 1.5f;
constexpr float kSlotPitchY = 1.9f;
constexpr Vector2 kSlotOrigin{0.55f, 0.9f};  // slot 0; four a row, two rows
constexpr Vector2 kIconSize{1.3f, 1.3f};

// One colour per character and per outfit, so looks can be told apart without art.
const std::array<Color, 5> kCharacterColor{Color{1.0f, 0.62f, 0.45f, 1}, Color{0.55f, 0.78f, 1.0f, 1},
                                           Color{0.72f, 0.9f, 0.5f, 1}, Color{1.0f, 0.8f, 0.35f, 1},
                                           Color{0.85f, 0.6f, 1.0f, 1}};
const std::array<Color, 8> kOutfitColor{Color{0.95f, 0.95f, 0.95f, 1}, Color{1.0f, 0.45f, 0.45f, 1},
                                        Color{0.45f, 0.7f, 1.0f, 1},   Color{0.5f, 0.85f, 0.55f, 1},
                                        Color{1.0f, 0.75f, 0.3f, 1},   Color{0.75f, 0.5f, 0.95f, 1},
                                        Color{0.35f, 0.85f, 0.85f, 1}, Color{1.0f, 0.55f, 0.8f, 1}};

// A character's name as the child reads it.
const std::string& Shown(size_t c) { return GameData::Instance()->charNameUpper[c]; }

// Slot k: a frame and, as child 0, the icon the child drags.
void BuildSlot(Transform* parent, int k) {
    // Column is k % 4 and row is k / 4: slot 5 is column 1, row 1, so x = 0.55 + 1.5 = 2.05 and y
    // = 0.9 - 1.9 = -1.0.
    const Vector3 pos{kSlotOrigin.x + kSlotPitchX * static_cast<float>(k % 4),
                      kSlotOrigin.y - kSlotPitchY * static_cast<float>(k / 4), 0};
    GameObject* slot = Figures::Create(fmt::format("Slot{}", k), parent, pos);
    // Made before the frame, because the icon has to be child 0.
    GameObject* icon = Figures::Create("Icon", slot->transform());
    Figures::SpriteObject("Frame", slot->transform(), Figures::Placeholder("", {1.45f, 1.45f}, {1, 1, 1, 0.35f}), {},
                          1);
    icon->AddComponent<engine::SortingGroup>()->sortingOrder = Clothes::kIconOrder;
    Figures::Touchable(icon, kIconSize);
    const auto& names = GameData::Instance()->charName;
    if (k == 0) {
        // The basic outfit looks different on every character: one child each.
        for (size_t c = 0; c < names.size(); ++c) {
            // Indexed by character, so charName may hold no more names than there are colours.
            auto look = Figures::Placeholder("", kIconSize, kCharacterColor[c]);
            look->art = "art/outfits/clothes_0.png";
            Figures::SpriteObject(Shown(c), icon->transform(), look, {}, 0);
        }
    } else {
        auto open = Figures::Placeholder("", kIconSize, kOutfitColor[static_cast<size_t>(k)]);
        open->art = fmt::format("art/outfits/clothes_{}.png", k);
        auto lock = Figures::Placeholder("", kIconSize, {0.55f, 0.55f, 0.6f, 1});
        lock->art = "art/buttons/lock.png";
        Figures::SpriteObject("Open", icon->transform(), open, {}, 0);
        Figures::SpriteObject("Lock", icon->transform(), lock, {}, 0);
    }
}

void BuildCharacterButtons(Clothes* clothes, Transform* canvas) {
    GameObject* buttons = ui::Node("CharacterButtons", canvas, {600, 110}, {-120, 280});
    const auto& names = GameData::Instance()->charName;
    // The click handler keeps a Ref and tests it, so a click after the screen has gone does
    // nothing. The index is copied for each button.
    Ref<Clothes> ref(clothes);
    for (size_t c = 0; c < names.size(); ++c) {
        // Steps of 120 from the left: five names give -240, -120, 0, 120 and 240, centred in the
        // 600 wide row.
        const float x = -240.0f + 120.0f * static_cast<float>(c);
        GameObject* b = ui::Node(fmt::format("Button{}", c), buttons->transform(), {100, 100}, {x, 0});
        ui::AddImage(b, {1, 1, 1, 0});  // the button's hit area
        engine::ui::Image* on = ui::ImageNode("Selected", b->transform(), {100, 100}, {0, 0}, kCharacterColor[c]);
        engine::ui::Image* off = ui::ImageNode("Unselected", b->transform(), {86, 86}, {0, 0},
                                               kCharacterColor[c] * Color{0.7f, 0.7f, 0.7f, 0.8f});
        ui::Label(on->transform(), Shown(c), {22});
        ui::Label(off->transform(), Shown(c), {20});
        const int index = static_cast<int>(c);
        b->AddComponent<engine::ui::Button>()->onClick.AddListener([ref, index] {
            if (ref) ref->OnClickButton(index);
        });
    }
    clothes->buttonParent = Ref<Transform>(buttons->transform());
}

void BuildBackControl(Transform* canvas) {
    GameObject* back = ui::Node("BackButton", canvas, {100, 100}, {70, -70}, {0, 1});
    auto arrow = Figures::Placeholder("", {1, 1}, {0.95f, 0.95f, 1, 1});
    arrow->art = "art/buttons/button_back.png";
    auto* img = ui::AddImage(back, Color::white(), arrow);
    auto* button = back->AddComponent<Morvo::Module::Core::CustomUIButton>();
    button->scaleTarget = Ref<engine::ui::Image>(img);
    auto* control = back->AddComponent<CanvasBackButton>();
    // Back leads to the hub, with a fade and without an ad.
    control->sceneName = kHubScene;
    control->effectType = Morvo::Module::ScreenEffect::ScreenData::ScreenEffectType::Fade;
    control->showAd = false;
}

}  // namespace

void BuildClothesScene() {
    // Called for its effect alone: the input manager is there before the first touchable icon is
    // made.
    Morvo::Module::Input::InputManager::Instance();
    Figures::MainCamera(3.6f);

    GameObject* fxObj = GameObject::Create("EffectManager");
    // Inactive until its templates are set, so it does not wake with an empty effect list.
    fxObj->SetActive(false);
    auto* fx = fxObj->AddComponent<EffectManager>();
    fx->effects = {Figures::EffectTemplate("Zaridar/Clothes/Effect/eff_select", "eff_select", {{1, 1, 0.7f, 1}}),
                   Figures::EffectTemplate("Zaridar/Clothes/Effect/eff_dress", "eff_dress", {{0.9f, 0.7f, 1, 1}})};
    fxObj->SetActive(true);

    GameObject* root = GameObject::Create("Clothes");
    root->SetActive(false);  // fields are wired before the screen wakes
    auto* clothes = root->AddComponent<Clothes>();
    clothes->soundSourceData = Morvo::Module::Sound::SoundSourceData::Load(kSoundSheet);
    // The wiggle: out, through the other side and back, over one loop.
    clothes->curve = engine::AnimationCurve({{0, 0}, {1.0f / 3, 1}, {2.0f / 3, -1}, {1, 0}});

    // Drawing orders run from back to front: background -10, stage and wardrobe -5, characters 2,
    // icons 4. That leaves kDraggedOrder, 11, above them.
    Figures::SpriteObject("Background", root->transform(),
                          Figures::Placeholder("", {15.6f, 9.6f}, {0.98f, 0.93f, 0.86f, 1}), {}, -10);
    Figures::SpriteObject("Stage", root->transform(), Figures::Placeholder("", {3.8f, 0.5f}, {0.85f, 0.72f, 0.6f, 1}),
                          kCharacterPos + Vector3{0, -0.1f, 0}, -5);
    Figures::SpriteObject("Wardrobe", root->transform(),
                          Figures::Placeholder("", {6.3f, 4.3f}, {0.93f, 0.85f, 0.75f, 1}), {2.8f, -0.05f, 0}, -5);

    Transform* chars = Figures::Create("Characters", root->transform())->transform();
    for (size_t c = 0; c < GameData::Instance()->charName.size(); ++c) {
        // The figures share one position and start hidden, so one has to be made active before a
        // character is seen.
        auto* sk = Figures::Figure(Shown(c), chars, "clothes_character", kCharacterPos, 2);
        sk->gameObject()->SetActive(false);
    }
    clothes->charParent = Ref<Transform>(chars);

    GameObject* drop = Figures::Create("DropArea", root->transform(), kCharacterPos);
    // The box is raised by half its height, so it stands on the character's position: x from -4.3
    // to -1.3, y from -3.0 to 1.4.
    clothes->coll = Ref<engine::Collider2D>(Figures::Box(drop, {3.0f, 4.4f}, {0, 2.2f}, true));

    Transform* slots = Figures::Create("ClothesSlots", root->transform())->transform();
    // Made in index order, so child k of this parent is slot k.
    for (int k = 0; k < Clothes::kSlots; ++k) BuildSlot(slots, k);
    clothes->clothesParent = Ref<Transform>(slots);

    GameObject* canvas = ui::ScreenCanvas("Canvas", 20);
    // Width matched under 16:9, height from it on: the design box stays whole on screen.
    canvas->AddComponent<Morvo::Module::Resolution::CanvasScalerMatch>();
    BuildCharacterButtons(clothes, canvas->transform());
    BuildBackControl(canvas->transform());
    // Comes last, once Clothes has its parents, collider, curve and sounds, since waking may start
    // using them.
    root->SetActive(true);
}

void RegisterClothesScene() {
    engine::SceneManager::RegisterScene(Clothes::kSceneName, [](engine::Scene&) { BuildClothesScene(); });
}

}  // namespace Zaridar
