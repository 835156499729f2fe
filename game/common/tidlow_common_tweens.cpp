// Tween patterns and moves of TidlowCommon: touch pulses, idle floats, squash, bounce, shake.
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_shortcuts.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "game/common/tidlow_common.h"
#include "game/common/tidlow_common_detail.h"

namespace Top::Common {

using engine::Debug;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tweening;
namespace tw = engine::tween;

namespace {

// Guard at the head of the tween methods: a null pointer is logged under the caller's name and the
// caller returns. The callback passed to that caller is then not run, so nothing should depend on
// it for a null object.
bool Check(const void* p, const char* op) {
    if (p) return true;
    Debug::LogError(std::string("TidlowCommon.") + op + ": no object");
    return false;
}

// One move per axis over `time`; the callback follows the y tween.
void MoveAxes(Transform* tr, float xx, float yy, float time, bool local, Ease xEase, Ease yEase,
              TidlowCommon::Callback callback, const char* op) {
    // Both axes run for the same time, so the end of the y tween marks the end of the whole move.
    // Hooking the callback to x as well would run it twice.
    if (!Check(tr, op)) return;
    if (local) {
        tw::LocalMoveX(tr, xx, time).SetEase(xEase);
        tw::LocalMoveY(tr, yy, time).SetEase(yEase).OnComplete(std::move(callback));
    } else {
        tw::MoveX(tr, xx, time).SetEase(xEase);
        tw::MoveY(tr, yy, time).SetEase(yEase).OnComplete(std::move(callback));
    }
}

}  // namespace

void TidlowCommon::ObjectTouch(Transform* tr, float value) {
    if (!Check(tr, "ObjectTouch")) return;
    // The scale is read at the call and each axis grows from its own value, so a stretched or
    // mirrored object keeps its shape. Two yoyo loops go out and back: a scale of 2 rises to 2.2
    // and returns to 2, in twice `value` seconds.
    Vector3 s = tr->localScale();
    tw::ScaleX(tr, s.x * 1.1f, value).SetLoops(2, LoopType::Yoyo);
    tw::ScaleY(tr, s.y * 1.1f, value).SetLoops(2, LoopType::Yoyo);
}

// Like ObjectTouch, but size is the factor itself and four loops make two full pulses, lasting
// four times `value`.
void TidlowCommon::ObjectNoneTouch(Transform* tr, float size, float value) {
    if (!Check(tr, "ObjectNoneTouch")) return;
    Vector3 s = tr->localScale();
    tw::ScaleX(tr, s.x * size, value).SetLoops(4, LoopType::Yoyo);
    tw::ScaleY(tr, s.y * size, value).SetLoops(4, LoopType::Yoyo);
}

void TidlowCommon::ObjectCommonAnimationWave(Transform* tr, float ratio, float dur, float delay, Callback endCallback) {
    if (!Check(tr, "ObjectCommonAnimationWave")) return;
    Vector3 s = tr->localScale();
    // The change is added, not multiplied, so ratio 1 takes a scale of 1 to 1.1 in x and 0.9 in y,
    // and a negative ratio swaps stretch and squash. Both tweens share delay and duration, so the
    // callback on y alone marks the end.
    tw::ScaleX(tr, s.x + 0.1f * ratio, dur).SetLoops(2, LoopType::Yoyo).SetDelay(delay);
    tw::ScaleY(tr, s.y - 0.1f * ratio, dur)
        .SetLoops(2, LoopType::Yoyo)
        .SetDelay(delay)
        .OnComplete(std::move(endCallback));
}

void TidlowCommon::ObjectCommonAnimationIdle(Transform* tr, float value, float duration) {
    if (!Check(tr, "ObjectCommonAnimationIdle")) return;
    // The value is an offset from the current height because the move is relative. The loop is
    // endless and no handle is returned, so the caller has to stop it through the transform.
    tw::MoveY(tr, value, duration).SetRelative().SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}

TidlowCommon::Sequence TidlowCommon::ObjectCommonAnimationNoneTouch(Transform* tr, const std::string& soundKey) {
    if (!Check(tr, "ObjectCommonAnimationNoneTouch")) return {};
    const float s = tr->localScale().x;
    // The x scale is forced onto all three axes, because the uniform Scale tweens below work from
    // that single value.
    tr->SetLocalScale({s, s, s});
    Sequence seq = Tweening::NewSequence();
    // Each pulse takes 0.5 s out and back, the second a little larger than the first. With the 4 s
    // pause appended below, one cycle lasts 5 s.
    seq.Append(tw::Scale(tr, 1.05f * s, 0.25f).SetLoops(2, LoopType::Yoyo));
    seq.Append(tw::Scale(tr, 1.1f * s, 0.25f).SetLoops(2, LoopType::Yoyo));
    // An empty or one-character key means no sound. The key is captured by value since the
    // sequence outlives this call.
    if (soundKey.size() > 1) seq.InsertCallback(0, [soundKey] { PlaySound(soundKey); });
    seq.AppendInterval(4);
    seq.SetLoops(-1, LoopType::Restart);
    seq.SetTarget(tr);
    return seq;
}

void TidlowCommon::StopSequence(Sequence seq) {
    // Rewinding has to come first, as a killed sequence can no longer put the object back to its
    // starting scale. Kill(false) then ends it without jumping to the end.
    seq.Rewind();
    seq.Kill(false);
}

void TidlowCommon::ObjectCommonAnimationAlpha(engine::SpriteRenderer* sp, float duration, int loop, Callback callback) {
    if (!Check(sp, "ObjectCommonAnimationAlpha")) return;
    // Resets any tint and makes the sprite opaque, so the fade starts from alpha 1. An even loop
    // count ends visible again, an odd one ends at alpha 0, and -1 runs forever without reaching
    // the callback.
    sp->SetColor(engine::Color::white());
    tw::Fade(sp, 0, duration).SetLoops(loop, LoopType::Yoyo).OnComplete(std::move(callback));
}

namespace {

TidlowCommon::Sequence WaveOf(const std::vector<Transform*>& items, float interval, float size,
                              TidlowCommon::Callback callback) {
    TidlowCommon::Sequence seq = Tweening::NewSequence();
    int a = 0;
    for (Transform* t : items) {
        // Skipped items take no time slot, since only animated ones raise `a`. The wave therefore
        // runs on without a gap where an object is hidden.
        if (!t || !t->gameObject()->activeSelf()) continue;
        // Each pulse lasts 0.4 s and may overlap the next. With interval 0.1 the third item starts
        // at 0.2 s and ends at 0.6 s. The peak is size * 1.1 whatever the item's own scale, so
        // size should be the scale at which the items rest.
        seq.Insert(static_cast<float>(a) * interval,
                   tw::Scale(t, size * 1.1f, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo));
        ++a;
    }
    seq.OnComplete(std::move(callback));
    return seq;
}

}  // namespace

void TidlowCommon::ObjectWave(Transform* tr, float interval, float size, Callback callback) {
    if (!Check(tr, "ObjectWave")) return;
    WaveOf(detail::Children(tr), interval, size, std::move(callback));
}

// Takes the items as listed; null entries are skipped without a log.
void TidlowCommon::ObjectWave(const std::vector<Transform*>& tr, float interval, float size, Callback callback) {
    WaveOf(tr, interval, size, std::move(callback));
}

TidlowCommon::Tween TidlowCommon::ObjectFloatingY(Transform* tr, float intervalY, float duration) {
    if (!Check(tr, "ObjectFloatingY")) return {};
    // The loop has no end, so the caller keeps the returned tween to stop it. A null transform
    // gives an empty one.
    return tw::ShakePosition(tr, Vector3{0, -intervalY, 0}, duration, 0, 0, false, false).SetLoops(-1);
}

void TidlowCommon::ObjectBounce(Transform* tr, Callback callback) {
    if (!Check(tr, "ObjectBounce")) return;
    // The object may be destroyed between the two hops, so the callback holds a Ref and not the
    // bare pointer.
    Ref<Transform> ref(tr);
    tw::LocalMoveY(tr, 0.2f, 0.1f)
        .SetRelative()
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([ref, cb = std::move(callback)] {
            // Without the object the second hop is dropped, and the caller's callback with it.
            // Otherwise the hops take 0.2 s and 0.1 s, and cb runs after the second.
            if (!ref) return;
            tw::LocalMoveY(ref.get(), 0.1f, 0.05f).SetRelative().SetLoops(2, LoopType::Yoyo).OnComplete(cb);
        });
}

void TidlowCommon::ObjectMove(Transform* tr, bool bounce, Callback callback, Callback bounceEndCallback) {
    if (!Check(tr, "ObjectMove")) return;
    const float h = tr->localPosition().y;
    // 0.125 s per unit of height above the origin.
    const float duration = h > 0 ? h * 0.125f : 0;
    Ref<Transform> ref(tr);
    // The object goes to the parent's origin on both axes. The time comes from the height alone: 2
    // units take 0.25 s, and at or below the origin the duration is 0.
    tw::LocalMoveX(tr, 0, duration).SetEase(Ease::OutBack);
    tw::LocalMoveY(tr, 0, duration)
        .SetEase(Ease::Linear)
        .OnComplete([ref, bounce, cb = std::move(callback), bounceEnd = std::move(bounceEndCallback)] {
            // The callback runs on landing, right after the bounce has been started, not once it
            // is over. bounceEnd follows after the bounce and is not called at all when bounce is
            // false.
            if (bounce && ref) ObjectBounce(ref.get(), bounceEnd);
            if (cb) cb();
        });
}

void TidlowCommon::ScreenShake(Transform* tr) {
    if (!Check(tr, "ScreenShake")) return;
    // Every shake offset is added to this stored position and not to the current one, so the
    // random steps cannot add up to a drift.
    const Vector3 p = tr->position();
    // The strength is shared by the getter, the setter and the update callback, all of which
    // outlive this call. It falls from 1 to 0 in 1.2 s.
    auto a = std::make_shared<float>(1.0f);
    Ref<Transform> ref(tr);
    Tweening::To<float>([a] { return *a; }, [a](float v) { *a = v; }, 0.0f, 1.2f)
        .SetTarget(tr)
        .OnUpdate([ref, a, p] {
            if (!ref) return;
            const float deg = static_cast<float>(engine::Random::Range(0, 360));
            const float rad = deg * engine::Mathf::Deg2Rad;
            // A random direction at a radius of 0.3 times the strength. At strength 0.5 and 90
            // degrees the offset is about (0, 0.15).
            ref->SetPosition(p + Vector3{0.3f * *a * std::cos(rad), 0.3f * *a * std::sin(rad), 0});
        })
        .OnComplete([ref, p] {
            if (ref) ref->SetPosition(p);
        });
}

void TidlowCommon::MoveObject(Transform* tr, float xx, float yy, float time, Callback callback) {
    // The different eases bend the path: halfway through the time x has covered a quarter of its
    // way and y three quarters, so the object rises or falls first and then swings sideways.
    MoveAxes(tr, xx, yy, time, false, Ease::InQuad, Ease::OutQuad, std::move(callback), "MoveObject");
}

void TidlowCommon::MoveObject(Transform* tr, Transform* pos, float time, Callback callback) {
    if (!Check(pos, "MoveObject")) return;
    // The target is read once, so the move does not follow pos if it travels later.
    const Vector3 target = pos->position();
    MoveAxes(tr, target.x, target.y, time, false, Ease::InQuad, Ease::OutQuad, std::move(callback), "MoveObject");
}

void TidlowCommon::DoMoveVertical(Transform* tr, float xx, float yy, float time, Callback callback) {
    MoveAxes(tr, xx, yy, time, false, Ease::InQuad, Ease::OutQuad, std::move(callback), "DoMoveVertical");
}

void TidlowCommon::DoMoveHorizontal(Transform* tr, float xx, float yy, float time, Callback callback) {
    // The eases are swapped here, so the sideways part leads and the vertical part catches up.
    MoveAxes(tr, xx, yy, time, false, Ease::OutQuad, Ease::InQuad, std::move(callback), "DoMoveHorizontal");
}

void TidlowCommon::DoLocalMoveVertical(Transform* tr, float xx, float yy, float time, Callback callback) {
    MoveAxes(tr, xx, yy, time, true, Ease::InQuad, Ease::OutQuad, std::move(callback), "DoLocalMoveVertical");
}

void TidlowCommon::DoLocalMoveHorizontal(Transform* tr, float xx, float yy, float time, Callback callback) {
    MoveAxes(tr, xx, yy, time, true, Ease::OutQuad, Ease::InQuad, std::move(callback), "DoLocalMoveHorizontal");
}

void TidlowCommon::GoToOutSide(Transform* trans, int dir, float distance, float time, Callback callback) {
    if (!Check(trans, "GoToOutSide")) return;
    // distance is a world coordinate to reach, not a length to travel, and the other axes are
    // kept. From (2, 1), dir 3 with distance 10 leads to (-10, 1). Any dir outside 0-3 keeps the
    // current position as target, but the tween still runs and calls back.
    Vector3 p = trans->position();
    switch (dir) {
        case 0: p.y = distance; break;
        case 1: p.x = distance; break;
        case 2: p.y = -distance; break;
        case 3: p.x = -distance; break;
        default: break;
    }
    tw::Move(trans, p, time).SetEase(Ease::InOutBack).OnComplete(std::move(callback));
}

void TidlowCommon::GoToOutSide2(Transform* trans, Vector3 pos, float time, Callback callback) {
    if (!Check(trans, "GoToOutSide2")) return;
    // The target's z is set to 0 whatever pos.z holds, unlike GoToOutSide, which keeps the
    // object's depth.
    tw::Move(trans, Vector3{pos.x, pos.y, 0}, time).SetEase(Ease::InOutBack).OnComplete(std::move(callback));
}

}  // namespace Top::Common
