/*
 * Writes records to JSON text and reads them back, using structs whose serialized members are
 * listed by the ENGINE_JSON_FIELDS macros. Between them the structs cover strings, numbers, a
 * flag, an enum, a nested record, arrays and a base record. Their default values matter: the
 * reading tests tell a skipped member from a read one by whether its default survives.
 */
#include "engine/data/json_utility.h"
#include <cmath>
#include "engine/testing/harness.h"

namespace {
using engine::JsonUtility;

struct Push {
    std::string key, title, contents;
    float duration = 0, renewTime = 0;
    bool isTest = false;
    ENGINE_JSON_FIELDS(Push, key, title, contents, duration, renewTime, isTest)
};

enum class Kind { None, Banner, Popup };

struct Banner {
    std::string img_url;
    // A default other than 0 lets the tests tell an unread value from one that was read as 0.
    int view_order = -1;
    ENGINE_JSON_FIELDS(Banner, img_url, view_order)
};

struct Base {
    std::string success = "false";
    ENGINE_JSON_FIELDS(Base, success)
};

struct Reply : Base {
    int64_t server_time = 0;
    double ratio = 0.5;
    Kind kind = Kind::None;
    Banner top;
    std::vector<Banner> banners;
    std::vector<int> counts;
    std::string note = "default note";
    // Naming the base makes its members take part as well, ahead of the derived ones: the text
    // starts with success, then server_time.
    ENGINE_JSON_FIELDS_DERIVED(Reply, Base, server_time, ratio, kind, top, banners, counts, note)
};

using JsonTest = engine::testing::EngineTest;

TEST_F(JsonTest, RecordsAreWrittenCompactInDeclarationOrder) {
    Push p{"k", "t", "c", 1.5f, 2.5f, false};
    EXPECT_EQ(JsonUtility::ToJson(p),
              R"({"key":"k","title":"t","contents":"c","duration":1.5,"renewTime":2.5,"isTest":false})");
    // Shortest text that reads back to the same float; escapes for quotes, controls, backslash.
    Push q{"say \"hi\"\n\t\\", "한글 ☃", "", 0.1f, 1e-7f, true};
    EXPECT_EQ(JsonUtility::ToJson(q), R"({"key":"say \"hi\"\n\t\\","title":"한글 ☃","contents":"",)"
                                      R"("duration":0.1,"renewTime":1e-07,"isTest":true})");
}

TEST_F(JsonTest, FloatsRoundTripWithTheirSign) {
    // The two 1e-40 values lie below the smallest normal float, and 3.4e38 is close to the largest
    // one.
    const float values[] = {-0.0f, 0.0f, -1.5f, 1e-40f, -1e-40f, 3.4e38f, -7.0f};
    for (float v : values) {
        SCOPED_TRACE(v);
        Push p{"k", "t", "c", v, -v, false};
        auto back = JsonUtility::FromJson<Push>(JsonUtility::ToJson(p));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->duration, v);
        // -0.0f == 0.0f is true, so the comparison above cannot notice a lost sign; the sign bit
        // has to be compared by itself.
        EXPECT_EQ(std::signbit(back->duration), std::signbit(v));
        EXPECT_EQ(std::signbit(back->renewTime), std::signbit(-v));
    }
    Push z{"k", "t", "c", -0.0f, 0.0f, false};
    // Negative zero needs the form -0.0 to keep its sign, while positive zero is written as a bare
    // 0.
    EXPECT_NE(JsonUtility::ToJson(z).find(R"("duration":-0.0,"renewTime":0,)"), std::string::npos)
        << JsonUtility::ToJson(z);
}

TEST_F(JsonTest, NestedRecordsAndArraysRoundTrip) {
    Reply r;
    r.success = "true";
    r.server_time = 1767225600123LL;
    r.ratio = 0.1;
    r.kind = Kind::Popup;
    r.top = {"http://127.0.0.1/top.png", 3};
    r.banners = {{"a.png", 1}, {"b \"quoted\".png", 2}};
    r.counts = {1, -2, 2147483647};
    std::string text = JsonUtility::ToJson(r);
    // With a start position of 0, rfind can match at the very beginning alone, which makes this a
    // starts-with check.
    EXPECT_EQ(text.rfind(R"({"success":"true","server_time":1767225600123,)", 0), 0u) << text;
    auto back = JsonUtility::FromJson<Reply>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(JsonUtility::ToJson(*back), text);
    EXPECT_EQ(back->banners.size(), 2u);
    EXPECT_EQ(back->banners[1].img_url, "b \"quoted\".png");
    EXPECT_EQ(back->kind, Kind::Popup);
}

TEST_F(JsonTest, ReadingByNameKeepsDefaultsForMissingOrMistypedMembers) {
    auto r = JsonUtility::FromJson<Reply>(
        R"({"unknown":{"deep":[1,2]},"banners":[{"img_url":"x.png"},{"view_order":"7"},5],
            "counts":"not an array","ratio":"high","server_time":1e30,"top":{"view_order":4},"success":"true"})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->success, "true");
    EXPECT_EQ(r->note, "default note");
    EXPECT_EQ(r->ratio, 0.5);
    // 1e30 is a number but does not fit in int64_t, so the member counts as mistyped and keeps its
    // default.
    EXPECT_EQ(r->server_time, 0);
    EXPECT_TRUE(r->counts.empty());
    EXPECT_EQ(r->top.view_order, 4);
    EXPECT_EQ(r->top.img_url, "");
    // Each array entry yields an element, even the bare 5, which becomes a Banner made of
    // defaults.
    ASSERT_EQ(r->banners.size(), 3u);
    EXPECT_EQ(r->banners[0].img_url, "x.png");
    EXPECT_EQ(r->banners[0].view_order, -1);
    EXPECT_EQ(r->banners[1].view_order, -1);
    EXPECT_EQ(r->banners[2].view_order, -1);
}

TEST_F(JsonTest, MalformedTextGivesAFailureNotACrash) {
    // Nesting this deep must end in an ordinary parse failure instead of using up the call stack.
    const std::string deep(100000, '[');
    // [1,2] and null are valid JSON, yet they fail too because a record needs an object at the
    // top.
    for (const std::string& bad : {std::string(""), std::string("{"), std::string("[1,2]"), std::string("null"),
                                   std::string(R"({"success":})"), std::string("<html>502</html>"), deep}) {
        // Clearing for each input ensures that the error found below was logged for this text and
        // not for an earlier one.
        h.ClearLog();
        Reply keep;
        keep.note = "kept";
        EXPECT_FALSE(JsonUtility::FromJson<Reply>(bad)) << bad.substr(0, 20);
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(bad, keep));
        EXPECT_EQ(keep.note, "kept");
        EXPECT_FALSE(h.Logs(engine::LogType::Error).empty());
    }
    EXPECT_FALSE(JsonUtility::ParseTree("<html>"));
    auto tree = JsonUtility::ParseTree(R"({"data":"request app is not found"})");
    ASSERT_TRUE(tree);
    EXPECT_EQ((*tree)["data"], "request app is not found");
}

}  // namespace
