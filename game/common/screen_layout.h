#pragma once
// Where the things a player can touch and read sit on the screen right now: every interactive
// element (UI controls, touch targets of world objects) and every label, as screen rectangles,
// with whether each label's text fits its rectangle. Layout tests and the screenshot checker
// read it; `zaridar --screenshot` writes it next to the picture.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace Zaridar::ScreenLayout {

struct Element {
    enum class Kind { Control, Touch, Label };
    Kind kind = Kind::Control;
    std::string path;   // the object's path in the scene, for the reader of a failure
    engine::Rect rect;  // screen pixels, origin bottom-left
    // Labels: the text, and whether it fits the rectangle (every line as wide as it at most, the
    // lines as tall as it at most).
    std::string text;
    bool fits = true;
};

std::vector<Element> Collect();

// Elements whose rectangle is not wholly inside the w x h screen (`slack` pixels of tolerance);
// a catcher covering the whole screen is not counted.
std::vector<Element> Outside(const std::vector<Element>& all, float w, float h, float slack = 0.5f);

// {"width", "height", "elements": [{"kind", "path", "x", "y", "w", "h", "text", "fits"}]}, with y
// counted from the top edge, as a picture's rows are.
nlohmann::json ToJson(const std::vector<Element>& all, int width, int height);

const char* KindName(Element::Kind k);

}  // namespace Zaridar::ScreenLayout
