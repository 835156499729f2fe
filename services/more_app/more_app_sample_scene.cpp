/*
 * Builds the whole more-apps interface in code and registers a scene that runs it.
 * BuildMoreAppViews creates the side panel and the page under one canvas and wires their fields;
 * the helpers above it make the templates that the carousel, dots and list copy. The scene hides
 * the panel and adds MoreAppSample, whose Start asks the server for the data that fills the panel.
 */
#include "services/more_app/more_app_sample_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_builder.h"
#include "services/analytics/analytics_manager.h"
#include "services/server/server_manager.h"

namespace MoreApp {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

using engine::ui::build::Stretch;

RectTransform* Rt(GameObject* go) { return engine::ui::build::Rect(go); }

GameObject* Ui(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {0, 0}) {
    return engine::ui::build::Node(name, parent, size, pos);
}

engine::ui::Text* Label(GameObject* parent, const std::string& text, int size) {
    return engine::ui::build::Label(parent->transform(), text,
                                    {size, engine::Color::black(), engine::ui::TextAnchor::UpperLeft, true});
}

// The Button has to sit on the same object as ImageUrlButton, because ImageUrlButton::Init looks
// for it there and not in the children.
ImageUrlButton* PictureButton(const std::string& name, Transform* parent, Vector2 pos) {
    GameObject* go = Ui(name, parent, {120, 120}, pos);
    auto* img = go->AddComponent<engine::ui::Image>();
    go->AddComponent<engine::ui::Button>();
    auto* b = go->AddComponent<ImageUrlButton>();
    b->image = img;
    return b;
}

// LoopBanner::Init takes the caption and picture from the first Text and Image it finds in this
// object, so the root carries no Image of its own. The width of 744 equals BANNER_WIDTH, which
// with the space of 38 gives the step between banners.
GameObject* BuildBanner(Transform* parent) {
    GameObject* go = Ui("Banner", parent, {744, 360});
    // Anchored to the centre of the strip, so an anchored position of 0 shows the banner in the
    // middle.
    Rt(go)->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    go->AddComponent<engine::ui::Button>();
    GameObject* pic = GameObject::CreateUI("Picture", go->transform());
    Stretch(pic);
    pic->AddComponent<engine::ui::Image>()->SetColor({0.8f, 0.9f, 1, 1});
    Label(go, "", 28);
    return go;
}

// The square on the root stays visible, while the blue mark is the graphic the toggle switches.
GameObject* BuildDot(Transform* parent) {
    GameObject* go = Ui("Dot", parent, {24, 24});
    auto* img = go->AddComponent<engine::ui::Image>();
    auto* toggle = go->AddComponent<engine::ui::Toggle>();
    GameObject* mark = GameObject::CreateUI("Checkmark", go->transform());
    Stretch(mark);
    auto* check = mark->AddComponent<engine::ui::Image>();
    check->SetColor({0.2f, 0.4f, 0.9f, 1});
    toggle->SetTargetGraphic(img);
    toggle->SetGraphic(check);
    return go;
}

// The icon holds the only Image, so the image search in MoreAppList::AddApps lands on it and not
// on a background.
GameObject* BuildAppItem(Transform* parent) {
    GameObject* go = Ui("App", parent, {1200, 200});
    go->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(200);
    go->AddComponent<engine::ui::Button>();
    GameObject* icon = Ui("Icon", go->transform(), {160, 160}, {-500, 0});
    icon->AddComponent<engine::ui::Image>();
    GameObject* name = Ui("Name", go->transform(), {800, 60}, {100, 0});
    auto* text = name->AddComponent<engine::ui::Text>();
    text->fontSize = 32;
    text->raycastTarget = false;
    return go;
}

}  // namespace

MoreAppViews BuildMoreAppViews() {
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<engine::ui::Canvas>();
    Transform* canvas = canvasGo->transform();

    // Side panel.
    GameObject* panel = Ui("SideAds", canvas, {160, 720}, {-560, 0});
    auto* side = panel->AddComponent<SideAds>();
    GameObject* more = Ui("MoreApp", panel->transform(), {120, 60}, {0, 320});
    more->AddComponent<engine::ui::Image>()->SetColor({1, 0.9f, 0.6f, 1});
    side->moreApp = more->AddComponent<engine::ui::Button>();
    Label(more, "More", 20);
    side->youtube = PictureButton("Youtube", panel->transform(), {0, 200});
    // Buttons of 120 stand 130 apart, at y = 60, -70, -200 and -330.
    for (int i = 0; i < 4; ++i)
        side->apps.emplace_back(
            PictureButton("App" + std::to_string(i), panel->transform(), {0, 60.0f - 130.0f * static_cast<float>(i)}));

    // The more-apps page.
    GameObject* pageGo = GameObject::CreateUI("MoreAppPage", canvas);
    Stretch(pageGo);
    pageGo->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 1});
    GameObject* rootGo = GameObject::CreateUI("RootScroll", pageGo->transform());
    Stretch(rootGo);
    rootGo->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    auto* root = rootGo->AddComponent<engine::ui::ScrollRect>();
    root->horizontal = false;
    GameObject* content = GameObject::CreateUI("Content", rootGo->transform());
    // Pinned to the top edge with the pivot at the top, so y is 0 at the start and grows when
    // scrolled down; MoreAppPage computes the remaining distance from that.
    Rt(content)->SetAnchors({0, 1}, {1, 1});
    Rt(content)->SetPivot({0.5f, 1});
    Rt(content)->SetSizeDelta({0, 0});
    Rt(content)->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    // The content's height follows its children, so the scroll range grows as apps are appended.
    content->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    root->SetContent(Rt(content));

    // Carousel and dots.
    GameObject* top = Ui("Top", content->transform(), {1280, 480});
    top->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(480);
    GameObject* bannerGo = Ui("BannerScroll", top->transform(), {744, 380}, {0, 40});
    auto* bannerScroll = bannerGo->AddComponent<engine::ui::ScrollRect>();
    bannerScroll->vertical = false;
    // LoopBanner::Update moves the content itself after a drag; inertia or a pull back to the
    // bounds would work against it, and the wrapped strip has no end to stop at.
    bannerScroll->inertia = false;
    bannerScroll->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    GameObject* viewport = GameObject::CreateUI("Viewport", bannerGo->transform());
    Stretch(viewport);
    // Fully transparent, it is there to give drags on the viewport a graphic to hit.
    viewport->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    auto* scrollEvent = viewport->AddComponent<ScrollEvent>();
    scrollEvent->scrollBannerHorizontal = bannerScroll;
    GameObject* strip = Ui("BannerContent", viewport->transform(), {744, 360});
    bannerScroll->SetContent(Rt(strip));
    bannerScroll->SetViewport(Rt(viewport));
    auto* loop = bannerGo->AddComponent<LoopBanner>();
    loop->targetScroll = bannerScroll;
    loop->scrollEvent = scrollEvent;
    // The template is the strip's first child, at sibling index 0, which is why LoopBanner puts a
    // wrapped banner in front at index 1. It is paired with the function that builds it.
    loop->bannerPrefab = {BuildBanner(strip->transform()), BuildBanner};
    loop->bannerPrefab.object->name = "BannerTemplate";

    GameObject* dotsGo = Ui("Dots", top->transform(), {400, 30}, {0, -200});
    auto* row = dotsGo->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->SetSpacing(12);
    // The dots keep their own 24 x 24 size; three of them with two gaps of 12 take 96, centred in
    // the 400 wide row.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
    auto* dots = dotsGo->AddComponent<DotNavigation>();
    dots->dotPrefab = {BuildDot(dotsGo->transform()), BuildDot};
    dots->dotPrefab.object->name = "DotTemplate";

    // App list and footer.
    GameObject* listGo = Ui("AppList", content->transform(), {1280, 0});
    auto* listColumn = listGo->AddComponent<engine::ui::VerticalLayoutGroup>();
    listColumn->SetChildForceExpandHeight(false);
    auto* list = listGo->AddComponent<MoreAppList>();
    list->appPrefab = {BuildAppItem(listGo->transform()), BuildAppItem};
    list->appPrefab.object->name = "AppTemplate";
    // Hidden here because MoreAppList::Init does not hide its template, unlike the Init of
    // LoopBanner and DotNavigation.
    list->appPrefab.object->SetActive(false);

    // It follows the list in the column, so appended apps push it down.
    GameObject* footer = Ui("Footer", content->transform(), {1280, 120});
    footer->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(120);
    Label(footer, "That is all for now", 28);

    GameObject* close = Ui("CloseButton", pageGo->transform(), {80, 80}, {580, 300});
    auto* closeImage = close->AddComponent<engine::ui::Image>();
    closeImage->SetColor({1, 0.5f, 0.5f, 1});
    auto* closeButton = close->AddComponent<Morvo::Module::Core::CustomUIButton>();
    closeButton->SetScaleTarget(closeImage);
    Label(close, "X", 32);
    GameObject* logo = Ui("Logo", pageGo->transform(), {200, 80}, {-520, 300});
    logo->AddComponent<engine::ui::Image>()->SetColor({0.6f, 1, 0.6f, 1});
    Label(logo, "Morvo", 28);

    // Wired before the first enable, as the editor would have them.
    pageGo->SetActive(false);
    auto* page = pageGo->AddComponent<MoreAppPage>();
    page->loopBanner = loop;
    page->dotNavigation = dots;
    page->appList = list;
    page->footer = footer;
    page->closeButton = closeButton;
    page->morvoLogo = logo->AddComponent<engine::ui::Button>();
    page->rootScroll = root;
    side->moreAppPage = page;
    // The page is returned inactive; MoreAppPage::Show switches it on.
    return {side, page};
}

void MoreAppSample::Start() {
    AnalyticsManager::Instance()->Init();
    // The callback holds the panel and not this, and tests it because the panel may be gone when
    // the answer comes.
    engine::Ref<SideAds> panel = sideAds;
    Morvo::Module::Server::ServerManager::Instance()->InitRequest(
        [panel](std::shared_ptr<Morvo::Module::Server::InitResponse> r) {
            if (!panel) return;
            // Without an answer the panel is not filled and is left as it was.
            if (!r) {
                engine::Debug::LogWarning("MoreAppSample: no init answer");
                return;
            }
            panel->Init(r->data.init.use_mores, r->data.youtube, r->data.apps);
        });
}

void RegisterMoreAppScenes() {
    engine::SceneManager::RegisterScene("MoreAppSampleScene", [](engine::Scene&) {
        MoreAppViews views = BuildMoreAppViews();
        views.sideAds->gameObject()->SetActive(false);
        // Start hands sideAds to its callback, so the field is set as soon as the component is
        // added.
        GameObject::Create("MoreAppSample")->AddComponent<MoreAppSample>()->sideAds = views.sideAds;
    });
}

}  // namespace MoreApp
