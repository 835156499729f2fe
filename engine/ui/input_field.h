#pragma once
// A text box. A click focuses it; while focused it takes the frame's typed characters
// ("\b" erases the last character; a line feed submits a single-line field, or inserts a new
// line in a multi-line one). The character limit counts UTF-16 code units (0 = none) and
// applies to typed and programmatic text alike; onValueChanged runs on both.
#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { Set(t, true); }
    void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
    int characterLimit() const { return limit_; }
    // Cuts the current text to the new limit.
    void SetCharacterLimit(int n);
    LineType lineType = LineType::SingleLine;

    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override { DeactivateInputField(); }

    static int Utf16Length(const std::string& utf8);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string t, bool notify);
    void Refresh();
    void Submit();
    std::string text_;
    int limit_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine::ui
