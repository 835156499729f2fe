/*
 * Keeps one toggle per dot in order, so that a page number is also the index of its dot.
 */
#include "services/more_app/dot_navigation.h"

namespace MoreApp {

void DotNavigation::Init(int count) {
    dotPrefab.Hide();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* dot = dotPrefab.Instantiate(dotPrefab.parent());
        if (!dot) return;
        _toggleList.emplace_back(dot->GetComponentInChildren<engine::ui::Toggle>(true));
    }
    On(0);
}

// An idx outside the list, such as -1, leaves no dot on.
void DotNavigation::On(int idx) {
    for (size_t i = 0; i < _toggleList.size(); ++i)
        if (auto* t = _toggleList[i].get()) t->SetIsOn(static_cast<int>(i) == idx);
}

void DotNavigation::Clear() {
    for (auto& t : _toggleList)
        if (t) engine::Object::Destroy(t->gameObject());
    _toggleList.clear();
}

}  // namespace MoreApp
