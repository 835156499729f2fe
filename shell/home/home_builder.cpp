// The home screen "3.Home": world background and title animation, the canvas with the side
// panel, its input blocker, the start, settings, back and sound buttons, the mute panel, and
// the controller with its sounds. The canvas scales from the 1280 x 720 design box and matches
// width or height with the screen's shape, so the box always shows whole; the corner buttons and
// the side panel hug the screen's edges.
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "game/common/world_figures.h"
#include "game/hub/hub_scene.h"
#include "modules/core/back_key.h"
#include "modules/core/custom_ui_button.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/resolution/canvas_scaler_match.h"
#include "modules/sound/sound_manager.h"
#include "modules/sound/sound_source_data.h"
#include "services/more_app/image_url_button.h"
#include "services/more_app/side_ads.h"
#include "shell/home/home_scene.h"
#include "shell/home/home_sound.h"
#include "shell/home/mute_control.h"
#include "shell/shell_scenes.h"

namespace Morvo::Module::CommonScene {

namespace b = engine::ui::build;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using Scripts::Home::MuteControl;
using HomeSound = Pimsel_Velbrook::Script::_03::Home::HomeSound;

namespace {

std::shared_ptr<engine::Sprite> Art(const std::string& path) { return engine::Resources::Load<engine::Sprite>(path); }

// An empty sprite name gives a plain rectangle of the given colour, as for the mute panel and the
// invisible blocker.
engine::ui::Image* Picture(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos,
                           Vector2 anchor, const std::string& sprite, Color color = Color::white()) {
    GameObject* go = b::Node(name, parent, size, pos, anchor);
    return b::AddImage(go, color, sprite.empty() ? nullptr : Art(sprite));
}

// Without an anchor the button is placed from the parent's centre, as the start button is.
engine::ui::Button* ImageButton(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos,
                                const std::string& sprite, Vector2 anchor = {0.5f, 0.5f}) {
    return Picture(name, parent, size, pos, anchor, sprite)->gameObject()->AddComponent<engine::ui::Button>();
}

// The sound button's picture: the speaker with waves while anything may sound, crossed out once
// music, effects and narration are all muted.
class SoundMark : public engine::Behaviour {
public:
    // BuildHome fills these after adding the component; Update does nothing until image is set.
    Ref<engine::ui::Image> image;
    std::shared_ptr<engine::Sprite> on, off;

protected:
    void Update() override {
        if (!image) return;
        auto* s = Sound::SoundManager::Instance();
        // The && binds before the ?:, so off needs all three mutes: with music and effects muted
        // but narration on, the picture stays on.
        const auto& want = s->OnMuteBgm() && s->OnMuteEffect() && s->OnMuteNarration() ? off : on;
        // The sprite is set only when it changes, and a picture that failed to load leaves the
        // present one in place.
        if (want && image->sprite() != want) image->SetSprite(want);
    }
};

// Builds the left-hand panel and hands back its SideAds for HomeScene, which later fills it from
// the server's reply or keeps it hidden.
MoreApp::SideAds* SidePanel(engine::Transform* canvas, Vector2 size, Vector2 pos, Vector2 anchor) {
    GameObject* panel = b::Node("SideAds", canvas, size, pos, anchor);
    // Its backing runs the screen's full height, however tall the screen is.
    b::Rect(panel)->SetAnchors({anchor.x, 0}, {anchor.x, 1});
    // Between anchors 0 and 1 the height is an addition to the parent's, so 0 fits the screen
    // exactly.
    b::Rect(panel)->SetSizeDelta({size.x, 0});
    b::AddImage(panel, {1, 1, 1, 0.35f})->raycastTarget = false;
    // Switched off before SideAds is added, so the component does not start until its button and
    // pictures are in place.
    panel->SetActive(false);
    auto* side = panel->AddComponent<MoreApp::SideAds>();
    side->moreApp = Ref<engine::ui::Button>(
        ImageButton("MoreApp", panel->transform(), {120, 70}, {0, 300}, "CommonScene/button_more"));
    auto picture = [&](const std::string& name, float y) {
        engine::ui::Image* img = b::ImageNode(name, panel->transform(), {120, 120}, {0, y}, {0.9f, 0.93f, 1, 1});
        img->gameObject()->AddComponent<engine::ui::Button>();
        auto* button = img->gameObject()->AddComponent<MoreApp::ImageUrlButton>();
        button->image = Ref<engine::ui::Image>(img);
        return button;
    };
    side->youtube = Ref<MoreApp::ImageUrlButton>(picture("Youtube", 175));
    // Three pictures 135 apart, from the top: y is 40, -95 and -230. Each is 120 high, which
    // leaves 15 between them, and the Youtube picture at 175 keeps the same step.
    for (int i = 0; i < 3; ++i)
        side->apps.emplace_back(picture("App" + std::to_string(i), 40.0f - 135.0f * static_cast<float>(i)));
    return side;
}

// One row of the mute panel: a box that takes the press, a check mark inside it and a text to the
// right. The caller adds the listener to the returned toggle.
engine::ui::Toggle* MuteToggle(const std::string& name, engine::Transform* parent, float y, const std::string& label) {
    GameObject* row = b::Node(name, parent, {300, 80}, {0, y});
    engine::ui::Image* box = b::ImageNode("Box", row->transform(), {64, 64}, {-110, 0}, {1, 1, 1, 1});
    engine::ui::Image* check = b::ImageNode("Check", box->transform(), {46, 46}, {0, 0}, {0.35f, 0.75f, 0.35f, 1});
    // The mark lies over the box and must let presses through to the toggle.
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<engine::ui::Toggle>();
    toggle->SetGraphic(check);
    b::LabelNode("Label", row->transform(), label, {200, 70}, {45, 0},
                 {.fontSize = 30, .color = {0.25f, 0.2f, 0.15f, 1}, .alignment = engine::ui::TextAnchor::MiddleLeft});
    return toggle;
}

}  // namespace

// Builds the parts first and the controller last, because HomeScene adds its listeners as soon as
// it is enabled and skips a reference that is empty. Under the canvas, later children lie over
// earlier ones, so the order of creation matters.
void BuildHome() {
    engine::Camera* cam = Zaridar::Figures::MainCamera();
    auto* localize = Localize::LocalizeResourceManager::Instance();

    GameObject* bgObj = GameObject::Create("Background");
    auto* bg = bgObj->AddComponent<engine::SpriteRenderer>();
    // Below the title's -5, so the background stays behind it. Neither has a picture yet;
    // HomeScene loads them at its start.
    bg->SetSortingOrder(-10);
    GameObject* skObj = GameObject::Create("TitleSkeleton");
    skObj->transform()->SetPosition({0.6f, 1.2f, 0});
    auto* skeleton = skObj->AddComponent<engine::skeleton::SkeletonAnimation>();
    skeleton->SetSortingOrder(-5);

    // On the main camera, as the popups' canvas is, so popups (drawn later) take presses first.
    GameObject* canvas = b::ScreenCanvas("Canvas", 10, {1280, 720});
    auto* canvasComponent = canvas->GetComponent<engine::ui::Canvas>();
    canvasComponent->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    canvasComponent->SetWorldCamera(cam);
    canvas->AddComponent<Resolution::CanvasScalerMatch>();
    engine::Transform* c = canvas->transform();
    b::LabelNode("Title", c, "Zaridar", {540, 140}, {60, 120}, {.fontSize = 96, .color = {0.95f, 0.5f, 0.2f, 1}});
    // Positions count from the anchor: the 170 wide side panel centred at 85 touches the left
    // edge, and the 96 wide settings button centred at -70 leaves 22 to the right edge.
    constexpr Vector2 kLeft{0, 0.5f}, kTopRight{1, 1};
    MoreApp::SideAds* side = SidePanel(c, {170, 720}, {85, 0}, kLeft);
    // The blocker covers the side panel only: the start button stays usable during the chain.
    engine::ui::Image* block = Picture("HiddenBlock", c, {170, 720}, {85, 0}, kLeft, "", {0, 0, 0, 0});
    // Created after the side panel so that it lies over it, and stretched the same way to keep
    // covering it on tall screens.
    b::Rect(block->gameObject())->SetAnchors({0, 0}, {0, 1});
    b::Rect(block->gameObject())->SetSizeDelta({170, 0});
    // HomeScene raises it when the popup chain begins with a server reply and lowers it at the
    // chain's end.
    block->gameObject()->SetActive(false);

    // Pictures only: the buttons read the same in every language.
    engine::ui::Button* play = ImageButton("PlayButton", c, {320, 170}, {60, -215}, "CommonScene/button_start");
    engine::ui::Image* playImage = play->gameObject()->GetComponent<engine::ui::Image>();
    engine::ui::Button* setting =
        ImageButton("SettingButton", c, {96, 96}, {-70, -60}, "CommonScene/button_setting", kTopRight);
    engine::ui::Button* sound =
        ImageButton("SoundButton", c, {96, 96}, {-180, -60}, "CommonScene/button_sound", kTopRight);
    auto* mark = sound->gameObject()->AddComponent<SoundMark>();
    mark->image = Ref<engine::ui::Image>(sound->gameObject()->GetComponent<engine::ui::Image>());
    // The picture with waves is the one the button was built with, so it is not loaded again.
    mark->on = mark->image->sprite();
    mark->off = Art("CommonScene/button_sound_off");
    engine::ui::Image* backImg = Picture("BackButton", c, {96, 96}, {-290, -60}, kTopRight, "CommonScene/button_back");
    // Inactive while its parts are added, so that scaleTarget is set before the button first runs.
    backImg->gameObject()->SetActive(false);
    auto* back = backImg->gameObject()->AddComponent<Core::CustomUIButton>();
    back->scaleTarget = Ref<engine::ui::Image>(backImg);
    backImg->gameObject()->AddComponent<Core::BackKey>();
    backImg->gameObject()->SetActive(true);

    // The mute panel sits outside the control, which hides itself at start.
    engine::ui::Image* panelImg =
        Picture("MutePanel", c, {340, 300}, {-220, -280}, kTopRight, "", {1, 0.98f, 0.92f, 1});
    // Rows at 85, 0 and -85 are 80 high, so they reach 125 either way and fit in the 300 high
    // panel.
    engine::ui::Toggle* bgm = MuteToggle("Bgm", panelImg->transform(), 85, localize->GetStringByKey("sound_bgm"));
    engine::ui::Toggle* effect =
        MuteToggle("Effect", panelImg->transform(), 0, localize->GetStringByKey("sound_effect"));
    engine::ui::Toggle* narration =
        MuteToggle("Narration", panelImg->transform(), -85, localize->GetStringByKey("sound_narration"));
    panelImg->gameObject()->SetActive(false);
    GameObject* muteObj = GameObject::Create("MuteControl");
    auto* mute = muteObj->AddComponent<MuteControl>();
    mute->panel = Ref<GameObject>(panelImg->gameObject());
    mute->bgm = Ref<engine::ui::Toggle>(bgm);
    mute->effect = Ref<engine::ui::Toggle>(effect);
    mute->narration = Ref<engine::ui::Toggle>(narration);
    // A reference that turns empty when the control is destroyed; the listeners below test it
    // before calling.
    Ref<MuteControl> muteRef(mute);
    bgm->onValueChanged.AddListener([muteRef](bool on) {
        if (muteRef) muteRef->BgmChange(on);
    });
    effect->onValueChanged.AddListener([muteRef](bool on) {
        if (muteRef) muteRef->EffectChange(on);
    });
    narration->onValueChanged.AddListener([muteRef](bool on) {
        if (muteRef) muteRef->NarrationChange(on);
    });
    // The control's object is hidden, so the panel's button holds its own reference.
    sound->onClick.AddListener([muteRef] {
        if (muteRef) muteRef->ShowPanel();
    });

    GameObject* soundObj = GameObject::Create("HomeSound");
    // Kept inactive until the sound sheet is assigned, so HomeSound does not start before it.
    soundObj->SetActive(false);
    auto* homeSound = soundObj->AddComponent<HomeSound>();
    homeSound->soundSourceData = Sound::SoundSourceData::Load(HomeSound::kSheet);
    soundObj->SetActive(true);
    Ref<HomeSound> soundRef(homeSound);
    // The back button is not in this list: it is a CustomUIButton, heard through its own
    // onComplete event.
    for (engine::ui::Button* button : {play, setting, sound})
        button->onClick.AddListener([soundRef] {
            if (soundRef) soundRef->PlayButtonSound();
        });

    GameObject* go = GameObject::Create("HomeScene");
    // HomeScene reads these references in OnEnable, so it stays off until the last one is set;
    // enabled earlier, it would find no buttons and add no listeners.
    go->SetActive(false);
    auto* home = go->AddComponent<HomeScene>();
    home->bg = Ref<engine::SpriteRenderer>(bg);
    home->bgSkeleton = Ref<engine::skeleton::SkeletonAnimation>(skeleton);
    home->playImage = Ref<engine::ui::Image>(playImage);
    home->playButton = Ref<engine::ui::Button>(play);
    home->settingButton = Ref<engine::ui::Button>(setting);
    home->backButton = Ref<Core::CustomUIButton>(back);
    home->sideAds = Ref<MoreApp::SideAds>(side);
    home->hiddenBlock = Ref<GameObject>(block->gameObject());
    home->nextSceneName = Zaridar::kHubScene;
    go->SetActive(true);
}

}  // namespace Morvo::Module::CommonScene
