/*
 * Holds named callbacks for the phases of the frame, and a separate list of reset callbacks. Both
 * run in the order in which they were added; adding a name that is still listed swaps the function
 * but keeps its place.
 */
#include "engine/core/systems.h"

#include <map>
#include <vector>

namespace engine {
namespace {
struct Hook {
    Phase phase;
    std::string name;
    std::function<void()> fn;
};
struct SystemsState {
    std::vector<Hook> hooks;
    std::vector<std::pair<std::string, std::function<void()>>> resets;
};
SystemsState& S() {
    static SystemsState s;
    return s;
}
}  // namespace

void Systems::Add(Phase phase, const std::string& name, std::function<void()> fn) {
    for (auto& h : S().hooks)
        if (h.name == name && h.phase == phase) {
            h.fn = std::move(fn);
            return;
        }
    S().hooks.push_back({phase, name, std::move(fn)});
}

void Systems::Remove(const std::string& name) {
    auto& v = S().hooks;
    // No phase is compared, so the name goes from every phase; its reset callback stays.
    for (auto it = v.begin(); it != v.end();) it = it->name == name ? v.erase(it) : it + 1;
}

void Systems::Run(Phase phase) {
    auto& v = S().hooks;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].phase == phase) v[i].fn();
}

bool Systems::Has(const std::string& name) {
    for (auto& h : S().hooks)
        if (h.name == name) return true;
    for (auto& r : S().resets)
        if (r.first == name) return true;
    return false;
}

void Systems::AddReset(const std::string& name, std::function<void()> fn) {
    for (auto& r : S().resets)
        if (r.first == name) {
            r.second = std::move(fn);
            return;
        }
    S().resets.emplace_back(name, std::move(fn));
}

void Systems::ResetAll() {
    // Iterating a copy lets a reset callback call AddReset; what it adds or replaces counts from
    // the next ResetAll.
    auto copy = S().resets;
    for (auto& [n, fn] : copy) fn();
}

}  // namespace engine
