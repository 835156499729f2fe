#include <gtest/gtest.h>

#include "engine/core/debug.h"

namespace {
using engine::Debug;

// Outside the test harness (as in the game) nothing is kept in memory, however long it runs;
// listeners and the echo still see every line.
TEST(DebugTest, TheGameKeepsNoLogInMemory) {
    ASSERT_FALSE(Debug::capturing());
    bool echo = Debug::echo();
    Debug::SetEcho(false);
    int heard = 0;
    int id = Debug::AddListener([&](const engine::LogEntry& e) { heard += e.message == "tick" ? 1 : 0; });
    for (int i = 0; i < 50000; ++i) Debug::Log("tick");
    EXPECT_TRUE(Debug::Entries().empty());
    EXPECT_EQ(heard, 50000);

    Debug::SetCapture(true);
    Debug::LogWarning("kept");
    ASSERT_EQ(Debug::Entries().size(), 1u);
    EXPECT_EQ(Debug::Entries()[0].message, "kept");
    Debug::SetCapture(false);
    EXPECT_TRUE(Debug::Entries().empty());
    Debug::RemoveListener(id);
    Debug::SetEcho(echo);
}

}  // namespace

namespace {

// The console shows what a reader would see: rich-text tags go, other angle brackets stay.
TEST(DebugTest, EchoedLinesDropRichTextTags) {
    bool echo = engine::Debug::echo();
    engine::Debug::SetEcho(true);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<color=#ff0000>Red</color> and <b>bold</b>", "Red and bold\n"},
        {"<size=40><i>big</i></size><br/>next", "bignext\n"},
        {"a < b and <none> stay, <colour> too", "a < b and <none> stay, <colour> too\n"},
        {"unclosed <color=#fff", "unclosed <color=#fff\n"},
    };
    for (auto& c : cases) {
        ::testing::internal::CaptureStdout();
        engine::Debug::Log(c.in);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.out) << c.in;
    }
    ::testing::internal::CaptureStderr();
    engine::Debug::LogError("<b>failed</b>");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] failed\n");
    engine::Debug::SetEcho(echo);
}

}  // namespace
