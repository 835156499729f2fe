/*
 * Parses XML documents from strings and walks the resulting nodes, or checks that parsing failed.
 * Each test parses first and then goes through documentElement(), which is an invalid node after a
 * failure. The inputs range from ordinary markup to entity declarations, broken text and extreme
 * nesting.
 */
#include "engine/data/xml_reader.h"
#include "engine/testing/harness.h"

namespace {
using engine::XmlNode;
using engine::XmlReader;

TEST(XmlReaderTest, TextComesWithoutMarkupAndWithReferencesDecoded) {
    XmlReader x;
    ASSERT_TRUE(x.Parse(R"(<?xml version="1.0" encoding="utf-8"?>
<data xmlns:t="urn:t">
  <confirm>Tom &amp; Jerry &lt;3 &#xD55C;&#44544; &quot;q&quot;</confirm>
  <rich>hello <b>big <i>bold</i></b> world<![CDATA[ <raw> ]]></rich>
  <!-- a note -->
  <t:terms id="7" lang="ko">text</t:terms>
</data>)"));
    auto root = x.documentElement();
    ASSERT_EQ(root.name(), "data");
    auto nodes = root.childNodes();
    // Whitespace between the elements gives no nodes, so the comment and three elements make four;
    // children() below leaves out the comment and gives three.
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0].innerText(), "Tom & Jerry <3 한글 \"q\"");
    // Text from nested elements and the CDATA section is joined in document order, and the CDATA
    // content stays literal.
    EXPECT_EQ(nodes[1].innerText(), "hello big bold world <raw> ");
    EXPECT_EQ(nodes[2].type(), XmlNode::Type::Comment);
    EXPECT_EQ(nodes[2].name(), "#comment");
    EXPECT_EQ(nodes[3].name(), "t:terms");
    EXPECT_EQ(nodes[3].localName(), "terms");
    EXPECT_EQ(nodes[3].attribute("id"), "7");
    EXPECT_EQ(nodes[3].attribute("absent", "none"), "none");
    EXPECT_EQ(nodes[3].attributes(), (std::vector<std::pair<std::string, std::string>>{{"id", "7"}, {"lang", "ko"}}));
    EXPECT_EQ(root.children().size(), 3u);
    EXPECT_EQ(root.child("confirm").innerText(), nodes[0].innerText());
}

TEST(XmlReaderTest, DocumentTypeDeclarationsAreNotProcessed) {
    XmlReader x;
    ASSERT_TRUE(x.Parse(R"(<?xml version="1.0"?>
<!DOCTYPE data [
  <!ENTITY xxe SYSTEM "file:///etc/passwd">
  <!ENTITY lol "lol">
]>
<data><a>&xxe;</a><b>&lol;&lol;</b></data>)"));
    auto nodes = x.documentElement().children();
    ASSERT_EQ(nodes.size(), 2u);
    // Account entries in that file typically start with "root:", so finding it would mean the
    // external entity had been read.
    EXPECT_EQ(nodes[0].innerText().find("root:"), std::string::npos);
    EXPECT_EQ(nodes[1].innerText().find("lollol"), std::string::npos);
}

TEST(XmlReaderTest, MalformedDocumentsFailWithAReason) {
    for (const char* bad : {"", "<data><a></data>", "no markup at all", "<data>&unterminated</data"}) {
        XmlReader x;
        EXPECT_FALSE(x.Parse(bad)) << bad;
        EXPECT_FALSE(x.error().empty()) << bad;
        EXPECT_FALSE(x.documentElement().valid()) << bad;
    }
    XmlReader empty;
    ASSERT_TRUE(empty.Parse("<data></data>"));
    EXPECT_TRUE(empty.documentElement().childNodes().empty());
}

TEST(XmlReaderTest, DeeplyNestedTextIsCollectedWithoutExhaustingTheStack) {
    // Collecting text with one recursive call per level would overflow the stack at this depth.
    constexpr int kDepth = 500000;
    std::string doc;
    for (int i = 0; i < kDepth; ++i) doc += "<a>";
    doc += "deep";
    for (int i = 0; i < kDepth; ++i) doc += "</a>";
    XmlReader x;
    ASSERT_TRUE(x.Parse("<data>" + doc + "<b>tail</b></data>"));
    EXPECT_EQ(x.documentElement().innerText(), "deeptail");
}

}  // namespace
