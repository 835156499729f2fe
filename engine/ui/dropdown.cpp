/*
 * Keeps the selected index within the option list and mirrors the chosen option in the caption
 * text and image.
 */
#include "engine/ui/dropdown.h"

namespace engine::ui {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Resets the index without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    int n = static_cast<int>(options.size());
    v = n == 0 ? 0 : Mathf::Clamp(v, 0, n - 1);
    bool changed = v != value_;
    value_ = v;
    // Runs even when the index is unchanged, as the option's content may differ, and before
    // listeners are told.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = caption_.get()) t->SetText(o ? o->text : std::string());
    if (Image* i = captionImage_.get()) {
        i->SetSprite(o ? o->image : nullptr);
        // Hides the image when the option has no sprite.
        i->SetEnabled(o && o->image);
    }
}

}  // namespace engine::ui
