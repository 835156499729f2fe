/*
 * Drives toggles, a slider, an input field and a dropdown through their setters and through
 * simulated taps, drags and typing, and checks the state and the notifications that result. Each
 * test builds its control under the fixture's canvas, then adds a listener that appends every
 * reported value to a local vector, so an extra or missing notification shows up as a different
 * list. Pointer positions are screen pixels worked out from a canvas centred at (640, 360).
 */
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui::test {
namespace {

// The check image is the graphic shown while the toggle is on; changes holds the values its
// listener received, in order.
struct ToggleRow {
    Toggle* toggle;
    Image* check;
    std::vector<bool> changes;
};

TEST_F(UITest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = GameObject::CreateUI("group", root())->AddComponent<ToggleGroup>();
    // Sized up front: each listener below keeps a reference to its row, which a growing vector
    // would leave dangling.
    std::vector<ToggleRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        auto* img = MakeImage("t" + std::to_string(i), root(), {-200.0f + 200.0f * i, 0}, {100, 100});
        auto& row = rows[static_cast<size_t>(i)];
        row.toggle = img->gameObject()->AddComponent<Toggle>();
        // Only the first toggle starts on. This happens without notifying and before the listener
        // is added, so the list of changes starts empty.
        row.toggle->SetIsOnWithoutNotify(i == 0);
        row.check = MakeImage("check", img->transform(), {0, 0}, {50, 50});
        row.check->raycastTarget = false;
        row.toggle->SetGraphic(row.check);
        row.toggle->SetGroup(group);
        row.toggle->onValueChanged.AddListener([&row](bool on) { row.changes.push_back(on); });
    }
    h.Step();
    ASSERT_EQ(group->ActiveToggles(), std::vector<Toggle*>{rows[0].toggle});

    // Switching t2 on makes the group switch t0 off, and each of the two reports its own change
    // once.
    ASSERT_TRUE(in.TapUI("Canvas/t2"));
    EXPECT_FALSE(rows[0].toggle->isOn());
    EXPECT_TRUE(rows[2].toggle->isOn());
    EXPECT_EQ(rows[0].changes, std::vector<bool>{false});
    EXPECT_EQ(rows[2].changes, std::vector<bool>{true});
    EXPECT_FALSE(rows[0].check->enabled());
    EXPECT_TRUE(rows[2].check->enabled());

    // The one that is on cannot be switched off by a click...
    in.TapUI("Canvas/t2");
    EXPECT_TRUE(rows[2].toggle->isOn());
    // A refused click sends no notification, so the single entry from the first tap stays alone.
    EXPECT_EQ(rows[2].changes.size(), 1u);
    // ...unless the group allows it.
    group->allowSwitchOff = true;
    in.TapUI("Canvas/t2");
    EXPECT_FALSE(group->AnyTogglesOn());

    // Outside a group a toggle simply flips.
    rows[1].toggle->SetGroup(nullptr);
    rows[1].toggle->SetIsOn(true);
    rows[1].toggle->SetIsOn(false);
    // The taps on t2 never changed this toggle, so its list holds just these two flips.
    EXPECT_EQ(rows[1].changes, (std::vector<bool>{true, false}));
}

TEST_F(UITest, SliderValueFromCodeAndFromDragging) {
    // 400 wide and centred at x = 640, so the slider runs from x = 440 to x = 840 on the screen.
    GameObject* s = MakeUI("slider", root(), {0, 0}, {400, 40});
    auto* bg = s->AddComponent<Image>();
    (void)bg;
    auto* slider = s->AddComponent<Slider>();
    GameObject* area = MakeUI("fillArea", s->transform(), {0, 0}, {0, 0});
    RT(area)->SetAnchors({0, 0}, {1, 1});
    GameObject* fill = MakeUI("fill", area->transform(), {0, 0}, {0, 0});
    slider->SetFillRect(RT(fill));
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    EXPECT_EQ(RT(fill)->anchorMax(), Vector2(0.25f, 1));
    // 99 is clamped to the maximum, and the listener gets the clamped 10.
    slider->SetValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    slider->SetWholeNumbers(true);
    // 3.4 rounds to 3 and is not reported, so the list checked below ends at 10.
    slider->SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10}));

    // Press at three quarters of the way, drag to the start: the slider follows at once.
    in.Press({440 + 300, 360});
    EXPECT_FLOAT_EQ(slider->value(), 8);  // 7.5 rounded
    // x = 300 lies left of the slider's edge at 440; the value stops at the minimum.
    in.MoveOver({300, 360}, 4);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    in.Release();
    slider->SetDirection(Slider::Direction::RightToLeft);
    // 100 of 400 from the left is 300 of 400 from the right: 0.75 * 10 = 7.5, rounded to 8.
    in.Tap({440 + 100, 360});
    EXPECT_FLOAT_EQ(slider->value(), 8);
}

TEST_F(UITest, InputFieldLimitTypingAndSubmit) {
    auto* img = MakeImage("box", root(), {0, 0}, {300, 60});
    auto* field = img->gameObject()->AddComponent<InputField>();
    auto* shown = MakeUI("text", img->transform(), {0, 0}, {300, 60})->AddComponent<Text>();
    auto* hint = MakeUI("hint", img->transform(), {0, 0}, {300, 60})->AddComponent<Text>();
    shown->raycastTarget = hint->raycastTarget = false;
    field->SetTextComponent(shown);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(5);
    std::vector<std::string> changes, submits;
    field->onValueChanged.AddListener([&](std::string s) { changes.push_back(s); });
    field->onSubmit.AddListener([&](std::string s) { submits.push_back(s); });
    EXPECT_TRUE(hint->enabled());

    // Programmatic text is cut to the limit and reported too.
    field->SetText("abcdefg");
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(changes, std::vector<std::string>{"abcde"});
    EXPECT_EQ(shown->text(), "abcde");
    EXPECT_FALSE(hint->enabled());
    field->SetText("");

    // Typing goes in only while focused.
    in.Type("xy");
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(in.TapUI("Canvas/box"));
    EXPECT_TRUE(field->isFocused());
    in.Type("한글ab\bcde");  // each Hangul syllable is one UTF-16 unit
    // The limit of 5 at work: 한글ab makes 4 units, the backspace removes b, c and d fill it up to
    // 5, and e is dropped.
    EXPECT_EQ(field->text(), "한글acd");
    EXPECT_EQ(InputField::Utf16Length("😀"), 2);
    // With the line type the field starts with, a line feed submits the text and ends the focus
    // instead of being inserted.
    in.Type("\n");
    EXPECT_EQ(submits, std::vector<std::string>{"한글acd"});
    EXPECT_FALSE(field->isFocused());

    // Multi-line fields take the line feed as text.
    field->lineType = InputField::LineType::MultiLineNewline;
    // Zero means no limit here, so the typed characters are accepted.
    field->SetCharacterLimit(0);
    field->SetText("a");
    // The submit above took the focus away, and typing needs it.
    field->ActivateInputField();
    in.Type("\nb");
    EXPECT_EQ(field->text(), "a\nb");
    // A press elsewhere ends the editing.
    in.Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(UITest, DropdownValueIsClampedToItsOptions) {
    auto* dd = MakeUI("dd", root(), {0, 0}, {200, 40})->AddComponent<Dropdown>();
    auto* caption = MakeUI("label", dd->transform(), {0, 0}, {200, 40})->AddComponent<Text>();
    dd->SetCaptionText(caption);
    dd->AddOptions({"one", "two", "three"});
    std::vector<int> values;
    dd->onValueChanged.AddListener([&](int v) { values.push_back(v); });
    // Three options allow 0 to 2, so 7 becomes 2 and the later -1 becomes 0. The listener gets the
    // clamped index.
    dd->SetValue(7);
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(caption->text(), "three");
    dd->SetValue(-1);
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
    EXPECT_EQ(caption->text(), "one");
}

}  // namespace
}  // namespace engine::ui::test
