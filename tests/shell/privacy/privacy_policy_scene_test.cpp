// The agreement scene: confirm only at two ticks and once, the row widths, the held scene.
#include <gtest/gtest.h>

#include "shell/privacy/privacy_policy_scene.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using Morvo::Module::CommonScene::kHomeScene;
using Morvo::Module::CommonScene::kPrivacyScene;
using Morvo::Module::CommonScene::PrivacyPolicyPopup;
using Morvo::Module::CommonScene::PrivacyPolicyScene;

class PrivacyTest : public ShellTest {
protected:
    // Looks the scene up on each call, so after a second Open it finds the newly loaded one; null
    // while no such object exists.
    PrivacyPolicyScene* Scene() {
        auto* go = engine::GameObject::Find("PrivacyPolicyScene");
        return go ? go->GetComponent<PrivacyPolicyScene>() : nullptr;
    }
    PrivacyPolicyPopup* Panel() { return Scene() ? Scene()->popup.get() : nullptr; }
    void Open() {
        h.LoadScene(kPrivacyScene);
        h.Step(3);
        ASSERT_TRUE(Panel());
    }
};

TEST_F(PrivacyTest, ConfirmOnlyAtTwoTicksAndOnlyOnce) {
    HoldInitReply();
    Open();
    PrivacyPolicyPopup* p = Panel();
    EXPECT_EQ(p->canvasGroup->alpha(), 1);
    auto ok = [&] { return p->btnOk->interactable(); };
    EXPECT_FALSE(ok());
    EXPECT_EQ(p->okText->color(), p->inactiveTextColor);
    ASSERT_TRUE(Tap(p->service.get()));
    EXPECT_FALSE(ok());
    ASSERT_TRUE(Tap(p->policy.get()));
    EXPECT_TRUE(ok());
    EXPECT_EQ(p->okText->color(), p->activeTextColor);
    ASSERT_TRUE(Tap(p->service.get()));  // cleared again
    EXPECT_FALSE(ok());
    // Two ticks minus the cleared one: 1 after service, 2 after policy, back to 1 here.
    EXPECT_EQ(p->toggleOnCount(), 1);
    // A repeated event of a box that did not change does not count twice.
    p->OnValueChangeToggle(true);
    EXPECT_EQ(p->toggleOnCount(), 1);
    ASSERT_TRUE(Tap(p->service.get()));

    h.RunFor(30);  // held however long the child stays
    EXPECT_EQ(Active(), kPrivacyScene);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicyScene::Id, 0), 0);
    ASSERT_TRUE(Tap(p->btnOk.get()));
    // Read before another frame runs, so the agreement must be stored by the tap itself and not by
    // the scene change that follows.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrivacyPolicyScene::Id, 0), 1);
    EXPECT_TRUE(h.RunUntil([] { return Active() == kHomeScene; }, 2));
}

TEST_F(PrivacyTest, ConfirmRunsOnceAndDisablesForGood) {
    Open();
    PrivacyPolicyPopup* p = Panel();
    int confirms = 0;
    p->Open("s", "p", [&] { ++confirms; });
    p->service->SetIsOn(true);
    p->policy->SetIsOn(true);
    EXPECT_TRUE(p->btnOk->interactable());
    // Calling the handler directly goes past the disabled button, so the second call shows that
    // the panel itself lets a confirm through once.
    p->OnButtonOk();
    p->OnButtonOk();
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(p->btnOk->interactable());
    // Clearing and ticking again brings both boxes back on, which would enable the button before a
    // confirm; afterwards it must stay disabled.
    p->policy->SetIsOn(false);
    p->policy->SetIsOn(true);
    EXPECT_FALSE(p->btnOk->interactable());
}

TEST_F(PrivacyTest, ReadButtonsOpenTheStoredLinksOrNothingWithoutAReply) {
    HoldInitReply();
    Open();
    ASSERT_TRUE(Tap(Panel()->serviceRead.get()));
    ASSERT_TRUE(Tap(Panel()->policyRead.get()));
    EXPECT_EQ(bridge->webViews,
              (std::vector<std::string>{"https://terms.example/service", "https://terms.example/privacy"}));

    ServerManager::Instance()->initResponse.reset();
    // The bridge outlives the scene load, so the two links recorded above must be cleared by hand
    // before the empty check.
    bridge->webViews.clear();
    Open();
    ASSERT_TRUE(Tap(Panel()->serviceRead.get()));
    EXPECT_TRUE(bridge->webViews.empty());
    EXPECT_TRUE(h.HasLogContaining("no init reply stored"));
}

TEST_F(PrivacyTest, RowsWidenPastSixHundredSixtyAndTheBackgroundFollows) {
    Open();
    PrivacyPolicyPopup* p = Panel();
    const float x = p->serviceText->anchoredPosition().x;
    // A row needs the text's offset x, the text width and 94 more, with 660 as the least. The
    // second case lands exactly on 660; in the third the privacy text decides, giving 700 + x + 94
    // for both rows.
    struct Case {
        float serviceWidth, privacyWidth, rows;
    } cases[] = {{300, 200, 660}, {660 - 94 - x, 100, 660}, {500, 700, 700 + x + 94}, {900, 100, 900 + x + 94}};
    for (const auto& c : cases) {
        // Both rows start from 660 again, so a width left by the previous case cannot pass as this
        // one's result.
        p->serviceForm->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, 660);
        p->privacyForm->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, 660);
        p->serviceText->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, c.serviceWidth);
        p->privacyText->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, c.privacyWidth);
        h.Step();
        EXPECT_FLOAT_EQ(p->serviceForm->rect().width, c.rows) << c.serviceWidth << " " << c.privacyWidth;
        EXPECT_FLOAT_EQ(p->privacyForm->rect().width, c.rows);
        // The background is 94 wider than the rows: 754 for rows of 660.
        EXPECT_FLOAT_EQ(p->bg->rect().width, c.rows + 94);
    }
}

TEST_F(PrivacyTest, ConfirmWithoutAHeldLoadStoresNothing) {
    Open();
    Scene()->_asyncOperation.reset();
    Scene()->OnButtonConfirm();
    // HasKey tells a missing key from a stored 0, which GetInt with its default of 0 would not.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PrivacyPolicyScene::Id));
}

}  // namespace
}  // namespace shell_test
