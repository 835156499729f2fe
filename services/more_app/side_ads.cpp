/*
 * Init switches each part of the side panel on or off from the server's flags and wires its
 * clicks; a flag counts as on only when it is exactly 1. Clicks then lead to the promotion helpers
 * or to the more-apps page.
 */
#include "services/more_app/side_ads.h"

#include "services/more_app/own_app_filter.h"
#include "services/more_app/promotion_click.h"

namespace MoreApp {

void SideAds::Init(const Morvo::Module::Server::UseMores& useMores, const Morvo::Module::Server::Youtube& youtubeData,
                   const std::vector<Morvo::Module::Server::App>& appDatas) {
    gameObject()->SetActive(true);
    engine::Ref<SideAds> self(this);

    if (moreApp) {
        moreApp->gameObject()->SetActive(useMores.more_apps == 1);
        if (useMores.more_apps == 1) {
            // Without this, a second Init would add a second listener and one press would run
            // OnButtonMore twice.
            moreApp->onClick.RemoveAllListeners();
            moreApp->onClick.AddListener(engine::Guard(self, [self] { self->OnButtonMore(); }));
        }
    }

    _youtubeLink = youtubeData.link;
    if (youtube) {
        youtube->gameObject()->SetActive(useMores.youtube == 1);
        if (useMores.youtube == 1) {
            youtube->Init(youtubeData.img, nullptr, engine::Guard(self, [self] {
                              OpenYoutubePromotion(self->_youtubeLink, "home_ad_youtube", {1, 0, 0, 0});
                          }));
        }
    }

    const auto shown = useMores.home_apps == 1 ? WithoutOwnApp(appDatas) : std::vector<Morvo::Module::Server::App>{};
    for (size_t i = 0; i < apps.size(); ++i) {
        ImageUrlButton* button = apps[i].get();
        if (!button) continue;
        // With four buttons and three entries left after the filter, button 3 is hidden; entries
        // beyond the last button are not shown.
        if (i >= shown.size()) {
            button->gameObject()->SetActive(false);
            continue;
        }
        button->gameObject()->SetActive(true);
        const std::string pkg = shown[i].package_name;
        button->Init(shown[i].img_url, nullptr, [pkg] { OpenAppPromotion(pkg, "home_ad_app", {1, 0, 0, 0}); });
    }
}

void SideAds::OnButtonMore() {
    if (moreAppPage) moreAppPage->Open();
}

}  // namespace MoreApp
