/*
 * Covers the texts that are available without a bundle: parsing the JSON set, choosing an entry by
 * system language with English as fallback, and the lookup by key with its line breaks and Arabic
 * shaping. The language is global state read at the time of the lookup, so the tests set it first.
 */
#include <gtest/gtest.h>

#include "engine/platform/arabic_shaper.h"
#include "localize_fixture.h"
#include "modules/localize/default_text.h"

namespace {
using engine::Application;
using engine::SystemLanguage;
using localize_test::LocalizeTest;
using Morvo::Module::Localize::DefaultText;

// For JSON that should parse. A failure is recorded but null is still returned, so the malformed
// text goes to FromJson directly.
std::shared_ptr<DefaultText> Set(const std::string& json) {
    auto d = DefaultText::FromJson(json);
    EXPECT_TRUE(d);
    return d;
}

class DefaultTextTest : public LocalizeTest {};

TEST_F(DefaultTextTest, EntryOfTheSystemLanguageElseEnglish) {
    Application::systemLanguage = SystemLanguage::Korean;
    auto both = Set(R"({"localDataList":[{"key":"English","dataList":[{"key":"confirm","value":"OK"}]},
                                         {"key":"Korean","dataList":[{"key":"confirm","value":"확인"}]}]})");
    ASSERT_TRUE(both->GetLocalData());
    EXPECT_EQ(both->GetLocalData()->dataList.at(0).value, "확인");

    auto noKorean = Set(R"({"localDataList":[{"key":"Japanese","dataList":[{"key":"confirm","value":"OK!"}]},
                                             {"key":"English","dataList":[{"key":"confirm","value":"OK"}]}]})");
    ASSERT_TRUE(noKorean->GetLocalData());
    // Japanese stands first in the list, so English is found by its key and not by its place.
    EXPECT_EQ(noKorean->GetLocalData()->key, SystemLanguage::English);

    auto noEnglish = Set(R"({"localDataList":[{"key":"Japanese","dataList":[]},{"key":"Klingon","dataList":[]}]})");
    EXPECT_EQ(noEnglish->localDataList.size(), 1u);  // the unknown language is skipped
    // The system language is still Korean; with neither it nor English present there is no entry
    // to fall back on.
    EXPECT_EQ(noEnglish->GetLocalData(), nullptr);

    EXPECT_EQ(DefaultText::FromJson("{ not json"), nullptr);
    EXPECT_TRUE(h.HasLog("DefaultText: the default texts are malformed", engine::LogType::Error));
}

TEST_F(DefaultTextTest, DefaultStringsFromTheBuiltInSet) {
    // Japanese has its own entry; Italian falls back to English; line breaks are real.
    Application::systemLanguage = SystemLanguage::Japanese;
    EXPECT_EQ(M()->GetDefaultStringByKey("notice"), "お知らせ");
    Application::systemLanguage = SystemLanguage::Italian;
    EXPECT_EQ(M()->GetDefaultStringByKey("internet_error"), "Please check your internet connection\nand try again.");
    EXPECT_EQ(M()->GetDefaultStringByKey("no_such_key"), "");
}

TEST_F(DefaultTextTest, ArabicDeviceShapesEveryKeyButTermsWhateverTheBundle) {
    Application::systemLanguage = SystemLanguage::Arabic;
    auto raw = DefaultText::FromJson(
        localize_test::ReadFile(Application::contentPath + "/resources/default_localize_text.json"));
    ASSERT_TRUE(raw && raw->GetLocalData());
    ASSERT_EQ(raw->GetLocalData()->key, SystemLanguage::Arabic);
    // Shaping therefore follows the device language, not this flag.
    EXPECT_FALSE(M()->isUseArabic);  // no bundle at all
    for (auto& pair : raw->GetLocalData()->dataList) {
        std::string expected = pair.key == "terms" ? pair.value : engine::arabic::Shape(pair.value, false, false);
        // A backslash followed by an n stands for a line break in the raw text. The replacement
        // holds no backslash, so the loop ends.
        for (auto at = expected.find("\\n"); at != std::string::npos; at = expected.find("\\n"))
            expected.replace(at, 2, "\n");
        EXPECT_EQ(M()->GetDefaultStringByKey(pair.key), expected) << pair.key;
        // Without this the test would also pass if shaping changed nothing.
        if (pair.key != "terms") { EXPECT_NE(M()->GetDefaultStringByKey(pair.key), pair.value) << pair.key; }
    }
}

}  // namespace
