/*
 * Feeds small XML texts to the static readers of XmlManager and compares the containers they fill.
 * One reader makes a table of strings from the children of the data root, and two others build
 * records from the attributes of each child, as a list or as a map. The readers put a new
 * container into the caller's shared pointer, except when the text is not XML at all, and what
 * they return or log tells the failures apart.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "modules/localize/xml_manager.h"

namespace {
using engine::LogType;
using engine::TextAsset;
using Morvo::Module::Localize::IXmlReadableData;
using Morvo::Module::Localize::XmlManager;

// Sample record. An attribute that is absent leaves its field empty, and unknown ones are skipped.
struct Item : IXmlReadableData {
    std::string id, label;
    void Initialize(const Attributes& attributes) override {
        for (auto& [k, v] : attributes) {
            if (k == "id") id = v;
            if (k == "label") label = v;
        }
    }
};

class XmlManagerTest : public engine::testing::EngineTest {};

// The prefix t: is dropped from the key, nested markup is flattened to its text, and references
// are decoded, so &#51; becomes "3".
TEST_F(XmlManagerTest, StringTableTakesLocalNamesAndInnerText) {
    const std::string xml =
        "<?xml version=\"1.0\"?><data xmlns:t=\"urn:t\"><confirm>OK</confirm><t:title>Big <b>red</b> &amp; "
        "blue</t:title><count>&#51;</count></data>";
    std::shared_ptr<XmlManager::StringDict> dict;
    EXPECT_TRUE(XmlManager::ReadXmlToDicString(TextAsset("pimsel_text", xml), dict));
    ASSERT_TRUE(dict);
    EXPECT_EQ(*dict, (XmlManager::StringDict{{"confirm", "OK"}, {"title", "Big red & blue"}, {"count", "3"}}));
    EXPECT_TRUE(h.HasLog(xml, LogType::Log));  // the whole text is logged
}

// Comments under the root land in the table under the key "#comment", so code that walks the whole
// table may meet an entry that is no text.
TEST_F(XmlManagerTest, EmptyRootGivesAnEmptyMapAndACommentIsAnEntry) {
    std::shared_ptr<XmlManager::StringDict> dict;
    XmlManager::ReadXmlToDicString(TextAsset("t", "<data></data>"), dict);
    ASSERT_TRUE(dict);
    EXPECT_TRUE(dict->empty());

    XmlManager::ReadXmlToDicString(TextAsset("t", "<data><!-- note --><a>1</a></data>"), dict);
    ASSERT_TRUE(dict);
    EXPECT_EQ(*dict, (XmlManager::StringDict{{"#comment", " note "}, {"a", "1"}}));
}

TEST_F(XmlManagerTest, BadDocumentsAreLoggedAndSafe) {
    // Not XML: the caller's map is left as it was.
    auto dict = std::make_shared<XmlManager::StringDict>(XmlManager::StringDict{{"old", "1"}});
    // A second pointer to the same map, to show that the caller's pointer was not replaced.
    auto before = dict;
    EXPECT_FALSE(XmlManager::ReadXmlToDicString(TextAsset("broken", "<data><a>1</data>"), dict));
    EXPECT_EQ(dict, before);
    EXPECT_TRUE(h.HasLogContaining("\"broken\" is not well-formed XML"));

    // Another root: an empty map.
    EXPECT_FALSE(XmlManager::ReadXmlToDicString(TextAsset("rooted", "<table><a>1</a></table>"), dict));
    ASSERT_TRUE(dict);
    EXPECT_TRUE(dict->empty());
    EXPECT_TRUE(h.HasLogContaining("\"rooted\" has no root element named data"));

    // A repeated key keeps the first text and the rest of the table.
    EXPECT_FALSE(XmlManager::ReadXmlToDicString(TextAsset("dup", "<data><a>1</a><a>2</a><b>3</b></data>"), dict));
    // False does not mean an empty result here: the table is usable, with "1" kept for a and b
    // still read after the repeat.
    EXPECT_EQ(*dict, (XmlManager::StringDict{{"a", "1"}, {"b", "3"}}));
    EXPECT_TRUE(h.HasLogContaining("repeats the key a"));
}

// The list keeps all three rows, while the map has room for one record per name.
TEST_F(XmlManagerTest, RecordReaders) {
    const std::string xml =
        "<data xmlns:x=\"urn:x\"><x:row id=\"1\" label=\"one\"/><row id=\"2\"/><row id=\"3\" label=\"three\"/></data>";
    std::shared_ptr<std::vector<Item>> list;
    ASSERT_TRUE(XmlManager::ReadXmlToList(TextAsset("rows", xml), list));
    ASSERT_EQ(list->size(), 3u);  // repeated names kept, in document order
    EXPECT_EQ((*list)[0].id, "1");
    EXPECT_EQ((*list)[0].label, "one");
    EXPECT_EQ((*list)[1].id, "2");
    EXPECT_EQ((*list)[2].label, "three");

    std::shared_ptr<std::map<std::string, Item>> byName;
    // Keys keep their prefix here, unlike in the string table, so "x:row" and "row" do not
    // collide. Of the two plain rows the first stays, with id 2, and the one with id 3 is dropped.
    XmlManager::ReadXmlToDic(TextAsset("rows", xml), byName);
    ASSERT_TRUE(byName);
    ASSERT_EQ(byName->size(), 2u);  // keyed by qualified name; the second "row" repeats
    EXPECT_EQ(byName->at("x:row").label, "one");
    EXPECT_EQ(byName->at("row").id, "2");
}

}  // namespace
