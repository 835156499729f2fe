#pragma once
// The full more-apps page: the banner carousel with its dots above the endless app list. It is
// shown once the first page of the server's list has come, pages on as it is scrolled down and
// shows the footer when the server has no further page.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "modules/core/custom_ui_button.h"
#include "services/more_app/dot_navigation.h"
#include "services/more_app/loop_banner.h"
#include "services/more_app/more_app_list.h"
#include "services/server/server_records.h"

namespace MoreApp {

class MoreAppPage : public engine::Behaviour {
public:
    engine::Ref<LoopBanner> loopBanner;
    engine::Ref<DotNavigation> dotNavigation;
    engine::Ref<MoreAppList> appList;
    engine::Ref<engine::GameObject> footer;
    engine::Ref<Morvo::Module::Core::CustomUIButton> closeButton;
    engine::Ref<engine::ui::Button> morvoLogo;
    engine::Ref<engine::ui::ScrollRect> rootScroll;

    float REQUEST_ADD_MOREAPP_DISTANCE = 1400;
    int REQUEST_APP_COUNT = 20;

    void Open();
    void Show(std::shared_ptr<Morvo::Module::Server::MoreAppResponse> response);
    void OnButtonClose();
    void OnButtonLogo();
    void OnRootScrollValueChanged(engine::Vector2 value);
    void OnChangeTopBannerPage(int page);

    bool waitInitResponse() const { return _waitInitResponse; }
    bool waitMoreResponse() const { return _waitMoreResponse; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _waitInitResponse = false;
    bool _waitMoreResponse = false;
    int _changePageListener = 0;
};

}  // namespace MoreApp
