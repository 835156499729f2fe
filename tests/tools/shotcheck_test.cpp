// The screenshot checker on small made-up pictures and layouts.
#include <gtest/gtest.h>

#include "tools/shotcheck/shot_check.h"

namespace {

using shotcheck::Check;
using shotcheck::Picture;

// A 64 x 48 picture: a dark ground with a light block, or all one colour.
Picture Make(bool plain) {
    // Each byte starts at 20, alpha included, in rows of RGBA pixels: 64 * 48 * 4 = 12288 bytes.
    Picture p{64, 48, std::vector<uint8_t>(64 * 48 * 4, 20)};
    if (!plain)
        for (int y = 8; y < 40; ++y)
            for (int x = 8; x < 56; ++x) {
                // Pixel (8, 8) starts at byte (8 * 64 + 8) * 4 = 2080.
                uint8_t* px = &p.rgba[(static_cast<size_t>(y) * 64 + x) * 4];
                // Red alternates between 200 and 230 by column and blue runs from 68 to 99 by row,
                // so the block holds many colours.
                px[0] = static_cast<uint8_t>(200 + x % 2 * 30), px[1] = 180, px[2] = static_cast<uint8_t>(60 + y);
            }
    return p;
}

// The default size matches the picture from Make; the size-mismatch case passes another.
nlohmann::json Layout(nlohmann::json elements, int w = 64, int h = 48) {
    return {{"width", w}, {"height", h}, {"elements", std::move(elements)}};
}
nlohmann::json El(const char* kind, float x, float y, float w, float h, bool fits = true) {
    nlohmann::json e{{"kind", kind}, {"path", "Canvas/Thing"}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
    // The comma joins both assignments under the if, so other kinds carry neither field.
    if (std::string(kind) == "label") e["text"] = "Play", e["fits"] = fits;
    return e;
}

TEST(ShotCheck, FindsEachKindOfProblemAndPassesAGoodScreen) {
    // The picture is 64 wide, so a control at x 50 with width 20 ends at 70 and is off screen. The
    // catcher overhangs all four sides and is still accepted.
    struct Case {
        const char* what;
        bool plain;
        nlohmann::json layout;
        std::string expected;  // a part of the one problem, or empty for none
    } cases[] = {
        {"a good screen", false, Layout({El("control", 0, 0, 20, 20), El("label", 10, 10, 30, 10)}), ""},
        {"a blank one", true, Layout(nlohmann::json::array()), "blank"},
        {"a control past the right edge", false, Layout({El("control", 50, 0, 20, 20)}), "off screen"},
        {"a touch target above the top", false, Layout({El("touch", 0, -5, 20, 20)}), "off screen"},
        {"a catcher over the whole screen", false, Layout({El("touch", -10, -10, 90, 70)}), ""},
        {"a label whose text overflows", false, Layout({El("label", 0, 0, 20, 10, false)}), "does not fit"},
        {"a layout for another size", false, Layout(nlohmann::json::array(), 128, 96), "layout is for 128 x 96"},
        {"no element list", false, nlohmann::json{{"width", 64}, {"height", 48}}, "no elements"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto problems = Check(Make(c.plain), c.layout);
        if (c.expected.empty()) {
            // The message is evaluated only on failure, so front() is not called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Exactly one problem: an extra finding fails the case too.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
        }
    }
}

}  // namespace
