/*
 * Builds tweeners that drive one property of a rendering or UI component. Every shortcut goes
 * through Make, which takes a tweener from the manager, packs the end value and attaches an
 * accessor that reads and writes the property; the returned Tween is a handle to that tweener.
 * Plain getter and setter pairs share one accessor template, while a single anchor axis, a line
 * point and a skeleton's colour need their own. The value type given to Make must match what the
 * accessor packs.
 */
#include "engine/tween/render_shortcuts.h"

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweening.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {
namespace {

// A property behind a getter and a setter of the component.
template <typename O, typename T, T (O::*Getter)() const, void (O::*Setter)(T)>
struct MemberAccessor final : detail::Accessor {
    // A plain pointer that does not keep the component alive; Make registers the same object as
    // the tween's target.
    O* o;
    explicit MemberAccessor(O* obj) : o(obj) {}
    detail::Value Get() const override { return detail::ValueOf<T>::Pack((o->*Getter)()); }
    void Set(const detail::Value& v) override { (o->*Setter)(detail::ValueOf<T>::Unpack(v)); }
    // The setters tweened here only store the value: closed writers.
    static void Write(void* dst, const detail::Value& v) {
        (static_cast<O*>(dst)->*Setter)(detail::ValueOf<T>::Unpack(v));
    }
    // The pointer travels as void* and Write casts it back to O*, so it must be handed over as
    // exactly an O*, not as a pointer to a base.
    detail::DirectWrite Direct() override { return {o, detail::Writer<&MemberAccessor::Write, true>()}; }
};

// One component of the anchored position, as a float. Each write reads the current position and
// replaces only its own axis, so an X and a Y tween can share a rect: writing 5 on axis 0 turns
// (10, 20) into (5, 20).
struct AnchorAxisAccessor final : detail::Accessor {
    ui::RectTransform* rt;
    int axis;
    AnchorAxisAccessor(ui::RectTransform* r, int a) : rt(r), axis(a) {}
    detail::Value Get() const override {
        Vector2 p = rt->anchoredPosition();
        return detail::ValueOf<float>::Pack(axis == 0 ? p.x : p.y);
    }
    void Set(const detail::Value& v) override {
        Vector2 p = rt->anchoredPosition();
        (axis == 0 ? p.x : p.y) = v.v[0];
        rt->SetAnchoredPosition(p);
    }
};

struct LinePointAccessor final : detail::Accessor {
    LineRenderer* line;
    int index;
    LinePointAccessor(LineRenderer* l, int i) : line(l), index(i) {}
    detail::Value Get() const override { return detail::ValueOf<Vector3>::Pack(line->GetPosition(index)); }
    void Set(const detail::Value& v) override {
        // Checked at every write against the point count of that moment; with three points, index
        // 3 writes nothing.
        if (index >= 0 && index < line->positionCount()) line->SetPosition(index, detail::ValueOf<Vector3>::Unpack(v));
    }
};

// The colour of the skeleton a rig holds at each step; nothing while it has none.
struct SkeletonColorAccessor final : detail::Accessor {
    skeleton::SkeletonRig* rig;
    // Must agree with the value type given to Make, true with float and false with Color, since
    // Get and Set choose their packing by it.
    bool alphaOnly;
    template <typename O>
    SkeletonColorAccessor(O* o, bool a) : rig(o), alphaOnly(a) {}
    detail::Value Get() const override {
        // Get has to return a value even without a skeleton, so white stands in.
        Color c = rig->skeleton() ? rig->skeleton()->color : Color::white();
        return alphaOnly ? detail::ValueOf<float>::Pack(c.a) : detail::ValueOf<Color>::Pack(c);
    }
    void Set(const detail::Value& v) override {
        skeleton::Skeleton* sk = rig->skeleton();
        if (!sk) return;
        // Writing alpha alone leaves red, green and blue as they are, so a colour set during a
        // fade is kept.
        if (alphaOnly)
            sk->color.a = detail::ValueOf<float>::Unpack(v);
        else
            sk->color = detail::ValueOf<Color>::Unpack(v);
    }
};

// A missing component leaves the tween with a dead target: it is dropped at its first update.
template <typename T, typename A, typename O, typename... Args>
Tween Make(O* obj, T end, float duration, Args... args) {
    detail::TweenerCore* c = detail::Manager::Get().NewTweener();
    // The kind here and the packed end below both come from T, so they cannot disagree.
    c->kind = detail::ValueOf<T>::kind;
    c->duration = duration < 0 ? 0 : duration;
    c->endGiven = detail::ValueOf<T>::Pack(end);
    // Set for a null obj too: the flag together with an empty target is what makes the target
    // count as dead.
    c->hasTarget = true;
    if (obj) {
        // The extra arguments follow the object into the accessor's constructor, such as an axis
        // or a point index.
        c->EmplaceAccessor<A>(obj, args...);
        c->target = Ref<Object>(obj);
    }
    return Tween(c);
}

}  // namespace

Tween ColorTo(SpriteRenderer* r, Color e, float d) {
    return Make<Color, MemberAccessor<SpriteRenderer, Color, &SpriteRenderer::color, &SpriteRenderer::SetColor>>(r, e,
                                                                                                                 d);
}
// The end alpha is passed on as given; nothing in these shortcuts limits it to 0..1.
Tween Fade(SpriteRenderer* r, float a, float d) {
    return Make<float, MemberAccessor<SpriteRenderer, float, &SpriteRenderer::alpha, &SpriteRenderer::SetAlpha>>(r, a,
                                                                                                                 d);
}
Tween ColorTo(ui::Graphic* g, Color e, float d) {
    return Make<Color, MemberAccessor<ui::Graphic, Color, &ui::Graphic::color, &ui::Graphic::SetColor>>(g, e, d);
}
Tween Fade(ui::Graphic* g, float a, float d) {
    return Make<float, MemberAccessor<ui::Graphic, float, &ui::Graphic::alpha, &ui::Graphic::SetAlpha>>(g, a, d);
}
Tween ColorTo(skeleton::SkeletonAnimation* sk, Color e, float d) {
    return Make<Color, SkeletonColorAccessor>(sk, e, d, false);
}
Tween Fade(skeleton::SkeletonAnimation* sk, float a, float d) {
    return Make<float, SkeletonColorAccessor>(sk, a, d, true);
}
Tween ColorTo(skeleton::SkeletonGraphic* sk, Color e, float d) {
    return Make<Color, SkeletonColorAccessor>(sk, e, d, false);
}
Tween Fade(skeleton::SkeletonGraphic* sk, float a, float d) {
    return Make<float, SkeletonColorAccessor>(sk, a, d, true);
}
Tween Fade(ui::CanvasGroup* g, float a, float d) {
    return Make<float, MemberAccessor<ui::CanvasGroup, float, &ui::CanvasGroup::alpha, &ui::CanvasGroup::SetAlpha>>(
        g, a, d);
}
Tween FillAmount(ui::Image* i, float e, float d) {
    return Make<float, MemberAccessor<ui::Image, float, &ui::Image::fillAmount, &ui::Image::SetFillAmount>>(i, e, d);
}
Tween AnchorPos(ui::RectTransform* rt, Vector2 e, float d, bool snapping) {
    Tween t = Make<Vector2, MemberAccessor<ui::RectTransform, Vector2, &ui::RectTransform::anchoredPosition,
                                           &ui::RectTransform::SetAnchoredPosition>>(rt, e, d);
    // Make has no snapping parameter, so the option is set through the handle afterwards.
    return t.SetSnapping(snapping);
}
Tween AnchorPosX(ui::RectTransform* rt, float e, float d, bool snapping) {
    // The trailing 0 is the accessor's axis, x; AnchorPosY passes 1 for y.
    return Make<float, AnchorAxisAccessor>(rt, e, d, 0).SetSnapping(snapping);
}
Tween AnchorPosY(ui::RectTransform* rt, float e, float d, bool snapping) {
    return Make<float, AnchorAxisAccessor>(rt, e, d, 1).SetSnapping(snapping);
}
Tween OrthoSize(Camera* cam, float e, float d) {
    return Make<float, MemberAccessor<Camera, float, &Camera::orthographicSize, &Camera::SetOrthographicSize>>(cam, e,
                                                                                                               d);
}
Tween LinePosition(LineRenderer* line, int index, Vector3 e, float d) {
    // The index moves behind the duration because Make hands its trailing arguments to the
    // accessor.
    return Make<Vector3, LinePointAccessor>(line, e, d, index);
}

}  // namespace engine::tween
