/*
 * Steps a text label carrying the component and looks for its preferred width in the log, then
 * does the same with a bare object and expects no output.
 */
#include "modules/sound/text_ellipsis.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"

namespace {

using TextEllipsisTest = engine::testing::EngineTest;

TEST_F(TextEllipsisTest, LogsThePreferredWidthEveryFrameWhileItHasAText) {
    auto* go = engine::GameObject::CreateUI("Label");
    auto* text = go->AddComponent<engine::ui::Text>();
    text->SetText("a rather long label");
    go->AddComponent<Morvo::Module::Sound::TextEllipsis>();
    // Formatted here so that log lines can be compared as whole strings.
    const std::string width = fmt::format("{}", text->preferredWidth());
    ASSERT_GT(text->preferredWidth(), 0.0f);
    h.Step(3);
    int logged = 0;
    for (auto& line : h.Logs(engine::LogType::Log)) logged += line == width;
    // Two of three frames are enough, which leaves one for start-up.
    EXPECT_GE(logged, 2);

    // Without a text it stays silent.
    engine::Object::Destroy(go);
    engine::GameObject::CreateUI("Bare")->AddComponent<Morvo::Module::Sound::TextEllipsis>();
    // This frame runs before the log is cleared, keeping leftovers of the destroyed label out.
    h.Step(1);
    h.ClearLog();
    h.Step(3);
    EXPECT_TRUE(h.Logs(engine::LogType::Log).empty());
}

}  // namespace
