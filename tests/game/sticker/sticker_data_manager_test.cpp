/*
 * Checks what the sticker manager keeps in PlayerPrefs: which stickers are owned, and where
 * stickers are placed on each map. The fixture gives a test one manager with the sticker table
 * loaded, while the saved state sits in PlayerPrefs and is shared between managers. Tests change
 * state through the manager, call Restart to drop whatever was not saved, and read again, so a
 * value that survives proves the call saved it. Other tests write raw keys first, to reach states
 * the manager would not produce itself.
 */
#include "game/sticker/sticker_data_manager.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/storage/player_prefs.h"
#include "engine/testing/harness.h"

namespace {
using engine::LogType;
using engine::PlayerPrefs;
using engine::Vector3;
using Zaridar::StickerDataManager;

class StickerDataManagerTest : public engine::testing::EngineTest {
protected:
    StickerDataManager* Make() {
        auto* go = engine::GameObject::Create("StickerDataManager");
        auto* m = go->AddComponent<StickerDataManager>();
        m->stickerResourceData = StickerResourceData::Load(StickerDataManager::kStickerTablePath);
        return m;
    }
    // What a new process would read: values that were not saved are gone.
    static void Restart() { PlayerPrefs::Reset(); }

    StickerDataManager* store = nullptr;
    void SetUp() override {
        store = Make();
        // The ids used below depend on this size: 0 to 29 exist, so -1 and 30 are the nearest
        // unknown ids on either side.
        ASSERT_EQ(store->Count(), 30);
    }
};

TEST_F(StickerDataManagerTest, OwnershipIsSavedAtOnceAndListedInTableOrder) {
    // Made before anything is acquired, so what it reports later cannot come from values read at
    // creation.
    StickerDataManager* other = Make();
    // Acquired in falling order, so the expected list 0, 3, 12 can only come from walking the
    // table.
    store->Acquire(12);
    store->Acquire(3);
    store->Acquire(0);
    EXPECT_TRUE(h.HasLog("pippip 획득!!", LogType::Log));
    EXPECT_TRUE(other->IsOwn(3)) << "instances share the stored state";
    Restart();
    EXPECT_EQ(other->GetOwnStickerIdList(), (std::vector<int>{0, 3, 12}));
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_own_sticker_infos_key_12"), 1);

    store->DeleteOwnItem(3);
    EXPECT_TRUE(h.HasLog("pippip 삭제!!", LogType::Log));
    Restart();
    EXPECT_FALSE(store->IsOwn(3));
    EXPECT_EQ(store->GetOwnStickerIdList(), (std::vector<int>{0, 12}));
}

TEST_F(StickerDataManagerTest, MisuseWarnsAndChangesNothing) {
    store->Acquire(7);
    // Drops the log of the first Acquire, so the warning below must come from the repeated one.
    h.ClearLog();
    store->Acquire(7);
    EXPECT_TRUE(h.HasLog("이미 획득된 스티커 입니다.", LogType::Warning));
    EXPECT_EQ(PlayerPrefs::GetInt("Zaridar_own_sticker_infos_key_7"), 1);

    for (int id : {-1, 30}) {
        SCOPED_TRACE(id);
        store->Acquire(id);
        EXPECT_TRUE(h.HasLog("존재하지 않는 아이디(" + std::to_string(id) + ")입니다.", LogType::Warning));
        EXPECT_FALSE(store->IsOwn(id));
    }

    // A pending value shows whether a call saved.
    PlayerPrefs::SetInt("pending", 1);
    // Id 8 is in the table but not owned. The call must return before saving, which leaves the
    // pending value unsaved.
    store->DeleteOwnItem(8);
    EXPECT_TRUE(h.HasLog("삭제할 스티커가 없습니다.", LogType::Warning));
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges()) << "deleting an unowned sticker saves nothing";

    // An owned key for an id the table lacks (a stale store) is kept, not half-deleted.
    PlayerPrefs::SetInt("Zaridar_own_sticker_infos_key_40", 1);
    store->DeleteOwnItem(40);
    EXPECT_TRUE(h.HasLog("존재하지 않는 아이디(40)입니다.", LogType::Warning));
    // IsOwn answers from the stored key even for an id outside the table, whereas the owned list
    // is limited to table ids.
    EXPECT_TRUE(store->IsOwn(40));
    EXPECT_EQ(store->GetOwnStickerIdList(), (std::vector<int>{7})) << "ids outside the table are not listed";
}

TEST_F(StickerDataManagerTest, PlacementsPerMapAreIndependentAndReadBack) {
    store->Attach(0, 5, {1.5f, -2, 0}, {0.8f, 0.8f, 1}, 4, true);
    store->Attach(2, 5, {-3, 1, 0}, {1, 1, 1}, 7, false);
    // Sticker 2 is placed after sticker 5 on the same map, so reading it back first shows the
    // order is by id.
    store->Attach(0, 2, {0, 0, 0}, {1, 1, 1}, 1, false);
    EXPECT_TRUE(h.HasLog("스티커(5)가 맵(0)에 저장되었습니다((1.50, -2.00, 0.00) 4)", LogType::Log));
    Restart();

    auto map0 = store->GetAttachedStickerByMap(0);
    ASSERT_EQ(map0.size(), 2u);
    EXPECT_EQ(map0[0].id, 2) << "table order, not placement order";
    EXPECT_EQ(map0[1].id, 5);
    EXPECT_EQ(map0[1].position, Vector3(1.5f, -2, 0));
    EXPECT_EQ(map0[1].scale, Vector3(0.8f, 0.8f, 1));
    EXPECT_EQ(map0[1].layerOrder, 4);
    EXPECT_TRUE(map0[1].xFlip);
    EXPECT_FALSE(store->IsOwn(5)) << "placing does not own";

    // Writing over a placement replaces it.
    store->Attach(0, 5, {2, 2, 0}, {1, 1, 1}, 9, false);
    map0 = store->GetAttachedStickerByMap(0);
    EXPECT_EQ(map0[1].position, Vector3(2, 2, 0));
    EXPECT_EQ(map0[1].layerOrder, 9);
    EXPECT_FALSE(map0[1].xFlip);

    store->RemoveMapStickerInfo(0);
    Restart();
    EXPECT_TRUE(store->GetAttachedStickerByMap(0).empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("Zaridar_sticker_attach_info_0_5_flip"));
    ASSERT_EQ(store->GetAttachedStickerByMap(2).size(), 1u);
    // The argument order differs between calls: IsAttaced takes the sticker and then the map,
    // while Attach and Dettach take the map first.
    EXPECT_TRUE(store->IsAttaced(5, 2));
    EXPECT_FALSE(store->IsAttaced(5, 0));
}

TEST_F(StickerDataManagerTest, PartialOrOddStoredGroupsReadSoundly) {
    // Only positionX and an odd flip value: placed, missing values read as 0, not mirrored.
    PlayerPrefs::SetFloat("Zaridar_sticker_attach_info_1_9_positionX", 3);
    // A stored 2 must read as not mirrored, so a plain nonzero test in the reader would fail here.
    PlayerPrefs::SetInt("Zaridar_sticker_attach_info_1_9_flip", 2);
    EXPECT_TRUE(store->IsAttaced(9, 1));
    auto list = store->GetAttachedStickerByMap(1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].position, Vector3(3, 0, 0));
    EXPECT_EQ(list[0].scale, Vector3(0, 0, 0));
    EXPECT_FALSE(list[0].xFlip);

    // Removing a sticker that is not placed deletes nothing but still saves and logs.
    PlayerPrefs::SetInt("pending", 1);
    // Sticker 9 is placed on map 1, not map 3. The pending value becoming saved shows that the
    // call saves even with nothing to delete.
    store->Dettach(3, 9);
    EXPECT_TRUE(h.HasLog("스티커(9)가 맵3에서 제거되었습니다.", LogType::Log));
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_TRUE(store->IsAttaced(9, 1));
}

}  // namespace
