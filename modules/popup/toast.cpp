/*
 * Shows a message for a while, fades it out and destroys its own game object. Awake finds the
 * background and text and applies the defaults, the chained setters adjust them, Build marks the
 * toast ready, and Show sets the text and starts FadeOut. The fade's normal end and its kill both
 * lead to Finish, which does its work once.
 */
#include "modules/popup/toast.h"

#include "engine/core/debug.h"
#include "engine/tween/tweening.h"

namespace Morvo::Module::Popup {

using engine::tween::Tweening;

engine::Color Toast::ToColor(engine::Color32 c) {
    // Maps 0..255 to 0..1 for each channel, so 255 becomes 1.0 and 51 becomes 0.2.
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

void Toast::Awake() {
    // Both lookups come before the setters, which skip a component that is null.
    _background = GetComponent<engine::ui::Image>();
    _msgText = GetComponentInChildren<engine::ui::Text>(true);
    SetBackgroundColor(Define::TOAST_BACKGROUND_COLOR);
    SetTextColor(Define::TOAST_TEXT_COLOR);
    SetFontSize(Define::TOAST_FONT_SIZE);
    _showDuration = Define::TOAST_DURATION;
}

Toast* Toast::SetBackgroundColor(engine::Color32 color) {
    if (_background) _background->SetColor(ToColor(color));
    return this;
}
Toast* Toast::SetTextColor(engine::Color32 color) {
    if (_msgText) _msgText->SetColor(ToColor(color));
    return this;
}
Toast* Toast::SetFontSize(int size) {
    if (_msgText) _msgText->fontSize = size;
    return this;
}
Toast* Toast::SetDuration(float duration) {
    _showDuration = duration;
    return this;
}

void Toast::Build() {
    if (!_background || !_msgText) {
        engine::Debug::LogWarning("Toast 생성에 실패 했습니다.");
        return;
    }
    if (_isInit) engine::Debug::LogWarning("이미 생성되었습니다.");
    // The flag does not block anything: Show logs a warning while it is false and carries on.
    _isInit = true;
}

void Toast::Show(const std::string& message, std::function<void()> endCallback) {
    if (!_isInit) engine::Debug::LogWarning("Toast를 생성후 호출하세요.");
    if (_msgText) _msgText->SetText(message);
    engine::Debug::Log("show toast");
    FadeOut(_showDuration, std::move(endCallback));
}

void Toast::Show(const std::string& message, float duration, std::function<void()> endCallback) {
    if (!_isInit) engine::Debug::LogWarning("Toast를 생성후 호출하세요.");
    if (_msgText) _msgText->SetText(message);
    // The new duration is stored, so it also replaces the one set by SetDuration.
    _showDuration = duration;
    engine::Debug::Log("show toast");
    FadeOut(_showDuration, std::move(endCallback));
}

namespace {
engine::tween::Tween FadeAlpha(engine::ui::Graphic* g) {
    engine::Ref<engine::ui::Graphic> ref(g);
    // Both lambdas hold a Ref and test it on each call, so a graphic that is gone reads as 0 and
    // is not written to.
    return Tweening::To<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                               [ref](float a) {
                                   if (ref) ref->SetAlpha(a);
                               },
                               0.0f, 1.0f)
        .SetTarget(g);
}
}  // namespace

void Toast::FadeOut(float duration, std::function<void()> action) {
    _action = std::move(action);
    engine::Ref<Toast> self(this);
    auto seq = Tweening::NewSequence().SetId(engine::tween::TweenId(GetInstanceID()));
    seq.AppendInterval(duration);
    if (_background) seq.Append(FadeAlpha(_background.get()));
    if (_msgText) {
        // With a background, the text fades alongside it. Without one, the text fade is appended
        // so that it still waits for the interval.
        if (_background)
            seq.Join(FadeAlpha(_msgText.get()));
        else
            seq.Append(FadeAlpha(_msgText.get()));
    }
    seq.AppendCallback(engine::Guard(self, [self] { self->Finish(); }));
    // A global kill (scene moves) must not leave a half-faded toast on screen.
    seq.OnKill(engine::Guard(self, [self] { self->Finish(); }));
    seq.Play();
}

void Toast::Finish() {
    if (_finished) return;
    // Set before the callback runs, so a kill that arrives during or after it cannot call back
    // twice.
    _finished = true;
    if (_background) _background->SetAlpha(0);
    if (_msgText) _msgText->SetAlpha(0);
    if (_action) {
        auto a = std::move(_action);
        a();
    }
    engine::Object::Destroy(gameObject());
}

}  // namespace Morvo::Module::Popup
