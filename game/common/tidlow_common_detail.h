#pragma once
// Small helpers shared by the TidlowCommon source files; not part of its interface.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Top::Common::detail {

// The direct children of `tr`, in order.
inline std::vector<engine::Transform*> Children(engine::Transform* tr) {
    std::vector<engine::Transform*> out;
    if (!tr) return out;
    for (int i = 0; i < tr->childCount(); ++i) out.push_back(tr->GetChild(i));
    return out;
}

// Splits at every `sep`; empty parts are kept.
inline std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Components of `root`'s hierarchy whose objects are active up to `root`. Unlike an active-only
// search this also holds while `root` is being activated, when its children's own flags have
// not caught up yet.
template <typename T>
std::vector<T*> ActiveUnder(engine::GameObject* root) {
    std::vector<T*> out;
    for (T* c : root->GetComponentsInChildren<T>(true)) {
        bool active = true;
        for (engine::Transform* t = c->transform(); t && active; t = t->parent()) {
            active = t->gameObject()->activeSelf();
            if (t == root->transform()) break;
        }
        if (active) out.push_back(c);
    }
    return out;
}

}  // namespace Top::Common::detail
