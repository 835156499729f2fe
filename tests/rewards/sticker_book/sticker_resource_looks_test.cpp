// What the sticker strip and the placing read of the table: three slot looks, a picture per
// map (or one for all), and outlines the polygon colliders take.
#include <cmath>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/testing/harness.h"
#include "rewards/sticker_book/sticker_resource_data.h"

namespace {

class StickerLooksTest : public engine::testing::EngineTest {};

TEST_F(StickerLooksTest, EveryStickerHasSlotLooksMapPicturesAndOutlinesInsideThem) {
    auto table = StickerResourceData::Load("stickers/sticker_resource_data.json");
    ASSERT_FALSE(table->datas.empty());
    for (const auto& info : table->datas) {
        SCOPED_TRACE(info.name);
        ASSERT_TRUE(info.basic && info.used && info.empty);
        // Used and empty read apart from the free look.
        EXPECT_NE(info.used->texture()->GetPixel(0, 0), info.basic->texture()->GetPixel(0, 0));
        EXPECT_NE(info.empty->texture()->GetPixel(0, 0), info.basic->texture()->GetPixel(0, 0));
        ASSERT_TRUE(info.bigs.size() == 1 || info.bigs.size() == 4);
        for (const auto& big : info.bigs) {
            ASSERT_TRUE(big);
            ASSERT_EQ(big->GetPhysicsShapeCount(), 1);
            std::vector<engine::Vector2> pts;
            ASSERT_GE(big->GetPhysicsShape(0, pts), 12);
            engine::Bounds b = big->bounds();
            for (auto p : pts) {
                EXPECT_LE(std::fabs(p.x), b.extents.x + 1e-4f);
                EXPECT_LE(std::fabs(p.y), b.extents.y + 1e-4f);
            }
            // Not the rectangle's own four corners: the shape's outline.
            EXPECT_NE(pts.size(), 4u);
        }
        EXPECT_GT(info.polygonTolerance, 0);
    }
}

TEST_F(StickerLooksTest, MapColoursGiveOnePicturePerMapAndALookIsOptional) {
    engine::Application::contentPath = h.dataDir();
    std::ofstream(h.dataDir() + "/t.json") << R"({"datas": [
        {"id": 0, "name": "a", "look": {"shape": "heart", "color": "#FF0000", "maps": ["#00FF00", "#0000FF"]}},
        {"id": 1, "name": "b"}]})";
    auto table = StickerResourceData::Load("t.json");
    ASSERT_EQ(table->datas.size(), 2u);
    const auto& a = table->datas[0];
    ASSERT_EQ(a.bigs.size(), 2u);
    EXPECT_EQ(a.bigs[1]->texture()->GetPixel(0, 0), engine::Color(0, 0, 1, 1));
    EXPECT_EQ(a.basic->texture()->GetPixel(0, 0), engine::Color(1, 0, 0, 1));
    const auto& b = table->datas[1];
    EXPECT_FALSE(b.basic);
    EXPECT_TRUE(b.bigs.empty());
}

}  // namespace
