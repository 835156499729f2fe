/*
 * Runs the popup in which a player types a review and sends it. Awake lays it out and subscribes
 * to the input field, and Start turns the send button off. Update then refreshes the length
 * counter and switches the button as the text becomes blank or stops being blank. The typed text
 * leaves through inputedText, which is filled just before the send callback runs.
 */
#include "modules/popup/review_input.h"

#include <fmt/format.h>

#include "modules/popup/define.h"
#include "modules/popup/popup_layout.h"
#include "modules/popup/toast.h"

namespace Morvo::Module::Popup {
using namespace layout;

namespace {
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
// Blank when nothing but white space is left after trimming; phone keyboards also type the
// no-break and ideographic spaces, which must not make a review sendable.
bool IsBlank(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the UTF-8 sequence. E3 80 80 has length 3, keeps the
        // low bits 3 and decodes to 0x3000, the ideographic space, so it counts as blank.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + len > s.size()) return false;
        // A stray byte is not white space.
        char32_t c = len > 1 ? static_cast<char32_t>(b & (0x7F >> len)) : b < 0x80 ? b : 0xFFFD;
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (!IsWhiteSpace(c)) return false;
        i += len;
    }
    return true;
}
int LineCount(const std::string& s) {
    int n = 1;
    for (char c : s)
        if (c == '\n') ++n;
    return n;
}
}  // namespace

void ReviewInput::Awake() {
    PopupBase::Awake();
    ResetPadding();
    if (contentsInput) contentsInput->onValueChanged.AddListener([this](std::string v) { OnInputTextChanged(v); });
}

void ReviewInput::Start() {
    PopupBase::Start();
    SetTouchableSendButton(false);
}

void ReviewInput::Update() {
    if (isUpdateRefresh) ResetPadding();
    std::string text = contentsInput ? contentsInput->text() : std::string();
    if (textLimitText)
        textLimitText->SetText(
            fmt::format("{0}/{1}", engine::ui::InputField::Utf16Length(text), LIMITED_INPUT_TEXT_LEN));
    if (!confirmButton) return;
    bool blank = IsBlank(text);
    // The button is touched only when its state has to change, so colour and sprite aren't set
    // again on every frame.
    if (blank && confirmButton->Interactouble)
        SetTouchableSendButton(false);
    else if (!blank && !confirmButton->Interactouble)
        SetTouchableSendButton(true);
}

void ReviewInput::OnInputTextChanged(const std::string& value) {
    // The limit counts lines, not line breaks: an empty text is one line, and a trailing break
    // adds one.
    if (LineCount(value) > FORCE_NEWLINE_LIMIT) {
        // Putting the last accepted text back raises the change event again with it.
        if (contentsInput) contentsInput->SetText(_prevInputFieldValue.value_or(std::string()));
        return;
    }
    _prevInputFieldValue = value;
}

void ReviewInput::SetTouchableSendButton(bool enable) {
    if (confirmButton) confirmButton->Interactouble = enable;
    if (confirmText)
        confirmText->SetColor(Toast::ToColor(enable ? Define::ACTIVE_TEXT_COLOR : Define::INACTIVE_TEXT_COLOR));
    if (buttonImage) buttonImage->SetSprite(enable ? activeButtonSprite : inactiveButtonSprite);
}

void ReviewInput::ResetPadding() {
    // Texts are fitted first, because every size below is computed from them.
    FitText(titleText.get());
    FitText(confirmText.get());
    auto* title = RT(titleText.get());
    auto* box = RT(contentsInput.get());
    auto* button = RT(confirmButton.get());
    auto* background = RT(backgroundImage.get());
    SetWidth(button, W(confirmText.get()) + 160);
    // The 162 is made up of 67 above the title, 20 between title and box, 22 between box and
    // button, and 53 below the button.
    SetSize(background, W(box) + 120, H(title) + H(button) + 162 + H(box));
    SetY(title, -67);
    SetY(box, -67 - H(title) - 20);
    SetY(button, -(H(background) / 2 - H(button) / 2 - 53));
}

void ReviewInput::SetTitleText(const std::string& contents) {
    if (titleText) titleText->SetText(contents);
}
void ReviewInput::SetButton1Text(const std::string& contents) {
    if (confirmText) confirmText->SetText(contents);
}
void ReviewInput::SetPlaceholderText(const std::string& contents) {
    if (placeholderText) placeholderText->SetText(contents);
}
void ReviewInput::AddListenerButton1(Callback endCallback) {
    if (!confirmButton || !endCallback) return;
    confirmButton->onComplete.AddListener([this, endCallback = std::move(endCallback)] {
        // Stored before the callback runs, since the callback reads the text from the popup it is
        // given.
        inputedText = contentsInput ? contentsInput->text() : std::string();
        endCallback(this);
    });
}

}  // namespace Morvo::Module::Popup
