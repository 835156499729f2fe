/*
 * Starts tweens through the render, UI and skeleton shortcuts, steps the engine part of the way
 * and reads the result back from the component. Most use a linear ease over 1 s with the fixture's
 * 0.25 s frame, so two steps land half way between start and end. Each test then destroys a
 * component's object in mid-tween and expects the tween to be dropped at an update, with no
 * callback and no further write.
 */
#include "engine/tween/render_shortcuts.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tween_fixture.h"

namespace tween_test {
namespace {

TEST_F(TweenTest, RenderAndUiShortcutsReachTheirProperties) {
    auto* sr = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
    auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    // The tween below moves point 1, so the line needs two points first.
    line->SetPositionCount(2);
    GameObject* ui = GameObject::CreateUI("panel");
    auto* group = ui->AddComponent<ui::CanvasGroup>();
    auto* img = GameObject::CreateUI("img", ui->transform())->AddComponent<ui::Image>();
    auto* text = GameObject::CreateUI("txt", ui->transform())->AddComponent<ui::Text>();
    ui::RectTransform* rt = ui::RectTransform::Of(img);
    ASSERT_NE(rt, nullptr);
    // Known starts for the half-way values below: size 5 to 7 gives 6, fill 0 to 1 gives 0.5.
    cam->SetOrthographicSize(5);
    img->SetFillAmount(0);

    Fade(sr, 0, 1).SetEase(Ease::Linear);
    ColorTo(text, Color(0, 0, 0, 1), 1).SetEase(Ease::Linear);
    Fade(group, 0.5f, 1).SetEase(Ease::Linear);
    FillAmount(img, 1, 1).SetEase(Ease::Linear);
    AnchorPosX(rt, 100, 1).SetEase(Ease::Linear);
    OrthoSize(cam, 7, 1).SetEase(Ease::Linear);
    LinePosition(line, 1, {4, 4, 0}, 1).SetEase(Ease::Linear);
    // 0.5 s of 1 s. The group fades from 1 to 0.5 and so stands at 0.75, while the anchor has gone
    // 50 of its 100.
    h.Step(2);
    EXPECT_FLOAT_EQ(sr->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(text->color().r, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 6);
    EXPECT_EQ(line->GetPosition(1), Vector3(2, 2, 0));

    // The component is the target: destroying its object drops the tween.
    Tween t = Fade(sr, 1, 1).OnComplete(Mark("complete"));
    Object::DestroyImmediate(sr->gameObject());
    // 1.25 s, longer than the tween, so one that had survived would have completed and logged its
    // mark.
    h.Step(5);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(events.empty());
}

// Skeleton fades reach the skeleton in use: a skin change rebuilds it mid-tween.
TEST_F(TweenTest, SkeletonColourAndAlphaShortcuts) {
    // Two empty skins are enough: the test only needs a second name to switch to.
    auto data = skeleton::SkeletonData::Parse(R"({"skins": {"default": {}, "red": {}}})", "fig");
    ASSERT_NE(data, nullptr);
    auto* sa = GameObject::Create("fig")->AddComponent<skeleton::SkeletonAnimation>();
    sa->SetSkeletonData(data);
    // Asserted, not expected, because skeleton() is dereferenced further down.
    ASSERT_TRUE(sa->Initialize(false));
    auto* sg = GameObject::CreateUI("ui")->AddComponent<skeleton::SkeletonGraphic>();
    sg->SetSkeletonData(data);
    ASSERT_TRUE(sg->Initialize(false));

    Fade(sa, 0, 1).SetEase(Ease::Linear);
    ColorTo(sg, Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);
    // Half way. The fade moves alpha alone and leaves red at 1; white to blue takes red to 0.5 and
    // keeps blue at 1.
    h.Step(2);
    EXPECT_FLOAT_EQ(sa->skeleton()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(sa->skeleton()->color.r, 1);
    EXPECT_FLOAT_EQ(sg->skeleton()->color.r, 0.5f);
    EXPECT_FLOAT_EQ(sg->skeleton()->color.b, 1);
    EXPECT_FLOAT_EQ(sg->color().r, 1);  // the graphic's own tint is left alone

    sa->initialSkinName = "red";
    // Forces a rebuild at 0.5 s. The checks below call skeleton() again instead of keeping a
    // pointer from before it.
    ASSERT_TRUE(sa->Initialize(true));
    // 0.75 s in, so alpha is 1 - 0.75. A fade still bound to the earlier skeleton would not show
    // this value on the new one.
    h.Step(1);
    EXPECT_FLOAT_EQ(sa->skeleton()->color.a, 0.25f);
    h.Step(1);
    EXPECT_FLOAT_EQ(sa->skeleton()->color.a, 0.0f);

    // A destroyed figure's tween is dropped without touching it.
    Tween t = Fade(sa, 1, 1);
    Object::DestroyImmediate(sa->gameObject());
    h.Step(2);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace tween_test
