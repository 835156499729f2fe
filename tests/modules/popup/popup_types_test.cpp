/*
 * Checks the individual popup kinds and the toast: their layout, the setters they accept, and how
 * they react to taps, typing and passing time. A test builds its popup through the manager or
 * extension, lets frames pass, then acts on it and reads the widgets' public state. Timing
 * matters: taps wait for the scale-in, repeated taps wait for the press guard, and typed text
 * reaches the counter and send button with the next step. KidslockTest prepares a popup with
 * success and exit counters afresh for each colour-order test.
 */
#include "engine/core/random.h"
#include "engine/tween/tweening.h"
#include "modules/core/custom_ui_button.h"
#include "modules/popup/kidslock.h"
#include "modules/popup/popup_extension.h"
#include "modules/popup/popup_layout.h"
#include "modules/popup/review_input.h"
#include "modules/popup/review_star.h"
#include "modules/popup/toast.h"
#include "modules/popup/types/advertisement.h"
#include "modules/popup/types/image4_button.h"
#include "modules/popup/types/simple_one_button.h"
#include "popup_fixture.h"

namespace {
using namespace Morvo::Module::Popup;
using Morvo::Module::Popup::layout::H;
using Morvo::Module::Popup::layout::RT;
using Morvo::Module::Popup::layout::W;
using popup_test::PopupTest;

TEST_F(PopupTest, SimpleOneButtonLayout) {
    auto* p = dynamic_cast<Scripts::Types::SimpleOneButton*>(
        M()->Extension()->CreateNotificationOrNull("Hello", "OK", nullptr));
    ASSERT_NE(p, nullptr);
    h.Step();
    // Headless metrics: a glyph is half the font size wide, a line 1.2 font sizes high.
    // Title 5 x 17 = 85 by 40.8; label 2 x 15 = 30; button 90 high.
    EXPECT_FLOAT_EQ(W(p->confirmButton.get()), 30 + 160);
    // The title decides the width here although the button is wider at 190: 85 + 260 = 345.
    EXPECT_FLOAT_EQ(W(p->backgroundImage.get()), 85 + 260);
    EXPECT_NEAR(H(p->backgroundImage.get()), 40.8 + 90 + 162, 1e-3);
    EXPECT_FLOAT_EQ(RT(p->titleText.get())->anchoredPosition().y, -67);
    // Half the height is 146.4. Take off half the button, 45, and the 53 beneath it, and the
    // button's centre lies 48.4 below the middle.
    EXPECT_NEAR(RT(p->confirmButton.get())->anchoredPosition().y, -(292.8 / 2 - 45 - 53), 1e-3);
    // Texts set later are followed by the per-frame layout.
    p->SetTitleText("Hello again");
    h.Step();
    EXPECT_FLOAT_EQ(W(p->backgroundImage.get()), 11 * 17 + 260);
}

TEST_F(PopupTest, MisusedSettersWarnWithTheirOwnText) {
    auto* p = M()->Extension()->CreateNotificationOrNull("t", "ok", nullptr);
    h.ClearLog();
    p->SetButton2Text("x");
    EXPECT_TRUE(h.HasLog("SimpleOneButton 은 Button2Text를 지정할 수 없습니다.", engine::LogType::Warning));
    // Guards against a setter that reports the name of a different one.
    EXPECT_FALSE(h.HasLogContaining("Button1Text"));
    auto* ad = dynamic_cast<Scripts::Types::Advertisement*>(
        M()->Extension()->CreateAdvertisementOrNull(nullptr, "Title", "go", nullptr));
    h.ClearLog();
    ad->SetTitleText("nope");
    EXPECT_TRUE(h.HasLog("Advertisement 은 TitleText를 지정할 수 없습니다.", engine::LogType::Warning));
    // The builder can still fill the title; only the setter is refused, and it has to leave the
    // text as it was.
    EXPECT_EQ(ad->titleText->text(), "Title");
    auto* ex = M()->Extension()->CreateInternetExceptionOrNull("net", "retry", nullptr);
    h.ClearLog();
    // The contrast case: this popup accepts a sprite, so no warning may appear.
    ex->SetSprite(M()->Extension()->_warningCircleSpr);
    EXPECT_TRUE(h.Logs(engine::LogType::Warning).empty());
}

TEST_F(PopupTest, Image4ButtonPreselectsSilentlyAndTapMovesTheMarks) {
    auto* p = dynamic_cast<Scripts::Types::Image4Button*>(M()->CreatePopup(EType::Image4Button));
    ASSERT_NE(p, nullptr);
    std::vector<int> told;
    // Preselection happens before the callback is set, so told holds only what the tap reports.
    p->Check(2);
    p->onClickButton = [&](int i) { told.push_back(i); };
    auto marks = [&] {
        std::vector<bool> v;
        // Both dim and check have to be on, so a half-updated mark reads as unmarked.
        for (auto& b : p->imageButtons)
            v.push_back(b.dim->gameObject()->activeSelf() && b.check->gameObject()->activeSelf());
        return v;
    };
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, true, false}));
    h.RunFor(0.5);  // past the scale-in
    Tap(p->imageButtons[0].button.get());
    EXPECT_EQ(marks(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(told, (std::vector<int>{0}));
}

// The message stays opaque for about two seconds, then fades, and by roughly 3.05 s its callback
// has run and the toast is destroyed. The samples sit on either side of these points.
TEST_F(PopupTest, ToastTimeline) {
    auto* t = M()->CreateToast();
    t->Build();
    bool called = false;
    t->Show("hi", [&] { called = true; });
    engine::Ref<Toast> ref(t);
    h.Step();
    EXPECT_EQ(t->messageText()->text(), "hi");
    EXPECT_FLOAT_EQ(t->messageText()->alpha(), 1.0f);
    h.RunFor(1.95);
    EXPECT_FLOAT_EQ(t->messageText()->alpha(), 1.0f);
    h.RunFor(0.55);  // 2.5 s: fading
    EXPECT_GT(t->messageText()->alpha(), 0.0f);
    EXPECT_LT(t->messageText()->alpha(), 1.0f);
    // The background fades in step with the text at 0.7 of its alpha: when the text is at 0.5, the
    // background is near 0.35.
    EXPECT_NEAR(t->background()->alpha(), 0.7f * t->messageText()->alpha(), 0.02f);
    h.RunFor(0.55);
    EXPECT_TRUE(called);
    EXPECT_FALSE(ref);
}

TEST_F(PopupTest, ToastDurationAndUnbuiltWarning) {
    auto* a = M()->CreateToast();
    a->SetDuration(5);
    // Show on an unbuilt toast warns but still displays it, as the opaque text at the end proves.
    a->Show("five");
    EXPECT_TRUE(h.HasLog("Toast를 생성후 호출하세요.", engine::LogType::Warning));
    auto* b = M()->CreateToast();
    b->Build();
    b->Build();
    EXPECT_TRUE(h.HasLog("이미 생성되었습니다.", engine::LogType::Warning));
    // The duration can come from SetDuration or from Show. With the default timing both toasts
    // would be gone by 4.9 s.
    b->Show("five too", 5);
    h.RunFor(4.9);
    EXPECT_FLOAT_EQ(a->messageText()->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(b->messageText()->alpha(), 1.0f);
}

TEST_F(PopupTest, KilledToastFadeEndsTheToast) {
    auto* t = M()->CreateToast();
    t->Build();
    bool called = false;
    t->Show("bye", [&] { called = true; });
    engine::Ref<Toast> ref(t);
    h.RunFor(1);
    // One second in, the text is still opaque, so the kill cuts off the rest of the timeline. The
    // callback and the destruction have to follow all the same, or the toast would stay on screen.
    engine::tween::Tweening::KillAll(false, {"FadeAnim"});
    h.Step();
    EXPECT_TRUE(called);
    EXPECT_FALSE(ref);
}

class KidslockTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Seeding before the popup is built makes the drawn colour order the same on each run.
        engine::Random::InitState(7);
        // The names fill {0} to {2} in the order asked for, whereas Circle(0) to Circle(2) keep to
        // the order in which the names are passed here.
        k = M()->Extension()->CreateKidslockOrNull("부모님 확인 받으세요\n[{0} → {1} → {2}]", "노랑", "초록", "파랑",
                                                   [this](PopupBase*) { ++successes; });
        ASSERT_NE(k, nullptr);
        k->SetExitButton([this](PopupBase*) { ++exits; });
        h.RunFor(0.5);
    }
    void Touch(int colour) {
        Tap(k->Circle(colour));
        h.RunFor(1.05);
    }  // past the press guard
    // The list is taken by value, so a new question drawn after the last tap cannot change the
    // order being tapped.
    void Answer(std::vector<int> order) {
        for (int c : order) Touch(c);
    }
    // Turns {2, 0, 1} into {0, 2, 1}, which is wrong only because the first two differ. It has to
    // be called again for each question, since a miss draws a new one.
    std::vector<int> Wrong() {
        auto v = k->correctList();
        std::swap(v[0], v[1]);
        return v;
    }
    Kidslock* k = nullptr;
    int successes = 0, exits = 0;
};

TEST_F(KidslockTest, QuestionNamesTheAskedOrder) {
    const char* names[3] = {"노랑", "초록", "파랑"};
    auto c = k->correctList();
    // With a correctList of {2, 0, 1} the brackets read 파랑 → 노랑 → 초록.
    std::string expected =
        std::string("부모님 확인 받으세요\n[") + names[c[0]] + " → " + names[c[1]] + " → " + names[c[2]] + "]";
    EXPECT_EQ(k->titleText->text(), expected);
}

TEST_F(KidslockTest, RightOrderSucceedsAndPopupStays) {
    Answer(k->correctList());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(M()->ActiveCount(), 1);
    EXPECT_EQ(k->circle1Button->scaleTarget->color(), Kidslock::INACTIVE_COLOR);
}

TEST_F(KidslockTest, TouchesDuringTheShakeAreIgnoredAndThirdMissExits) {
    engine::Ref<Kidslock> ref(k);
    auto wrong = Wrong();
    Touch(wrong[0]);
    Touch(wrong[1]);
    // Uses Tap because the 1.05 s wait in Touch would run past the end of the shake.
    Tap(k->Circle(wrong[2]));  // third touch starts the 0.3 s shake
    h.Step(3);
    Tap(k->Circle(0));
    EXPECT_EQ(k->touchList().size(), 3u);  // not recorded during the shake
    h.RunFor(0.5);
    EXPECT_EQ(k->wrongCount(), 1);
    EXPECT_TRUE(k->touchList().empty());  // a new question
    EXPECT_EQ(k->circle1Button->scaleTarget->color(), Kidslock::ACTIVE_COLOR);
    // Gives the press guard time to pass before the circles are tapped for the next round.
    h.RunFor(1.05);
    Answer(Wrong());
    h.RunFor(0.5);
    EXPECT_EQ(k->wrongCount(), 2);
    Answer(Wrong());
    h.RunFor(0.5);
    // The third miss has closed the popup, so k is no longer usable and only the counters and ref
    // are read.
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(ref);  // closed through its exit handlers
}

TEST_F(KidslockTest, SameCircleThreeTimesIsWrong) {
    // The three touches are judged together, so the repeats cost one miss and not several.
    Answer({0, 0, 0});
    h.RunFor(0.5);
    EXPECT_EQ(k->wrongCount(), 1);
}

TEST_F(PopupTest, ReviewStarFillsUpToThePressedStar) {
    std::vector<int> reported;
    auto* r = M()->Extension()->CreateReviewStarOrNull("rate", [&](int i) { reported.push_back(i); });
    ASSERT_NE(r, nullptr);
    auto* ext = M()->Extension();
    auto filled = [&] {
        std::vector<bool> v;
        for (auto& s : r->startButtons) v.push_back(s->scaleTarget->sprite() == ext->_starColorSpr);
        return v;
    };
    // No star is chosen yet, which reads as -1; the indexes reported later count from 0.
    EXPECT_EQ(r->CurSelectedStarIndex(), -1);
    EXPECT_EQ(filled(), (std::vector<bool>(5, false)));
    h.RunFor(0.5);
    Tap(r->startButtons[2].get());
    EXPECT_EQ(filled(), (std::vector<bool>{true, true, true, false, false}));
    h.RunFor(1.05);
    Tap(r->startButtons[0].get());
    // Choosing a lower star empties the ones above it.
    EXPECT_EQ(filled(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(reported, (std::vector<int>{2, 0}));
}

TEST_F(PopupTest, ReviewInputLinesCounterAndSendButton) {
    std::string seen;
    auto* r = M()->Extension()->CreateReviewInputOrNull("title", "send", "hint",
                                                        [&](PopupBase* p) { seen = p->inputedText; });
    ASSERT_NE(r, nullptr);
    h.Step(2);
    EXPECT_EQ(r->textLimitText->text(), "0/200");
    EXPECT_FALSE(r->confirmButton->Interactouble);

    r->contentsInput->SetText(" \n \n");
    h.Step();
    EXPECT_FALSE(r->confirmButton->Interactouble);
    EXPECT_EQ(r->confirmText->color(), Toast::ToColor(Define::INACTIVE_TEXT_COLOR));
    EXPECT_EQ(r->buttonImage->sprite(), r->inactiveButtonSprite);
    EXPECT_EQ(r->textLimitText->text(), "4/200");  // line feeds count

    r->contentsInput->SetText("a\nb\nc\nd\ne");
    // The whole edit is dropped and the previous text kept, which can be read at once without a
    // step.
    r->contentsInput->SetText("a\nb\nc\nd\ne\n");  // a sixth line is refused
    EXPECT_EQ(r->contentsInput->text(), "a\nb\nc\nd\ne");
    h.Step();
    EXPECT_TRUE(r->confirmButton->Interactouble);
    EXPECT_EQ(r->confirmText->color(), Toast::ToColor(Define::ACTIVE_TEXT_COLOR));

    std::string longText(250, 'x');
    r->contentsInput->SetText(" " + longText);
    h.Step();
    // The 200 is displayed but not enforced: one space plus 250 letters counts 251, and the send
    // button still hands over the full text.
    EXPECT_EQ(r->textLimitText->text(), "251/200");
    h.RunFor(0.5);
    Tap(r->confirmButton.get());
    EXPECT_EQ(seen, " " + longText);  // untrimmed, uncut
}

}  // namespace

namespace {
// Only white space, of any kind a phone keyboard types, keeps the send button off.
TEST_F(PopupTest, ReviewInputSendButtonFollowsWhiteSpaceOfEveryKind) {
    auto* r = M()->Extension()->CreateReviewInputOrNull("title", "send", "hint", nullptr);
    ASSERT_NE(r, nullptr);
    h.Step(2);
    struct Case {
        const char* text;
        bool sendable;
    };
    // One field is reused for all cases, so the button has to turn off again as well as on: the
    // lone U+3000 follows a text that could be sent. The blanks tried include the no-break space
    // U+00A0 and the em space U+2003.
    for (Case c : {Case{"\t \r\n", false}, Case{"\u3000\u00a0\u2003", false}, Case{" \u3000x ", true},
                   Case{"\u3000", false}, Case{"좋아요", true}}) {
        SCOPED_TRACE(c.text);
        r->contentsInput->SetText(c.text);
        h.Step();
        EXPECT_EQ(r->confirmButton->Interactouble, c.sendable);
        EXPECT_EQ(r->buttonImage->sprite(), c.sendable ? r->activeButtonSprite : r->inactiveButtonSprite);
    }
}
}  // namespace

namespace {
TEST_F(KidslockTest, KilledShakeEndsAsIfItHadRunOut) {
    auto wrong = Wrong();
    Touch(wrong[0]);
    Touch(wrong[1]);
    Tap(k->Circle(wrong[2]));  // the shake starts
    h.Step(3);
    // Makes sure the kill hits a popup that the shake has already displaced.
    EXPECT_NE(RT(k)->anchoredPosition().x, 0.0f);
    engine::tween::Tweening::KillAll(false, {"FadeAnim"});
    // Nothing steps after the kill, so the kill itself has to restore the position, count the miss
    // and draw the next question.
    EXPECT_EQ(RT(k)->anchoredPosition().x, 0.0f);
    EXPECT_EQ(k->wrongCount(), 1);
    EXPECT_TRUE(k->touchList().empty());  // a new question that can be answered
    h.RunFor(1.05);
    Answer(k->correctList());
    EXPECT_EQ(successes, 1);
}
}  // namespace
