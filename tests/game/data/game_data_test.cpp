/*
 * Checks how game data is kept in PlayerPrefs and what a newly built GameData holds. The tests
 * write through TidlowCommon or the save methods of GameData, act out a restart of the process and
 * read the values back, so a value passes only if it reached the saved store. A restart also
 * rebuilds the singleton: pointers taken before it are dead, and the load methods must be called
 * again on the new object. Other tests cover the initial values, the name lookup by selectChar and
 * the joining of animation names.
 */
#include "game/data/game_data.h"

#include <array>

#include "engine/storage/player_prefs.h"
#include "engine/testing/harness.h"
#include "game/common/tidlow_common.h"

namespace {
using engine::PlayerPrefs;
using Morvo::Module::Core::PersistentSingleton;
using Morvo::Module::Core::Singleton;
using Top::Common::TidlowCommon;
using Zaridar::GameData;

class GameDataTest : public engine::testing::EngineTest {
protected:
    // As a new process: unsaved values are lost, and the game data is built again.
    GameData* Restart() {
        PlayerPrefs::Reset();
        // A test may restart without having asked for GameData itself, so there may be nothing to
        // destroy. The old object must be gone before the call below, which would otherwise hand
        // it out again instead of building a new one.
        if (Singleton<GameData>::Exist())
            engine::Object::DestroyImmediate(Singleton<GameData>::Instance()->gameObject());
        return PersistentSingleton<GameData>::Instance();
    }
};

TEST_F(GameDataTest, StoredValuesSaveAtOnceAndDeletionWaitsForTheFlush) {
    EXPECT_EQ(TidlowCommon::GetPrefsInt("absent", 42), 42);
    EXPECT_FALSE(TidlowCommon::PrefsStringHasKey("absent"));
    EXPECT_EQ(TidlowCommon::GetPrefsString("absent"), "");

    TidlowCommon::SetPrefsInt("n", 7);
    TidlowCommon::SetPrefsString("s", "hello");
    // Nothing is pending after the two setters, so they saved by themselves. Otherwise the restart
    // would drop both values.
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    Restart();
    EXPECT_EQ(TidlowCommon::GetPrefsInt("n", 0), 7);
    EXPECT_EQ(TidlowCommon::GetPrefsString("s"), "hello");
    EXPECT_TRUE(TidlowCommon::PrefsStringHasKey("n"));  // any type counts

    TidlowCommon::PrefsDelete("n");
    EXPECT_FALSE(TidlowCommon::PrefsStringHasKey("n"));
    // The deletion changed only the values in memory. The restart goes back to the saved store,
    // where n is still 7.
    Restart();
    EXPECT_EQ(TidlowCommon::GetPrefsInt("n", 0), 7) << "a deletion without a flush is lost";
    TidlowCommon::PrefsDelete("n");
    PlayerPrefs::Save();
    Restart();
    // The fallback -1 was never stored, so getting it back proves that the key is gone.
    EXPECT_EQ(TidlowCommon::GetPrefsInt("n", -1), -1);
}

TEST_F(GameDataTest, FirstInstallGivesTheBasicOutfitOnly) {
    GameData* d = PersistentSingleton<GameData>::Instance();
    // Filling the tables with 5 makes sure that the values checked below come from the load and
    // not from a new object.
    d->clothesIsOpen.fill(5);
    d->clothesIndex.fill(5);
    d->clothesIndexTemp.fill(5);
    d->LoadOpenData();
    d->LoadClothesData();
    EXPECT_EQ(d->clothesIsOpen, (std::array<int, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d->clothesIndex, (std::array<int, 5>{}));
    EXPECT_EQ(d->clothesIndexTemp, (std::array<int, 5>{}));
    EXPECT_FALSE(PlayerPrefs::HasKey("Zaridar_OpenData_0")) << "loading writes nothing";
}

TEST_F(GameDataTest, OutfitTablesRoundTripThroughANewProcess) {
    GameData* d = PersistentSingleton<GameData>::Instance();
    // The two clothes tables differ at indexes 0, 2 and 4, so a load that mixed up their keys
    // would show.
    d->clothesIndex = {1, 2, 3, 4, 7};
    d->clothesIndexTemp = {0, 2, 0, 4, 6};
    d->clothesIsOpen = {0, 1, 1, 0, 1, 0, 0, 1};  // outfit 0 stored as 0 must not fall back to 1
    d->SaveClothesData();
    d->SaveOpenData();
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_ClothesData_4", -1), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_ClothesData_Temp_4", -1), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_OpenData_7", -1), 1);

    engine::Ref<GameData> before(d);
    GameData* fresh = Restart();
    ASSERT_FALSE(before);  // the old manager is gone (its address may well be reused)
    EXPECT_EQ(fresh->clothesIsOpen, (std::array<int, 8>{1, 0, 0, 0, 0, 0, 0, 0}));  // initial until loaded
    fresh->LoadClothesData();
    fresh->LoadOpenData();
    EXPECT_EQ(fresh->clothesIndex, (std::array<int, 5>{1, 2, 3, 4, 7}));
    EXPECT_EQ(fresh->clothesIndexTemp, (std::array<int, 5>{0, 2, 0, 4, 6}));
    EXPECT_EQ(fresh->clothesIsOpen, (std::array<int, 8>{0, 1, 1, 0, 1, 0, 0, 1}));
}

TEST_F(GameDataTest, InitialChoiceAndNameTables) {
    GameData* d = PersistentSingleton<GameData>::Instance();
    EXPECT_EQ(d->gameObject()->name, "GameData");
    EXPECT_EQ(d->selectIndex, -1);
    EXPECT_FALSE(d->testGame);
    EXPECT_FALSE(d->gameClear);
    EXPECT_FALSE(d->homeToReward);
    EXPECT_TRUE(d->gaugeActive);
    EXPECT_EQ(d->contentSelectScene, "Zaridar05ContentSelect");
    EXPECT_EQ(d->gameSceneScene[4], "Zaridar105Breakfast");
    EXPECT_EQ(d->gameName[3], "Clean");
    EXPECT_EQ(d->charNameUpper[3], "PipPip");

    const char* names[] = {"tavi", "mumo", "zeri", "pippip", "kea"};
    for (int c = 0; c < 5; ++c) {
        d->selectChar = c;
        EXPECT_EQ(d->GetCharName(), names[c]) << c;
    }
    // Index 5 is one past the last of the five characters. The lookup then gives an empty string
    // and logs the bad value.
    d->selectChar = 5;
    EXPECT_EQ(d->GetCharName(), "");
    EXPECT_TRUE(h.HasLogContaining("selectChar 5 is out of range"));
}

TEST_F(GameDataTest, AniNameIsPrefixSlashName) {
    GameData* d = PersistentSingleton<GameData>::Instance();
    // The slash is there even while no prefix is set.
    EXPECT_EQ(d->GetAniName("run"), "/run");
    d->SetAniName("game02_germ");
    EXPECT_EQ(d->GetAniName("run"), "game02_germ/run");
    // A new prefix replaces the one before; the two are not joined.
    d->SetAniName("toilet");
    EXPECT_EQ(d->GetAniName("idle"), "toilet/idle");
}

}  // namespace
