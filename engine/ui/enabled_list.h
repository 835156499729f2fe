#pragma once
// The enabled members of one kind, checked once a frame: each member keeps its own index, so
// joining and leaving are O(1) and the order is not kept.
#include <vector>

namespace engine::ui::detail {

template <typename T>
void JoinEnabled(std::vector<T*>& list, T* member, int T::*index) {
    if (member->*index >= 0) return;
    member->*index = static_cast<int>(list.size());
    list.push_back(member);
}

template <typename T>
void LeaveEnabled(std::vector<T*>& list, T* member, int T::*index) {
    int i = member->*index;
    member->*index = -1;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != member) return;
    list[static_cast<size_t>(i)] = list.back();
    list[static_cast<size_t>(i)]->*index = i;
    list.pop_back();
}

}  // namespace engine::ui::detail
