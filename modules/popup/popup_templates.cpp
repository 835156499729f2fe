/*
 * Builds the object trees of the popup canvas, the popups and the toast in code, and registers
 * each builder under a resource path. A popup builder takes an inactive root from PopupRoot, adds
 * the popup component, creates the children while storing them in the component's fields, and ends
 * with Finish, which activates the root. That order matters, since the components wake with their
 * references already in place. Small helpers share the colours, anchoring and close button.
 * Several sizes and positions are only starting values: ReviewInput::ResetPadding, for one, lays
 * its popup out again from the fitted texts.
 */
#include "modules/popup/popup_templates.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/kidslock.h"
#include "modules/popup/popup_icons.h"
#include "modules/popup/review_input.h"
#include "modules/popup/review_star.h"
#include "modules/popup/toast.h"
#include "modules/popup/types/advertisement.h"
#include "modules/popup/types/exception.h"
#include "modules/popup/types/home.h"
#include "modules/popup/types/image4_button.h"
#include "modules/popup/types/privacy_policy.h"
#include "modules/popup/types/setting.h"
#include "modules/popup/types/simple_one_button.h"
#include "modules/resolution/canvas_scaler_match.h"

namespace Morvo::Module::Popup {

using Core::CustomUIButton;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

// Panel, button and text colours shared by the builders below, with channels from 0 to 1. Changing
// one restyles every popup that uses it.
const engine::Color kPanel{1, 0.98f, 0.93f, 1};
const engine::Color kButton{1, 0.8f, 0.3f, 1};
const engine::Color kLabel{0.28f, 0.16f, 0.08f, 1};

using engine::ui::build::AddImage;
using engine::ui::build::Rect;
using engine::ui::build::Stretch;

// Wraps the engine's node helper for the usual case of a centred child shifted only up or down. x
// is fixed at 0, so callers that need a sideways offset set the anchored position afterwards.
// Anchor and pivot are separate: the first picks the point on the parent, the second the point of
// the node placed there.
GameObject* Node(const std::string& name, Transform* parent, Vector2 size, Vector2 anchor = {0.5f, 0.5f},
                 Vector2 pivot = {0.5f, 0.5f}, float y = 0) {
    return engine::ui::build::Node(name, parent, size, {0, y}, anchor, pivot);
}

// A text that its layout sizes to the content; anchored at the top centre of its parent.
Text* TopText(const std::string& name, Transform* parent, int fontSize, const std::string& text = "") {
    Text* t = engine::ui::build::LabelNode(name, parent, text, {0, 0}, {0, 0},
                                           {fontSize, kLabel, engine::ui::TextAnchor::UpperCenter, false});
    // Anchors and pivot both move to the top centre, so y runs from the parent's top edge to the
    // text's top edge. A y of -60 starts the text 60 below the edge, and a text that gets taller
    // grows downward without shifting its first line.
    Rect(t->gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    Rect(t->gameObject())->SetPivot({0.5f, 1});
    return t;
}

// The label starts empty and with no size, centred on its parent. The popup supplies the text
// later, and whoever lays it out must give it a size, as BuildSetting does here and ReviewInput
// does with FitText.
Text* Label(Transform* parent, int fontSize = 30) {
    return engine::ui::build::LabelNode("Text", parent, "", {0, 0}, {0, 0},
                                        {fontSize, kLabel, engine::ui::TextAnchor::MiddleCenter, false});
}

// A press-scaling button whose own image shrinks.
CustomUIButton* MakeButton(const std::string& name, Transform* parent, Vector2 size, engine::Color color, float y = 0) {
    GameObject* go = Node(name, parent, size, {0.5f, 0.5f}, {0.5f, 0.5f}, y);
    Image* img = AddImage(go, color);
    auto* b = go->AddComponent<CustomUIButton>();
    // BuildReviewInput reads this image back from scaleTarget to swap its sprite, so it has to be
    // set before the button is returned.
    b->scaleTarget = img;
    return b;
}

// The popup object with its background; returns the background's transform.
GameObject* PopupRoot(const std::string& name, Transform* parent) {
    GameObject* root = GameObject::CreateUI(name, parent);
    // Fields are wired before the components wake, as the editor's templates are.
    root->SetActive(false);
    // The root starts at the same size as the panel made by Background, and both are centred, so
    // they cover the same area.
    Rect(root)->SetSizeDelta({800, 600});
    return root;
}

// Gives back the image and not the object, because the popup components keep the image in a field
// and ExitButton attaches itself to one.
Image* Background(GameObject* root) {
    GameObject* bg = Node("Background", root->transform(), {800, 600});
    return AddImage(bg, kPanel);
}

// The button is anchored to the background's top right corner, so it follows the corner when a
// popup resizes its panel. Its centre sits 20 in and 20 down from there, and with a half size of
// 40 it sticks out 20 past both edges.
CustomUIButton* ExitButton(Image* background) {
    GameObject* go = Node("ExitButton", background->transform(), {80, 80}, {1, 1}, {0.5f, 0.5f}, -20);
    // Node can only shift along y, so the full offset is set again here with its x part.
    Rect(go)->SetAnchoredPosition({-20, -20});
    Image* img = AddImage(go, engine::Color::white(), CloseButtonSprite());
    auto* b = go->AddComponent<CustomUIButton>();
    b->scaleTarget = img;
    return b;
}

// Must be the last step of a builder. Activation lets the components wake, and a field set later
// would be missed by code such as ReviewInput::Awake, which subscribes to its input field only if
// that is already there.
GameObject* Finish(GameObject* root) {
    root->SetActive(true);
    return root;
}

GameObject* BuildCanvas(Transform* parent) {
    GameObject* root = engine::ui::build::ScreenCanvas("PopupCanvas", 100, {1280, 720}, parent);
    // The design box fits whole at any screen shape: width matched under 16:9, height above it.
    root->AddComponent<Resolution::CanvasScalerMatch>();
    // The children are created from back to front: the dimming layer, then the popups, then the
    // toasts. Changing the order of creation changes what covers what.
    GameObject* dark = GameObject::CreateUI("DarkBg", root->transform());
    Stretch(dark);
    // Black at 0.7 opacity leaves 30 percent of the scene's brightness showing through.
    AddImage(dark, {0, 0, 0, 0.7f});
    // Starts hidden so that the canvas can exist without darkening the scene when no popup is
    // open.
    dark->SetActive(false);
    Stretch(GameObject::CreateUI("PopupRoot", root->transform()));
    Stretch(GameObject::CreateUI("ToastRoot", root->transform()));
    return root;
}

GameObject* BuildSimpleOneButton(Transform* parent) {
    GameObject* root = PopupRoot("SimpleOneButton", parent);
    auto* p = root->AddComponent<Scripts::Types::SimpleOneButton>();
    p->backgroundImage = Background(root);
    // Everything else hangs on the background rather than on the root, so it moves with the
    // panel's edges when the panel is resized.
    Transform* bg = p->backgroundImage->transform();
    p->titleText = TopText("TitleText", bg, 34);
    p->confirmButton = MakeButton("ConfirmButton", bg, {200, 90}, kButton);
    p->confirmText = Label(p->confirmButton->transform());
    p->exitButton = ExitButton(p->backgroundImage.get());
    return Finish(root);
}

GameObject* BuildException(Transform* parent) {
    GameObject* root = PopupRoot("Exception", parent);
    auto* p = root->AddComponent<Scripts::Types::Exception>();
    p->backgroundImage = Background(root);
    Transform* bg = p->backgroundImage->transform();
    // Anchor and pivot are both at the top centre, so the icon's top edge touches the panel's top
    // edge until a y offset is set. The image is plain white here, with its sprite left to be set
    // later.
    GameObject* icon = Node("TitleImage", bg, {110, 110}, {0.5f, 1}, {0.5f, 1});
    p->titleImage = AddImage(icon, engine::Color::white());
    p->titleText = TopText("TitleText", bg, 34);
    p->confirmButton = MakeButton("ConfirmButton", bg, {200, 90}, kButton);
    p->confirmText = Label(p->confirmButton->transform());
    p->exitButton = ExitButton(p->backgroundImage.get());
    return Finish(root);
}

GameObject* BuildAdvertisement(Transform* parent) {
    GameObject* root = PopupRoot("Advertisement", parent);
    auto* p = root->AddComponent<Scripts::Types::Advertisement>();
    // There is no panel in this popup. The 720 by 480 picture takes its place, and the title, the
    // confirm button and the close button are all its children, so they stay attached to the
    // picture.
    GameObject* pic = Node("AdvertisementImage", root->transform(), {720, 480});
    p->advertisementImage = AddImage(pic, engine::Color::white());
    p->titleText = TopText("TitleText", pic->transform(), 34);
    p->confirmButton = MakeButton("ConfirmButton", pic->transform(), {200, 90}, kButton);
    p->confirmText = Label(p->confirmButton->transform());
    p->exitButton = ExitButton(p->advertisementImage.get());
    return Finish(root);
}

GameObject* BuildAffiliate(Transform* parent) {
    GameObject* root = PopupRoot("Affiliate", parent);
    auto* p = root->AddComponent<Scripts::Types::Affiliate>();
    // Built like the advertisement, with the picture as the parent of both buttons, but without a
    // title.
    GameObject* pic = Node("AffiliateImage", root->transform(), {720, 480});
    p->affiliateImage = AddImage(pic, engine::Color::white());
    p->confirmButton = MakeButton("ConfirmButton", pic->transform(), {200, 90}, kButton);
    p->confirmText = Label(p->confirmButton->transform());
    p->exitButton = ExitButton(p->affiliateImage.get());
    return Finish(root);
}

GameObject* BuildHome(Transform* parent) {
    GameObject* root = PopupRoot("Home", parent);
    auto* p = root->AddComponent<Scripts::Types::Home>();
    // Set while the root is still inactive, so the value is in place by the time Home wakes.
    p->textInterval = 16;
    p->backgroundImage = Background(root);
    Transform* bg = p->backgroundImage->transform();
    GameObject* icon = Node("TitleImage", bg, {160, 140}, {0.5f, 1}, {0.5f, 1});
    p->titleImage = AddImage(icon, engine::Color::white());
    p->titleText = TopText("TitleText", bg, 34);
    p->subTitleText = TopText("SubTitleText", bg, 26);
    p->confirmButton = MakeButton("ConfirmButton", bg, {200, 90}, kButton);
    p->confirmText = Label(p->confirmButton->transform());
    p->exitButton = ExitButton(p->backgroundImage.get());
    return Finish(root);
}

GameObject* BuildPrivacyPolicy(Transform* parent) {
    GameObject* root = PopupRoot("PrivacyPolicy", parent);
    auto* p = root->AddComponent<Scripts::Types::PrivacyPolicy>();
    p->backgroundImage = Background(root);
    Transform* bg = p->backgroundImage->transform();
    p->titleText = TopText("TitleText", bg, 34);
    // The two texts get fixed places here: the title starts 60 below the panel's top and the
    // subtitle 130 below it. That leaves 70 for the title, so a title that wraps to more lines can
    // run into the subtitle.
    Rect(p->titleText->gameObject())->SetAnchoredPosition({0, -60});
    p->subTitleText = TopText("SubTitleText", bg, 24);
    Rect(p->subTitleText->gameObject())->SetAnchoredPosition({0, -130});
    // The centre is 230 below the middle of the panel, so the button spans 185 to 275 below it.
    // The panel's lower edge is at 300, which leaves a margin of 25.
    p->confirmButton = MakeButton("ConfirmButton", bg, {240, 90}, kButton, -230);
    p->confirmText = Label(p->confirmButton->transform());
    p->exitButton = ExitButton(p->backgroundImage.get());
    return Finish(root);
}

GameObject* BuildImage4Button(Transform* parent) {
    GameObject* root = PopupRoot("Image4Button", parent);
    auto* p = root->AddComponent<Scripts::Types::Image4Button>();
    Image* bg = Background(root);
    for (int i = 0; i < 4; ++i) {
        GameObject* go = Node("ImageButton" + std::to_string(i), bg->transform(), {160, 160});
        // Places the four tiles at x = -270, -90, 90 and 270, a row centred on the panel. Tiles of
        // 160 leave gaps of 20, and the row's outer edges at 350 stay inside the panel's half
        // width of 400.
        Rect(go)->SetAnchoredPosition({-270.0f + 180.0f * static_cast<float>(i), 0});
        AddImage(go, {0.85f, 0.9f, 1, 1});
        Scripts::Types::ImageButton ib;
        ib.button = go->AddComponent<engine::ui::Button>();
        // The dimming layer and the check mark lie over the tile as children. Both ignore the
        // pointer so that presses still reach the button under them, and both start hidden, which
        // shows the tile as neither dimmed nor checked.
        GameObject* dim = Node("Dim", go->transform(), {160, 160});
        ib.dim = AddImage(dim, {0, 0, 0, 0.4f});
        ib.dim->raycastTarget = false;
        dim->SetActive(false);
        GameObject* check = Node("Check", go->transform(), {60, 60});
        ib.check = AddImage(check, {0.2f, 0.8f, 0.2f, 1});
        ib.check->raycastTarget = false;
        check->SetActive(false);
        // Tiles are added from left to right, so an index into imageButtons is also the position
        // in the row.
        p->imageButtons.push_back(ib);
    }
    p->exitButton = ExitButton(bg);
    return Finish(root);
}

GameObject* BuildSetting(Transform* parent) {
    GameObject* root = PopupRoot("Setting", parent);
    auto* p = root->AddComponent<Scripts::Types::Setting>();
    p->backgroundImage = Background(root);
    GameObject* rows = Node("Buttons", p->backgroundImage->transform(), {420, 330});
    p->buttonsRectTr = Rect(rows);
    // Builds one settings row and stores its parts through the references passed in, so the caller
    // names the component's fields directly. The button must be assigned first, because the label
    // and the icon are made as its children. A null icon means a row with text only.
    auto row = [&](const std::string& name, float y, engine::Ref<CustomUIButton>& button, engine::Ref<Text>& text,
                   engine::Ref<Image>* icon) {
        button = MakeButton(name, rows->transform(), {420, 90}, kButton, y);
        text = Label(button->transform(), 28);
        // The label takes the row beside its icon (or the whole row without one).
        Rect(text.get()->gameObject())->SetSizeDelta(icon ? Vector2{290, 80} : Vector2{400, 80});
        Rect(text.get()->gameObject())->SetAnchoredPosition(icon ? Vector2{50, 0} : Vector2{0, 0});
        if (icon) {
            GameObject* ic = Node("Icon", button->transform(), {70, 70});
            // The 70 wide icon covers x from -195 to -125 in a row that reaches from -210 to 210.
            // The label beside it covers -95 to 195, so the two are 30 apart.
            Rect(ic)->SetAnchoredPosition({-160, 0});
            *icon = AddImage(ic, engine::Color::white());
            (*icon)->raycastTarget = false;
        }
        return button->gameObject();
    };
    // Rows sit at y = 110, 0 and -110. With a height of 90 they are 20 apart, and together they
    // span 310 of the container's 330.
    row("LikeButton", 110, p->likeButton, p->likeText, &p->likeImage);
    row("PrivacyButton", 0, p->privacyButton, p->privacyText, &p->privacyImage);
    // This row has a node of its own around the button, stored as GdprSettingButtonRoot, so the
    // row can be handled as a unit apart from the button. The offset goes on that node, and the
    // button stays centred in it.
    GameObject* gdprRow = Node("GdprSettingRow", rows->transform(), {420, 90});
    Rect(gdprRow)->SetAnchoredPosition({0, -110});
    p->GdprSettingButtonRoot = gdprRow;
    p->gdprSettingButton = MakeButton("GdprSettingButton", gdprRow->transform(), {420, 90}, kButton);
    p->gdprSettingText = Label(p->gdprSettingButton->transform(), 28);
    Rect(p->gdprSettingText->gameObject())->SetSizeDelta({400, 80});
    p->exitButton = ExitButton(p->backgroundImage.get());
    return Finish(root);
}

GameObject* BuildKidslock(Transform* parent) {
    GameObject* root = PopupRoot("Kidslock", parent);
    auto* p = root->AddComponent<Kidslock>();
    p->backgroundImage = Background(root);
    Transform* bg = p->backgroundImage->transform();
    p->titleText = TopText("TitleText", bg, 34);
    GameObject* rowGo = Node("Circles", bg, {440, 120}, {0.5f, 1}, {0.5f, 1});
    auto* group = rowGo->AddComponent<engine::ui::HorizontalLayoutGroup>();
    // With size control and forced expansion off, the group only positions the circles and leaves
    // their sizes alone. Three circles of 120 with two gaps of 40 fill the row's 440 exactly, so a
    // change to one of these numbers needs the others changed too.
    group->SetSpacing(40);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    p->buttonsRect = Rect(rowGo);
    const char* names[3] = {"Circle1Button", "Circle2Button", "Circle3Button"};
    // Pointers to the component's three separate fields, in the same order as the names, let one
    // loop fill them.
    engine::Ref<CustomUIButton>* fields[3] = {&p->circle1Button, &p->circle2Button, &p->circle3Button};
    for (int i = 0; i < 3; ++i)
        *fields[i] = MakeButton(names[i], rowGo->transform(), {120, 120}, engine::Color::white());
    p->exitButton = ExitButton(p->backgroundImage.get());
    return Finish(root);
}

GameObject* BuildReviewStar(Transform* parent) {
    GameObject* root = PopupRoot("ReviewStar", parent);
    auto* p = root->AddComponent<ReviewStar>();
    p->backgroundImage = Background(root);
    Transform* bg = p->backgroundImage->transform();
    p->titleText = TopText("TitleText", bg, 34);
    GameObject* rowGo = Node("Stars", bg, {480, 80}, {0.5f, 0.5f}, {0.5f, 0.5f}, -40);
    auto* group = rowGo->AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Five stars of 80 with four gaps of 20 make up the row's width of 480. As in the kids lock
    // row, the group must not resize its children.
    group->SetSpacing(20);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    p->starsRectTr = Rect(rowGo);
    // The list is filled from left to right, so index 0 is the leftmost star and index 4 the
    // rightmost.
    for (int i = 0; i < 5; ++i)
        p->startButtons.emplace_back(
            MakeButton("Star" + std::to_string(i), rowGo->transform(), {80, 80}, engine::Color::white()));
    p->exitButton = ExitButton(p->backgroundImage.get());
    return Finish(root);
}

GameObject* BuildReviewInput(Transform* parent) {
    GameObject* root = PopupRoot("ReviewInput", parent);
    auto* p = root->AddComponent<ReviewInput>();
    p->backgroundImage = Background(root);
    Transform* bg = p->backgroundImage->transform();
    p->titleText = TopText("TitleText", bg, 34);
    GameObject* box = Node("ContentsInput", bg, {600, 240}, {0.5f, 1}, {0.5f, 1});
    AddImage(box, {0.95f, 0.95f, 0.95f, 1});
    auto* field = box->AddComponent<engine::ui::InputField>();
    // Enter adds a line instead of ending the input. The number of lines is held down by
    // ReviewInput::OnInputTextChanged and not by the field.
    field->lineType = engine::ui::InputField::LineType::MultiLineNewline;
    GameObject* textGo = Node("Text", box->transform(), {0, 0});
    Stretch(textGo);
    auto* text = textGo->AddComponent<Text>();
    text->fontSize = 26;
    text->SetColor(kLabel);
    text->raycastTarget = false;
    // The field needs to be told which of its two child texts shows the typed words and which the
    // hint, since both are plain Text components filling the same box.
    field->SetTextComponent(text);
    GameObject* phGo = Node("Placeholder", box->transform(), {0, 0});
    Stretch(phGo);
    auto* ph = phGo->AddComponent<Text>();
    ph->fontSize = 26;
    ph->SetColor({0.6f, 0.6f, 0.6f, 1});
    ph->raycastTarget = false;
    field->SetPlaceholder(ph);
    p->contentsInput = field;
    p->placeholderText = ph;
    // Anchor and pivot share the box's lower right corner, so the 120 by 30 counter lies inside
    // the box and stays in that corner.
    GameObject* counter = Node("TextLimit", box->transform(), {120, 30}, {1, 0}, {1, 0});
    p->textLimitText = counter->AddComponent<Text>();
    p->textLimitText->fontSize = 20;
    p->textLimitText->raycastTarget = false;
    p->confirmButton = MakeButton("ConfirmButton", bg, {200, 90}, kButton);
    // The image that shrinks on a press is also the one whose sprite SetTouchableSendButton swaps
    // between the two below. Both sprites have the button's own proportions, 2.0 by 0.9 for 200 by
    // 90.
    p->buttonImage = p->confirmButton->scaleTarget;
    p->activeButtonSprite = engine::Sprite::CreatePlaceholder("button_active", {2.0f, 0.9f}, kButton);
    p->inactiveButtonSprite = engine::Sprite::CreatePlaceholder("button_inactive", {2.0f, 0.9f}, {0.8f, 0.8f, 0.8f, 1});
    p->confirmText = Label(p->confirmButton->transform());
    p->exitButton = ExitButton(p->backgroundImage.get());
    return Finish(root);
}

GameObject* BuildToast(Transform* parent) {
    GameObject* root = GameObject::CreateUI("Toast", parent);
    root->SetActive(false);
    RectTransform* rt = Rect(root);
    // The toast stands on the bottom centre of its parent, with the pivot on its lower edge, so a
    // taller toast grows upward. It has no PopupRoot because it is neither centred nor backed by a
    // panel.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({640, 72});
    // Neither the bar nor its text takes the pointer, so a toast doesn't block what lies under it.
    AddImage(root, engine::Color::black())->raycastTarget = false;
    GameObject* text = Node("Message", root->transform(), {0, 0});
    Stretch(text);
    auto* t = text->AddComponent<Text>();
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    root->AddComponent<Toast>();
    return Finish(root);
}

}  // namespace

void RegisterPopupTemplates() {
    static bool done = false;
    if (done) return;
    done = true;
    // The prefix and names must match the path strings in PopupManager letter for letter. For
    // example, "Kidslock" gives "PopupResources/Prefabs/Kidslock", the value of
    // KIDS_LOCK_PREFAB_PATH. The builders are only handed over here, not run.
    const std::string base = "PopupResources/Prefabs/";
    engine::Resources::RegisterPrefab(base + "PopupCanvas", BuildCanvas);
    engine::Resources::RegisterPrefab(base + "SimpleOneButton", BuildSimpleOneButton);
    engine::Resources::RegisterPrefab(base + "Exception", BuildException);
    engine::Resources::RegisterPrefab(base + "Advertisement", BuildAdvertisement);
    engine::Resources::RegisterPrefab(base + "Affiliate", BuildAffiliate);
    engine::Resources::RegisterPrefab(base + "ReviewStar", BuildReviewStar);
    engine::Resources::RegisterPrefab(base + "ReviewInput", BuildReviewInput);
    engine::Resources::RegisterPrefab(base + "Kidslock", BuildKidslock);
    engine::Resources::RegisterPrefab(base + "Setting", BuildSetting);
    engine::Resources::RegisterPrefab(base + "Home", BuildHome);
    engine::Resources::RegisterPrefab(base + "Image4Button", BuildImage4Button);
    engine::Resources::RegisterPrefab(base + "Toast", BuildToast);
    engine::Resources::RegisterPrefab(base + "PrivacyPolicy", BuildPrivacyPolicy);
}

}  // namespace Morvo::Module::Popup
