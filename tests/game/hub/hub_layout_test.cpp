// The hub at the screen shapes of phones and tablets: the camera fits the design area, and every
// slot, the adults and the buttons lie on screen.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/screen_layout.h"
#include "tests/game/hub/hub_fixture.h"

namespace hubtest {
namespace {

using Zaridar::ScreenLayout::Element;

struct Shape {
    const char* name;
    int width, height;
};
// The height is 720 throughout and the width runs from 960 to 1560, so the shapes lie on both
// sides of the 1280 x 720 design area.
const Shape kShapes[] = {{"4:3", 960, 720}, {"16:10", 1152, 720}, {"16:9", 1280, 720}, {"19.5:9", 1560, 720}};

// Puts the path and the rectangle into the failure message, so that it tells how far the element
// lies outside.
std::string Describe(const Element& e) {
    return e.path + " at (" + std::to_string(e.rect.x) + ", " + std::to_string(e.rect.y) + ") " +
           std::to_string(e.rect.width) + " x " + std::to_string(e.rect.height);
}

TEST_F(HubTest, EveryTouchTargetAndButtonIsOnScreenAtEachShape) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        // The resolution is set before the hub loads, so the scene starts with this shape.
        engine::Screen::SetResolution(s.width, s.height);
        StoreSeenRound();
        ASSERT_TRUE(OpenUntilIdle());
        auto all = Zaridar::ScreenLayout::Collect();
        int touches = 0, controls = 0;
        for (const Element& e : all) {
            // A comparison counts as 0 or 1, so each sum is the number of elements of that kind.
            touches += e.kind == Element::Kind::Touch;
            controls += e.kind == Element::Kind::Control;
        }
        // Five characters are dealt but only four of them have a slot on screen; character 4 is
        // hidden in this round.
        EXPECT_EQ(touches, 4 + 1) << "four slots and the adult on duty";
        EXPECT_EQ(controls, 2) << "the clothes and sticker buttons";
        for (const Element& e :
             Zaridar::ScreenLayout::Outside(all, static_cast<float>(s.width), static_cast<float>(s.height)))
            ADD_FAILURE() << Describe(e) << " is off the " << s.width << " x " << s.height << " screen";
        // The 1280 x 720 design area shows whole: 12.8 units across at least, 7.2 up.
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        // The orthographic size is half the height of the view. At 4:3 a width of 12.8 needs a
        // height of 12.8 * 720 / 960 = 9.6, thus a size of 4.8. At 19.5:9 the height is the
        // tighter limit, with a size of 3.6. The 1e-3 allows for float rounding.
        EXPECT_GE(cam->orthographicSize() * 2 * s.width / s.height, 12.8f - 1e-3f);
        EXPECT_GE(cam->orthographicSize() * 2, 7.2f - 1e-3f);
        // The room behind covers the whole view: no bars above, below or beside it.
        const float halfH = cam->orthographicSize(), halfW = halfH * static_cast<float>(s.width) / s.height;
        const engine::Vector3 c = cam->transform()->position();
        int shown = 0;
        for (int k = 0; k < Hub()->backgroundParent->childCount(); ++k) {
            engine::Transform* bg = Hub()->backgroundParent->GetChild(k);
            if (!bg->gameObject()->activeInHierarchy()) continue;
            ++shown;
            auto* r = bg->gameObject()->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(r, nullptr);
            engine::Bounds b = r->bounds();
            // The room may reach past the view but not fall short of it. At 4:3 it must therefore
            // be at least 9.6 units high, more than the 7.2 of the design area.
            EXPECT_LE(b.min().x, c.x - halfW + 1e-3f) << bg->gameObject()->name;
            EXPECT_GE(b.max().x, c.x + halfW - 1e-3f) << bg->gameObject()->name;
            EXPECT_LE(b.min().y, c.y - halfH + 1e-3f) << bg->gameObject()->name;
            EXPECT_GE(b.max().y, c.y + halfH - 1e-3f) << bg->gameObject()->name;
        }
        // Without this count the loop would also pass with no background shown at all.
        EXPECT_EQ(shown, 1) << "the room of the adult on duty";
    }
}

}  // namespace
}  // namespace hubtest
