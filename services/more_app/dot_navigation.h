#pragma once
// The page dots under the banner carousel: one toggle per banner, the visible one on.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/toggle.h"
#include "services/more_app/template_element.h"

namespace MoreApp {

class DotNavigation : public engine::Behaviour {
public:
    TemplateElement dotPrefab;

    void Init(int count);
    void On(int idx);
    void Clear();

    const std::vector<engine::Ref<engine::ui::Toggle>>& toggles() const { return _toggleList; }

private:
    std::vector<engine::Ref<engine::ui::Toggle>> _toggleList;
};

}  // namespace MoreApp
