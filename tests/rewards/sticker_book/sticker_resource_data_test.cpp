/*
 * Loads sticker tables from JSON and checks that an entry's id equals its position, which lets
 * code index the table by sticker id. The shipped table must follow the naming rule and load
 * without an error in the log. Damaged tables written to the harness's data folder must still
 * load, with the faults logged and the ids corrected. The last test pins the starting values of a
 * placement record.
 */
#include "rewards/sticker_book/sticker_resource_data.h"

#include <fstream>

#include "engine/core/application.h"
#include "engine/testing/harness.h"
#include "rewards/sticker_book/map_sticker_data.h"

namespace {

class StickerResourceDataTest : public engine::testing::EngineTest {};

TEST_F(StickerResourceDataTest, ShippedTableHasThirtyStickersByIdRule) {
    auto table = StickerResourceData::Load("stickers/sticker_resource_data.json");
    ASSERT_EQ(table->datas.size(), 30u);
    const char* chars[] = {"tavi", "mumo", "zeri", "pippip", "kea"};
    const char* games[] = {"Toilet", "Gargle", "Bath", "Clean", "Breakfast"};
    for (int i = 0; i < 30; ++i) {
        const auto& info = table->datas[static_cast<size_t>(i)];
        EXPECT_EQ(info.id, i);
        ASSERT_TRUE(info.reward) << i;
        // 0-4: the character's own sticker; then c + 5 g + 5 for character c and activity g.
        std::string want = i < 5 ? chars[i] : std::string(chars[(i - 5) % 5]) + "_" + games[(i - 5) / 5];
        // For id 17, 17 - 5 = 12, so the character is 12 % 5 = 2 and the activity 12 / 5 = 2,
        // giving "zeri_Bath".
        EXPECT_EQ(info.name, want);
    }
    EXPECT_TRUE(h.Logs(engine::LogType::Error).empty());
}

TEST_F(StickerResourceDataTest, BadTablesAreLoggedAndStillIndexedByPosition) {
    // Points loading at the test's own folder, so the files written below are found by relative
    // path.
    engine::Application::contentPath = h.dataDir();
    std::ofstream(h.dataDir() + "/bad.json")
        << R"({"datas": [{"id": 0, "name": "a"}, {"id": 7, "name": "b"}, 3, {"id": "x"}]})";
    auto table = StickerResourceData::Load("bad.json");
    ASSERT_EQ(table->datas.size(), 4u);
    // Bad entries keep their place instead of being dropped, otherwise later stickers would shift.
    // The stored id 7 becomes 1, and the bare number and the text id get 2 and 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(table->datas[static_cast<size_t>(i)].id, i);
    EXPECT_EQ(table->datas[1].name, "b");
    EXPECT_FALSE(table->datas[0].reward);
    EXPECT_TRUE(h.HasLogContaining("entry 1 has id 7"));
    EXPECT_TRUE(h.HasLogContaining("entry 2 is not a record"));

    // A failed load gives an empty table, not a null pointer, so the result can be used without a
    // check.
    EXPECT_TRUE(StickerResourceData::Load("missing.json")->datas.empty());
    std::ofstream(h.dataDir() + "/broken.json") << "{not json";
    EXPECT_TRUE(StickerResourceData::Load("broken.json")->datas.empty());
    EXPECT_TRUE(StickerResourceData::Load("../outside.json")->datas.empty());
}

TEST(MapStickerDataTest, NewRecordIsEmpty) {
    MapStickerData d;
    EXPECT_EQ(d.id, 0);
    EXPECT_EQ(d.position, engine::Vector3(0, 0, 0));
    // The scale starts at zero, not one, so a sticker would have no size until the record is
    // filled in.
    EXPECT_EQ(d.scale, engine::Vector3(0, 0, 0));
    EXPECT_EQ(d.layerOrder, 0);
    EXPECT_FALSE(d.xFlip);
}

}  // namespace
