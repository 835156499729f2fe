#pragma once
// The splash: over its picture and progress bar it waits for connectivity, asks the server for
// the start-up settings, loads the language bundle, applies maintenance, forced update and
// local notifications, and after at least 2 s asks for the terms agreement or moves on.
// Every failure on the way ends in a popup whose one button ends the application.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "services/server/server_records.h"
#include "shell/splash/loading_bar_data.h"

namespace Morvo::Module::Localize {
class bundleRequestError;
}
namespace Morvo::Module::Popup {
class PopupBase;
}

namespace Morvo::Module::CommonScene {

class SplashScene : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::ui::Slider> loadingBar;
    engine::Ref<engine::ui::Image> loadingbarBack;
    engine::Ref<engine::ui::Image> loadingbarFront;
    std::string nextScene;
    bool _isStart = false;
    bool _isBundleLoading = false;

    static constexpr float kMinimumSeconds = 2.0f;
    static constexpr const char* kSplashSprite = "CommonScene/splash";
    static constexpr const char* kTextTable = "pimsel_text";

    void OnInternetConnectOk();
    engine::Routine CInitRequestToServer(std::function<void(bool)> callback);
    void LoadNextScene();

    // Maintenance from start_date (included) to end_date (excluded) at the server time nowMs.
    static bool IsMaintenance(const Server::InitResponse& reply, int64_t nowMs);
    bool IsMaintenance(const Server::InitResponse& reply) const;
    // The code test, and the version test when both versions parse.
    static bool IsForceUpdate(const Server::InitResponse& reply, int appCode, const std::string& appVersion);
    bool IsForceUpdate(const Server::InitResponse& reply) const;
    void SetLocalPush(const Server::InitResponse& reply);

    void ShowExceptionPopup();
    void ShowBundleLoadExceptionPopup(const std::string& message, const std::string& buttonLabel);
    void ShowMaintenancePopup(int64_t endDateMs);
    void ShowForceUpdatePopup(const Server::InitResponse& reply);
    // The text of the maintenance popup for an end in Unix ms, in the device's local time.
    static std::string MaintenanceText(const std::string& format, int64_t endDateMs);
    // 1970-01-01 00:00:00 UTC plus ms, as the device's local date-time.
    static std::tm GetDateTimeByMilliseconds(int64_t ms);
    void Quit();

    // Two to four dot-separated non-negative integers; nothing when the text is not a version.
    static std::optional<std::vector<long long>> ParseVersion(const std::string& text);
    // <0, 0, >0 part by part; a missing part is lower than a present one ("1.2" < "1.2.0").
    static int CompareVersions(const std::vector<long long>& a, const std::vector<long long>& b);

protected:
    void Awake() override;

private:
    engine::Routine CDelayTime();
    void StartBundleLoad();
    void OnBundleResult(bool success, std::shared_ptr<Localize::bundleRequestError> error);
    // Hides the exit button, or logs that the popup could not be built.
    static void OneWayOut(Popup::PopupBase* popup, const char* what);
    bool _moved = false;
};

}  // namespace Morvo::Module::CommonScene
