// Rounds and launching: first run, the deal, slot and adult taps, hints and the reward scenes.
#include <algorithm>
#include <set>

#include "engine/core/random.h"
#include "game/common/tidlow_common.h"
#include "game/sticker/sticker_data_manager.h"
#include "tests/game/hub/hub_fixture.h"

namespace hubtest {
namespace {

// The array comes in by value, so the sort leaves the caller's order alone. After sorting, it
// equals 0 to 4 exactly when each index occurs once: {3, 0, 4, 1, 2} passes, while {0, 1, 1, 3, 4}
// fails.
bool IsPermutation(std::array<int, 5> a) {
    std::sort(a.begin(), a.end());
    return a == std::array<int, 5>{0, 1, 2, 3, 4};
}

// Nothing is stored beforehand, unlike the tests below that begin with StoreSeenRound, so the hub
// has to make its own deal, hand out the first stickers and play both cut scenes before a tap
// counts.
TEST_F(HubTest, FirstRunGiftsDealsPlaysIntroAndTutorialThenOpensInput) {
    LoadHub();
    Contents* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->stickerManager->IsOwn(0));
    EXPECT_TRUE(hub->stickerManager->IsOwn(1));
    // The deal is in storage at once, before any cut scene.
    PlayerPrefs::Reset();
    // The Reset just before makes these reads a check of storage: a value that was set but not yet
    // saved would not come back. Leaving during the intro therefore cannot lose the deal.
    EXPECT_TRUE(IsPermutation(StoredArray("charPosIndex")));
    EXPECT_TRUE(IsPermutation(StoredArray("gameIndex")));
    EXPECT_EQ(StoredArray("gameClear"), (std::array<int, 5>{}));
    // The deal is random, so the expected event name is built from what landed in slot 0.
    // Character 0 with activity 0 would end in the same Tavi_Toilet as the click event in the
    // launch test.
    EXPECT_EQ(Events("contents_show_" + GameData::Instance()->charNameUpper[static_cast<size_t>(hub->charPosIndex[0])] +
                     "_" + GameData::Instance()->gameName[static_cast<size_t>(hub->gameIndex[0])]),
              1);
    EXPECT_FALSE(hub->inputOn());

    h.RunFor(1);
    EXPECT_TRUE(Played("bgm_cut"));
    EXPECT_EQ(Character(hub->charPosIndex[0])->AnimationName(0), "03_contents/naughty");

    ASSERT_TRUE(h.RunUntil([&] { return hub->inputOn(); }, 40));
    EXPECT_TRUE(Played("narr_wonly_02") && Played("narr_wonly_04") && Played("narr_wonly_06"));
    EXPECT_EQ(Events("session_start_Intro_Tutorial"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_Intro"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_Tutorial"), 1);
    EXPECT_FALSE(hub->tutorial->activeSelf());

    // Slots laid out; the hidden pair's character and icon never show.
    for (int s = 0; s < 4; ++s) {
        auto* sk = Character(hub->charPosIndex[static_cast<size_t>(s)]);
        EXPECT_TRUE(sk->gameObject()->activeSelf());
        EXPECT_EQ(sk->transform()->position(), hub->posParent->GetChild(s)->position());
        // A negative x scale mirrors the figure, so slots 0 and 1 face the opposite way from slots
        // 2 and 3, at the same half size.
        EXPECT_EQ(sk->transform()->localScale().x, s < 2 ? -0.5f : 0.5f);
        EXPECT_TRUE(hub->iconParent->GetChild(hub->gameIndex[static_cast<size_t>(s)])->gameObject()->activeSelf());
    }
    // Five pairs are dealt onto four slots. Index 4 of both arrays is the pair that sits this
    // round out, so its objects must be switched off.
    EXPECT_FALSE(Character(hub->charPosIndex[4])->gameObject()->activeSelf());
    EXPECT_FALSE(hub->iconParent->GetChild(hub->gameIndex[4])->gameObject()->activeSelf());

    // The flags wait for the next save; the next one (any stored value) carries them.
    engine::PlayerPrefs::Save();
    PlayerPrefs::Reset();
    h.ClearLog();
    ASSERT_TRUE(OpenUntilIdle(2)) << "a second visit skips the intro and the tutorial";
    EXPECT_FALSE(Played("bgm_cut"));
    // ClearLog does not touch this count, which runs on from the first visit. Still reading 1
    // means that the second visit sent no further event.
    EXPECT_EQ(Events("session_start_Intro_Tutorial"), 1);
    ExpectNoErrors();
}

TEST_F(HubTest, TheDealAlwaysOffersAMissingPairSticker) {
    StoreSeenRound();
    ASSERT_TRUE(OpenUntilIdle());
    Contents* hub = Hub();
    Zaridar::StickerDataManager* store = hub->stickerManager.get();

    // Exactly one pair sticker missing: (c, g) must land in a visible slot every time.
    OwnRange(0, 29);
    // The hub is already open when the key goes, so SetDatas has to look up ownership at each
    // deal; a list of missing stickers made at load would not include this one.
    PlayerPrefs::DeleteKey("Zaridar_own_sticker_infos_key_18");  // character 3, activity 2
    // Two independent shuffles would put character 3 and activity 2 together in a visible slot
    // with a chance of 4/5 * 1/5 = 0.16. Forty hits in a row therefore cannot come from luck.
    for (int deal = 0; deal < 40; ++deal) {
        hub->SetDatas();
        ASSERT_TRUE(IsPermutation(hub->charPosIndex) && IsPermutation(hub->gameIndex));
        bool shown = false;
        for (int s = 0; s < 4; ++s)
            shown = shown ||
                    (hub->charPosIndex[static_cast<size_t>(s)] == 3 && hub->gameIndex[static_cast<size_t>(s)] == 2);
        ASSERT_TRUE(shown) << "deal " << deal;
    }
    // Each deal overwrites the stored one, so storage has to agree with the arrays of the last
    // SetDatas.
    EXPECT_EQ(StoredArray("charPosIndex"), hub->charPosIndex);

    // Everything owned: plain shuffles, every pairing possible.
    store->Acquire(18);
    // With fair shuffles a given character misses slot 0 in all 60 deals with a chance of 0.8^60,
    // about 0.0000015. A set smaller than five thus points to a biased deal rather than to bad
    // luck.
    std::set<int> firstSlotChars;
    for (int deal = 0; deal < 60; ++deal) {
        hub->SetDatas();
        ASSERT_TRUE(IsPermutation(hub->charPosIndex) && IsPermutation(hub->gameIndex));
        firstSlotChars.insert(hub->charPosIndex[0]);
    }
    EXPECT_EQ(firstSlotChars.size(), 5u);
}

TEST_F(HubTest, TappingASlotLaunchesItsActivityOrStaysWhenTheSceneIsMissing) {
    // Slot 2 is the cleared one. In this stored round slot s holds character s and activity s,
    // which is why the names and indices expected below can be written out.
    StoreSeenRound({0, 0, 1, 0, 0});
    Own({0, 1});
    RegisterStandIn("Zaridar101Toilet");
    ASSERT_TRUE(OpenUntilIdle());
    Contents* hub = Hub();
    GameData* d = GameData::Instance();

    // Activity 1 has no scene yet: a clear error, and the hub stays usable.
    ASSERT_TRUE(input.TapWorld(SlotPoint(1)));
    // The tap closes the input before the launch is known to work, so the failure path has to open
    // it again, or the hub would stay dead.
    EXPECT_FALSE(hub->inputOn());
    h.RunFor(1);
    EXPECT_TRUE(h.HasLogContaining("\"Zaridar102Gargle\" is not available"));
    EXPECT_EQ(Scene(), Zaridar::kHubScene);
    EXPECT_TRUE(hub->inputOn());
    EXPECT_EQ(d->selectIndex, -1);
    EXPECT_EQ(Events("contents_click_Mumo_Gargle"), 1);

    // A cleared slot only cheers, and a second tap while it cheers changes nothing.
    h.ClearLog();
    ASSERT_TRUE(input.TapWorld(SlotPoint(2)));
    // The input stays on during a cheer. The second tap below is therefore turned away by the
    // slot's own state and not by the hub's input switch.
    EXPECT_TRUE(hub->inputOn());
    h.RunFor(0.1);
    EXPECT_TRUE(Played("con_1_zeri_reward"));
    EXPECT_EQ(Character(2)->AnimationName(0), "03_contents/good_01");
    h.ClearLog();
    ASSERT_TRUE(input.TapWorld(SlotPoint(2)));
    h.RunFor(0.1);
    EXPECT_FALSE(Played("con_1_zeri_reward"));

    // An uncleared slot with a scene launches it.
    d->testGame = true;
    ASSERT_TRUE(input.TapWorld(SlotPoint(0)));
    // The selection is read right after the tap, while the hub is still the active scene: it has
    // to be in place before the activity loads, since that scene picks its character from it.
    EXPECT_EQ(d->selectChar, 0);
    EXPECT_EQ(d->selectGame, 0);
    EXPECT_EQ(d->selectIndex, 0);
    EXPECT_FALSE(d->testGame);
    EXPECT_EQ(Events("contents_click_Tavi_Toilet"), 1);
    ASSERT_TRUE(h.RunUntil([&] { return Scene() == "Zaridar101Toilet"; }, 10));
}

TEST_F(HubTest, InputOffIgnoresSlotsAdultAndButtons) {
    StoreSeenRound();
    Own({0, 1});
    // Both targets exist, so a tap or button that slipped through would really change the scene.
    // Without them, staying in the hub would prove nothing.
    RegisterStandIn("Zaridar101Toilet");
    RegisterStandIn("ZaridarStickerMap01");
    ASSERT_TRUE(OpenUntilIdle());
    Contents* hub = Hub();
    hub->SetInput(false);
    ASSERT_TRUE(input.TapWorld(SlotPoint(0)));
    // The handlers are called directly, past any hit test of the buttons, so each one has to check
    // the input switch itself.
    hub->OnClickStickerButton();
    hub->OnClickParent(
        hub->parentParent->GetChild(0)->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>());
    // Five seconds is longer than the 4.5 within which the hint test sees a hint, so a hint that
    // ignored the switch would show up here.
    h.RunFor(5);
    EXPECT_EQ(Scene(), Zaridar::kHubScene);
    EXPECT_EQ(GameData::Instance()->selectIndex, -1);
    EXPECT_FALSE(h.HasLogContaining("_touch_0"));
    EXPECT_FALSE(h.HasLogContaining("_guide_")) << "no hint while the input is off";
}

TEST_F(HubTest, AdultTapPlaysOneMatchingTouchAtATime) {
    StoreSeenRound();
    Own({0, 1});
    ASSERT_TRUE(OpenUntilIdle());
    Contents* hub = Hub();
    auto* adult = hub->parentParent->GetChild(0)->gameObject()->GetComponent<engine::skeleton::SkeletonAnimation>();
    // The test does not know which touch variant a tap picks, so it reads the name back, checks
    // the prefix and derives the voice from it: touch_01 must go with con_1_0_touch_01.
    for (int round = 0; round < 3; ++round) {
        h.ClearLog();
        ASSERT_TRUE(input.TapWorld(adult->transform()->position() + engine::Vector3{0, 2, 0}));
        const std::string ani = adult->AnimationName(0);
        ASSERT_EQ(ani.rfind("touch_0", 0), 0u) << ani;
        EXPECT_FALSE(hub->canTouchParent);
        h.RunFor(0.1);
        EXPECT_TRUE(Played("con_1_0_" + ani)) << "voice and animation agree";
        ASSERT_TRUE(input.TapWorld(adult->transform()->position() + engine::Vector3{0, 2, 0}));
        EXPECT_EQ(adult->AnimationName(0), ani) << "a tap during the touch animation does nothing";
        ASSERT_TRUE(h.RunUntil([&] { return adult->AnimationName(0) == "idle"; }, 3));
        EXPECT_TRUE(hub->canTouchParent);
    }

    // The input going off during the touch keeps the adult still afterwards.
    ASSERT_TRUE(input.TapWorld(adult->transform()->position() + engine::Vector3{0, 2, 0}));
    hub->SetInput(false);
    ASSERT_TRUE(h.RunUntil([&] { return adult->AnimationName(0) == "idle"; }, 3));
    // The end of the touch animation gives canTouchParent back only if the input is still on, as
    // in the rounds above. Otherwise a late animation end would reopen the adult behind a closed
    // input.
    EXPECT_FALSE(hub->canTouchParent);
}

TEST_F(HubTest, HintsWalkTheShuffledOrderSkippingClearedSlots) {
    StoreSeenRound({0, 1, 0, 0, 0});
    Own({0, 1});
    ASSERT_TRUE(OpenUntilIdle());
    Contents* hub = Hub();
    const std::array<int, 4> order = hub->nonTouch;
    // The expected walk cycles through the hub's own order and leaves out cleared slot 1. For an
    // order of {2, 1, 0, 3} the six entries are 2, 0, 3, 2, 0, 3, so the wrap-around is covered
    // too.
    std::vector<int> expected;
    for (int i = 0; expected.size() < 6; ++i)
        if (order[static_cast<size_t>(i % 4)] != 1) expected.push_back(order[static_cast<size_t>(i % 4)]);

    std::vector<int> hinted;
    h.ClearLog();
    for (int tick = 0; tick < 6; ++tick) {
        ASSERT_TRUE(h.RunUntil([&] { return h.HasLogContaining("_guide_"); }, 4.5));
        // The stored round keeps character s in slot s, so one index gives both the name and the
        // number of the voice: slot 2 is heard as that character's _guide_03. The size check below
        // then fails if a tick hints two slots or none.
        for (int s = 0; s < 4; ++s)
            if (Played(fmt::format("{0}_guide_{1:02d}", GameData::Instance()->charName[static_cast<size_t>(s)], s + 1)))
                hinted.push_back(s);
        ASSERT_EQ(hinted.size(), static_cast<size_t>(tick + 1));
        EXPECT_TRUE(Character(hinted.back())->AnimationName(0).ends_with("_01"));
        h.ClearLog();
    }
    EXPECT_EQ(hinted, expected);
}

TEST_F(HubTest, AllSlotsClearedWithoutAPendingOutroEndsTheRoundInsteadOfHanging) {
    // The fifth flag belongs to the hidden pair. It stays 0 and must not keep the round from
    // counting as complete.
    StoreSeenRound({1, 1, 1, 1, 0});
    Own({0, 1});
    ASSERT_TRUE(OpenUntilIdle());
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_Outro"), 1) << "a round of four clears marks its outro";
    // No slot is left to tap or hint at, so the hub has to move on to the next adult by itself.
    // The flags are then zero again for the new round.
    ASSERT_TRUE(h.RunUntil([&] { return GameData::Instance()->selectAdult == 1; }, 20));
    EXPECT_TRUE(h.HasLogContaining("all four slots are cleared"));
    EXPECT_EQ(Hub()->gameClear, (std::array<int, 5>{}));
}

TEST_F(HubTest, RewardSceneButtons) {
    StoreSeenRound();
    Own({0, 1});
    RegisterStandIn("ZaridarStickerMap01");
    RegisterStandIn("ZaridarStickerMap03");

    // Missing dress-up scene: an error, the hub stays and keeps its input.
    ASSERT_TRUE(OpenUntilIdle());
    ASSERT_TRUE(input.TapUI("Canvas/Buttons/ClothesButton"));
    h.RunFor(1.5);
    EXPECT_TRUE(h.HasLogContaining("\"Zaridar04Clothes\" is not available"));
    EXPECT_EQ(Scene(), Zaridar::kHubScene);
    EXPECT_TRUE(Hub()->inputOn());

    struct Case {
        int stored;  // -1: none stored
        const char* scene;
    };
    // The order matters: nothing removes the stored index between passes, so the case without one
    // has to come first. The index is zero-based while scene names count from one, so 2 opens map
    // 03, and 9 falls back to map 01.
    for (Case c : {Case{-1, "ZaridarStickerMap01"}, Case{2, "ZaridarStickerMap03"}, Case{9, "ZaridarStickerMap01"}}) {
        SCOPED_TRACE(c.stored);
        Top::Common::TidlowCommon::JustFadeOutWhite();  // the next scene would lift the white
        h.RunFor(1);
        if (c.stored >= 0) engine::PlayerPrefs::SetInt("Zaridar_Last_StickerMap_index", c.stored);
        ASSERT_TRUE(OpenUntilIdle());
        ASSERT_TRUE(input.TapUI("Canvas/Buttons/StickerButton"));
        ASSERT_TRUE(h.RunUntil([&] { return Scene() == c.scene; }, 3));
    }
    EXPECT_EQ(Events("contents_click_Sticker"), 3);
    EXPECT_TRUE(h.HasLogContaining("stored sticker map 9 is not 0-3"));
}

TEST_F(HubTest, LeavingTheHubMidCutSceneLeavesNothingBehind) {
    RegisterStandIn("ZaridarStickerMap01");
    LoadHub();
    h.RunFor(2.5);  // intro running: delayed narration, jitter tweens, a fade to come
    h.LoadScene("ZaridarStickerMap01");
    h.RunFor(15);
    EXPECT_EQ(Scene(), "ZaridarStickerMap01");
    // The log has not been cleared since the load, so this covers both the time in the hub and the
    // 15 seconds after it. A delayed call that outlived its scene would play the line here.
    EXPECT_FALSE(Played("narr_wonly_02")) << "the intro's narration belonged to the hub";
    ExpectNoErrors();
}

}  // namespace
}  // namespace hubtest
