/*
 * Runs the gate as a cycle of question, touches and check. SetQuestion shuffles the order, writes
 * it into the title and empties the touch list; each release adds a colour index through
 * OnTouchColorButton, and the third one triggers the comparison. A match calls the success
 * callback. A mismatch starts Shake, whose tween id blocks further touches until OnShakeEnd asks
 * again or gives up.
 */
#include "modules/popup/kidslock.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/platform/arabic_shaper.h"
#include "engine/tween/tweening.h"
#include "modules/popup/popup_layout.h"
#include "modules/popup/popup_localize.h"

namespace Morvo::Module::Popup {
using namespace layout;
using engine::tween::Tweening;

void Kidslock::Awake() {
    PopupBase::Awake();
    // Set before ResetPadding, which measures and places the title through it.
    _titleTextRectTr = RT(titleText.get());
    ResetPadding();
    // The array position is the colour index used throughout: 0 is yellow, 1 green and 2 blue, the
    // order of SetQuestion's parameters.
    Core::CustomUIButton* circles[3] = {circle1Button.get(), circle2Button.get(), circle3Button.get()};
    for (int i = 0; i < 3; ++i) {
        if (!circles[i]) continue;
        // A touch counts on release, wherever the finger is lifted.
        engine::Ref<Core::CustomUIButton> btn(circles[i]);
        circles[i]->onRelease.AddListener([this, btn, i] {
            if (btn) OnTouchColorButton(btn.get(), i);
        });
    }
}

void Kidslock::Update() {
    if (isUpdateRefresh) ResetPadding();
}

// Fits the title first, because the other sizes follow from it. A title 80 high and a row 120 high
// give a background of 80 + 67 + 42 + 120 + 53 = 362, with the row at -67 - 80 - 42 = -189.
void Kidslock::ResetPadding() {
    FitText(titleText.get());
    auto* title = _titleTextRectTr.get();
    auto* row = buttonsRect.get();
    SetSize(RT(backgroundImage.get()), W(title) + 260, H(title) + 67 + 42 + H(row) + 53);
    SetY(title, -67);
    SetY(row, -67 - H(title) - 42);
}

Core::CustomUIButton* Kidslock::Circle(int colourIndex) const {
    switch (colourIndex) {
        case 0: return circle1Button.get();
        case 1: return circle2Button.get();
        case 2: return circle3Button.get();
        default: return nullptr;
    }
}

void Kidslock::SetQuestion(const std::string& contents, const std::string& yellow, const std::string& green,
                           const std::string& blue) {
    // Kept so that ResetQuestion can ask again. It passes these same members back in, which works
    // because assigning a std::string to itself is harmless.
    _contents = contents;
    _yellow = yellow;
    _green = green;
    _blue = blue;
    std::string names[3] = {yellow, green, blue};
    _correctList = {0, 1, 2};
    // Swapping keeps the list a permutation of 0, 1 and 2, so each colour is asked for exactly
    // once.
    for (int i = 0; i < 10; ++i) std::swap(_correctList[engine::Random::Range(0, 3)], _correctList[i % 3]);
    std::string title;
    try {
        // With the order {2, 0, 1} the placeholders receive blue, yellow and green. A malformed
        // format throws, and the title then shows it unformatted.
        title =
            fmt::format(fmt::runtime(contents), names[_correctList[0]], names[_correctList[1]], names[_correctList[2]]);
    } catch (const fmt::format_error&) {
        engine::Debug::LogWarning("Kidslock: the question format is not valid: " + contents);
        title = contents;
    }
    // Shaping comes after formatting so that the inserted colour names are shaped too.
    if (PopupLocalize::IsUseArabic()) title = engine::arabic::Shape(title, false, false);
    if (titleText) titleText->SetText(title);
    _touchList.clear();
    Core::CustomUIButton* circles[3] = {circle1Button.get(), circle2Button.get(), circle3Button.get()};
    // Shuffles only the sibling order; the indices bound in Awake still mean the same colours.
    for (int i = 0; i < 10; ++i) {
        if (auto* c = circles[engine::Random::Range(0, 3)]) c->transform()->SetAsFirstSibling();
    }
}

// Undoes what the touches left on the circles, since SetQuestion resets only the order, the title
// and the touch list.
void Kidslock::ResetQuestion() {
    for (int i = 0; i < 3; ++i) {
        auto* c = Circle(i);
        if (!c) continue;
        c->SetPlayedOnce(false);
        if (c->scaleTarget) c->scaleTarget->SetColor(ACTIVE_COLOR);
    }
    SetQuestion(_contents, _yellow, _green, _blue);
}

void Kidslock::SetCircle1Sprite(std::shared_ptr<engine::Sprite> sprite) {
    if (circle1Button && circle1Button->scaleTarget) circle1Button->scaleTarget->SetSprite(std::move(sprite));
}
void Kidslock::SetCircle2Sprite(std::shared_ptr<engine::Sprite> sprite) {
    if (circle2Button && circle2Button->scaleTarget) circle2Button->scaleTarget->SetSprite(std::move(sprite));
}
void Kidslock::SetCircle3Sprite(std::shared_ptr<engine::Sprite> sprite) {
    if (circle3Button && circle3Button->scaleTarget) circle3Button->scaleTarget->SetSprite(std::move(sprite));
}

void Kidslock::AddListenerSuccess(Callback successCallback) { _successCallback = std::move(successCallback); }

bool Kidslock::IsEqualList(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }

void Kidslock::OnTouchColorButton(Core::CustomUIButton* btn, int index) {
    // Shake gives its sequence this same id, so touches during the shake are dropped.
    if (Tweening::IsTweening(engine::tween::TweenId(static_cast<const engine::Object*>(this)))) return;
    if (btn && btn->scaleTarget) btn->scaleTarget->SetColor(INACTIVE_COLOR);
    _touchList.push_back(index);
    // Checks at exactly three touches. After a success the list stays full, so a fourth touch
    // makes the sizes differ and the callback does not fire again.
    if (_touchList.size() != _correctList.size()) return;
    if (IsEqualList(_touchList, _correctList)) {
        if (_successCallback) _successCallback(this);
        return;
    }
    Shake();
}

// Swings x to -10, 10, -10 and back to 0 in 0.3 seconds, keeping y as it is.
void Kidslock::Shake() {
    auto* rt = RT(this);
    if (!rt) return;
    engine::Ref<engine::ui::RectTransform> ref(rt);
    auto moveX = [ref](float x, float d) {
        return Tweening::To<float>([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                                   [ref](float v) {
                                       if (!ref) return;
                                       ref->SetAnchoredPosition({v, ref->anchoredPosition().y});
                                   },
                                   x, d)
            .SetEase(engine::tween::Ease::Linear)
            .SetTarget(ref.get());
    };
    engine::Ref<Kidslock> self(this);
    // Shared by both end callbacks, so that a kill following completion does not count one wrong
    // answer twice.
    auto ended = std::make_shared<bool>(false);
    Tweening::NewSequence()
        .SetId(engine::tween::TweenId(static_cast<const engine::Object*>(this)))
        .Append(moveX(-10, 0.05f))
        .Append(moveX(10, 0.1f))
        .Append(moveX(-10, 0.1f))
        .Append(moveX(0, 0.05f))
        .SetEase(engine::tween::Ease::Linear)
        .OnComplete(engine::Guard(self,
                                  [self, ended] {
                                      *ended = true;
                                      self->OnShakeEnd();
                                  }))
        // A global kill (scene moves) must not leave the gate off-centre with a full touch
        // list that no later touch can check: it ends the shake as if it had run out.
        .OnKill(engine::Guard(self, [self, ref, ended] {
            if (*ended) return;
            *ended = true;
            if (ref) ref->SetAnchoredPosition({0, ref->anchoredPosition().y});
            self->OnShakeEnd();
        }));
}

// Wrong answers 1 and 2 bring a new question; the third invokes the exit button's completion
// listeners instead. A new question does not reset the count.
void Kidslock::OnShakeEnd() {
    ++_wrongCount;
    if (_wrongCount <= 2) {
        ResetQuestion();
        return;
    }
    if (exitButton) exitButton->onComplete.Invoke();
}

}  // namespace Morvo::Module::Popup
