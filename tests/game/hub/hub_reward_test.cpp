// Rewards, gauge and cut scenes: what a clear brings when the hub comes back.
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "game/sticker/sticker_data_manager.h"
#include "game/widgets/effect_manager.h"
#include "tests/game/hub/hub_fixture.h"

namespace hubtest {
namespace {

TEST_F(HubTest, AClearGrantsTheCharacterStickerThenThePairStickerThenPraise) {
    struct Case {
        std::initializer_list<int> owned;
        int granted;  // -1: praise instead
    };
    // Slot 2 shows character 2 with activity 2: pair sticker 2 + 10 + 5 = 17.
    for (Case c : {Case{{0, 1}, 2}, Case{{0, 1, 2}, 17}, Case{{0, 1, 2, 17}, -1}}) {
        SCOPED_TRACE(c.granted);
        // The case before saved its stickers and its clear, which would change what is granted
        // now. The deletion is saved too, or the reset further down would bring the old keys back.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        StoreSeenRound();
        Own(c.owned);
        // This must be in place before the hub loads, because the hub takes the clear from
        // GameData when it starts.
        ClearCameBack(2, 2, 2);
        // Played searches the whole log, so the lines of the case before have to go first.
        h.ClearLog();
        ASSERT_TRUE(OpenUntilIdle());
        Contents* hub = Hub();
        EXPECT_EQ(hub->getStickerId, c.granted);
        if (c.granted >= 0) { EXPECT_TRUE(hub->stickerManager->IsOwn(c.granted)); }
        EXPECT_EQ(Played("narr_wonly_08"), c.granted == 2) << "only the first sticker won is narrated";
        // Praise and reward exclude each other: praise plays only when no sticker is left to give
        // for this clear.
        EXPECT_EQ(Played("con_1_0_praise"), c.granted < 0);
        EXPECT_EQ(Played("con_1_reward"), c.granted >= 0);
        EXPECT_TRUE(Played("con_1_star_02"));
        EXPECT_FALSE(hub->popup->activeSelf());

        // The clear is stored at once and consumed; the gauge shows one quarter and one star.
        PlayerPrefs::Reset();
        EXPECT_EQ(StoredArray("gameClear"), (std::array<int, 5>{0, 0, 1, 0, 0}));
        if (c.granted >= 0) { EXPECT_TRUE(hub->stickerManager->IsOwn(c.granted)) << "saved at once"; }
        EXPECT_FALSE(GameData::Instance()->gameClear);
        EXPECT_EQ(GameData::Instance()->selectIndex, -1);
        // One clear out of the four goals fills 1 / 4 = 0.25 of the gauge.
        EXPECT_FLOAT_EQ(hub->gaugeStick->fillAmount(), 0.25f);
        EXPECT_TRUE(GoalStarShown(0));
        EXPECT_FALSE(GoalStarShown(1));
        EXPECT_EQ(Character(2)->AnimationName(0), "03_contents/good_00");
        ExpectNoErrors();
    }
}

TEST_F(HubTest, GaugeFillsTheLastQuarterAfterTheStarBurst) {
    // Two clears are stored and slot 3 comes back as the third, so the gauge goes from (3 - 1) / 4
    // = 0.5 to 3 / 4 = 0.75.
    StoreSeenRound({1, 0, 1, 0, 0});
    Own({0, 1, 2, 3});
    ClearCameBack(3, 3, 3);
    LoadHub();
    Contents* hub = Hub();
    EXPECT_EQ(hub->clearCountSum, 3);
    EXPECT_FLOAT_EQ(hub->gaugeStick->fillAmount(), 0.5f) << "(clears - 1) quarters at the start";
    EXPECT_TRUE(GoalStarShown(0) && GoalStarShown(1));
    EXPECT_FALSE(GoalStarShown(2));
    h.RunFor(1.5);  // burst out, then the fill begins
    // The value is read while the fill is still running, so it must lie strictly between both
    // ends. A gauge that jumped, or had not yet begun, would fail here.
    const float midway = hub->gaugeStick->fillAmount();
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 0.75f);
    ASSERT_TRUE(h.RunUntil([&] { return Played("con_1_star_02"); }, 3));
    EXPECT_FLOAT_EQ(hub->gaugeStick->fillAmount(), 0.75f);
    EXPECT_TRUE(GoalStarShown(2));
    ASSERT_TRUE(h.RunUntil([&] { return hub->inputOn(); }, 20));
    // Character sticker 3 is owned already, so the pair sticker is next: 3 + 15 + 5 = 23, the same
    // sum that gives 17 for character 2 in activity 2.
    EXPECT_EQ(hub->getStickerId, 23) << "character 3 in activity 3";
}

TEST_F(HubTest, FourthClearUnlocksAnOutfitThenTheOtherAdultDealsANewRound) {
    // Slot 3 brings the fourth clear, which completes the round. With stickers 0 to 3 owned, the
    // clear wins a pair sticker as well as the outfit.
    StoreSeenRound({1, 1, 1, 0, 0});
    Own({0, 1, 2, 3});
    ClearCameBack(3, 3, 3);
    LoadHub();
    Contents* hub = Hub();
    PlayerPrefs::Reset();
    // The store is read while the popups are still to come, so the outfit is kept even if the game
    // ends before they are shown.
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_OpenData_1"), 1) << "the first locked outfit is unlocked and saved at once";
    EXPECT_EQ(hub->getClothesId, 1);
    GameData::Instance()->LoadOpenData();

    // The sticker popup first, then the gift, with the star of goal 3 kept as the gift look.
    ASSERT_TRUE(h.RunUntil([&] { return hub->popupObjects[0]->activeSelf(); }, 5));
    EXPECT_EQ(hub->popupSticker->sprite(), hub->stickerManager->stickerResourceData->datas[23].reward);
    ASSERT_TRUE(h.RunUntil([&] { return hub->popupObjects[1]->activeSelf(); }, 6));
    EXPECT_FALSE(hub->popupObjects[0]->activeSelf());
    EXPECT_FALSE(GoalStarShown(3));
    // Outfit 1 has its picture at index 0, one below the id of the outfit.
    EXPECT_EQ(hub->popupClothes->sprite(), hub->clothesArr[0]);
    ASSERT_TRUE(h.RunUntil([&] { return Played("narr_wonly_12"); }, 10)) << "the outro follows the gift";
    EXPECT_TRUE(Played("narr_wonly_10")) << "outfit 1 is narrated";

    // The new round: the other adult, nothing cleared, the intro again, then input.
    ASSERT_TRUE(h.RunUntil([&] { return hub->inputOn(); }, 40));
    GameData* d = GameData::Instance();
    EXPECT_EQ(d->selectAdult, 1);
    EXPECT_EQ(hub->clearCountSum, 0);
    EXPECT_EQ(hub->gameClear, (std::array<int, 5>{}));
    EXPECT_FLOAT_EQ(hub->gaugeStick->fillAmount(), 0);
    EXPECT_TRUE(hub->parentParent->GetChild(1)->gameObject()->activeSelf());
    EXPECT_FALSE(hub->parentParent->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Played("cut_start_1"));
    // The gift look stays on the last goal because there is still an outfit to win. With all eight
    // open, the next test expects the plain look.
    EXPECT_TRUE(hub->effGoalPos[3]->GetChild(2)->gameObject()->activeSelf()) << "outfit 2 is still locked";

    // The new round and adult survive a restart.
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_isVela"), 1);
    // The fallback -1 tells a stored 0 from a missing key. If the mark stayed at 1, the next visit
    // would play the outro again.
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_Outro", -1), 0);
    EXPECT_EQ(StoredArray("gameClear"), (std::array<int, 5>{}));
    // The intro of the new round has already played and is stored as seen, so three seconds must
    // be enough to reach the waiting state.
    ASSERT_TRUE(OpenUntilIdle(3));
    EXPECT_EQ(GameData::Instance()->selectAdult, 1);
    ExpectNoErrors();
}

TEST_F(HubTest, FourthClearWithNothingLeftToWinPraisesThenEndsTheRound) {
    // Slots 0, 1 and 3 are cleared and slot 2 comes back as the fourth. Sticker 2 and pair sticker
    // 17 are owned and all eight outfits are open, so this clear has nothing to give.
    StoreSeenRound({1, 1, 0, 1, 0});
    Own({0, 1, 2, 17});
    for (int i = 0; i < 8; ++i) PlayerPrefs::SetInt("Zaridar_OpenData_" + std::to_string(i), 1);
    PlayerPrefs::Save();
    ClearCameBack(2, 2, 2);
    LoadHub();
    Contents* hub = Hub();
    EXPECT_EQ(hub->getClothesId, -1);
    EXPECT_FLOAT_EQ(hub->effGoalPos[3]->localScale().x, 0.8f) << "the plain goal look";
    ASSERT_TRUE(h.RunUntil([&] { return Played("con_1_0_praise"); }, 10));
    EXPECT_FALSE(Played("con_1_reward"));
    ASSERT_TRUE(h.RunUntil([&] { return Played("con_2_particle"); }, 30)) << "the outro follows the praise";
    ASSERT_TRUE(h.RunUntil([&] { return GameData::Instance()->selectAdult == 1; }, 30));
}

TEST_F(HubTest, PendingOutroPlaysAfterTwoSecondsWithAFullGauge) {
    // Four stored clears with the outro mark set are a round whose outro is still due. No activity
    // comes back here, so the hub must start the outro from the stored values alone.
    StoreSeenRound({1, 1, 1, 1, 0});
    PlayerPrefs::SetInt("Zaridar_Outro", 1);
    Own({0, 1});
    LoadHub();
    Contents* hub = Hub();
    h.Step(2);
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(GoalStarShown(j));
    EXPECT_FALSE(hub->inputOn());
    // This is still short of the two seconds, so the outro must not have begun. The change of
    // adult afterwards shows that it ran to its end.
    h.RunFor(1.5);
    EXPECT_FALSE(Played("con_2_particle"));
    ASSERT_TRUE(h.RunUntil([&] { return GameData::Instance()->selectAdult == 1; }, 20));
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_Outro"), 0);
}

TEST_F(HubTest, WithEverythingCollectedTheGaugeRetiresAndClearsOnlyWait) {
    StoreSeenRound();
    // The 30 ids are the five character stickers, 0 to 4, and the 25 pairs of a character and an
    // activity, 5 to 29.
    OwnRange(0, 29);
    for (int i = 0; i < 8; ++i) PlayerPrefs::SetInt("Zaridar_OpenData_" + std::to_string(i), 1);
    PlayerPrefs::Save();
    ASSERT_TRUE(OpenUntilIdle());
    EXPECT_FALSE(Hub()->gauge->activeSelf());
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_GaugeActive"), 1);

    ClearCameBack(1, 1, 1);
    LoadHub();
    // Input is still off after 2.4 s and must come within another 0.5 s, which puts the end of the
    // wait between about 2.4 and 2.9 s.
    h.RunFor(2.4);
    EXPECT_FALSE(Hub()->inputOn());
    ASSERT_TRUE(h.RunUntil([&] { return Hub()->inputOn(); }, 0.5));
    EXPECT_FALSE(Played("con_1_star_02"));
    EXPECT_FALSE(Hub()->popup->activeSelf());
    EXPECT_FALSE(GameData::Instance()->gameClear) << "the clear is consumed, not replayed on the next visit";
    EXPECT_EQ(GameData::Instance()->selectIndex, -1);
    EXPECT_FALSE(Hub()->gauge->activeSelf());
    ExpectNoErrors();
}

TEST_F(HubTest, AnOutfitChangedInTheDressUpSceneIsGreetedOnce) {
    StoreSeenRound();
    Own({0, 1});
    // Only the worn outfits are stored. Without a stored value the Temp table counts as 0, and the
    // difference between 3 and 0 is what brings the greeting.
    PlayerPrefs::SetInt("Zaridar_ClothesData_2", 3);  // worn now
    PlayerPrefs::SetInt("Zaridar_ClothesData_4", 5);  // character 4 is the hidden one
    PlayerPrefs::Save();
    ASSERT_TRUE(OpenUntilIdle());
    EXPECT_EQ(h.CountLog("fdasffff  con_1_change_particle   1"), 1) << "only the character on screen";
    auto* fx = Zaridar::EffectManager::Instance();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->transform()->GetChild(5)->GetChild(0)->gameObject()->activeSelf());
    PlayerPrefs::Reset();
    // The worn outfits are copied to the Temp table, also for the hidden character that was not
    // greeted. The tables then agree, so the second visit below stays quiet.
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_ClothesData_Temp_2"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_ClothesData_Temp_4"), 5);

    h.ClearLog();
    ASSERT_TRUE(OpenUntilIdle());
    EXPECT_FALSE(Played("con_1_change_particle"));
    EXPECT_EQ(Character(2)->initialSkinName, "clothes_3");
}

}  // namespace
}  // namespace hubtest
