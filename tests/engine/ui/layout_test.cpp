/*
 * Checks the numbers that canvas texts, layout groups, size fitters and the canvas scaler produce
 * from their settings. Tests build objects under the fixture's 1280 x 720 canvas, set properties
 * and then read the outcome. Text metrics are read straight after a change, while rectangles that
 * depend on layout or on the canvas are read after h.Step() has run a frame. Expected values are
 * mostly spelled out as sums, so a wrong result can be traced to the padding, glyph width, line
 * height or scale behind it.
 */
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::test {
namespace {

TEST_F(UITest, TextPreferredSizeUsesHeadlessMetricsAndIgnoresColourTags) {
    auto* t = MakeUI("label", root(), {0, 0}, {1000, 100})->AddComponent<Text>();
    t->fontSize = 40;
    t->SetText("Hello");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 5 * 20.0f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 48.0f);
    t->SetText("<color=#ff0000>Hi</color> <b>you</b>\nsecond line");
    EXPECT_EQ(t->visibleText(), "Hi you\nsecond line");
    // The widest line sets the width: "second line" has 11 glyphs against 6 in "Hi you".
    EXPECT_FLOAT_EQ(t->preferredWidth(), 11 * 20.0f);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 48.0f);
    t->SetText("안녕");  // glyphs, not bytes
    EXPECT_FLOAT_EQ(t->preferredWidth(), 40.0f);
    // With rich text off the tags are ordinary glyphs, so "<b>x</b>" counts 3 + 1 + 4 = 8.
    t->supportRichText = false;
    t->SetText("<b>x</b>");
    EXPECT_FLOAT_EQ(t->preferredWidth(), 8 * 20.0f);
    // An empty text has no height at all, not that of one blank line.
    t->SetText("");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 0.0f);
}

TEST_F(UITest, TextWrapsAtItsWidth) {
    auto* t = MakeUI("label", root(), {0, 0}, {100, 10})->AddComponent<Text>();
    t->fontSize = 20;  // 10 units a glyph: ten to a line
    t->SetText("aaaa bbbb cccc dddddddddddddd");
    // "aaaa bbbb" takes 9 of the 10 glyphs, and the space at a break belongs to neither line. The
    // 14-glyph word fits no line, so it is cut after 10, leaving 4.
    EXPECT_EQ(t->lines(), (std::vector<std::string>{"aaaa bbbb", "cccc", "dddddddddd", "dddd"}));
    EXPECT_FLOAT_EQ(t->preferredHeight(), 4 * 24.0f);
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24.0f);
}

TEST_F(UITest, VerticalGroupSkipsInactiveChildrenAndFitsItsContent) {
    GameObject* col = MakeUI("column", root(), {0, 0}, {300, 10});
    // A pivot on the top edge keeps that edge in place while the fitter changes the height.
    RT(col)->SetPivot({0.5f, 1});
    auto* group = col->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 5});
    group->SetSpacing(8);
    // With size control and forced expansion off, the children keep their own sizes and the group
    // only places them.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    auto* fitter = col->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    GameObject* a = MakeUI("a", col->transform(), {0, 0}, {100, 40});
    // Sits between the two visible children, so counting it by mistake would add both its height
    // and a second spacing.
    GameObject* hidden = MakeUI("hidden", col->transform(), {0, 0}, {100, 1000});
    GameObject* b = MakeUI("b", col->transform(), {0, 0}, {200, 60});
    hidden->SetActive(false);
    h.Step();

    EXPECT_FLOAT_EQ(RT(col)->rect().height, 20 + 40 + 8 + 60 + 5);
    // Children hang from the top-left corner: a is 20 down, b follows a and the spacing.
    EXPECT_EQ(RT(a)->anchoredPosition(), Vector2(150, -20 - 20));
    // Positions are those of the children's centre pivots: b's top is at 20 + 40 + 8 = 68, and
    // half of its 60 puts the centre at -98. Equal side paddings leave x at 150, the middle of
    // 300.
    EXPECT_EQ(RT(b)->anchoredPosition(), Vector2(150, -(20 + 40 + 8) - 30));

    // Activation alone must trigger a new layout: the height goes from 133 to 1141, which is 1000
    // plus one more spacing.
    hidden->SetActive(true);
    h.Step();
    EXPECT_FLOAT_EQ(RT(col)->rect().height, 20 + 40 + 8 + 1000 + 8 + 60 + 5);
}

TEST_F(UITest, HorizontalGroupControlsSizesWithFlexibleSpace) {
    GameObject* row = MakeUI("row", root(), {0, 0}, {400, 50});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    auto* t = MakeUI("label", row->transform(), {0, 0}, {10, 10})->AddComponent<Text>();
    t->fontSize = 20;
    t->SetText("abcd");  // 40 wide
    GameObject* filler = MakeUI("filler", row->transform(), {0, 0}, {10, 10});
    auto* le = filler->AddComponent<LayoutElement>();
    le->SetPreferredWidth(100);
    // Without forced expansion the spare width goes to the child with a flexible width, and the
    // label stays at its preferred 40.
    group->SetChildForceExpandWidth(false);
    le->SetFlexibleWidth(1);
    h.Step();
    EXPECT_FLOAT_EQ(RT(t->gameObject())->rect().width, 40);
    // The filler grows past its preferred 100 to the 350 left by the label and the spacing.
    EXPECT_FLOAT_EQ(RT(filler)->rect().width, 400 - 40 - 10);
    EXPECT_FLOAT_EQ(RT(filler)->rect().height, 50);
}

TEST_F(UITest, TextSizedByFitterAndStretchedChildrenFollowTheirParent) {
    auto* t = MakeUI("title", root(), {0, 0}, {0, 0})->AddComponent<Text>();
    t->fontSize = 30;
    // Without wrapping, the starting width of zero cannot break the text, so the fitter sees a
    // single line of 9 glyphs at 15 each.
    t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    auto* f = t->gameObject()->AddComponent<ContentSizeFitter>();
    f->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    f->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    t->SetText("Quit now?");
    h.Step();
    EXPECT_EQ(RT(t->gameObject())->rect().size(), Vector2(9 * 15.0f, 36.0f));

    // A background stretched over its parent with a 10-unit margin.
    GameObject* bg = MakeUI("bg", t->transform(), {0, 0}, {0, 0});
    RT(bg)->SetAnchors({0, 0}, {1, 1});
    // Between spread anchors the size delta is added to the parent's size, so 20 means 10 more on
    // either side.
    RT(bg)->SetSizeDelta({20, 20});
    t->SetText("Quit?");
    h.Step();
    EXPECT_EQ(RT(bg)->rect().size(), Vector2(5 * 15.0f + 20, 36.0f + 20));
    Vector3 c[4];
    RT(bg)->GetWorldCorners(c);
    // Corner 0 is the bottom left, in screen pixels: half of the 75-wide text and the margin take
    // x from 640 to 592.5.
    EXPECT_EQ(c[0], Vector3(640 - 37.5f - 10, 360 - 18 - 10, 0));
}

TEST_F(UITest, CanvasScalerMatchesWidthOrHeight) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // A match of 0 follows the width and 1 the height: 2400 x 1080 gives 2400 / 1280 = 1.875 or
    // 1080 / 720 = 1.5. At 1920 x 1080 both ratios are 1.5.
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1920, 1080, 1, 1.5f}, {2400, 1080, 1, 1.5f}, {2400, 1080, 0, 1.875f}, {1000, 1000, 0, 1000.0f / 1280}};
    for (auto& c : cases) {
        Screen::SetResolution(c.w, c.h);
        scaler->SetMatchWidthOrHeight(c.match);
        h.Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
        // The canvas width in its own units times the scale must give back the screen's pixels, as
        // 1280 x 1.875 = 2400.
        EXPECT_NEAR(RT(canvasObject)->rect().width * c.scale, c.w, 1e-2);
    }
    // The canvas covers the screen at any scale: a corner-anchored child stays at the corner.
    GameObject* corner = MakeUI("corner", root(), {0, 0}, {100, 100});
    RT(corner)->SetAnchors({1, 1}, {1, 1});
    RT(corner)->SetPivot({1, 1});
    RT(corner)->SetAnchoredPosition({0, 0});
    h.Step();
    Vector3 c[4];
    RT(corner)->GetWorldCorners(c);
    // Corner 2 is the top right, and the screen still has the 1000 x 1000 of the last case.
    EXPECT_NEAR(c[2].x, 1000, 1e-2);
    EXPECT_NEAR(c[2].y, 1000, 1e-2);
    // A zero reference width gives no usable ratio, so the scaler logs it and the scale becomes 1.
    scaler->referenceResolution = {0, 720};
    h.Step();
    EXPECT_TRUE(h.HasLogContaining("CanvasScaler: reference resolution"));
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(UITest, CameraCanvasFollowsItsCameraAndFallsBackWhenItIsGone) {
    auto* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({2, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    // The orthographic size is half the view's height, so 3.6 shows 7.2 units.
    cam->SetOrthographicSize(3.6f);
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(cam);
    // A plane 10 in front of a camera at z = -10 puts the canvas at z = 0.
    canvas->planeDistance = 10;
    auto* img = MakeImage("panel", root(), {0, 0}, {128, 72});
    h.Step();
    Vector3 c[4];
    RT(img->gameObject())->GetWorldCorners(c);
    // 720 px over 7.2 units: 100 px a unit, centred on the camera.
    EXPECT_NEAR(c[0].x, 2 - 0.64f, 1e-4);
    // Half of the panel's 72 px is 36 px, or 0.36 units, below the camera's y of 0.
    EXPECT_NEAR(c[0].y, -0.36f, 1e-4);
    EXPECT_NEAR(c[0].z, 0, 1e-4);
    auto* r = img->gameObject()->AddComponent<Recorder>();
    // Taps are given in screen pixels, so the screen's centre hits the panel even though the
    // camera stands at x = 2.
    in.Tap({640, 360});
    EXPECT_EQ(r->Count("click"), 1);

    DestroyImmediate(camObject);
    // The canvas's reference reads as null once the camera is destroyed, before another frame
    // runs.
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    h.Step();
    EXPECT_TRUE(h.HasLogContaining("has no camera"));
    // The canvas still takes input without its camera, and the same screen point reaches the panel
    // again.
    in.Tap({640, 360});
    EXPECT_EQ(r->Count("click"), 2);
}

}  // namespace
}  // namespace engine::ui::test
