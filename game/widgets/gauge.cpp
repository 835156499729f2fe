/*
 * Eases a bar's fill towards a goal and slides the whole gauge between its resting place and its
 * parent's origin. Setters change goalValue, nowValue or both; Update closes the gap between them
 * and ShowFill hands the result to the image. The slides only move the transform, so the fill
 * keeps easing while the gauge travels.
 */
#include "game/widgets/gauge.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/common/tidlow_common.h"

namespace Zaridar {

using engine::Debug;
using engine::Vector3;
using engine::tween::Ease;
using Top::Common::TidlowCommon;

namespace {
constexpr float kEaseStep = 0.2f;  // share of the gap closed each frame
constexpr float kSlide = 0.5f;
}  // namespace

// Must run before the first slide: OutGauge returns to this position, and InGauge moves the gauge
// away from it.
void Gauge::Awake() { startPos = transform()->localPosition(); }

void Gauge::Start() {
    // Wired after the component came up, so checked before its first frame.
    if (!gaugeImage) Debug::LogError("Gauge " + gameObject()->name + ": no bar image");
}

void Gauge::Update() {
    // With a goal of 1 and an empty bar, the first frames show 0.2, 0.36 and 0.488.
    nowValue = nowValue + (goalValue - nowValue) * kEaseStep;
    ShowFill();
}

void Gauge::ShowFill() {
    if (gaugeImage) gaugeImage->SetFillAmount(nowValue);
}

// Since the goal is kept, Update starts refilling the bar during the slide; a caller that wants it
// to stay empty sets the goal to 0 first.
void Gauge::InGauge(Callback act) {
    nowValue = 0;
    ShowFill();
    TidlowCommon::PlaySound("gauge_in");
    auto t = engine::tween::LocalMove(transform(), Vector3{0, 0, 0}, kSlide).SetEase(Ease::OutBack);
    if (act) t.OnComplete(std::move(act));
}

void Gauge::OutGauge(Callback act) {
    TidlowCommon::PlaySound("gauge_out");
    auto t = engine::tween::LocalMove(transform(), startPos, kSlide).SetEase(Ease::InBack);
    if (act) t.OnComplete(std::move(act));
}

void Gauge::SetIcon(std::shared_ptr<engine::Sprite> sp) {
    if (!iconImage) {
        Debug::LogError("Gauge " + gameObject()->name + ": no icon image");
        return;
    }
    iconImage->SetSprite(std::move(sp));
}

void Gauge::SetGauge(float value) { goalValue = value; }

// Setting both values leaves Update no gap to ease, and ShowFill makes the change visible without
// waiting for the next frame.
void Gauge::SetGaugeNow(float value) {
    goalValue = nowValue = value;
    ShowFill();
}

void Gauge::GaugeIconAni() {
    if (!iconImage) {
        Debug::LogError("Gauge " + gameObject()->name + ": no icon image");
        return;
    }
    engine::Transform* icon = iconImage->transform();
    engine::tween::Tweening::KillTarget(icon, false);
    // A pulse cut off midway can leave the icon enlarged, and the new one would then swing back to
    // that size instead of 1.
    icon->SetLocalScale({1, 1, 1});
    // Two yoyo loops of 0.2 seconds: up to 1.2, then back to 1.
    engine::tween::Scale(icon, 1.2f, 0.2f).SetLoops(2, engine::tween::LoopType::Yoyo);
}

Vector3 Gauge::GetGaugeIconPosition() const {
    return iconImage ? iconImage->transform()->position() : transform()->position();
}

// Follows nowValue, the fill on show, and not the goal. Without a bar image the gauge's own
// position stands in.
Vector3 Gauge::GetGaugePosition() const {
    if (!gaugeImage) return transform()->position();
    Vector3 p = gaugeImage->transform()->position();
    auto* rect = engine::ui::RectTransform::Of(gaugeImage.get());
    const engine::Vector2 size = rect ? rect->sizeDelta() : engine::Vector2{0, 0};
    // 100 UI units to a world unit, measured from the bar's centre.
    const float along = 0.01f * nowValue - 0.005f;
    // For a horizontal bar 500 wide, a fill of 0 gives x - 2.5, 0.5 gives the centre and 1 gives x
    // + 2.5. Other fill methods return the centre.
    switch (gaugeImage->fillMethod) {
        case engine::ui::Image::FillMethod::Horizontal: p.x += size.x * along; break;
        case engine::ui::Image::FillMethod::Vertical: p.y += size.y * along; break;
        default: break;
    }
    return p;
}

}  // namespace Zaridar
