/*
 * Exercises a dependency check that finishes some frames after it is started, and event logging
 * that goes both to an in-memory recorder and to a file with one JSON object per line under the
 * persistent data path. The tests log events and read the file straight back, so a line must be on
 * disk by the time LogEvent returns. A size cap, taken from a setting or its default, decides when
 * the current file is moved to a name ending in ".1" and a new one is begun.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/platform/analytics.h"
#include "engine/storage/settings.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"

namespace engine::analytics {
namespace {
using testing::AnalyticsRecorder;
using AnalyticsTest = testing::EngineTest;

TEST_F(AnalyticsTest, AvailabilityCheckCompletesLaterWithTheSetResult) {
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        SCOPED_TRACE(ToString(status));
        Client::checkResult = status;
        auto op = Client::CheckAndFixDependenciesAsync();
        // Starts at a value that neither loop round expects, so a callback that did not run fails
        // the last comparison.
        DependencyStatus seen = DependencyStatus::UnavailableOther;
        op->OnCompleted([&](AsyncOperation&) { seen = op->result(); });
        // One step short of the configured delay the operation must still be open, and the single
        // step after it must complete it and run the callback.
        h.Step(Client::checkFrames - 1);
        EXPECT_FALSE(op->isDone());
        h.Step();
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(seen, status);
    }
}

TEST_F(AnalyticsTest, EventsReachTheRecorderAndTheFile) {
    LogEvent("game_entry_splash");
    LogEvent("contents_playtime_Content", {{"play_time", 60}, {kParameterValue, 60}});
    auto& rec = AnalyticsRecorder::Current();
    ASSERT_EQ(rec.Names(), (std::vector<std::string>{"game_entry_splash", "contents_playtime_Content"}));
    int64_t v = 0;
    // Dereferencing Last relies on the name list asserted above, which proves that both events
    // were recorded.
    ASSERT_TRUE(AnalyticsRecorder::Param(*rec.Last("contents_playtime_Content"), "play_time", v));
    EXPECT_EQ(v, 60);
    EXPECT_TRUE(AnalyticsRecorder::Param(*rec.Last("contents_playtime_Content"), "value", v));
    // The splash event was logged without parameters, so the lookup has to report a miss instead
    // of leaving the earlier 60 to be taken for a result.
    EXPECT_FALSE(AnalyticsRecorder::Param(*rec.Last("game_entry_splash"), "value", v));

    std::ifstream in(Application::persistentDataPath + "/analytics_events.jsonl");
    std::string line;
    std::vector<nlohmann::json> lines;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "game_entry_splash");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["params"]["play_time"], 60);
    EXPECT_EQ(lines[1]["params"]["value"], 60);
    // An exact timestamp can be compared because it comes from the harness's clock, not from the
    // time of the run.
    EXPECT_EQ(lines[1]["time"], 1767225600000LL);
}

TEST_F(AnalyticsTest, NamesThatAreNotUtf8AreWrittenReplacedNotThrown) {
    // The byte C3 opens a two-byte UTF-8 sequence, but "(" cannot continue it. The recorder keeps
    // the raw bytes, while the file gets U+FFFD for the broken byte and keeps the "(".
    const std::string name = "contents_playtime_\xC3(";
    ASSERT_NO_THROW(LogEvent(name, {{"bad\xFF", 1}}));
    EXPECT_EQ(AnalyticsRecorder::Current().Names(), std::vector<std::string>{name});
    std::ifstream in(Application::persistentDataPath + "/analytics_events.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    EXPECT_EQ(j["name"], "contents_playtime_\uFFFD(");
}

}  // namespace
}  // namespace engine::analytics

namespace engine::analytics {
namespace {
// An endless session keeps at most the current file and one old one, each under the cap.
TEST_F(AnalyticsTest, TheEventsFileRotatesAtItsCapKeepingOneOldFile) {
    engine::Settings::Set("analytics.max_file_bytes", 4096);
    const std::string file = Application::persistentDataPath + "/analytics_events.jsonl";
    size_t lines = 0;
    // The fixed start of each line is 23 bytes, so 2000 events exceed 46000 bytes, over eleven
    // times the cap. The file therefore rotates repeatedly and early events are dropped.
    for (int i = 0; i < 2000; ++i) engine::analytics::LogEvent("content_click", {{"value", i}});
    for (const std::string& f : {file, file + ".1"}) {
        ASSERT_TRUE(std::filesystem::exists(f)) << f;
        EXPECT_LE(std::filesystem::file_size(f), 4096u) << f;
        std::ifstream in(f);
        std::string line;
        while (std::getline(in, line)) {
            ++lines;
            EXPECT_EQ(line.rfind("{\"name\":\"content_click\"", 0), 0u) << line;  // whole lines only
        }
    }
    EXPECT_FALSE(std::filesystem::exists(file + ".2"));
    EXPECT_GT(lines, 40u);
    // The newest event is the last line of the current file.
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_NE(last.find("\"value\":1999"), std::string::npos) << last;
}

TEST_F(AnalyticsTest, TheDefaultCapIsOneMegabyte) {
    const std::string file = Application::persistentDataPath + "/analytics_events.jsonl";
    // Writes 1048566 characters and a newline, 9 bytes short of 1 MiB. The next event cannot fit
    // in 9 bytes, so this content must move to ".1" with its size unchanged. The temporary stream
    // closes at the end of the statement, which puts the bytes on disk before LogEvent looks at
    // the size.
    std::ofstream(file) << std::string(1024 * 1024 - 10, 'x') << '\n';
    engine::analytics::LogEvent("after_a_megabyte");
    EXPECT_EQ(std::filesystem::file_size(file + ".1"), 1024u * 1024u - 9u);
    EXPECT_LT(std::filesystem::file_size(file), 100u);
}
}  // namespace
}  // namespace engine::analytics
