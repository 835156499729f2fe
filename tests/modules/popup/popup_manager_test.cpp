/*
 * Exercises the popup stack through PopupManager on a simulated frame loop. Tests open popups by
 * type or through the extension's builders, close them with DestroyPopup or a button, and step the
 * harness so that start handlers, tweens and destruction can run before the result is read.
 * ActiveCount, Ref handles, the dark background and the log serve as evidence. The table in the
 * first test holds the rules for which popups an open hides and a close brings back.
 */
#include "modules/popup/popup_manager.h"

#include "engine/tween/tweening.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/toast.h"
#include "modules/popup/types/simple_one_button.h"
#include "popup_fixture.h"

namespace {
using Morvo::Module::Popup::EType;
using Morvo::Module::Popup::PopupBase;
using popup_test::PopupTest;

struct Open {
    int track;
    bool canRewind;
};
// One stack scenario. The vectors have an entry per popup in opening order, except
// visibleAfterClose, which is shorter because it skips the popups that are gone.
struct TrackCase {
    const char* name;
    std::vector<Open> opens;
    std::vector<bool> visibleAfterOpen;   // per popup, bottom first
    std::vector<bool> aliveAfterClose;    // after one DestroyPopup
    std::vector<bool> visibleAfterClose;  // of the survivors, bottom first
    std::vector<int> destroyedCallbacks;  // onDestroyed counts per popup
};

// A new popup hides the one directly beneath it when both share a track. Closing the top then
// drops hidden popups on the way down until it meets one opened with canRewind, which is shown
// again. In the settings, stars, text case all three use track 0: stars hides settings, text hides
// stars, and one close leaves only settings.
TEST_F(PopupTest, TracksHideAndRewind) {
    const std::vector<TrackCase> cases = {
        {"untracked top hides and unwinds nothing",
         {{0, false}, {-1, false}},
         {true, true},
         {true, false},
         {true},
         {0, 1}},
        {"track 1 over track 0", {{0, false}, {1, false}}, {true, true}, {true, false}, {true}, {0, 1}},
        {"A0 B1 C0: C looks only at B",
         {{0, false}, {1, false}, {0, false}},
         {true, true, true},
         {true, true, false},
         {true, true},
         {0, 0, 1}},
        {"three on one track, none to return to",
         {{0, false}, {0, false}, {0, false}},
         {false, false, true},
         {false, false, false},
         {},
         {0, 0, 1}},
        {"settings, stars, text: back to settings",
         {{0, true}, {0, false}, {0, false}},
         {false, false, true},
         {true, false, false},
         {true},
         {0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::Ref<PopupBase>> ps;
        // Lives only as long as the loop body while the listeners below refer to it, so the stack
        // has to be emptied before the iteration ends.
        std::vector<int> destroyed(c.opens.size(), 0);
        for (size_t i = 0; i < c.opens.size(); ++i) {
            PopupBase* p = M()->CreatePopup(EType::SimpleOneButton, nullptr, c.opens[i].track, c.opens[i].canRewind);
            ASSERT_NE(p, nullptr);
            p->onDestroyed.AddListener([&destroyed, i] { ++destroyed[i]; });
            // A raw pointer cannot tell whether its popup still exists; the Ref turns false once
            // it is destroyed.
            ps.emplace_back(p);
        }
        EXPECT_EQ(M()->ActiveCount(), static_cast<int>(c.opens.size()));  // hidden ones count
        for (size_t i = 0; i < ps.size(); ++i) EXPECT_EQ(ps[i]->gameObject()->activeSelf(), c.visibleAfterOpen[i]) << i;
        M()->DestroyPopup();
        h.Step();
        std::vector<bool> alive, visible;
        for (auto& p : ps) {
            alive.push_back(static_cast<bool>(p));
            if (p) visible.push_back(p->gameObject()->activeSelf());
        }
        EXPECT_EQ(alive, c.aliveAfterClose);
        EXPECT_EQ(visible, c.visibleAfterClose);
        // Popups dropped during the unwinding raise no onDestroyed: with three on one track all
        // are gone, yet the counts are 0, 0, 1.
        EXPECT_EQ(destroyed, c.destroyedCallbacks);
        EXPECT_EQ(M()->darkBackground()->activeSelf(), M()->ActiveCount() > 0);
        while (M()->ActiveCount() > 0) M()->DestroyPopup();
        h.Step();
        EXPECT_FALSE(M()->darkBackground()->activeSelf());
    }
}

TEST_F(PopupTest, RewoundPopupKeepsItsTexts) {
    // The same object has to survive being hidden, as s is used again after the popup above has
    // closed.
    auto* s = M()->Extension()->CreateNotificationOrNull("settings", "ok", nullptr, 0, true);
    M()->Extension()->CreateNotificationOrNull("above", "ok", nullptr, 0);
    M()->DestroyPopup();
    h.Step();
    auto* t = dynamic_cast<Morvo::Module::Popup::Scripts::Types::SimpleOneButton*>(s);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_EQ(t->titleText->text(), "settings");
}

TEST_F(PopupTest, InvalidTypesChangeNothingAndBuildersGiveNull) {
    M()->CreatePopup(EType::SimpleOneButton);
    // The valid popup opened first shows that a refused type neither adds to the stack nor closes
    // anything. Clearing the log on each pass makes each value earn its own warning.
    for (EType bad : {EType::None, EType::Length}) {
        h.ClearLog();
        EXPECT_EQ(M()->CreatePopup(bad), nullptr);
        EXPECT_TRUE(h.HasLog("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다.", engine::LogType::Warning));
        EXPECT_EQ(M()->ActiveCount(), 1);
    }
    M()->DestroyPopup();
    h.Step();
    EXPECT_FALSE(M()->darkBackground()->activeSelf());
    h.ClearLog();
    M()->DestroyPopup();
    EXPECT_TRUE(h.HasLog("삭제할 팝업이 없습니다.", engine::LogType::Warning));
}

TEST_F(PopupTest, OnlyTheTopPopupClosesWhicheverButtonAsked) {
    auto* bottom = M()->CreatePopup(EType::SimpleOneButton);
    auto* top = M()->CreatePopup(EType::SimpleOneButton);
    engine::Ref<PopupBase> b(bottom), t(top);
    h.Step();                          // start handlers wire the exit buttons
    bottom->exitButton->OnComplete();  // the exit of the popup below closes the top one
    h.Step();
    EXPECT_TRUE(b);
    EXPECT_FALSE(t);
}

TEST_F(PopupTest, ExitRunsCreatorHandlersFirstThenClosesUnlessTemplateOptsOut) {
    std::vector<std::string> order;
    auto* p = M()->Extension()->CreateNotificationOrNull("t", "ok", nullptr);
    // Records "mine" only if it receives the popup itself while the stack still counts it. Had the
    // close run first, ActiveCount would be 0 and the entry "?".
    p->SetExitButton([&](PopupBase* self) { order.push_back(self == p && M()->ActiveCount() == 1 ? "mine" : "?"); });
    p->onDestroyed.AddListener([&] { order.push_back("closed"); });
    Tap(p->exitButton.get());
    EXPECT_EQ(order, (std::vector<std::string>{"mine", "closed"}));

    auto* q = M()->Extension()->CreateNotificationOrNull("t", "ok", nullptr);
    q->isAutoDestroy = false;
    int calls = 0;
    q->SetExitButton([&](PopupBase*) { ++calls; });
    Tap(q->exitButton.get());
    EXPECT_EQ(calls, 1);
    // p is already gone, so the 1 is q: with isAutoDestroy false the handler runs but the popup
    // stays open.
    EXPECT_EQ(M()->ActiveCount(), 1);
}

TEST_F(PopupTest, ConfirmListenersAccumulateInOrder) {
    std::vector<int> calls;
    PopupBase* seen = nullptr;
    auto* p = M()->Extension()->CreateNotificationOrNull("t", "ok", [&](PopupBase* x) {
        calls.push_back(1);
        seen = x;
    });
    // Adds to the callback given to the builder instead of replacing it.
    p->AddListenerButton1([&](PopupBase*) { calls.push_back(2); });
    auto* t = dynamic_cast<Morvo::Module::Popup::Scripts::Types::SimpleOneButton*>(p);
    Tap(t->confirmButton.get());
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(seen, p);
}

TEST_F(PopupTest, KilledScaleInStillShowsThePopupWhole) {
    auto* p = M()->CreatePopup(EType::SimpleOneButton);
    h.Step(3);
    EXPECT_LT(p->transform()->localScale().x, 1.0f);
    engine::tween::Tweening::KillAll(false, {"FadeAnim"});
    // Read without a step after the kill, so the full scale has to be set by the kill itself;
    // otherwise the popup would be stuck at a partial size.
    EXPECT_EQ(p->transform()->localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(PopupTest, ToastsDrawAbovePopupsAndLeaveTheStackAlone) {
    M()->CreatePopup(EType::SimpleOneButton);
    auto* toast = M()->CreateToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(M()->ActiveCount(), 1);
    // Later siblings are drawn over earlier ones, so the toast root has to come after the popup
    // root.
    EXPECT_GT(M()->toastRoot()->GetSiblingIndex(), M()->popupRoot()->GetSiblingIndex());
    auto* rt = engine::ui::RectTransform::Of(toast->transform());
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(0, 48.5f));
}

}  // namespace
