/*
 * Loads the first page of apps, shows it and asks for more as the reader nears the bottom. Open
 * sends the request and its answer goes to Show, which fills the carousel, the dots and the list;
 * scroll events then lead to OnRootScrollValueChanged, which appends pages with AddApps. The two
 * wait flags keep one request of each kind running at a time, and OnButtonClose empties the views
 * for the next Open.
 */
#include "services/more_app/more_app_page.h"

#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"

namespace MoreApp {

using Morvo::Module::Native::NativeManager;
using Morvo::Module::Server::MoreAppResponse;
using Morvo::Module::Server::ServerManager;

void MoreAppPage::OnEnable() {
    engine::Ref<MoreAppPage> self(this);
    if (closeButton) closeButton->onComplete.AddListener(engine::Guard(self, [self] { self->OnButtonClose(); }));
    if (morvoLogo) morvoLogo->onClick.AddListener(engine::Guard(self, [self] { self->OnButtonLogo(); }));
    if (rootScroll)
        rootScroll->onValueChanged.AddListener(
            engine::Guard(self, [self](engine::Vector2 v) { self->OnRootScrollValueChanged(v); }));
    // The id is kept because OnDisable removes just this one listener from the carousel, while it
    // clears the other events altogether.
    if (loopBanner)
        _changePageListener = loopBanner->onChangePage.AddListener(
            engine::Guard(self, [self](int p) { self->OnChangeTopBannerPage(p); }));
}

void MoreAppPage::OnDisable() {
    if (closeButton) closeButton->onComplete.RemoveAllListeners();
    if (morvoLogo) morvoLogo->onClick.RemoveAllListeners();
    if (rootScroll) rootScroll->onValueChanged.RemoveAllListeners();
    if (loopBanner) loopBanner->onChangePage.RemoveListener(_changePageListener);
}

void MoreAppPage::Open() {
    // A second Open before the answer is ignored; the flag falls after Show, also when the answer
    // is null.
    if (_waitInitResponse) return;
    _waitInitResponse = true;
    if (footer) footer->SetActive(false);
    engine::Ref<MoreAppPage> self(this);
    ServerManager::Instance()->MoreAppRequest(REQUEST_APP_COUNT, "0",
                                              engine::Guard(self, [self](std::shared_ptr<MoreAppResponse> r) {
                                                  self->Show(std::move(r));
                                                  self->_waitInitResponse = false;
                                              }));
}

void MoreAppPage::Show(std::shared_ptr<MoreAppResponse> response) {
    // On an inactive page this runs OnEnable, so the listeners are in place before the views are
    // filled.
    gameObject()->SetActive(true);
    auto* server = ServerManager::Instance();
    server->LogShowRequest(0, 1, 0, 0, "", nullptr);
    auto showCarousel = [&](bool on) {
        if (loopBanner) loopBanner->gameObject()->SetActive(on);
        if (dotNavigation) dotNavigation->gameObject()->SetActive(on);
    };
    // Without an answer the page is still open but has no carousel.
    if (!response) {
        showCarousel(false);
        return;
    }
    const auto& data = response->data;
    if (data.use_banner == 1) {
        showCarousel(true);
        if (loopBanner) loopBanner->Init(data.banners);
        // One dot per entry the server sent, the own app included.
        if (dotNavigation) dotNavigation->Init(static_cast<int>(data.banners.size()));
        server->LogShowRequest(0, 1, 1, 0, "", nullptr);
    } else {
        showCarousel(false);
    }
    if (appList) {
        appList->gameObject()->SetActive(!data.apps.empty());
        if (!data.apps.empty()) appList->Init(data.apps);
    }
}

void MoreAppPage::OnButtonClose() {
    // Each Init appends to its view, so what is left here would show up again at the next Open.
    if (loopBanner) loopBanner->Clear();
    if (dotNavigation) dotNavigation->Clear();
    if (appList) appList->Clear();
    if (rootScroll) rootScroll->SetVerticalNormalizedPosition(1);
    gameObject()->SetActive(false);
}

void MoreAppPage::OnButtonLogo() {
    auto& r = ServerManager::Instance()->moreAppResponse;
    if (!r || r->data.web_site.empty()) return;
    NativeManager::NativeBridge()->OpenWebAppView(r->data.web_site);
}

void MoreAppPage::OnChangeTopBannerPage(int page) {
    if (dotNavigation) dotNavigation->On(page);
}

void MoreAppPage::OnRootScrollValueChanged(engine::Vector2) {
    auto* server = ServerManager::Instance();
    if (_waitMoreResponse || (footer && footer->activeSelf()) || !server->moreAppResponse) return;
    if (!rootScroll || !rootScroll->content()) return;
    engine::ui::RectTransform* content = rootScroll->content();
    // The content's y grows as the page is scrolled down: at a height of 4000 and a y of 2700,
    // 1300 is left, less than 1400, and the next page is asked for.
    const float remaining = content->rect().height - content->anchoredPosition().y;
    if (remaining >= REQUEST_ADD_MOREAPP_DISTANCE) return;

    const std::string lastKey = server->moreAppResponse->data.last_key;
    // An empty key marks the last page. The footer, once active, also stops this method at its
    // first check until Open hides it.
    if (lastKey.empty()) {
        if (footer) footer->SetActive(true);
        return;
    }
    _waitMoreResponse = true;
    engine::Ref<MoreAppPage> self(this);
    server->MoreAppRequest(
        REQUEST_APP_COUNT, lastKey, engine::Guard(self, [self](std::shared_ptr<MoreAppResponse> r) {
            // Without an answer the flag stays: this page object asks no further.
            if (!r) return;
            if (self->appList) self->appList->AddApps(r->data.apps);
            if (self->rootScroll && self->rootScroll->content())
                engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(self->rootScroll->content());
            engine::ui::Canvas::ForceUpdateCanvases();
            // Lowered last, so scroll events raised by the layout rebuild are still turned away.
            self->_waitMoreResponse = false;
        }));
}

}  // namespace MoreApp
