// The interaction part played through in the scene, stage after stage.
#include <fmt/format.h>

#include "engine/storage/player_prefs.h"
#include "game/hub/contents.h"
#include "game/hub/hub_scene.h"
#include "game/sticker/sticker_data_manager.h"
#include "services/analytics/analytics_manager.h"
#include "tests/activities/gargle/gargle_fixture.h"

namespace gargle_test {
namespace {

TEST_F(GargleTest, GargleChainRunsEveryInteractionStageIntoTheShooter) {
    Open(0, 1);
    // Each stage starts from the state the one before it left, so the order is fixed and the first
    // failure ends the test instead of setting off a string of later ones.
    ASSERT_TRUE(PlayWalk());
    ASSERT_TRUE(PlayToiletries());
    ASSERT_TRUE(PlayToothpaste());
    ASSERT_TRUE(PlayBrushing());
    ASSERT_TRUE(PlayFloss());
    ASSERT_TRUE(PlayCup());
    ASSERT_TRUE(PlayGargle());
    ASSERT_TRUE(PlaySoap());
    ASSERT_TRUE(PlayShower());
    ASSERT_TRUE(PlayTowel());
    // Read after all ten stages: the event must be logged once for the whole run, not once per
    // stage.
    EXPECT_EQ(Events("session_start_Mumo_Gargle_interaction"), 1);
    ExpectNoErrors();
}

// Leaving the scene in the middle of any stage leaves nothing behind that calls into it.
TEST_F(GargleTest, GargleLeavingMidStageLeavesNoLateCallbackBehind) {
    engine::SceneManager::RegisterScene("GargleElsewhere", [](engine::Scene&) { GameObject::Create("Elsewhere"); });
    for (int first : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(first);
        Open(first);
        // Lets the stage get under way, then holds a finger down for 0.3 s, so the scene is left
        // with a touch still in progress.
        h.RunFor(1.6);
        input.PressWorld({0, -1, 0});
        h.RunFor(0.3);
        h.LoadScene("GargleElsewhere");
        // The finger lifts only once the new scene is loaded, and the 6 s after it give timers or
        // tweens left from the old stage time to fire and log an error.
        input.Release();
        h.RunFor(6);
        EXPECT_NE(GameObject::Find("Elsewhere"), nullptr);
        ExpectNoErrors();
    }
}

// A round that was dealt and introduced before: slot s shows character s with activity s.
void StoreSeenRound() {
    using engine::PlayerPrefs;
    // Identity deal: Zaridar_charPosIndex_3 and Zaridar_gameIndex_3 both become 3, which lets the
    // hub test use one number for slot, character and activity.
    for (const char* key : {"charPosIndex", "gameIndex"})
        for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt(fmt::format("Zaridar_{0}_{1}", key, i), i);
    // Cleared to 0 so that a 1 found after the round can only come from playing it.
    for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt(fmt::format("Zaridar_gameClear_{0}", i), 0);
    PlayerPrefs::SetInt("Zaridar_Intro", 1);
    PlayerPrefs::SetInt("Zaridar_Tutorial", 1);
    PlayerPrefs::Save();
}

TEST_F(GargleTest, GargleWholeRoutineFromTheHubsTapToTheReward) {
    Zaridar::RegisterHubScenes();
    Zaridar::RegisterGargleScenes();
    AnalyticsManager::Instance()->Init();
    StoreSeenRound();
    h.LoadScene(Zaridar::kHubScene);
    // Looked up afresh on each call, because scene changes destroy the hub and a kept pointer
    // would dangle; it gives null while another scene is active.
    auto hub = [] {
        GameObject* go = GameObject::Find("ContentSelect");
        return go ? go->GetComponent<Zaridar::Contents>() : nullptr;
    };
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    // Child 1 is slot 1, hence character 1 in the stored deal: selectChar and Zaridar_gameClear_1
    // below both rest on this choice.
    input.TapWorld(hub()->posParent->GetChild(1)->position() + Vector3{0, 1.2f, 0});
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == Zaridar::kGargleScene; }, 10));
    EXPECT_EQ(GameData::Instance()->selectChar, 1);
    h.RunFor(0.5);  // the loading overlay lifts
    ASSERT_TRUE(PlayWalk());
    ASSERT_TRUE(PlayToiletries());
    ASSERT_TRUE(PlayToothpaste());
    ASSERT_TRUE(PlayBrushing());
    ASSERT_TRUE(PlayFloss());
    ASSERT_TRUE(PlayCup());
    ASSERT_TRUE(PlayGargle());
    ASSERT_TRUE(PlaySoap());
    ASSERT_TRUE(PlayShower());
    ASSERT_TRUE(PlayTowel());
    EXPECT_EQ(Events("session_start_Mumo_Gargle_interaction"), 1);
    ASSERT_TRUE(PlayShooter());
    ASSERT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == Zaridar::kHubScene; }, 10));
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    // A negative id would make the ownership check below meaningless, so the test stops here.
    ASSERT_GE(hub()->getStickerId, 0) << "the clear granted a sticker";
    EXPECT_TRUE(hub()->stickerManager->IsOwn(hub()->getStickerId));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Zaridar_gameClear_1", 0), 1);
    EXPECT_EQ(Events("session_start_Mumo_Gargle_minigame"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Zaridar_Game02Stage03_0", 0), 1);
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace gargle_test
