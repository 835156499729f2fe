/*
 * Builds the hub scene in code when the scene manager loads it: camera, effect pool, figures,
 * popups, button panel, gauge and tutorial. One Contents component gets references to these
 * objects and runs the scene from then on. Touch targets and buttons lead back into it through
 * listeners that hold a Ref and test it before the call. Contents finds many objects by child
 * index or list position, so the order in which they are created here is part of the contract
 * between the two.
 */
#include "game/hub/hub_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/assets/resources.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/data/game_data.h"
#include "game/hub/contents.h"
#include "game/sticker/sticker_data_manager.h"
#include "game/widgets/effect_manager.h"
#include "modules/input/input_manager.h"
#include "modules/input/user_input.h"
#include "modules/sound/sound_source_data.h"

namespace Zaridar {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::skeleton::SkeletonAnimation;
using engine::ui::RectTransform;
using Figures::Create;
using Figures::Figure;
using Morvo::Module::Input::UserInput;

constexpr const char* kArt = "Zaridar/Hub/";
constexpr const char* kSoundSheet = "Sound/Sheets/hub_sound_sheet";
// Sorting orders: backgrounds behind, slots at 3 and 6, popups and the tutorial above them.
constexpr int kBackOrder = -10;
constexpr int kIconOrder = 8;
// Above characters and icons but below the popups, so stars still fading are covered when the
// sticker appears.
constexpr int kStarOrder = 20;
// Popup parts add up to 3 to this and the tutorial figure adds 2 to its own base, so steps of ten
// keep the two stacks from mixing.
constexpr int kPopupOrder = 30;
constexpr int kTutorialOrder = 40;

std::shared_ptr<engine::Sprite> Art(const std::string& name) { return Figures::Art(kArt + name); }

SpriteRenderer* SpriteObject(const std::string& name, Transform* parent, const std::string& art, Vector3 localPos,
                             int order) {
    return Figures::SpriteObject(name, parent, Art(art), localPos, order);
}

// A touch target of `size` standing on the object's origin.
UserInput* Touchable(GameObject* go, Vector2 size) { return Figures::Touchable(go, size, {0, size.y * 0.5f}); }

// The effect templates of the hub: a burst of particles with a tint per use.
std::shared_ptr<engine::Prefab> Effect(const std::string& name, engine::Color color, bool loop) {
    return Figures::EffectTemplate(std::string(kArt) + "Effect/" + name, name, {color, loop, 1.0f, 0.8f, 2.0f, 20});
}

engine::ui::Image* UIImage(const std::string& name, Transform* parent, const std::string& art, Vector2 pos,
                           Vector2 size) {
    // ImageNode takes size before position, the reverse of this helper. Both are Vector2, so
    // swapping them would compile without a warning.
    return engine::ui::build::ImageNode(name, parent, size, pos, engine::Color::white(), Art(art));
}

void BuildHub() {
    using Morvo::Module::Input::InputManager;
    InputManager::Instance();

    engine::Camera* cam = Figures::MainCamera(3.6f);
    auto* events = GameObject::Find("EventSystem")->GetComponent<engine::ui::EventSystem>();

    // The effect pool is wired before its object first wakes.
    GameObject* fxObj = GameObject::Create("EffectManager");
    fxObj->SetActive(false);
    auto* fx = fxObj->AddComponent<EffectManager>();
    // The position in this list is the number given to PlayEffect: 2 sticker, 3 gift, 4 outro, 5
    // change of clothes. Those three that loop, 2 to 4, run until StopEffect is called with the
    // same number, so a new entry belongs at the end.
    fx->effects = {
        Effect("eff_sparkle", engine::Color::white(), false), Effect("eff_clear", {1, 0.9f, 0.3f, 1}, false),
        Effect("eff_sticker", {1, 1, 0.6f, 1}, true),         Effect("eff_gift", {1, 0.7f, 0.9f, 1}, true),
        Effect("eff_outro", {0.7f, 0.9f, 1, 1}, true),        Effect("eff_clothes", {0.8f, 0.6f, 1, 1}, false)};
    // Waking the object only now lets the manager find its list already filled.
    fxObj->SetActive(true);

    GameObject* root = GameObject::Create("ContentSelect");
    auto* hub = root->AddComponent<Contents>();
    hub->soundSourceData = Morvo::Module::Sound::SoundSourceData::Load(kSoundSheet);
    hub->eventSystem = Ref<engine::ui::EventSystem>(events);
    // Rises from 0 to 1 at half time and falls back to 0. The endless shake in IntroRoutine needs
    // equal ends, or each restart would show as a jump.
    hub->curve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});

    auto* store = Create("StickerDataManager", root->transform())->AddComponent<StickerDataManager>();
    // GetStickerRoutine takes the popup picture from this table by sticker id.
    store->stickerResourceData = StickerResourceData::Load(StickerDataManager::kStickerTablePath);
    hub->stickerManager = Ref<StickerDataManager>(store);

    // Backgrounds and adults, one of each per adult.
    Transform* backs = Create("Backgrounds", root->transform())->transform();
    for (int k = 0; k < 2; ++k)
        SpriteObject("Background" + std::to_string(k), backs, "background_" + std::to_string(k), {}, kBackOrder);
    hub->backgroundParent = Ref<Transform>(backs);

    Transform* adultPos = Create("AdultPositions", root->transform())->transform();
    Transform* adults = Create("Adults", root->transform())->transform();
    for (int k = 0; k < 2; ++k) {
        Transform* anchors = Create("Adult" + std::to_string(k), adultPos)->transform();
        Create("Place", anchors, {-5.0f, -2.6f, 0});
        // The child index is the adult's number, which SetGame reads back as tempAdult. The figure
        // stands on the same spot as the Place anchor made above.
        SkeletonAnimation* adult = Figure("Adult" + std::to_string(k), adults, "hub_adult", {-5.0f, -2.6f, 0}, 2);
        UserInput* touch = Touchable(adult->gameObject(), {3, 5});
        Ref<Contents> hubRef(hub);
        Ref<SkeletonAnimation> adultRef(adult);
        // A release counts only while IsEnter holds. Both references are tested because the
        // listener may be called after the hub or the adult has gone.
        touch->onRelease.AddListener([hubRef, adultRef](UserInput* u) {
            if (hubRef && adultRef && u->IsEnter()) hubRef->OnClickParent(adultRef.get());
        });
    }
    hub->parentPosParent = Ref<Transform>(adultPos);
    hub->parentParent = Ref<Transform>(adults);

    // Four slot places, each with its touch target.
    Transform* slots = Create("Slots", root->transform())->transform();
    const Vector3 slotPos[4] = {{-2.6f, -3.0f, 0}, {-0.6f, -3.3f, 0}, {1.6f, -3.3f, 0}, {3.8f, -3.0f, 0}};
    for (int s = 0; s < 4; ++s) {
        GameObject* place = Create("Slot" + std::to_string(s), slots, slotPos[s]);
        UserInput* touch = Touchable(place, {1.6f, 2.4f});
        Ref<Contents> hubRef(hub);
        // The slot number is captured by value, so each target reports its own slot and not the
        // last value of the loop.
        touch->onRelease.AddListener([hubRef, s](UserInput* u) {
            if (hubRef && u->IsEnter()) hubRef->OnClickButton(s);
        });
        // Added in slot order, because SetEffect uses the played slot as an index here to place
        // the star burst.
        hub->inputs.emplace_back(touch);
    }
    hub->posParent = Ref<Transform>(slots);

    // The five characters (child = character id), each with its icon anchor above the head.
    Transform* chars = Create("Characters", root->transform())->transform();
    const auto& names = GameData::Instance()->charName;
    for (size_t c = 0; c < names.size(); ++c) {
        SkeletonAnimation* sk = Figure(names[c], chars, "hub_character", {0, -3, 0});
        Create("IconAnchor", sk->transform(), {0, 5.2f, 0});
        // Characters start hidden. The outfit sparkle in SetGame and the run in OutroRoutine skip
        // those that are still inactive.
        sk->gameObject()->SetActive(false);
    }
    hub->charParent = Ref<Transform>(chars);

    Transform* icons = Create("Icons", root->transform())->transform();
    for (const char* word : {"toilet", "teeth", "shower", "clean", "meal"})
        SpriteObject(std::string("Icon_") + word, icons, std::string("icon_") + word, {}, kIconOrder)
            ->gameObject()
            ->SetActive(false);
    hub->iconParent = Ref<Transform>(icons);

    // Picture 1 lands at index 0, which is why GetClothRoutine subtracts one from the outfit id.
    for (int i = 1; i <= 7; ++i) hub->clothesArr.push_back(Art("clothes_" + std::to_string(i)));

    // Dust clouds of the cut scenes.
    Transform* dusts = Create("Dust", root->transform())->transform();
    // Four clouds match the four start places in IntroRoutine. Order 9 is above the slots' 3 and
    // 6, so the clouds cover the fighters.
    for (int i = 0; i < 4; ++i) {
        SkeletonAnimation* d = Figure("Dust" + std::to_string(i), dusts, "hub_dust", {0, -3.0f, 0}, 9);
        d->gameObject()->SetActive(false);
        hub->dust.emplace_back(d);
    }

    // Star burst: ten stars, each with a trail.
    Transform* stars = Create("Stars", root->transform())->transform();
    for (int i = 0; i < 10; ++i) {
        SpriteRenderer* star = SpriteObject("Star" + std::to_string(i), stars, "star", {}, kStarOrder);
        auto* trail = Create("Trail", star->transform())->AddComponent<engine::ParticleSystem>();
        trail->main.startLifetime = engine::MinMaxCurve(0.4f);
        trail->main.startSpeed = 0;
        // The trail stays silent until SetEffect turns emission on for the flight; StarFlight
        // turns it off again.
        trail->emission.enabled = false;
        star->gameObject()->SetActive(false);
        // effSprite[i] and child i of the star parent must be the same star, because SetEffect and
        // StarFlight use one index for both.
        hub->effSprite.emplace_back(star);
    }
    hub->effParent = Ref<Transform>(stars);

    // Popups.
    GameObject* popup = Create("Popup", root->transform());
    hub->popup = Ref<GameObject>(popup);
    hub->popupBack = Ref<SpriteRenderer>(SpriteObject("Back", popup->transform(), "popup_back", {}, kPopupOrder));
    // Starts clear; FadeBack brings it to half alpha when a popup opens.
    hub->popupBack->SetAlpha(0);
    GameObject* stickerPopup = Create("StickerPopup", popup->transform());
    SpriteObject("Frame", stickerPopup->transform(), "sticker_frame", {}, kPopupOrder + 1);
    // The frame picture only fills the place until GetStickerRoutine sets the sticker that was
    // won.
    hub->popupSticker =
        Ref<SpriteRenderer>(SpriteObject("Sticker", stickerPopup->transform(), "sticker_frame", {}, kPopupOrder + 2));
    GameObject* clothesPopup = Create("ClothesPopup", popup->transform());
    hub->popupHalo =
        Ref<GameObject>(SpriteObject("Halo", clothesPopup->transform(), "halo", {}, kPopupOrder + 1)->gameObject());
    // Has to be the second child, after the halo, because GetClothRoutine fetches the outfit as
    // child 1. Its order is one above the gift's, so the outfit appears in front of the open box.
    hub->popupClothes =
        Ref<SpriteRenderer>(SpriteObject("Item", clothesPopup->transform(), "clothes_1", {}, kPopupOrder + 3));
    SkeletonAnimation* gift = Figure("Gift", clothesPopup->transform(), "hub_gift", {0, -1.0f, 0}, kPopupOrder + 2);
    hub->popupGift = Ref<SkeletonAnimation>(gift);
    // The sticker popup must be entry 0 and the outfit popup entry 1. The praise panels added
    // below follow as 2 and 3, which PraiseRoutine reaches as 2 plus the adult's number.
    hub->popupObjects = {Ref<GameObject>(stickerPopup), Ref<GameObject>(clothesPopup)};
    for (int k = 0; k < 2; ++k) {
        GameObject* panel = Create("Praise" + std::to_string(k), popup->transform());
        // Parked at -7.5, the same depth to which PraiseRoutine sinks the figure at the end, so
        // the first praise starts like the later ones.
        Figure("Adult0", panel->transform(), "hub_adult", {0, -7.5f, 0}, kPopupOrder + 1);
        panel->SetActive(false);
        hub->popupObjects.emplace_back(panel);
    }
    stickerPopup->SetActive(false);
    clothesPopup->SetActive(false);
    popup->SetActive(false);

    // UI: the button panel and the round gauge, on a world-space canvas.
    Transform* canvas = engine::ui::build::WorldCanvas("Canvas", cam, 50)->transform();
    GameObject* buttons = GameObject::CreateUI("Buttons", canvas);
    RectTransform::Of(buttons->transform())->SetSizeDelta({1280, 720});
    // Children 0 and 1 only hold the places of the panel's layout.
    GameObject::CreateUI("Spacer0", buttons->transform());
    // The two spacers make the outfit button child 2 and the sticker button child 3. The reward
    // flights look up their targets with ButtonChild(2) and ButtonChild(3), so removing a spacer
    // would send them to the wrong place.
    GameObject::CreateUI("Spacer1", buttons->transform());
    Ref<Contents> hubRef(hub);
    UIImage("ClothesButton", buttons->transform(), "button_clothes", {540, 260}, {110, 110})
        ->gameObject()
        ->AddComponent<engine::ui::Button>()
        ->onClick.AddListener([hubRef] {
            if (hubRef) hubRef->OnClickClothesButton();
        });
    UIImage("StickerButton", buttons->transform(), "button_sticker", {540, 130}, {110, 110})
        ->gameObject()
        ->AddComponent<engine::ui::Button>()
        ->onClick.AddListener([hubRef] {
            if (hubRef) hubRef->OnClickStickerButton();
        });
    buttons->SetActive(false);
    hub->buttonObject = Ref<Transform>(buttons->transform());

    GameObject* gaugeObj = GameObject::CreateUI("Gauge", canvas);
    RectTransform::Of(gaugeObj->transform())->SetAnchoredPosition({0, 300});
    // The gauge only shows progress, so its images are taken out of the raycast and don't catch
    // taps meant for something else.
    UIImage("Back", gaugeObj->transform(), "gauge_back", {0, 0}, {400, 30})->raycastTarget = false;
    engine::ui::Image* bar = UIImage("Bar", gaugeObj->transform(), "gauge_bar", {0, 0}, {400, 30});
    bar->raycastTarget = false;
    // The fill amount works on an image of the Filled type, and SetGaugeFill relies on it to show
    // 0.25 per clear.
    bar->type = engine::ui::Image::Type::Filled;
    bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    hub->gaugeStick = Ref<engine::ui::Image>(bar);
    for (int j = 0; j < 4; ++j) {
        GameObject* goal = GameObject::CreateUI("Goal" + std::to_string(j), gaugeObj->transform());
        // Puts the goals at -150, -50, 50 and 150. The bar is 400 wide, from -200 to 200, so each
        // goal stands in the middle of its quarter.
        RectTransform::Of(goal->transform())->SetAnchoredPosition({-150.0f + 100.0f * static_cast<float>(j), 0});
        UIImage("Plain", goal->transform(), "gauge_goal", {0, 0}, {60, 60})->raycastTarget = false;
        UIImage("Star", goal->transform(), "star", {0, 0}, {50, 50})->raycastTarget = false;
        // The child order is plain, star, gift. SetGaugeImage swaps 0 and 2 on the fourth goal,
        // the only one with a gift, and GoalStar fetches 1.
        if (j == 3) UIImage("Gift", goal->transform(), "gauge_gift", {0, 0}, {80, 80})->raycastTarget = false;
        goal->transform()->GetChild(1)->gameObject()->SetActive(false);
        hub->effGoalPos.emplace_back(goal->transform());
    }
    hub->gauge = Ref<GameObject>(gaugeObj);

    // Tutorial panel: the adult rises from below and points at the two buttons.
    GameObject* tutorial = Create("Tutorial", root->transform());
    // The dimmed back shows everywhere but under the two masks, which open it over the buttons.
    SpriteObject("Back", tutorial->transform(), "tuto_back", {}, kTutorialOrder)->maskInteraction =
        engine::SpriteMaskInteraction::VisibleOutsideMask;
    for (int i = 0; i < 2; ++i) {
        GameObject* mask = Create("Mask" + std::to_string(i), tutorial->transform());
        // The masks cut the holes in the dimmed back and are kept in the order they are made.
        mask->AddComponent<engine::SpriteMask>()->SetSprite(Art("tuto_mask"));
        hub->tutoMask.emplace_back(mask->transform());
    }
    // Starts below the view like the praise figures, and is drawn above the dimmed back.
    SkeletonAnimation* vela = Figure("Adult0", tutorial->transform(), "hub_adult", {0, -7.5f, 0}, kTutorialOrder + 2);
    hub->tutoVela = Ref<SkeletonAnimation>(vela);
    tutorial->SetActive(false);
    hub->tutorial = Ref<GameObject>(tutorial);
}

}  // namespace

// Only stores the builder under the scene's name; nothing is created until that scene is loaded.
// It must therefore be called before the first load of kHubScene.
void RegisterHubScenes() {
    engine::SceneManager::RegisterScene(kHubScene, [](engine::Scene&) { BuildHub(); });
}

}  // namespace Zaridar
