// The maps' pictures at the shapes of phones and tablets: the backdrop and the bands of water
// and ground reach every edge the camera shows, every piece draws a picture of the art kit, and
// no piece sits under one of the map's buttons.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "tests/rewards/sticker_book/sticker_book_fixture.h"

namespace stickertest {
namespace {

// One screen shape; the name labels failures, and only the ratio of width to height enters the
// checks below.
struct Shape {
    const char* name;
    int width, height;
};
// The height stays at 720 while the width grows, so the ratio runs from 960 / 720 = 1.33 up to
// 1560 / 720 = 2.17.
const Shape kShapes[] = {{"4:3", 960, 720}, {"16:10", 1152, 720}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}};

// The comparisons are strict, so boxes that merely share an edge do not overlap. Depth is ignored.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

TEST_F(StickerBookTest, EveryMapIsAPictureToTheScreensEdgesWithNothingUnderItsButtons) {
    const std::filesystem::path content = engine::Application::contentPath;
    for (int map = 0; map < 4; ++map) {
        for (const Shape& s : kShapes) {
            SCOPED_TRACE(fmt::format("map {} at {}", map, s.name));
            // The shape is set before the map loads, so the scene starts up with the resolution it
            // is checked at.
            engine::Screen::SetResolution(s.width, s.height);
            LoadMap(map);
            const engine::Camera* cam = engine::Camera::main();
            ASSERT_NE(cam, nullptr);
            const float halfH = cam->orthographicSize();
            // The orthographic size is half the visible height, so half the width is that times
            // the ratio, 4/3 of halfH at 960 by 720. The edge checks compare against plus and
            // minus these values, which takes the camera to be centred on the origin.
            const float halfW = halfH * static_cast<float>(s.width) / static_cast<float>(s.height);
            std::vector<engine::Bounds> buttons;
            for (const char* name : {"BackButton", "ResetButton", "MapButton"}) {
                auto* go = engine::GameObject::Find("StickerBook/Buttons/" + std::string(name));
                ASSERT_NE(go, nullptr) << name;
                buttons.push_back(go->GetComponent<engine::BoxCollider2D>()->bounds());
            }
            int pieces = 0, wide = 0;
            for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
                const std::string& name = r->gameObject()->name;
                // Renderers are picked by object name, so renaming these objects in a map scene
                // leaves them out and breaks the piece count below.
                if (name != "Map" && name != "Scenery") continue;
                ASSERT_TRUE(r->sprite());
                const std::string& art = r->sprite()->art;
                // The empty check has to come first: joining an empty path to the content folder
                // names the folder itself, which exists.
                EXPECT_TRUE(!art.empty() && std::filesystem::exists(content / art)) << name << ": \"" << art << "\"";
                engine::Bounds b = r->bounds();
                if (name == "Map") {
                    EXPECT_LE(b.min().x, -halfW);
                    EXPECT_GE(b.max().x, halfW);
                    EXPECT_LE(b.min().y, -halfH);
                    EXPECT_GE(b.max().y, halfH);
                    // The backdrop lies behind everything, so it is neither counted as a piece nor
                    // tested against the buttons.
                    continue;
                }
                ++pieces;
                // A band across the picture runs past both side edges.
                if (b.size().x > 12.8f) {
                    ++wide;
                    EXPECT_LE(b.min().x, -halfW) << art;
                    EXPECT_GE(b.max().x, halfW) << art;
                }
                for (const engine::Bounds& button : buttons)
                    EXPECT_FALSE(Overlap(b, button)) << art << " under a button";
            }
            // Both counters start again for each map and shape. A map has exactly four scenery
            // pieces, and at most one may be a band wider than 12.8.
            EXPECT_EQ(pieces, 4);
            EXPECT_LE(wide, 1);
        }
    }
}

}  // namespace
}  // namespace stickertest
