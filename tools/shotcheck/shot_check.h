#pragma once
// The screenshot checks: a decoded picture and the layout the game wrote beside it (see
// game/common/screen_layout.h) give a list of problems, empty when the screen is fine.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace shotcheck {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width x height x 4, top row first
};

// Whether the picture shows something: on a grid of samples, at least `minColours` colours, and
// at least 2 % of the samples away from the commonest colour.
inline bool Blank(const Picture& p, int minColours = 3) {
    std::map<uint32_t, int> counts;
    int samples = 0;
    for (int y = 0; y < p.height; y += 8)
        for (int x = 0; x < p.width; x += 8) {
            const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            ++counts[(uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2]];
            ++samples;
        }
    if (samples == 0) return true;
    int commonest = 0;
    for (auto& [c, n] : counts) commonest = std::max(commonest, n);
    return static_cast<int>(counts.size()) < minColours || (samples - commonest) * 50 < samples;
}

inline std::vector<std::string> Check(const Picture& p, const nlohmann::json& layout) {
    std::vector<std::string> problems;
    if (p.width <= 0 || p.height <= 0) return {"the picture is empty"};
    if (Blank(p)) problems.push_back("the picture looks blank");
    int w = layout.value("width", 0), h = layout.value("height", 0);
    if (w != p.width || h != p.height)
        problems.push_back(fmt::format("the layout is for {} x {}, the picture is {} x {}", w, h, p.width, p.height));
    if (!layout.contains("elements") || !layout["elements"].is_array()) {
        problems.push_back("the layout lists no elements");
        return problems;
    }
    constexpr float kSlack = 0.5f;
    for (const auto& e : layout["elements"]) {
        std::string kind = e.value("kind", ""), path = e.value("path", "");
        float x = e.value("x", 0.0f), y = e.value("y", 0.0f), ew = e.value("w", 0.0f), eh = e.value("h", 0.0f);
        bool covers = x <= 0 && y <= 0 && x + ew >= w && y + eh >= h;  // a press catcher over the whole screen
        bool outside = x < -kSlack || y < -kSlack || x + ew > w + kSlack || y + eh > h + kSlack;
        if (outside && !covers)
            problems.push_back(
                fmt::format("{} {} at ({:.0f}, {:.0f}) {:.0f} x {:.0f} is off screen", kind, path, x, y, ew, eh));
        if (kind == "label" && !e.value("fits", true))
            problems.push_back(fmt::format("label {} does not fit its {:.0f} x {:.0f} box: \"{}\"", path, ew, eh,
                                           e.value("text", "")));
    }
    return problems;
}

}  // namespace shotcheck
