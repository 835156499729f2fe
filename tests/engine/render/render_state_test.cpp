#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/render/trail_renderer.h"
#include "engine/testing/harness.h"

namespace engine {
namespace {

using testing::EngineTest;

void Append(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    v->insert(v->end(), p, p + size);
}

// 2 x 2 image, top row red and green, bottom row blue and white (file order: top row first).
const uint8_t kPixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};

TEST_F(EngineTest, TextureDecodesPngWithRowZeroAtTheBottom) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(stbi_write_png_to_func(Append, &png, 2, 2, 4, kPixels, 8));
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(png));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(t.GetPixel(0, 0), Color(0, 0, 1, 1));
    t.SetPixel(1, 0, Color::black());
    EXPECT_EQ(t.GetPixel(1, 0), Color::black());
}

TEST_F(EngineTest, TextureDecodesJpegAndRefusesBadData) {
    std::vector<uint8_t> rgb(16 * 8 * 3, 200), jpg;
    ASSERT_TRUE(stbi_write_jpg_to_func(Append, &jpg, 16, 8, 3, rgb.data(), 90));
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(jpg));
    EXPECT_EQ(t.width(), 16);
    EXPECT_EQ(t.height(), 8);
    EXPECT_NEAR(t.GetPixel(3, 3).r, 200 / 255.0f, 0.03);

    EXPECT_FALSE(t.LoadImage({1, 2, 3, 4}));
    EXPECT_EQ(t.width(), 16);  // unchanged
    EXPECT_FALSE(t.LoadImage({}));
    EXPECT_EQ(Texture2D::LoadFromFile(h.dataDir() + "/missing.png"), nullptr);
    EXPECT_EQ(t.GetPixel(16, 0), Color::clear());
    Texture2D degenerate(0, 5);
    EXPECT_EQ(degenerate.width(), 0);
    EXPECT_GE(h.Logs(LogType::Warning).size(), 5u);
}

TEST_F(EngineTest, SpriteBoundsPivotAndOutline) {
    auto tex = std::make_shared<Texture2D>(200, 100, Color::white());
    auto s = Sprite::Create(tex, {0, 0, 200, 100}, {0, 0});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pivot(), Vector2(0, 0));
    EXPECT_EQ(s->bounds().center, Vector3(1, 0.5f, 0));
    EXPECT_EQ(s->bounds().size(), Vector3(2, 1, 0));
    std::vector<Vector2> pts;
    ASSERT_EQ(s->GetPhysicsShape(0, pts), 4);
    EXPECT_EQ(pts[2], Vector2(2, 0));
    EXPECT_EQ(s->GetPhysicsShape(1, pts), 0);

    auto* go = GameObject::Create("s");
    go->transform()->SetPosition({1, 1, 0});
    go->transform()->SetLocalScale({2, 2, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(s);
    EXPECT_EQ(sr->bounds().min(), Vector3(1, 1, 0));
    EXPECT_EQ(sr->bounds().max(), Vector3(5, 3, 0));

    auto ph = Sprite::CreatePlaceholder("box", {1.5f, 0.5f}, Color::red());
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(ph->name, "box");
    EXPECT_EQ(ph->rect().width, 150);
    EXPECT_EQ(ph->texture()->GetPixel(10, 10), Color::red());

    EXPECT_EQ(Sprite::Create(tex, {150, 0, 100, 100}), nullptr);
    EXPECT_EQ(Sprite::Create(tex, {0, 0, 0, 10}), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
}

TEST_F(EngineTest, AtlasesAndSpritesByName) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = "stickers";
    atlas->Add(Sprite::CreatePlaceholder("star", {1, 1}, Color::yellow()));
    SpriteAtlas::Register(atlas);
    auto found = SpriteAtlas::Find("stickers");
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->GetSprite("star"), nullptr);
    EXPECT_EQ(found->GetSprite("moon"), nullptr);
    EXPECT_EQ(SpriteAtlas::Find("nope"), nullptr);
}

TEST_F(EngineTest, LineRendererPointsAndBadIndices) {
    auto* lr = GameObject::Create("line")->AddComponent<LineRenderer>();
    lr->SetPositionCount(2);
    lr->SetPosition(1, {3, 4, 0});
    EXPECT_EQ(lr->GetPosition(1), Vector3(3, 4, 0));
    lr->SetPosition(5, {1, 1, 1});
    EXPECT_EQ(lr->GetPosition(5), Vector3::zero());
    EXPECT_EQ(lr->positionCount(), 2);
    EXPECT_EQ(lr->bounds().max(), Vector3(3, 4, 0));
    EXPECT_TRUE(h.HasLogContaining("SetPosition: index 5 out of range"));
}

TEST_F(EngineTest, TrailKeepsPointsForItsTimeAndClears) {
    auto* go = GameObject::Create("trail");
    auto* tr = go->AddComponent<TrailRenderer>();
    tr->time = 0.5f;
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({i * 1.0f, 0, 0});
        h.Step();
    }
    // Frames are 1/60 s: points of the last 0.5 s are all 10 still.
    EXPECT_EQ(tr->positionCount(), 10);
    h.Step();  // not moved: no new point
    EXPECT_EQ(tr->positionCount(), 10);
    h.RunFor(0.5);
    EXPECT_EQ(tr->positionCount(), 1);  // old points expired; a still object keeps one
    tr->Clear();
    EXPECT_EQ(tr->positionCount(), 0);
    tr->emitting = false;
    go->transform()->SetPosition({50, 0, 0});
    h.Step();
    EXPECT_EQ(tr->positionCount(), 0);
}

// Mask coverage as the drawer and the game read it: the sprite's alpha above the cutoff,
// through the mask's transform; the interaction is each renderer's own switch.
TEST_F(EngineTest, SpriteMaskCoversByAlphaThroughItsTransform) {
    // 4 x 2 texels at 2 per unit: the left column pair opaque, the right pair at alpha 0.3.
    auto tex = std::make_shared<Texture2D>(4, 2, Color(1, 1, 1, 0.3f));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, Color::white());
    GameObject* go = GameObject::Create("mask");
    auto* mask = go->AddComponent<SpriteMask>();
    mask->SetSprite(Sprite::Create(tex, Rect(0, 0, 4, 2), {0.5f, 0.5f}, 2));
    mask->alphaCutoff = 0.5f;
    EXPECT_TRUE(mask->OverlapPoint({-0.5f, 0}));
    EXPECT_FALSE(mask->OverlapPoint({0.5f, 0}));   // inside the rectangle, alpha 0.3 < 0.5
    EXPECT_FALSE(mask->OverlapPoint({-1.2f, 0}));  // outside the rectangle
    mask->alphaCutoff = 0.2f;
    EXPECT_TRUE(mask->OverlapPoint({0.5f, 0}));
    mask->alphaCutoff = 0.5f;
    // Turned a quarter to the left and moved: the opaque half now lies below (0, 3).
    go->transform()->SetPosition({0, 3, 0});
    go->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_TRUE(mask->OverlapPoint({0, 2.5f}));
    EXPECT_FALSE(mask->OverlapPoint({0, 3.5f}));

    auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    EXPECT_TRUE(SpriteMask::IsVisibleAt(*sr, {0, 3.5f}));  // no interaction: always shown
    sr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    EXPECT_TRUE(SpriteMask::IsVisibleAt(*sr, {0, 2.5f}));
    EXPECT_FALSE(SpriteMask::IsVisibleAt(*sr, {0, 3.5f}));
    sr->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_FALSE(SpriteMask::IsVisibleAt(*sr, {0, 2.5f}));
    EXPECT_TRUE(SpriteMask::IsVisibleAt(*sr, {0, 3.5f}));
    // A custom range takes orders above its back and up to its front; a disabled mask none.
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = 2;
    mask->frontSortingOrder = 4;
    sr->SetSortingOrder(2);
    EXPECT_FALSE(mask->Affects(*sr));
    EXPECT_TRUE(SpriteMask::IsVisibleAt(*sr, {0, 2.5f}));
    sr->SetSortingOrder(4);
    EXPECT_TRUE(mask->Affects(*sr));
    mask->SetEnabled(false);
    EXPECT_FALSE(mask->Affects(*sr));
    EXPECT_TRUE(SpriteMask::MasksFor(*sr).empty());
}

// A beam: a sliced sprite sized to the distance it spans; simple mode keeps the sprite's size.
TEST_F(EngineTest, SlicedSpriteRendererDrawsAtItsSizeAroundThePivot) {
    auto* sr = GameObject::Create("beam")->AddComponent<SpriteRenderer>();
    auto tex = std::make_shared<Texture2D>(20, 10, Color::white());
    sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 20, 10), {0, 0.5f}, 10));  // 2 x 1, pivot left middle
    EXPECT_EQ(sr->size(), Vector2(2, 1));                                   // an unset size takes the sprite's
    sr->SetSize({5.1f, 0.2f});
    Rect r = sr->localRect();
    EXPECT_FLOAT_EQ(r.x, 0);  // simple: the sprite's own rectangle
    EXPECT_FLOAT_EQ(r.y, -0.5f);
    EXPECT_FLOAT_EQ(r.width, 2.0f);
    sr->drawMode = SpriteDrawMode::Sliced;
    r = sr->localRect();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.y, -0.1f);
    EXPECT_FLOAT_EQ(r.width, 5.1f);
    EXPECT_FLOAT_EQ(r.height, 0.2f);
    sr->transform()->SetPosition({1, 1, 0});
    sr->transform()->SetEulerAngles({0, 0, 90});
    Bounds b = sr->bounds();
    EXPECT_NEAR(b.min().x, 0.9f, 1e-4f);
    EXPECT_NEAR(b.max().x, 1.1f, 1e-4f);
    EXPECT_NEAR(b.max().y, 6.1f, 1e-4f);
    h.ClearLog();
    sr->SetSize({-1, 0.2f});
    EXPECT_EQ(sr->size(), Vector2(0, 0.2f));
    EXPECT_EQ(h.Logs(LogType::Warning).size(), 1u);
}

}  // namespace
}  // namespace engine
