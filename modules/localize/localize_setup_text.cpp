/*
 * Looks its text up once, in Awake, so the text table must be read before then; an absent key
 * leaves the text empty.
 */
#include "modules/localize/localize_setup_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "modules/localize/localize_resource_manager.h"

namespace Morvo::Module::Localize {

void LocalizeSetupText::Awake() {
    auto* text = GetComponent<engine::ui::Text>();
    if (!text) return;
    auto* manager = LocalizeResourceManager::Instance();
    // A null substitute means the current font stays.
    if (manager->GetTextFontChange())
        if (auto font = manager->SetTextFont(text->fontName())) text->SetFont(std::move(font));
    text->SetText(manager->GetStringByKey(key));
}

}  // namespace Morvo::Module::Localize
