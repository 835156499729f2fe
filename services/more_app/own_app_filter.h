#pragma once
// Every list the server sends may name this app itself; it is never promoted to itself.
#include <vector>

#include "engine/core/application.h"

namespace MoreApp {

template <typename T>
std::vector<T> WithoutOwnApp(const std::vector<T>& entries) {
    std::vector<T> out;
    for (const T& e : entries)
        if (e.package_name != engine::Application::identifier) out.push_back(e);
    return out;
}

}  // namespace MoreApp
