// One scripted play of the shell: from the logo through the splash and its terms popup to the
// home screen, into the hub, into a routine, and back to the home screen.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "activities/toilet/toilet_scene.h"
#include "game/hub/contents.h"
#include "game/scene_move/ui_setter.h"
#include "modules/popup/types/privacy_policy.h"
#include "shell/home/home_scene.h"
#include "shell/privacy/privacy_policy_scene.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using Morvo::Module::CommonScene::HomeScene;
using Morvo::Module::CommonScene::kHomeScene;
using Morvo::Module::CommonScene::kLogoScene;
using Morvo::Module::CommonScene::kSplashScene;

class ShellPlay : public ShellTest {
protected:
    // A round the hub has dealt and introduced before: slot s shows character s with activity s.
    static void StoreSeenRound() {
        for (const char* key : {"charPosIndex", "gameIndex"})
            for (int i = 0; i < 5; ++i) engine::PlayerPrefs::SetInt(fmt::format("Zaridar_{0}_{1}", key, i), i);
        for (int i = 0; i < 5; ++i) engine::PlayerPrefs::SetInt(fmt::format("Zaridar_gameClear_{0}", i), 0);
        engine::PlayerPrefs::SetInt("Zaridar_Intro", 1);
        engine::PlayerPrefs::SetInt("Zaridar_Tutorial", 1);
        engine::PlayerPrefs::Save();
    }
    Zaridar::Contents* Hub() {
        auto* go = engine::GameObject::Find("ContentSelect");
        return go ? go->GetComponent<Zaridar::Contents>() : nullptr;
    }
    HomeScene* Home() {
        auto* go = engine::GameObject::Find("HomeScene");
        return go ? go->GetComponent<HomeScene>() : nullptr;
    }
};

TEST_F(ShellPlay, LogoToHomeToHubToARoutineAndBackHome) {
    Zaridar::RegisterToiletScenes();
    StoreSeenRound();
    init["data"]["personalInfoGet"] = 1;

    h.LoadScene(kLogoScene);
    h.RunFor(1);
    bridge->ReportIntroVideoEnd();
    ASSERT_TRUE(h.RunUntil([] { return Active() == kSplashScene; }, 1));
    ASSERT_TRUE(
        h.RunUntil([] { return dynamic_cast<Morvo::Module::Popup::Scripts::Types::PrivacyPolicy*>(Top()); }, 6));
    auto* terms = dynamic_cast<Morvo::Module::Popup::Scripts::Types::PrivacyPolicy*>(Top());
    h.RunFor(1.05);
    ASSERT_TRUE(Tap(terms->confirmButton.get()));
    ASSERT_TRUE(h.RunUntil([] { return Active() == kHomeScene; }, 2));
    ASSERT_TRUE(h.RunUntil([this] { return Home() && !Home()->hiddenBlock->activeSelf(); }, 3));

    ASSERT_TRUE(Tap(Home()->playButton.get()));
    ASSERT_TRUE(h.RunUntil([this] { return Active() == Zaridar::kHubScene && Hub() && Hub()->inputOn(); }, 40));
    ASSERT_TRUE(input.TapWorld(Hub()->posParent->GetChild(0)->position() + engine::Vector3{0, 1.2f, 0}));
    ASSERT_TRUE(h.RunUntil([] { return Active() == "Zaridar101Toilet"; }, 10));
    h.RunFor(3);

    // The routine's way out: the framework's scene move to the home screen.
    Zaridar::UISetter::OnMoveToScene(kHomeScene, Zaridar::UISetter::EffectType::Fade);
    ASSERT_TRUE(h.RunUntil([this] { return Active() == kHomeScene && Home(); }, 10));
    h.RunFor(1);
    EXPECT_EQ(Top(), nullptr);  // agreed already; nothing new to show
    const auto entries = Entries();
    for (const char* e : {"morvo_logo", "splash", "privacy_agree", "home_start"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), e), entries.end()) << e;
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace shell_test
