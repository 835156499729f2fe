// The whole routine: the pause between its parts and a play from the hub's tap to the reward.
#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "game/hub/contents.h"
#include "game/hub/hub_scene.h"
#include "services/analytics/analytics_manager.h"
#include "tests/activities/bath/bath_fixture.h"

namespace bathtest {

TEST_F(BathTest, ThePauseIsSilentForOneSecondThenTheSceneryChangesToTheMiniGames) {
    Open(3);
    PlayTo(10);
    PlayDryer();
    auto* st = Stage<Zaridar::Game03Stage01_10>(10);
    // The volume falling to 0 marks the start of the pause, and its return to 1 marks the end.
    ASSERT_TRUE(h.RunUntil([] { return engine::AudioListener::volume == 0; }, 10));
    // Taken in the frame where the wait stopped, so the length measured below can be off by about
    // a frame at either end. The tolerance there is a frame and a half, 0.025 s.
    const float silentFrom = engine::Time::unscaledTime;
    EXPECT_TRUE(st->changeBackground[0]->activeSelf());
    // Counted once the silence has begun, so sounds from the end of the dryer stage are left out
    // and any entry added later is a failure.
    const int before = static_cast<int>(SoundTrace::Entries().size());
    ASSERT_TRUE(h.RunUntil([] { return engine::AudioListener::volume == 1; }, 3));
    EXPECT_NEAR(engine::Time::unscaledTime - silentFrom, 1.0f, 1.5f / 60.0f);
    EXPECT_EQ(static_cast<int>(SoundTrace::Entries().size()), before) << "nothing plays during the pause";
    EXPECT_FALSE(st->changeBackground[0]->activeSelf());
    EXPECT_TRUE(st->changeBackground[1]->activeSelf());
    EXPECT_EQ(Current(), 11) << "the mini-game starts in the frame the sound comes back";
    EXPECT_EQ(Events("session_start_PipPip_Bath_interaction"), 1);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

TEST_F(BathTest, FromTheHubsTapThroughTheRoutineAndBackToTheReward) {
    using engine::PlayerPrefs;
    Zaridar::RegisterHubScenes();
    Zaridar::RegisterBathScenes();
    AnalyticsManager::Instance()->Init();
    SoundTrace::Enable();
    // A round already dealt and introduced: slot s shows character s with activity s.
    for (int i = 0; i < 5; ++i) {
        // Position, activity and character share the index, so the tap on slot 2 below must give
        // selectChar 2 and open the bath.
        PlayerPrefs::SetInt(fmt::format("Zaridar_charPosIndex_{0}", i), i);
        PlayerPrefs::SetInt(fmt::format("Zaridar_gameIndex_{0}", i), i);
        PlayerPrefs::SetInt(fmt::format("Zaridar_gameClear_{0}", i), 0);
    }
    PlayerPrefs::SetInt("Zaridar_Intro", 1);
    PlayerPrefs::SetInt("Zaridar_Tutorial", 1);
    PlayerPrefs::Save();
    // Looks the object up anew on each call, since the hub is loaded twice in this test and a kept
    // pointer would not outlive the first one. It gives null while no hub is up, so the waits test
    // hub() before using it.
    auto hub = [] {
        auto* go = engine::GameObject::Find("ContentSelect");
        return go ? go->GetComponent<Zaridar::Contents>() : nullptr;
    };
    auto scene = [] { return engine::SceneManager::GetActiveScene().name(); };
    h.LoadScene(Zaridar::kHubScene);
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    input.TapWorld(hub()->posParent->GetChild(2)->position() + Vector3{0, 1.2f, 0});
    ASSERT_TRUE(h.RunUntil([&] { return scene() == Zaridar::kBathScene; }, 10));
    // This run enters through the hub and not through Open, so the fixture is attached by hand
    // once the bath scene is active.
    Attach();
    EXPECT_EQ(Zaridar::GameData::Instance()->selectChar, 2);
    PlayTo(11);
    auto* game = Stage<Zaridar::Game03Stage02_0>(11);
    // The first play ever: the tutorial toy first, then 24 more goals.
    ASSERT_TRUE(h.RunUntil([game] { return game->gameState == -1; }, 3));
    // The scene's name is tested first, so the condition does not read game, which belongs to the
    // bath scene, after that scene has been left.
    ASSERT_TRUE(AutoPlay(
        game, [&] { return scene() != Zaridar::kBathScene || !game->finish; }, 400))
        << "goals " << game->goalCount;
    EXPECT_EQ(Events("session_start_Zeri_Bath_minigame"), 1);
    ASSERT_TRUE(h.RunUntil([&] { return scene() == Zaridar::kHubScene && hub(); }, 20)) << scene();

    ASSERT_TRUE(h.RunUntil([&] { return hub()->inputOn(); }, 60));
    // The flag must still be 1 after Reset. The default of 0 in the read below makes a flag that
    // was not kept show up as a failure.
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_gameClear_2", 0), 1) << "the bath's pair is cleared";
    EXPECT_EQ(hub()->getStickerId, 2) << "zeri's own sticker";
    EXPECT_EQ(Events("session_start_Zeri_Bath_interaction"), 1);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace bathtest
