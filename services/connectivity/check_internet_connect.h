#pragma once
// Finds out, when its scene starts, whether the internet is reachable: probes each address in
// turn with a HEAD request. Raises onInternetConnectChecked on the first answer; when none
// answers it shows the internet-error popup, whose only button ends the application.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/event.h"

class CheckInternetConnect : public engine::Behaviour {
public:
    static constexpr int kTimeoutSeconds = 5;

    engine::Event<> onInternetConnectChecked;

    // From the settings ("connectivity.probe_urls"), else two well-known https sites.
    static std::vector<std::string> ProbeAddresses();

    engine::Routine CCheckInternetConnection(std::function<void(bool)> result);

protected:
    void Start() override;

private:
    void OnResult(bool connected);
    void InternetErrorPopup();
};
