// Link runs of a canvas text: laid out with its lines, hit at points of its rectangle and of
// the screen, at once after a new text.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::test {
namespace {

class TextLinkTest : public UITest {
protected:
    // 400 x 48 at the canvas centre; 20 px glyphs advance 10, lines are 24 high.
    Text* Make(const std::string& markup, Vector2 size = {400, 48}, TextAnchor a = TextAnchor::UpperLeft) {
        GameObject* go = MakeUI("Label", root(), {0, 0}, size);
        auto* t = go->AddComponent<Text>();
        t->fontSize = 20;
        t->alignment = a;
        t->SetText(markup);
        return t;
    }
    static std::string Id(const std::optional<std::string>& v) { return v ? *v : "-"; }
};

TEST_F(TextLinkTest, LinksAreHitAtTheirOwnTextOnly) {
    Text* t = Make(R"(Read <link="https://a.example/">terms</link> and <link=b>policy</link>)");
    EXPECT_EQ(t->visibleText(), "Read terms and policy");
    struct Case {
        Vector2 local;
        const char* id;
    } cases[] = {{{-125, 12}, "https://a.example/"},
                 {{-149, 1}, "https://a.example/"},
                 {{-101, 23}, "https://a.example/"},
                 {{-175, 12}, "-"},  // "Read"
                 {{-75, 12}, "-"},   // " and "
                 {{-20, 12}, "b"},
                 {{15, 12}, "-"},      // past "policy"
                 {{-125, -12}, "-"}};  // the empty second line
    for (const auto& c : cases) EXPECT_EQ(Id(t->LinkAt(c.local)), c.id) << c.local.x << "," << c.local.y;
    // Screen points through the overlay canvas: its centre is the screen's.
    EXPECT_EQ(Id(t->LinkAtScreenPoint({640 - 125, 360 + 12}, nullptr)), "https://a.example/");
    EXPECT_EQ(Id(t->LinkAtScreenPoint({640 - 175, 360 + 12}, nullptr)), "-");
}

TEST_F(TextLinkTest, WrappedAndAlignedLinesCarryTheirLinks) {
    Text* t = Make(R"(Read terms and <link="p">policy</link>)", {100, 48});
    ASSERT_EQ(t->lines(), (std::vector<std::string>{"Read terms", "and policy"}));
    auto boxes = t->LinkBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].line, 1);
    EXPECT_FLOAT_EQ(boxes[0].rect.x, -10);
    EXPECT_FLOAT_EQ(boxes[0].rect.width, 60);
    EXPECT_FLOAT_EQ(boxes[0].rect.y, -24);

    // Centred: a 6-glyph line of 60 starts 170 in from the left of 400.
    Text* c = Make(R"(<link="x">centre</link>)", {400, 48}, TextAnchor::MiddleCenter);
    auto cb = c->LinkBoxes();
    ASSERT_EQ(cb.size(), 1u);
    EXPECT_FLOAT_EQ(cb[0].rect.x, -30);
    EXPECT_FLOAT_EQ(cb[0].rect.y, -12);
    // A link across a wrap is two boxes with one id.
    Text* w = Make(R"(<link="long">aaaa bbbb</link>)", {50, 48});
    auto wb = w->LinkBoxes();
    ASSERT_EQ(wb.size(), 2u);
    EXPECT_EQ(wb[0].id, "long");
    EXPECT_EQ(wb[1].id, "long");
}

TEST_F(TextLinkTest, NewTextIsHitAtOnceAndUnclosedOrPlainTextsHaveNoLinks) {
    Text* t = Make(R"(<link="old">old</link>)");
    EXPECT_EQ(Id(t->LinkAt({-190, 12})), "old");
    t->SetText(R"(<link="new">new text</link>)");
    EXPECT_EQ(Id(t->LinkAt({-130, 12})), "new");
    t->SetText(R"(<link="open">never closed)");
    EXPECT_TRUE(t->LinkBoxes().empty());
    t->SetText(R"(<link="x">x</link>)");
    t->supportRichText = false;
    EXPECT_TRUE(t->LinkBoxes().empty());
}

}  // namespace
}  // namespace engine::ui::test
