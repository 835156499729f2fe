/*
 * Opens the promoted target through the native bridge first and reports the click afterwards. Both
 * openers share SendClick, which sends the game entry to analytics and the four ClickLog numbers
 * with a package name to the server.
 */
#include "services/more_app/promotion_click.h"

#include "services/analytics/analytics_manager.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"

namespace MoreApp {

using Morvo::Module::Native::NativeManager;
using Morvo::Module::Server::ServerManager;

namespace {
void SendClick(const std::string& gameEntry, ClickLog log, const std::string& clickPackage) {
    AnalyticsManager::Instance()->GameEntry(gameEntry);
    ServerManager::Instance()->LogClickRequest(log.home, log.list, log.banner, log.popup, clickPackage, nullptr);
}
}  // namespace

void OpenAppPromotion(const std::string& packageName, const std::string& gameEntry, ClickLog log) {
    NativeManager::NativeBridge()->MoreApp(packageName);
    SendClick(gameEntry, log, packageName);
}

void OpenYoutubePromotion(const std::string& link, const std::string& gameEntry, ClickLog log) {
    NativeManager::NativeBridge()->ShowYoutube(link);
    // A video link has no package, so a fixed word takes the package's place in the click log.
    SendClick(gameEntry, log, "youtube");
}

}  // namespace MoreApp
