// The outfit put on in the dress-up screen is the one the character wears in the next routine:
// dress-up, back to the hub, into the tidying routine.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "activities/tidying/game04_stage01_0.h"
#include "activities/tidying/tidying_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "game/data/game_data.h"
#include "game/hub/contents.h"
#include "game/hub/hub_scene.h"
#include "game/stage/character_manager.h"
#include "rewards/clothes/clothes.h"
#include "rewards/clothes/clothes_scene.h"
#include "services/analytics/analytics_manager.h"

namespace {

using engine::PlayerPrefs;
using engine::Vector3;

// Walks through three scenes by touch: an outfit is dragged onto the character, the back button
// leads to the hub, and a tap there opens the routine. The choice is read from GameData right
// after the drop and from the skin of the room's character at the end. Only the first scene is
// loaded directly, so the preferences have to be written before it.
class OutfitInRoutineTest : public engine::testing::EngineTest {
public:
    engine::testing::InputDriver input{h};
};

TEST_F(OutfitInRoutineTest, TheOutfitPutOnInTheDressUpScreenIsWornInTheNextRoutine) {
    Zaridar::RegisterClothesScene();
    Zaridar::RegisterHubScenes();
    Zaridar::RegisterTidyingScene();
    AnalyticsManager::Instance()->Init();
    // Gives slot i character i and game i, none of them cleared, so that the slot tapped later
    // holds a known pair.
    for (int i = 0; i < 5; ++i) {
        PlayerPrefs::SetInt(fmt::format("Zaridar_charPosIndex_{0}", i), i);
        PlayerPrefs::SetInt(fmt::format("Zaridar_gameIndex_{0}", i), i);
        PlayerPrefs::SetInt(fmt::format("Zaridar_gameClear_{0}", i), 0);
    }
    PlayerPrefs::SetInt("Zaridar_Intro", 1);
    PlayerPrefs::SetInt("Zaridar_Tutorial", 1);
    PlayerPrefs::SetInt("Zaridar_OpenData_5", 1);
    PlayerPrefs::SetInt(Zaridar::Clothes::kCharSelectKey, 3);
    PlayerPrefs::Save();
    // Has to follow the writes above, since it reads the stored state into the shared GameData.
    Zaridar::GameData::Instance()->LoadOpenData();

    h.LoadScene(Zaridar::Clothes::kSceneName);
    h.RunFor(1.2);
    auto* clothes = engine::GameObject::Find("Clothes")->GetComponent<Zaridar::Clothes>();
    ASSERT_EQ(clothes->charSelectIndex, 3);
    // Child 5 is the outfit that must reappear as clothesIndex 5 and as the skin clothes_5.
    engine::Transform* icon = clothes->clothesParent->GetChild(5)->GetChild(0);
    ASSERT_TRUE(input.DragWorld(icon->position(), clothes->coll->bounds().center, 20));
    h.RunFor(0.5);
    // Stops here if the drop failed, so that a wrong skin at the end points to the way between the
    // scenes.
    ASSERT_EQ(Zaridar::GameData::Instance()->clothesIndex[3], 5);
    ASSERT_TRUE(input.TapUI("Canvas/BackButton"));

    // Looks the object up anew on each call, because it does not exist until the hub has loaded.
    auto hub = [] {
        engine::GameObject* go = engine::GameObject::Find("ContentSelect");
        return go ? go->GetComponent<Zaridar::Contents>() : nullptr;
    };
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    h.RunFor(1.5);  // the white of the way back clears
    // Slot 3 is character 3 (PipPip) with the tidying routine.
    ASSERT_TRUE(input.TapWorld(hub()->posParent->GetChild(3)->position() + Vector3{0, 1.2f, 0}));
    ASSERT_TRUE(h.RunUntil([] { return engine::GameObject::Find("Room") != nullptr; }, 10))
        << engine::SceneManager::GetActiveScene().name() << " sel " << Zaridar::GameData::Instance()->selectGame;
    h.Step();
    auto* room = engine::GameObject::Find("Room")->GetComponent<Zaridar::Game04Stage01_0>();
    auto* sk = room->charManager->Sk();
    ASSERT_NE(sk, nullptr);
    ASSERT_NE(sk->skeleton()->skin(), nullptr);
    EXPECT_EQ(sk->skeleton()->skin()->name, "clothes_5");
}

}  // namespace
