/*
 * Turns each page of app records into clickable items under the template's parent. Init fixes that
 * parent and passes the first page to AddApps, which later pages use directly; Clear destroys the
 * items but keeps the parent.
 */
#include "services/more_app/more_app_list.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/more_app/own_app_filter.h"
#include "services/more_app/promotion_click.h"
#include "services/web_image/web_texture_cache.h"

namespace MoreApp {

void MoreAppList::Init(const std::vector<Morvo::Module::Server::App>& apps) {
    _content = engine::Ref<engine::Transform>(appPrefab.parent());
    AddApps(apps);
}

void MoreAppList::AddApps(const std::vector<Morvo::Module::Server::App>& apps) {
    auto list = WithoutOwnApp(apps);
    // Stable, so apps with equal view_order keep the order they came in: 2, 1a, 1b becomes 1a, 1b,
    // 2.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.view_order < b.view_order; });
    for (const auto& app : list) {
        engine::GameObject* item = appPrefab.Instantiate(_content.get());
        if (!item) return;
        item->name = app.package_name;
        if (auto* button = item->GetComponentInChildren<engine::ui::Button>(true)) {
            // The click handler needs its own copy, as list is gone when this method returns.
            const std::string pkg = app.package_name;
            button->onClick.AddListener([pkg] { OpenAppPromotion(pkg, "moreapp_list", {0, 1, 0, 0}); });
        }
        if (auto* text = item->GetComponentInChildren<engine::ui::Text>(true)) text->SetText(app.ad_name);
        engine::Ref<engine::ui::Image> picture(item->GetComponentInChildren<engine::ui::Image>(true));
        WebTextureCache::Instance()->GetSprite(app.img_url, [picture](std::shared_ptr<engine::Sprite> s) {
            // The item may have been destroyed by Clear before the picture comes.
            if (picture && s) picture->SetSprite(std::move(s));
        });
        appList.emplace_back(item);
    }
}

void MoreAppList::Clear() {
    for (auto& item : appList)
        if (item) engine::Object::Destroy(item.get());
    appList.clear();
}

}  // namespace MoreApp
