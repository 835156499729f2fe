#pragma once
// What every promotion click does: open the target through the bridge, send the game entry and
// the server's click log (whose answer nobody waits for).
#include <string>

namespace MoreApp {

struct ClickLog {
    int home = 0, list = 0, banner = 0, popup = 0;
};

void OpenAppPromotion(const std::string& packageName, const std::string& gameEntry, ClickLog log);
void OpenYoutubePromotion(const std::string& link, const std::string& gameEntry, ClickLog log);

}  // namespace MoreApp
