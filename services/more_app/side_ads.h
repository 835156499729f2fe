#pragma once
// The home screen's side panel: the more-apps button, the video-channel button and the app
// buttons, set up from the init answer.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "services/more_app/image_url_button.h"
#include "services/more_app/more_app_page.h"
#include "services/server/server_records.h"

namespace MoreApp {

class SideAds : public engine::Behaviour {
public:
    engine::Ref<MoreAppPage> moreAppPage;
    engine::Ref<engine::ui::Button> moreApp;
    engine::Ref<ImageUrlButton> youtube;
    // Its length is the panel's capacity.
    std::vector<engine::Ref<ImageUrlButton>> apps;

    void Init(const Morvo::Module::Server::UseMores& useMores, const Morvo::Module::Server::Youtube& youtubeData,
              const std::vector<Morvo::Module::Server::App>& appDatas);
    void OnButtonMore();

private:
    std::string _youtubeLink;
};

}  // namespace MoreApp
