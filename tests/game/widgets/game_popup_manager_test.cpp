// In-stage panels over the dimmed background: open, close, and a close overtaken by an open.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/widgets/game_popup_manager.h"
#include "tests/game/widgets/widgets_fixture.h"

namespace widgets_test {
namespace {

using engine::Ref;
using engine::SpriteRenderer;
using Zaridar::GamePopupManager;

// The manager sits on a root object, and the dim sprite and two panels are its children. They all
// start inactive, so one seen active later was switched on by the manager.
class GamePopupManagerTest : public WidgetsTest {
protected:
    GamePopupManager* m = nullptr;
    SpriteRenderer* bg = nullptr;

    void SetUp() override {
        WidgetsTest::SetUp();
        auto* root = GameObject::Create("Popups");
        m = root->AddComponent<GamePopupManager>();
        auto* b = GameObject::Create("Dim", root->transform());
        bg = b->AddComponent<SpriteRenderer>();
        // Opaque at first, so a reading below 0.4 partway through an open shows that the fade does
        // not start from this value.
        bg->SetColor({0, 0, 0, 1});
        b->SetActive(false);
        m->background = Ref<SpriteRenderer>(bg);
        for (int i = 0; i < 2; ++i) {
            auto* p = GameObject::Create("Panel" + std::to_string(i), root->transform());
            p->SetActive(false);
            m->popups.emplace_back(p);
        }
    }
    GameObject* Panel(int i) const { return m->popups[static_cast<size_t>(i)].get(); }
    float Scale(int i) const { return Panel(i)->transform()->localScale().x; }
};

// Timing is bracketed, not exact: the open must report between 0.25 s and 0.55 s after the call,
// the close between 0.45 s and 0.55 s.
TEST_F(GamePopupManagerTest, OpenDimsAndPopsThePanelThenCloseHidesBoth) {
    EXPECT_EQ(m->popupIndex, -1);
    int opened = 0, closed = 0;
    m->OpenPopup(1, [&] { ++opened; });
    EXPECT_EQ(m->popupIndex, 1);
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    EXPECT_TRUE(Panel(1)->activeSelf());
    // No frame has run yet, so OpenPopup itself must set the scale to zero; otherwise the panel
    // would flash at full size before its tween.
    EXPECT_EQ(Scale(1), 0.0f);
    h.RunFor(0.25);
    EXPECT_GT(bg->alpha(), 0.1f);
    EXPECT_LT(bg->alpha(), 0.4f);
    EXPECT_EQ(opened, 0);
    h.RunFor(0.3);
    EXPECT_EQ(opened, 1);
    EXPECT_NEAR(bg->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(Scale(1), 1.0f, 1e-4f);
    EXPECT_EQ(Sounds("popup_open"), 1);
    h.RunFor(1.0);
    EXPECT_NEAR(bg->alpha(), 0.5f, 1e-4f);  // rests dimmed while open

    m->ClosePopup([&] { ++closed; });
    h.RunFor(0.45);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Panel(1)->activeSelf());
    h.RunFor(0.1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Panel(1)->activeSelf());
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    EXPECT_NEAR(Scale(1), 0.0f, 1e-4f);
    // The index still names the closed panel, so it cannot be used to ask whether a popup is open.
    EXPECT_EQ(m->popupIndex, 1);
    EXPECT_EQ(Sounds("popup_close"), 1);

    // Opened without a callback: the count staying at 1 shows that the callback of the first open
    // was not kept and run again.
    m->OpenPopup(1);
    EXPECT_EQ(Scale(1), 0.0f);
    h.RunFor(0.6);
    EXPECT_NEAR(Scale(1), 1.0f, 1e-4f);
    EXPECT_EQ(opened, 1);
}

// Both passes use one manager, so each ends with a full close to give the next a clean start.
TEST_F(GamePopupManagerTest, AnOpenDuringACloseStaysOpen) {
    // Another panel, or the same one again, opened while the close still shrinks.
    for (int next : {1, 0}) {
        SCOPED_TRACE(next);
        m->OpenPopup(0);
        h.RunFor(0.6);
        m->ClosePopup();
        // A close takes about half a second, so the next open arrives while the panel is still
        // shrinking.
        h.RunFor(0.2);
        m->OpenPopup(next);
        // Long enough for the overtaken close to have finished. Had its ending still run, it would
        // have hidden the panel or the background here.
        h.RunFor(1.0);
        EXPECT_TRUE(Panel(next)->activeSelf());
        EXPECT_NEAR(Scale(next), 1.0f, 1e-4f);
        EXPECT_TRUE(bg->gameObject()->activeSelf());
        EXPECT_NEAR(bg->alpha(), 0.5f, 1e-4f);
        // Opening another panel must still leave the closing one hidden. When the same panel is
        // reopened this check would contradict the one above.
        if (next == 1) { EXPECT_FALSE(Panel(0)->activeSelf()); }
        m->ClosePopup();
        h.RunFor(0.6);
        EXPECT_FALSE(Panel(next)->activeSelf());
    }
}

// An open does not close the panel before it. ClosePopup works on the latest index, so panel 0
// stays up.
TEST_F(GamePopupManagerTest, ASecondOpenLeavesTheFirstAndTheCloseTakesTheLast) {
    m->OpenPopup(0);
    m->OpenPopup(1);
    h.RunFor(0.6);
    m->ClosePopup();
    h.RunFor(0.6);
    EXPECT_TRUE(Panel(0)->activeSelf());
    EXPECT_FALSE(Panel(1)->activeSelf());
}

TEST_F(GamePopupManagerTest, AnUnknownPanelIsRefused) {
    m->OpenPopup(0);
    h.RunFor(0.6);
    m->OpenPopup(5);
    EXPECT_EQ(m->popupIndex, 0);
    EXPECT_EQ(m->GetPopup(-1), nullptr);
    EXPECT_EQ(m->GetPopup(1), Panel(1));
    // One error from OpenPopup(5) and one from GetPopup(-1); the valid GetPopup(1) logs nothing.
    EXPECT_EQ(h.Logs(engine::LogType::Error).size(), 2u);
}

TEST_F(GamePopupManagerTest, PendingCallbacksDoNotOutliveTheScene) {
    int calls = 0;
    m->OpenPopup(0, [&] { ++calls; });
    h.RunFor(0.6);
    m->ClosePopup([&] { ++calls; });
    // A single frame gets the close under way, far short of the half second after which its
    // callback would raise the count to 2.
    h.Step();
    h.LoadScene(kOther);
    h.RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

class Awaiter : public engine::Behaviour {};

// The routine keeps both pointers across its waits, so the manager and the log must live until it
// ends.
engine::Routine OpenThenClose(GamePopupManager* m, std::vector<std::string>* log) {
    auto opened = co_await m->OpenPopup(0, [log] { log->push_back("open callback"); });
    log->push_back(opened == engine::Outcome::Completed ? "opened" : "open cut");
    co_await engine::WaitForSeconds{0.5f};
    co_await m->ClosePopup();
    log->push_back("closed");
    co_await m->OpenPopup(7);  // no such panel: logged, and the routine goes on
    log->push_back("missing panel");
}

// The open takes about 0.5 s, the pause 0.5 s and the close 0.5 s, so "closed" is due near 1.5 s.
// The checks fall at 0.45, 0.55, 1.45 and 1.55 s.
TEST_F(GamePopupManagerTest, AwaitedOpenAndCloseResumeAfterThePanelsTweens) {
    auto* host = GameObject::Create("host")->AddComponent<Awaiter>();
    std::vector<std::string> log;
    host->StartCoroutine(OpenThenClose(m, &log));
    h.RunFor(0.45);
    EXPECT_TRUE(log.empty());
    h.RunFor(0.1);
    // The callback runs before the awaiting routine resumes, and the order of the log fixes that.
    EXPECT_EQ(log, (std::vector<std::string>{"open callback", "opened"}));
    EXPECT_NEAR(Scale(0), 1.0f, 1e-4f);
    h.RunFor(0.9);  // the half-second pause, then most of the shrink
    EXPECT_EQ(log.back(), "opened");
    h.RunFor(0.1);
    // A missing panel is done at once, so the routine runs on to its end in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"open callback", "opened", "closed", "missing panel"}));
    EXPECT_FALSE(Panel(0)->activeSelf());
}
}  // namespace
}  // namespace widgets_test
