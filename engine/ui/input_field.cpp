/*
 * Edits a UTF-8 string from typed characters while focused. Each change to the text passes through
 * Set, which filters and cuts it, updates the shown text and placeholder, then notifies.
 * Activation also selects the object in the event system; deselection, disabling, submitting or
 * losing interactability ends the focus through DeactivateInputField.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine::ui {
namespace {
size_t NextCodePoint(const std::string& s, size_t i) {
    // Bytes of the form 10xxxxxx continue a character, so they are skipped to reach the next lead
    // byte.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}
// A four-byte UTF-8 sequence (lead 11110xxx) is a surrogate pair in UTF-16; shorter ones take one
// unit.
int Utf16Units(unsigned char lead) { return (lead & 0xF8) == 0xF0 ? 2 : 1; }

// The longest prefix of s within `limit` UTF-16 units.
std::string CutTo(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int units = 0;
    size_t i = 0;
    while (i < s.size()) {
        int u = Utf16Units(static_cast<unsigned char>(s[i]));
        // Stops before a character that would not fit whole: two four-byte characters at limit 3
        // leave just the first.
        if (units + u > limit) break;
        units += u;
        i = NextCodePoint(s, i);
    }
    return s.substr(0, i);
}
}  // namespace

int InputField::Utf16Length(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); i = NextCodePoint(s, i)) n += Utf16Units(static_cast<unsigned char>(s[i]));
    return n;
}

void InputField::SetCharacterLimit(int n) {
    limit_ = n < 0 ? 0 : n;
    Set(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    Refresh();
}

void InputField::Set(std::string t, bool notify) {
    if (lineType == LineType::SingleLine) std::erase(t, '\n');
    t = CutTo(t, limit_);
    bool changed = t != text_;
    text_ = std::move(t);
    // Runs before the event, so listeners find the display already up to date.
    Refresh();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent_.get()) t->SetText(text_);
    if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that disables or deselects the field does not end
    // the edit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Submit() {
    // A copy, because a listener may change text_ during the call.
    std::string t = text_;
    onSubmit.Invoke(t);
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    if (typed.empty()) return;
    Ref<InputField> self(this);
    // Listeners may destroy or unfocus the field, which drops the rest of the typed characters.
    for (size_t i = 0; i < typed.size() && self && focused_; i = NextCodePoint(typed, i)) {
        std::string ch = typed.substr(i, NextCodePoint(typed, i) - i);
        if (ch == "\b") {
            if (text_.empty()) continue;
            // Steps back over continuation bytes so that a whole character is erased.
            size_t last = text_.size() - 1;
            while (last > 0 && (static_cast<unsigned char>(text_[last]) & 0xC0) == 0x80) --last;
            Set(text_.substr(0, last), true);
            continue;
        }
        if (ch == "\n" || ch == "\r") {
            if (lineType == LineType::MultiLineNewline) {
                if (limit_ == 0 || Utf16Length(text_) < limit_) Set(text_ + "\n", true);
            } else {
                Submit();
            }
            continue;
        }
        // Skips just this character; a later, shorter one may still fit.
        if (limit_ > 0 && Utf16Length(text_) + Utf16Length(ch) > limit_) continue;
        Set(text_ + ch, true);
    }
}

}  // namespace engine::ui
