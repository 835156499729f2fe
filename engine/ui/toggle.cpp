/*
 * Keeps the on/off state of switches and the rules a group lays on it. Clicks and both setters end
 * in Toggle::Set, which settles the value, has the group turn the others off, shows the checkmark
 * and raises the event last. A toggle joins its group's list when enabled and leaves it when
 * disabled or destroyed, so the group's rules count enabled toggles.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/toggle_group.h"

namespace engine::ui {

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    if (g && IsActive()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        if (isOn_ && g->IsActive()) g->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::Set(bool on, bool notify) {
    bool before = isOn_;
    ToggleGroup* g = group_.get();
    // The last toggle on in a group that must keep one on stays on.
    if (!on && g && g->IsActive() && IsActive() && !g->allowSwitchOff) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) on = true;
    }
    isOn_ = on;
    // isOn_ is already written, so listeners of the toggles going off see the new state. With A on
    // and B clicked, A's event (false) runs before B's (true).
    if (on && g && g->IsActive() && IsActive()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify && isOn_ != before) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (IsActive() && IsInteractable()) SetIsOn(!isOn_);
}

// ---- ToggleGroup ----

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Drops references that have gone null as well.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

// Writes isOn_ directly, not through Set, so the keep-one rule has no say. The loop runs on a copy
// because a listener may register or unregister toggles, which would upset iteration over
// toggles_.
void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    auto list = toggles_;
    for (auto& r : list) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn_) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    // Set would otherwise put the last toggle back on.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.get()) t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || toggles_.empty()) return;
    auto on = ActiveToggles();
    if (on.empty()) {
        if (Toggle* t = toggles_.front().get()) t->SetIsOn(true);
    } else if (on.size() > 1) {
        // Several can be on when they were enabled while the group was inactive; the first in
        // registration order stays.
        NotifyToggleOn(on.front());
    }
}

}  // namespace engine::ui
