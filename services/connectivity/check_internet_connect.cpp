/*
 * Probes the addresses one after another in a coroutine and turns the outcome into either an event
 * or a popup. Start launches the coroutine, which hands one bool to OnResult, and from there one
 * of the two paths is taken.
 */
#include "services/connectivity/check_internet_connect.h"

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/net/web_request.h"
#include "engine/storage/settings.h"
#include "modules/localize/localize_resource_manager.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_manager.h"

// An empty list from the settings counts as not configured, so the probe loop has at least one
// address.
std::vector<std::string> CheckInternetConnect::ProbeAddresses() {
    auto list = engine::Settings::GetStringList("connectivity.probe_urls");
    if (!list.empty()) return list;
    return {"https://www.google.com", "https://www.cloudflare.com"};
}

void CheckInternetConnect::Start() {
    StartCoroutine(CCheckInternetConnection([this](bool connected) { OnResult(connected); }));
}

// result is taken by value because the coroutine outlives the call in Start; a reference would
// dangle after the first co_await.
engine::Routine CheckInternetConnect::CCheckInternetConnection(std::function<void(bool)> result) {
    bool connected = false;
    // Failed probes add up: with two addresses that both time out, the popup comes after about 2 x
    // 5 = 10 seconds.
    for (const auto& address : ProbeAddresses()) {
        auto req = engine::WebRequest::Head(address);
        req->timeout = kTimeoutSeconds;
        co_await req->SendWebRequest();
        if (req->result() == engine::WebRequest::Result::Success) {
            engine::Debug::Log("인터넷 연결 확인");
            connected = true;
            break;
        }
    }
    if (result) result(connected);
}

void CheckInternetConnect::OnResult(bool connected) {
    if (connected)
        onInternetConnectChecked.Invoke();
    else
        InternetErrorPopup();
}

void CheckInternetConnect::InternetErrorPopup() {
    // Default texts: no language bundle is needed before the first connection.
    auto* localize = Morvo::Module::Localize::LocalizeResourceManager::Instance();
    auto* popup = Morvo::Module::Popup::PopupManager::Instance()->Extension()->CreateInternetExceptionOrNull(
        localize->GetDefaultStringByKey("internet_error"), localize->GetDefaultStringByKey("confirm"),
        [](Morvo::Module::Popup::PopupBase*) { engine::Application::Quit(); }, -1, false);
    if (!popup) {
        engine::Debug::LogError("CheckInternetConnect: no connection, and the popup could not be built");
        return;
    }
    // The button is the only way out.
    popup->SetActiveExitButton(false);
}
