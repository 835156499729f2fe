#include <gtest/gtest.h>

#include "engine/platform/arabic_shaper.h"
#include "engine/platform/polygon_simplifier.h"
#include "engine/platform/rich_text.h"

namespace engine {
namespace {

TEST(RichText, ParsesTheTagsIntoRuns) {
    auto runs = richtext::Parse("Read <b>the <color=#FF0000>terms</color></b> and <size=40>big</size> <i>x</i> a<b");
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Read ");
    EXPECT_EQ(runs[1].text, "the ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "terms");
    EXPECT_TRUE(runs[2].bold);
    ASSERT_TRUE(runs[2].color.has_value());
    EXPECT_EQ(*runs[2].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(runs[3].bold);
    EXPECT_FLOAT_EQ(runs[4].size, 40);
    EXPECT_EQ(runs[5].text, " <i>x</i> a<b");  // unknown and unclosed tags stay text
    EXPECT_EQ(richtext::PlainText(richtext::Parse("<color=nope>x</b>")), "<color=nope>x</b>");
}

// Found by fuzzing: a size that overflows to infinity gave links of no usable area.
TEST(RichText, SizesOutsideTheRangeStayLiteralAndLinksStayHittable) {
    for (const char* size : {"1e39", "inf", "nan", "10001", "-3", "0"}) {
        SCOPED_TRACE(size);
        std::string markup = std::string("<size=") + size + "><link=a>go</link></size>";
        auto runs = richtext::Parse(markup);
        EXPECT_EQ(richtext::PlainText(runs), std::string("<size=") + size + ">go</size>");
        auto layout = richtext::Layout::Build(runs, 24, 0);
        ASSERT_EQ(layout.links().size(), 1u);
        EXPECT_EQ(layout.HitTest(layout.links()[0].rect.center()), "a");
    }
    EXPECT_FLOAT_EQ(richtext::Parse("<size=10000>x</size>")[0].size, 10000);
}

TEST(RichText, HitTestsLinksOnLaidOutText) {
    // Size 10: each glyph 5 wide, lines 12 high.
    auto layout = richtext::Layout::Build(
        "See <link=\"https://a.example/terms\">terms</link> or <link=privacy>privacy policy</link>", 10, 0);
    ASSERT_EQ(layout.links().size(), 2u);
    EXPECT_EQ(layout.HitTest({4 * 5 + 1, 6}), "https://a.example/terms");   // first glyph of "terms"
    EXPECT_EQ(layout.HitTest({9 * 5 - 1, 11}), "https://a.example/terms");  // last glyph
    EXPECT_EQ(layout.HitTest({9 * 5 + 1, 6}), std::nullopt);                // the space after it
    EXPECT_EQ(layout.HitTest({2, 6}), std::nullopt);
    EXPECT_EQ(layout.HitTest({4 * 5 + 1, 13}), std::nullopt);  // below the line

    // Wrapped at 60 (12 glyphs): "privacy policy" lands on the next lines; both parts hit.
    auto wrapped = richtext::Layout::Build("See terms or <link=privacy>privacy policy</link>", 10, 60);
    EXPECT_EQ(wrapped.lineCount(), 3);
    EXPECT_EQ(wrapped.HitTest({1, 12 + 6}), "privacy");
    EXPECT_EQ(wrapped.HitTest({1, 24 + 6}), "privacy");
    EXPECT_EQ(wrapped.HitTest({1, 6}), std::nullopt);
}

TEST(ArabicShaper, ShapesAndOrdersAKnownWord) {
    // "salam": seen initial, lam-alef final ligature, meem isolated; shown right to left.
    EXPECT_EQ(arabic::Shape("سلام"), "\uFEE1\uFEFC\uFEB3");
    // Diacritics dropped unless asked for; digits mapped to Arabic-Indic on request.
    EXPECT_EQ(arabic::Shape("مَرْحَبًا"), arabic::Shape("مرحبا"));
    EXPECT_NE(arabic::Shape("مَرْحَبًا", true), arabic::Shape("مرحبا", true));
    EXPECT_EQ(arabic::Shape("12", false, true), "\u0661\u0662");
    EXPECT_EQ(arabic::Shape("12", false, false), "12");
    // The backslash-n marker survives, and each line is ordered on its own.
    EXPECT_EQ(arabic::Shape("سلام\\nسلام"), "\uFEE1\uFEFC\uFEB3\\n\uFEE1\uFEFC\uFEB3");
    EXPECT_EQ(arabic::Shape(""), "");
}

TEST(PolygonSimplifier, RamerDouglasPeuckerOnAKnownOutline) {
    // A 4 x 2 rectangle with near-collinear extra points on its sides.
    std::vector<Vector2> rect = {{0, 0}, {1, 0.05f}, {2, 0},     {3, -0.05f}, {4, 0},
                                 {4, 1}, {4.02f, 2}, {2, 2.08f}, {0, 2},      {0, 1}};
    auto s = geometry::SimplifyPolygon(rect, 0.1f);
    EXPECT_EQ(s, (std::vector<Vector2>{{0, 0}, {4, 0}, {4.02f, 2}, {0, 2}}));
    // A tighter tolerance keeps the bump on the top edge.
    auto t = geometry::SimplifyPolygon(rect, 0.07f);
    EXPECT_EQ(t, (std::vector<Vector2>{{0, 0}, {4, 0}, {4.02f, 2}, {2, 2.08f}, {0, 2}}));
    // Tolerance 0 leaves it as it is; a flat outline still keeps three points.
    EXPECT_EQ(geometry::SimplifyPolygon(rect, 0), rect);
    EXPECT_EQ(geometry::SimplifyPolygon({{0, 0}, {1, 0.01f}, {2, 0}, {1, -0.01f}}, 1).size(), 3u);
    // Open polylines keep both ends.
    EXPECT_EQ(geometry::SimplifyPolyline({{0, 0}, {1, 0.01f}, {2, 0}}, 0.1f), (std::vector<Vector2>{{0, 0}, {2, 0}}));

    geometry::PolygonSimplifier ps;
    ps.SetPaths({rect});
    ps.tolerance = 0.1f;
    EXPECT_EQ(ps.Simplified()[0].size(), 4u);
    EXPECT_EQ(ps.originalPaths()[0].size(), rect.size());
}

}  // namespace
}  // namespace engine
