// Analytics events through the client stand-in, recorded per test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/platform/analytics.h"
#include "engine/testing/analytics_recorder.h"
#include "engine/testing/harness.h"
#include "services/analytics/analytics_manager.h"

namespace {

using engine::testing::AnalyticsRecorder;

// Gives the tests a manager that has passed its check and a short way to read one parameter of a
// recorded event.
class AnalyticsManagerTest : public engine::testing::EngineTest {
protected:
    AnalyticsManager* Ready() {
        auto* m = AnalyticsManager::Instance();
        m->Init();
        // A plain expectation is used because a fatal assertion cannot stand in a function that
        // returns a value. The manager is returned even if the check did not finish.
        EXPECT_TRUE(h.RunUntil([&] { return m->available(); }, 1.0));
        return m;
    }
    // Gives -1 when the event was not recorded or lacks the parameter, so a missing event shows up
    // as a wrong number and not as a null access.
    static int64_t Param(const char* event, const char* name) {
        const auto* e = AnalyticsRecorder::Current().Last(event);
        int64_t v = -1;
        if (!e || !AnalyticsRecorder::Param(*e, name, v)) return -1;
        return v;
    }
};

TEST_F(AnalyticsManagerTest, NothingIsSentBeforeTheCheckCompletes) {
    auto* m = AnalyticsManager::Instance();
    m->Init();
    m->GameEntry("splash");
    m->ContentsClick("Sticker");
    m->ContentsPlaytimeStart("Content");
    EXPECT_TRUE(AnalyticsRecorder::Current().events().empty());
    // The log line is held back together with the event, so the log shows only what was sent.
    EXPECT_FALSE(h.HasLog("game_entry_splash", engine::LogType::Log));
    ASSERT_TRUE(h.RunUntil([&] { return m->available(); }, 1.0));
    m->GameEntry("splash");
    // Just the one event from after the check is there: earlier calls are dropped, not queued for
    // later.
    EXPECT_EQ(AnalyticsRecorder::Current().Names(), std::vector<std::string>{"game_entry_splash"});
    EXPECT_TRUE(h.HasLog("game_entry_splash", engine::LogType::Log));
}

TEST_F(AnalyticsManagerTest, FailedCheckLogsAndDropsEverything) {
    // The result is set before Init, which starts the check that reads it.
    engine::analytics::Client::checkResult = engine::analytics::DependencyStatus::UnavailableMissing;
    auto* m = AnalyticsManager::Instance();
    m->Init();
    // The check finishes some frames after Init, so stepping is needed before the manager can be
    // seen to stay unavailable.
    h.Step(10);
    EXPECT_FALSE(m->available());
    EXPECT_TRUE(h.HasLog("Could not resolve all Analytics dependencies: UnavailableMissing", engine::LogType::Error));
    m->ContentsClick("Clothes");
    EXPECT_TRUE(AnalyticsRecorder::Current().events().empty());
}

// Start and end are each cut to whole seconds before subtracting: 160 - 100 = 60. Subtracting the
// milliseconds first would give 59200 ms, or 59 s.
TEST_F(AnalyticsManagerTest, PlaytimeIsTheDifferenceOfWholeSeconds) {
    auto* m = Ready();
    engine::Clock::SetFakeUnixMs(100'900);  // second 100 (truncated)
    m->ContentsPlaytimeStart("Content");
    engine::Clock::SetFakeUnixMs(160'100);  // second 160
    m->ContentsPlaytimeEnd();
    EXPECT_EQ(AnalyticsRecorder::Current().Names(),
              (std::vector<std::string>{"contents_playtime_all", "contents_playtime_Content"}));
    EXPECT_TRUE(AnalyticsRecorder::Current().Last("contents_playtime_all")->parameters.empty());
    EXPECT_EQ(Param("contents_playtime_Content", "play_time"), 60);
    // The same number is also sent under the client's standard value parameter.
    EXPECT_EQ(Param("contents_playtime_Content", engine::analytics::kParameterValue), 60);
    EXPECT_TRUE(h.HasLog("end contents_playtime     playTime = 60", engine::LogType::Log));

    // A second end without a new start counts from the same start.
    engine::Clock::SetFakeUnixMs(170'000);
    // Ending does not clear the start, so the second end gives 170 - 100 = 70 s and not the 10 s
    // since the first end.
    m->ContentsPlaytimeEnd();
    EXPECT_EQ(Param("contents_playtime_Content", "play_time"), 70);
}

// Without a start, the start time is 0 and the content name empty. The event name then ends in the
// underscore, and the play time is the full clock reading, cut to seconds.
TEST_F(AnalyticsManagerTest, EndWithoutStartSendsSecondsSinceTheEpoch) {
    auto* m = Ready();
    engine::Clock::SetFakeUnixMs(1'767'225'600'500);
    m->ContentsPlaytimeEnd();
    EXPECT_EQ(Param("contents_playtime_", "play_time"), 1'767'225'600);
}

// A click sends two events, first the total without parameters and then the named one. An entry
// sends one.
TEST_F(AnalyticsManagerTest, ClickAndEntryNames) {
    auto* m = Ready();
    m->ContentsClick("Tavi_Toilet");
    m->GameEntry("moreapp_list");
    // Called without a start, it sends only the event with the empty name and no total, unlike the
    // end of a play time.
    m->ContentsPlaytime();
    EXPECT_EQ(AnalyticsRecorder::Current().Names(),
              (std::vector<std::string>{"contents_click_all", "contents_click_Tavi_Toilet", "game_entry_moreapp_list",
                                        "contents_playtime_"}));
    EXPECT_TRUE(AnalyticsRecorder::Current().Last("contents_click_all")->parameters.empty());
}

}  // namespace
