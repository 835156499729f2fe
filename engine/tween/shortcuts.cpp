/*
 * Builds tweeners for a transform's position, scale and Euler angles. Each public function names a
 * property and passes its arguments to a builder, which gets a fresh tweener from Make and fills
 * in what its kind of motion needs. Values reach the transform through Store, called either by the
 * accessor's Set or by a writer chosen for the property and axis. An axis of -1 stands for the
 * whole vector throughout, and 0, 1, 2 for x, y, z.
 */
#include "engine/tween/shortcuts.h"

#include "engine/tween/tweening.h"

namespace engine::tween {
namespace {

// Read, Write and TransformAccessor::Direct each switch over these, so a new property needs a case
// in all three; without one, Write does nothing.
enum class Prop : uint8_t { Position, LocalPosition, LocalScale, Euler, LocalEuler };

Vector3 Read(const Transform* t, Prop prop) {
    switch (prop) {
        case Prop::Position: return t->position();
        case Prop::LocalPosition: return t->localPosition();
        case Prop::LocalScale: return t->localScale();
        case Prop::Euler: return t->eulerAngles();
        case Prop::LocalEuler: return t->localEulerAngles();
    }
    return {};
}

void Write(Transform* t, Prop prop, Vector3 v) {
    switch (prop) {
        case Prop::Position: t->SetPosition(v); break;
        case Prop::LocalPosition: t->SetLocalPosition(v); break;
        case Prop::LocalScale: t->SetLocalScale(v); break;
        case Prop::Euler: t->SetEulerAngles(v); break;
        case Prop::LocalEuler: t->SetLocalEulerAngles(v); break;
    }
}

// The whole property (axis -1) or one component of it.
inline void Store(Transform* t, Prop prop, int axis, const detail::Value& val) {
    if (axis < 0) {
        Write(t, prop, detail::ValueOf<Vector3>::Unpack(val));
        return;
    }
    // Read afresh at each write so the other two components keep their current values: writing 7
    // to y of (1, 2, 3) stores (1, 7, 3). MoveX and MoveY can thus run together on one transform.
    Vector3 v = Read(t, prop);
    v[axis] = val.v[0];
    Write(t, prop, v);
}

// The update's writer for one property and axis: the transform's setters run no game code.
template <Prop P, int A>
void StoreAs(void* dst, const detail::Value& val) {
    // dst must be the Transform* that Direct returned, as the cast from void* checks nothing.
    // Property and axis are constants here, which lets the compiler drop the branches of Store.
    Store(static_cast<Transform*>(dst), P, A, val);
}
template <Prop P>
uint8_t WriterFor(int axis) {
    // Turns the runtime axis into a template argument, since a writer is tied to one function. The
    // default takes -1, and with it any other number.
    switch (axis) {
        case 0: return detail::Writer<&StoreAs<P, 0>, true>();
        case 1: return detail::Writer<&StoreAs<P, 1>, true>();
        case 2: return detail::Writer<&StoreAs<P, 2>, true>();
        default: return detail::Writer<&StoreAs<P, -1>, true>();
    }
}

// A transform property, whole (axis -1) or one component of it.
struct TransformAccessor final : detail::Accessor {
    Transform* t;
    Prop prop;
    int axis;
    TransformAccessor(Transform* tr, Prop p, int a) : t(tr), prop(p), axis(a) {}
    detail::Value Get() const override {
        Vector3 v = Read(t, prop);
        // The packed kind has to be the one Make recorded for this axis.
        if (axis < 0) return detail::ValueOf<Vector3>::Pack(v);
        return detail::ValueOf<float>::Pack(v[axis]);
    }
    void Set(const detail::Value& val) override { Store(t, prop, axis, val); }
    detail::DirectWrite Direct() override {
        switch (prop) {
            case Prop::Position: return {t, WriterFor<Prop::Position>(axis)};
            case Prop::LocalPosition: return {t, WriterFor<Prop::LocalPosition>(axis)};
            case Prop::LocalScale: return {t, WriterFor<Prop::LocalScale>(axis)};
            case Prop::Euler: return {t, WriterFor<Prop::Euler>(axis)};
            case Prop::LocalEuler: return {t, WriterFor<Prop::LocalEuler>(axis)};
        }
        // Reached only by a property without a case above. This writer is paired with the accessor
        // itself, not with the transform as the others are.
        return {this, detail::kVirtualWriter};
    }
};

// Common start of the builders. The value kind follows from the axis, so a caller with axis -1
// must pack its end as a Vector3 and one with 0 to 2 as a float. A negative duration becomes 0.
// The end value or the effect's data is left for the caller to fill in.
detail::TweenerCore* Make(Transform* t, Prop prop, int axis, float duration) {
    detail::TweenerCore* c = detail::Manager::Get().NewTweener();
    c->kind = axis < 0 ? detail::ValueKind::Vector3 : detail::ValueKind::Float;
    c->duration = duration < 0 ? 0 : duration;
    if (t) {
        c->EmplaceAccessor<TransformAccessor>(t, prop, axis);
        c->target = Ref<Object>(t);
    }
    // With no transform the tween has a dead target and is dropped at its first update.
    c->hasTarget = true;
    return c;
}

Tween Vec(Transform* t, Prop prop, Vector3 end, float duration, bool snapping) {
    detail::TweenerCore* c = Make(t, prop, -1, duration);
    c->endGiven = detail::ValueOf<Vector3>::Pack(end);
    c->snapping = snapping;
    return Tween(c);
}

Tween Axis(Transform* t, Prop prop, int axis, float end, float duration, bool snapping) {
    detail::TweenerCore* c = Make(t, prop, axis, duration);
    c->endGiven = detail::ValueOf<float>::Pack(end);
    c->snapping = snapping;
    return Tween(c);
}

// Shared by shake and punch. No end value is set: strength and the other fx fields describe the
// motion. A negative vibrato becomes 0.
Tween Effect(Transform* t, Prop prop, detail::Effect effect, float duration, Vector3 strength, int vibrato,
             float randomness, float elasticity, bool snapping, bool fadeOut) {
    detail::TweenerCore* c = Make(t, prop, -1, duration);
    c->effect = effect;
    c->fx.strength = strength;
    c->fx.vibrato = vibrato < 0 ? 0 : vibrato;
    c->fx.randomness = randomness;
    c->fx.elasticity = elasticity;
    c->fx.fadeOut = fadeOut;
    c->snapping = snapping;
    return Tween(c);
}

Tween Rot(Transform* t, Prop prop, Vector3 euler, float duration, RotateMode mode) {
    detail::TweenerCore* c = Make(t, prop, -1, duration);
    c->endGiven = detail::ValueOf<Vector3>::Pack(euler);
    // The kind is Vector3, as for a move, so this flag marks the values as angles. Under
    // RotateMode::Fast, going from 350 to 10 degrees is then a turn of 20, not of -340.
    c->isEuler = true;
    c->rotateMode = mode;
    return Tween(c);
}

Tween JumpTo(Transform* t, Prop prop, Vector3 end, float power, int jumps, float duration, bool snapping) {
    detail::TweenerCore* c = Make(t, prop, -1, duration);
    c->effect = detail::Effect::Jump;
    c->endGiven = detail::ValueOf<Vector3>::Pack(end);
    c->fx.jumpPower = power;
    // A count below 1 becomes 1, so asking for 0 jumps still gives one arc.
    c->fx.numJumps = jumps < 1 ? 1 : jumps;
    c->snapping = snapping;
    return Tween(c);
}

Tween PathTo(Transform* t, Prop prop, const std::vector<Vector3>& points, float duration, PathType type) {
    detail::TweenerCore* c = Make(t, prop, -1, duration);
    c->effect = detail::Effect::Path;
    // The points are copied into the tween, so the caller's vector may go away after the call. The
    // route is held here and endGiven is not set.
    c->pathGiven.assign(points.begin(), points.end());
    c->fx.pathType = type;
    return Tween(c);
}

}  // namespace

Tween Move(Transform* t, Vector3 e, float d, bool s) { return Vec(t, Prop::Position, e, d, s); }
Tween MoveX(Transform* t, float e, float d, bool s) { return Axis(t, Prop::Position, 0, e, d, s); }
Tween MoveY(Transform* t, float e, float d, bool s) { return Axis(t, Prop::Position, 1, e, d, s); }
Tween MoveZ(Transform* t, float e, float d, bool s) { return Axis(t, Prop::Position, 2, e, d, s); }
Tween LocalMove(Transform* t, Vector3 e, float d, bool s) { return Vec(t, Prop::LocalPosition, e, d, s); }
Tween LocalMoveX(Transform* t, float e, float d, bool s) { return Axis(t, Prop::LocalPosition, 0, e, d, s); }
Tween LocalMoveY(Transform* t, float e, float d, bool s) { return Axis(t, Prop::LocalPosition, 1, e, d, s); }
Tween LocalMoveZ(Transform* t, float e, float d, bool s) { return Axis(t, Prop::LocalPosition, 2, e, d, s); }

// The scale shortcuts offer no snapping and pass false; rounding would turn a smooth scale into
// whole-number steps.
Tween Scale(Transform* t, Vector3 e, float d) { return Vec(t, Prop::LocalScale, e, d, false); }
Tween Scale(Transform* t, float u, float d) { return Vec(t, Prop::LocalScale, Vector3(u, u, u), d, false); }
Tween ScaleX(Transform* t, float e, float d) { return Axis(t, Prop::LocalScale, 0, e, d, false); }
Tween ScaleY(Transform* t, float e, float d) { return Axis(t, Prop::LocalScale, 1, e, d, false); }
Tween ScaleZ(Transform* t, float e, float d) { return Axis(t, Prop::LocalScale, 2, e, d, false); }

Tween Rotate(Transform* t, Vector3 e, float d, RotateMode m) { return Rot(t, Prop::Euler, e, d, m); }
Tween LocalRotate(Transform* t, Vector3 e, float d, RotateMode m) { return Rot(t, Prop::LocalEuler, e, d, m); }

Tween ShakePosition(Transform* t, Vector3 s, float d, int v, float r, bool snap, bool fade) {
    return Effect(t, Prop::LocalPosition, detail::Effect::Shake, d, s, v, r, 1, snap, fade);
}
// The strength applies to z as well; use the vector form with z = 0 to shake within the plane.
Tween ShakePosition(Transform* t, float s, float d, int v, float r, bool snap, bool fade) {
    return ShakePosition(t, Vector3(s, s, s), d, v, r, snap, fade);
}
Tween ShakeRotation(Transform* t, Vector3 s, float d, int v, float r, bool fade) {
    return Effect(t, Prop::LocalEuler, detail::Effect::Shake, d, s, v, r, 1, false, fade);
}
Tween ShakeScale(Transform* t, Vector3 s, float d, int v, float r, bool fade) {
    return Effect(t, Prop::LocalScale, detail::Effect::Shake, d, s, v, r, 1, false, fade);
}
// Punches pass randomness 0 and fadeOut true, neither of which the caller can choose; shakes
// likewise fix elasticity at 1.
Tween PunchPosition(Transform* t, Vector3 p, float d, int v, float el, bool snap) {
    return Effect(t, Prop::LocalPosition, detail::Effect::Punch, d, p, v, 0, el, snap, true);
}
Tween PunchRotation(Transform* t, Vector3 p, float d, int v, float el) {
    return Effect(t, Prop::LocalEuler, detail::Effect::Punch, d, p, v, 0, el, false, true);
}
Tween PunchScale(Transform* t, Vector3 p, float d, int v, float el) {
    return Effect(t, Prop::LocalScale, detail::Effect::Punch, d, p, v, 0, el, false, true);
}

// JumpTo takes power, jumps, duration, another order than here. The numbers convert to one
// another, so a mix-up would compile and change the motion: Jump(t, e, 0.5f, 2.0f, 3) means three
// arcs of height 2 in half a second.
Tween Jump(Transform* t, Vector3 e, float d, float p, int n, bool s) {
    return JumpTo(t, Prop::Position, e, p, n, d, s);
}
Tween LocalJump(Transform* t, Vector3 e, float d, float p, int n, bool s) {
    return JumpTo(t, Prop::LocalPosition, e, p, n, d, s);
}
// The points are positions in the space of the tweened property: world space here, the parent's
// space for LocalPath.
Tween Path(Transform* t, const std::vector<Vector3>& pts, float d, PathType ty) {
    return PathTo(t, Prop::Position, pts, d, ty);
}
Tween LocalPath(Transform* t, const std::vector<Vector3>& pts, float d, PathType ty) {
    return PathTo(t, Prop::LocalPosition, pts, d, ty);
}

}  // namespace engine::tween
