// The frame rebuilds only the layouts that changed: every way of changing what a layout reads
// shows in the next frame's layout exactly as a rebuild from scratch lays it out, and a frame
// where nothing changed rebuilds nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::test {
namespace {

// Every rectangle under the canvas: where it is and how big, in canvas space.
std::vector<Rect> Layout(GameObject* root) {
    std::vector<Rect> out;
    // A std::function rather than a plain lambda, since it has to call itself by name.
    std::function<void(GameObject*)> walk = [&](GameObject* go) {
        // An object without a rectangle adds nothing to the list, but its children are still
        // visited.
        if (auto* rt = RT(go)) {
            Vector3 c[4];
            rt->GetWorldCorners(c);
            // Corners 0 and 2 are opposite ones, so their difference gives the width and height.
            out.push_back({c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y});
        }
        // Parents come before children and siblings keep their order. Two lists are therefore
        // equal only if the number and order of rectangles match as well as their places.
        for (auto& ch : go->children()) walk(ch.get());
    };
    walk(root);
    return out;
}

// A column of a text, a box and a row of two images, sized to its content, beside a panel
// stretched over the canvas that holds a group of its own, and a text that fits its box.
class LayoutDirtyTest : public UITest {
protected:
    // Builds three separate layouts under the canvas, so that a test can tell a rebuild of one
    // from a rebuild of all.
    void SetUp() override {
        UITest::SetUp();
        column = MakeUI("column", root(), {-300, 0}, {300, 10});
        // With the pivot at the top edge, a change of height moves the bottom of the column and
        // leaves its top in place.
        RT(column)->SetPivot({0.5f, 1});
        columnGroup = column->AddComponent<VerticalLayoutGroup>();
        columnGroup->SetPadding({10, 10, 20, 5});
        columnGroup->SetSpacing(8);
        columnGroup->SetChildForceExpandHeight(false);
        columnFit = column->AddComponent<ContentSizeFitter>();
        // The height of 10 given above is only a start; the fitter replaces it with what the
        // content asks for.
        columnFit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        label = MakeUI("label", column->transform(), {0, 0}, {10, 10})->AddComponent<Text>();
        label->fontSize = 20;
        label->SetText("aaaa bbbb cccc dddd eeee ffff gggg");
        box = MakeUI("box", column->transform(), {0, 0}, {100, 40});
        boxElement = box->AddComponent<LayoutElement>();
        // The column reads the box's height from this element, so tests change the element and not
        // the rectangle.
        boxElement->SetPreferredHeight(40);
        row = MakeUI("row", column->transform(), {0, 0}, {10, 10});
        rowGroup = row->AddComponent<HorizontalLayoutGroup>();
        rowGroup->SetSpacing(4);
        left = MakeImage("left", row->transform(), {0, 0}, {10, 10});
        // Only the left image gets a sprite. The right one stays without, which leaves a case free
        // to give it its first.
        left->SetSprite(Sprite::CreatePlaceholder("a", {0.5f, 0.3f}, Color::white()));
        right = MakeImage("right", row->transform(), {0, 0}, {10, 10});

        panel = MakeUI("panel", root(), {0, 0}, {0, 0});
        // Covers the right half of the canvas over its full height, less 40 each way: on a 1280 x
        // 720 canvas that is 600 x 680.
        RT(panel)->SetAnchors({0.5f, 0}, {1, 1});
        RT(panel)->SetSizeDelta({-40, -40});
        panelGroup = panel->AddComponent<HorizontalLayoutGroup>();
        // The cells keep their own height of 50 until a case turns this control on.
        panelGroup->SetChildControlHeight(false);
        for (int i = 0; i < 3; ++i) MakeUI("cell" + std::to_string(i), panel->transform(), {0, 0}, {10, 50});

        title = MakeUI("title", root(), {0, 300}, {0, 0})->AddComponent<Text>();
        title->fontSize = 30;
        // Without wrapping, the width the fitter asks for is that of the whole line.
        title->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        auto* f = title->gameObject()->AddComponent<ContentSizeFitter>();
        f->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        f->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        title->SetText("Quit now?");
        // Lets the first layout settle, so a test starts with nothing waiting to be rebuilt.
        h.Step(2);
    }

public:
    using UITest::canvas;
    using UITest::canvasObject;
    // Public, as are the two names above, because the changes in the table are lambdas outside the
    // class and reach the objects through a reference to the fixture.
    GameObject *column = nullptr, *box = nullptr, *row = nullptr, *panel = nullptr;
    VerticalLayoutGroup* columnGroup = nullptr;
    HorizontalLayoutGroup *rowGroup = nullptr, *panelGroup = nullptr;
    ContentSizeFitter* columnFit = nullptr;
    LayoutElement* boxElement = nullptr;
    Text *label = nullptr, *title = nullptr;
    Image *left = nullptr, *right = nullptr;
};

// One way of changing what a layout reads, applied to the settled scene from SetUp.
struct Change {
    // Also becomes the name of the generated test, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(LayoutDirtyTest&)> apply;
    bool movesLayout = true;  // false: the layout undoes the change
    int frames = 1;           // a destroy takes effect at the end of the frame
};

// Found by GoogleTest when it prints a parameter. Without it a failure would show the raw bytes of
// the struct.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class LayoutChange : public LayoutDirtyTest, public ::testing::WithParamInterface<Change> {};

TEST_P(LayoutChange, ShowsInTheNextFrameAsAFullRebuildLaysItOut) {
    // Taken before the change, to prove below that the change had an effect at all.
    std::vector<Rect> before = Layout(canvasObject);
    GetParam().apply(*this);
    h.Step(GetParam().frames);
    if (GetParam().movesLayout)
        EXPECT_NE(Layout(canvasObject), before) << "the change moved nothing: the case tests nothing";
    else
        EXPECT_EQ(Layout(canvasObject), before);
    // An empty list means that laying everything out again altered nothing, so the partial rebuild
    // of the frame had already reached the full result.
    EXPECT_EQ(LayoutRebuilder::FullRebuildChanges(), std::vector<std::string>{});
}

// Each entry makes a single change, so a failure points to one path. The box pushed to (500, 500)
// is the entry whose layout must come back unchanged, because the column puts it in its place
// again. The destroyed box needs two frames. The last argument names each test after its entry.
INSTANTIATE_TEST_SUITE_P(
    EveryPath, LayoutChange,
    ::testing::Values(
        Change{"GroupPadding", [](LayoutDirtyTest& t) { t.columnGroup->SetPadding({30, 10, 40, 5}); }},
        Change{"GroupSpacing", [](LayoutDirtyTest& t) { t.columnGroup->SetSpacing(30); }},
        Change{"GroupAlignment", [](LayoutDirtyTest& t) { t.panelGroup->SetChildAlignment(TextAnchor::LowerRight); }},
        Change{"GroupChildControl", [](LayoutDirtyTest& t) { t.panelGroup->SetChildControlHeight(true); }},
        Change{"GroupChildExpand", [](LayoutDirtyTest& t) { t.rowGroup->SetChildForceExpandWidth(false); }},
        Change{"GroupSwitchedOff", [](LayoutDirtyTest& t) { t.rowGroup->SetEnabled(false); }},
        Change{"ChildAdded", [](LayoutDirtyTest& t) { MakeUI("new", t.column->transform(), {0, 0}, {100, 70}); }},
        Change{"ChildDestroyed", [](LayoutDirtyTest& t) { Destroy(t.box); }, true, 2},
        Change{"ChildMovedToTheFront", [](LayoutDirtyTest& t) { t.row->transform()->SetAsFirstSibling(); }},
        Change{"ChildDeactivated", [](LayoutDirtyTest& t) { t.box->SetActive(false); }},
        Change{"ChildMovedToAnotherParent", [](LayoutDirtyTest& t) { t.box->transform()->SetParent(t.panel->transform()); }},
        Change{"ChildPushedByCode", [](LayoutDirtyTest& t) { RT(t.box)->SetAnchoredPosition({500, 500}); }, false},
        Change{"GroupResized", [](LayoutDirtyTest& t) { RT(t.column)->SetSizeDelta({500, 10}); }},
        Change{"GroupAnchors", [](LayoutDirtyTest& t) { RT(t.column)->SetAnchors({0, 0}, {0.5f, 1}); }},
        Change{"FittedPivot", [](LayoutDirtyTest& t) { RT(t.title->gameObject())->SetPivot({0, 0}); }},
        Change{"StretchedOffset", [](LayoutDirtyTest& t) { RT(t.panel)->SetOffsetMin({100, 100}); }},
        Change{"TextContent", [](LayoutDirtyTest& t) { t.label->SetText("a much longer text that wraps onto many more lines than before"); }},
        Change{"TextFontSize", [](LayoutDirtyTest& t) { t.label->fontSize = 40; }},
        Change{"TextLineSpacing", [](LayoutDirtyTest& t) { t.title->lineSpacing = 2; }},
        Change{"TextOverflow", [](LayoutDirtyTest& t) { t.label->horizontalOverflow = Text::HorizontalWrapMode::Overflow; }},
        Change{"FittedTextContent", [](LayoutDirtyTest& t) { t.title->SetText("Really quit the game now?"); }},
        Change{"TextSwitchedOff", [](LayoutDirtyTest& t) { t.title->SetEnabled(false); }},
        Change{"ImageSprite", [](LayoutDirtyTest& t) { t.right->SetSprite(Sprite::CreatePlaceholder("b", {2, 1}, Color::white())); }},
        Change{"LayoutElementSize", [](LayoutDirtyTest& t) { t.boxElement->SetPreferredHeight(90); }},
        Change{"LayoutElementIgnoresLayout", [](LayoutDirtyTest& t) { t.boxElement->SetIgnoreLayout(true); }},
        Change{"LayoutElementAdded", [](LayoutDirtyTest& t) { t.row->AddComponent<LayoutElement>()->SetPreferredHeight(80); }},
        Change{"FitterMode", [](LayoutDirtyTest& t) { t.columnFit->SetVerticalFit(ContentSizeFitter::FitMode::MinSize); }},
        Change{"FitterAdded",
               [](LayoutDirtyTest& t) {
                   // Until now the panel's width came from its anchors and size delta; the fitter
                   // sizes it to its cells instead.
                   t.panel->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
                       ContentSizeFitter::FitMode::PreferredSize);
               }},
        Change{"ScreenSize", [](LayoutDirtyTest&) { Screen::SetResolution(1000, 900); }},
        Change{"CanvasScale", [](LayoutDirtyTest& t) { t.canvasObject->AddComponent<CanvasScaler>()->scaleFactor = 2; }},
        Change{"CanvasPixelsPerUnit", [](LayoutDirtyTest& t) { t.canvas->referencePixelsPerUnit = 50; }}),
    [](const ::testing::TestParamInfo<Change>& i) { return std::string(i.param.name); });

TEST_F(LayoutDirtyTest, AFrameWhereNothingChangedRebuildsNothing) {
    // The counter is a running total, so the tests compare it with a value read at their start and
    // not with zero.
    long long n = LayoutRebuilder::rebuiltSubtrees();
    h.Step(5);
    EXPECT_EQ(LayoutRebuilder::rebuiltSubtrees(), n);
    // Setting the values a layout already has, and moving what no group places, change nothing.
    columnGroup->SetSpacing(8);
    label->SetText(label->text());
    label->fontSize = 20;
    // The title stands directly under the canvas, where no group places it. Its fitter looks at
    // the size only, so moving it from y = 300 to 250 leaves nothing to rebuild.
    RT(title->gameObject())->SetAnchoredPosition({0, 250});
    h.Step(5);
    EXPECT_EQ(LayoutRebuilder::rebuiltSubtrees(), n);
    EXPECT_EQ(LayoutRebuilder::FullRebuildChanges(), std::vector<std::string>{});
}

TEST_F(LayoutDirtyTest, AChangeRebuildsOnceAndOnlyAroundIt) {
    long long n = LayoutRebuilder::rebuiltSubtrees();
    // A text the column reads: the column (fitted, and the highest group reading it) is rebuilt
    // once, not the panel or the title.
    label->SetText("short");
    h.Step();
    EXPECT_EQ(LayoutRebuilder::rebuiltSubtrees(), n + 1);
    h.Step(3);
    // The count stays the same over three more frames: the change was used up by its one rebuild
    // and does not mark the layout again.
    EXPECT_EQ(LayoutRebuilder::rebuiltSubtrees(), n + 1);
    // Two changes in one subtree and one in another: two rebuilds.
    rowGroup->SetSpacing(20);
    // A real change, since SetUp gave this image a sprite. The image and the row group both lie
    // under the column, so together they cost one rebuild.
    left->SetSprite(nullptr);
    title->SetText("Bye");
    h.Step();
    // One from the short label, one for the column and one for the title: n + 3.
    EXPECT_EQ(LayoutRebuilder::rebuiltSubtrees(), n + 3);
    EXPECT_EQ(LayoutRebuilder::FullRebuildChanges(), std::vector<std::string>{});
}

TEST_F(LayoutDirtyTest, ChangesWhileHiddenOrOutsideTheCanvasAreLaidOutWhenShown) {
    column->SetActive(false);
    // A frame passes while the column is hidden, and another after the changes below, so they must
    // be remembered across frames in which the column is not shown.
    h.Step();
    label->SetText("changed while hidden");
    columnGroup->SetSpacing(40);
    h.Step();
    column->SetActive(true);
    h.Step();
    EXPECT_EQ(LayoutRebuilder::FullRebuildChanges(), std::vector<std::string>{});

    // Built outside any canvas, then moved under one.
    GameObject* loose = MakeUI("loose", nullptr, {0, 0}, {200, 10});
    auto* g = loose->AddComponent<VerticalLayoutGroup>();
    g->SetSpacing(5);
    // The group places the children but leaves their heights at 50, which the position checked
    // below relies on.
    g->SetChildControlHeight(false);
    MakeUI("a", loose->transform(), {0, 0}, {50, 50});
    MakeUI("b", loose->transform(), {0, 0}, {50, 50});
    h.Step();
    // False keeps the local values instead of the place in the world; the next frame must then lay
    // the group out although none of its settings changed.
    loose->transform()->SetParent(root(), false);
    h.Step();
    EXPECT_EQ(LayoutRebuilder::FullRebuildChanges(), std::vector<std::string>{});
    // The first child takes 50 and the spacing 5, so the second one's top is at -55. Its position
    // is measured at the middle, 25 further down, which gives -80.
    EXPECT_FLOAT_EQ(RT(loose->transform()->GetChild(1)->gameObject())->anchoredPosition().y, -55 - 25);

    // A canvas switched off and on again.
    canvas->SetEnabled(false);
    h.Step();
    // Changed while the canvas is off. The canvas comes back before the next step, so that single
    // frame has to pick up the new spacing.
    columnGroup->SetSpacing(2);
    canvas->SetEnabled(true);
    h.Step();
    EXPECT_EQ(LayoutRebuilder::FullRebuildChanges(), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine::ui::test
