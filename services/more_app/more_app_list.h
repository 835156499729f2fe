#pragma once
// The endless list of apps on the more-apps page; pages are appended as they arrive.
#include <vector>

#include "engine/core/behaviour.h"
#include "services/more_app/template_element.h"
#include "services/server/server_records.h"

namespace MoreApp {

class MoreAppList : public engine::Behaviour {
public:
    TemplateElement appPrefab;
    std::vector<engine::Ref<engine::GameObject>> appList;

    void Init(const std::vector<Morvo::Module::Server::App>& apps);
    // Each page is sorted by view_order by itself and appended after the earlier ones.
    void AddApps(const std::vector<Morvo::Module::Server::App>& apps);
    void Clear();

private:
    engine::Ref<engine::Transform> _content;
};

}  // namespace MoreApp
