/*
 * Compares the whole JSON text from SaveToJson, which fixes member order, spacing and number form:
 * 1.5f is written as 1.5, while 3.0f and 0.0f become 3 and 0.
 */
#include "modules/core/push_data.h"

#include <gtest/gtest.h>

namespace {
using Morvo::Module::Core::PushData;

TEST(PushDataTest, WritesMembersInDeclarationOrderWithoutWhitespace) {
    PushData d("k", "t", "c", 1.5f, 2.5f, false);
    EXPECT_EQ(d.SaveToJson(),
              R"({"key":"k","title":"t","contents":"c","duration":1.5,"renewTime":2.5,"isTest":false})");
}

TEST(PushDataTest, ServerTextsAreEscapedAndEmptyStringsStayStrings) {
    PushData d("", "say \"hi\"\n", "a\\b", 0.0f, 3.0f, true);
    EXPECT_EQ(d.SaveToJson(),
              R"({"key":"","title":"say \"hi\"\n","contents":"a\\b","duration":0,"renewTime":3,"isTest":true})");
}

}  // namespace
