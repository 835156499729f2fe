// The map scenes: the stored map, the session log, map choice, the one-time back button, the
// play time split by a pause, and a whole visit from the hub and back.
#include "engine/core/application.h"
#include "engine/physics/box_collider_2d.h"
#include "game/hub/contents.h"
#include "modules/popup/popup_manager.h"
#include "sticker_book_fixture.h"

namespace {

using namespace stickertest;

TEST_F(StickerBookTest, OpeningAMapStoresItLogsItsSessionAndTheSameMapIsNoMove) {
    LoadMap(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_Last_StickerMap_index", -1), 2);
    EXPECT_EQ(Events("session_start_Sticker_3"), 1);
    EXPECT_EQ(Manager()->MapIndexOfScene(), 2);

    Manager()->ShowMapSelectPopup();
    h.Step(2);
    EXPECT_EQ(Events("contents_click_Sticker_Change"), 1);
    EXPECT_FALSE(Panel()->interactable);
    EXPECT_TRUE(h.HasLogContaining("OnClickImage4Button onCreateed"));
    Manager()->LoadMap(2);  // the open map: nothing happens, the popup stays
    h.RunFor(1.5);
    EXPECT_EQ(Scene(), "ZaridarStickerMap03");
    EXPECT_EQ(Morvo::Module::Popup::PopupManager::Instance()->ActiveCount(), 1);
    // While the popup is open a second one is refused.
    Manager()->ShowMapSelectPopup();
    EXPECT_EQ(Events("contents_click_Sticker_Change"), 1);

    Manager()->LoadMap(0);
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == "ZaridarStickerMap01"; }, 3));
    h.RunFor(1.2);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_Last_StickerMap_index", -1), 0);
    EXPECT_EQ(Morvo::Module::Popup::PopupManager::Instance()->ActiveCount(), 0);
}

TEST_F(StickerBookTest, ASecondBackTapIsIgnoredAndAPauseSplitsThePlayTime) {
    LoadMap(0);
    engine::testing::AnalyticsRecorder::Current().Clear();
    engine::Application::SetPaused(true);
    h.Step();
    engine::Application::SetPaused(false);
    h.Step();
    EXPECT_EQ(Events("contents_playtime_Sticker"), 1);
    Manager()->OnClickBackButton();
    Manager()->OnClickBackButton();
    EXPECT_TRUE(Manager()->isMoveToLobby());
    EXPECT_EQ(Events("contents_playtime_Sticker"), 2);
    Manager()->ShowMapSelectPopup();  // refused once the back button was used
    EXPECT_EQ(Events("contents_click_Sticker_Change"), 0);
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kHubScene; }, 3));
}

TEST_F(StickerBookTest, AVisitFromTheHubPlacesFlipsLayersAndRemovesStickersThenGoesBack) {
    // A round dealt and introduced before, so the hub waits for the child at once.
    for (const char* key : {"charPosIndex", "gameIndex"})
        for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt(fmt::format("Zaridar_{0}_{1}", key, i), i);
    for (int i = 0; i < 5; ++i) PlayerPrefs::SetInt(fmt::format("Zaridar_gameClear_{0}", i), 0);
    PlayerPrefs::SetInt("Zaridar_Intro", 1);
    PlayerPrefs::SetInt("Zaridar_Tutorial", 1);
    Own({0, 1});
    h.LoadScene(Zaridar::kHubScene);
    auto hub = [] {
        auto* go = engine::GameObject::Find("ContentSelect");
        return go ? go->GetComponent<Zaridar::Contents>() : nullptr;
    };
    ASSERT_TRUE(h.RunUntil([&] { return hub() && hub()->inputOn(); }, 40));
    ASSERT_TRUE(input.TapUI("Canvas/Buttons/StickerButton"));
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == "ZaridarStickerMap01"; }, 3));
    h.RunFor(1.2);

    LiftAndDrop(0, {-2, 0.5f, 0});
    LiftAndDrop(1, {-1.5f, 0.8f, 0});  // overlaps the first, drawn above it
    h.RunFor(0.3);
    ASSERT_NE(Placed(0), nullptr);
    ASSERT_NE(Placed(1), nullptr);
    EXPECT_GT(Placed(1)->Layer(), Placed(0)->Layer());

    // Dragging the lower one to the right turns it and brings it on top.
    Zaridar::Sticker* first = Placed(0);
    ASSERT_TRUE(input.DragWorld({-2.3f, 0.3f, 0}, {1.0f, 0.3f, 0}, 12));
    h.RunFor(0.3);
    EXPECT_TRUE(first->isCurRightDir());
    EXPECT_GT(first->Layer(), Placed(1)->Layer());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Key(0, 0, "scaleX")), -1);

    // The second goes back into the strip.
    ASSERT_TRUE(input.DragWorld(Placed(1)->transform()->position(), {0, -2.7f, 0}, 12));
    h.RunFor(0.7);
    EXPECT_EQ(Placed(1), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey(Key(0, 1, "positionX")));
    EXPECT_TRUE(PlayerPrefs::HasKey(Key(0, 0, "positionX")));

    ASSERT_TRUE(input.TapWorld(Panel()->blockAreas[0]->transform()->position()));
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == Zaridar::kHubScene; }, 3));
    for (auto& e : h.Logs(engine::LogType::Error)) ADD_FAILURE() << e;
}

}  // namespace
