#pragma once
// The tweening library's entry points. The engine updates it once a frame after coroutines
// (scaled time, or real time for tweens set to ignore the time scale), then scaled by
// Tweening::timeScale.
//
//   Tweening::To(getter, setter, end, duration)    float, int, Vector2, Vector3, Color, Quaternion
//   Tweening::To(&field, end, duration)            float, Vector2, Vector3, Color, in place
//   Tweening::NewSequence()                        see Sequence in tween.h
//   Tweening::DelayedCall(delay, fn, ignoreTimeScale = true)
//                                                  runs fn from a later update (never inside
//                                                  this call, not even for 0 s) and is killed
//                                                  after; loops repeat the wait and the call
//   Kill / Complete / Pause / Play / Rewind / Restart  by id, by target (…Target) or all (…All)
//   KillAll(complete, exceptIds)
//   SetCapacity(tweeners, sequences)               pool sizes, so steady play allocates nothing
//
// Rules: a new tween starts at the library's next update and reads its start values then,
// after its delay; tweens update in creation order, so the later of two on one property wins;
// kills, completes and new tweens inside any callback are safe; a tween whose target was
// destroyed is killed, without callbacks, before it touches the target. Killing or completing
// by id, target or all works on the tweens running when the call was made; an all-complete
// jumps finite tweens to their end with their callbacks and drops endless ones.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/tween/tween.h"

namespace engine::tween {

class Tweening {
public:
    template <typename T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
        detail::TweenerCore* t = detail::Manager::Get().NewTweener();
        t->kind = detail::ValueOf<T>::kind;
        t->EmplaceAccessor<detail::FunctionAccessor<T>>(std::move(getter), std::move(setter));
        t->endGiven = detail::ValueOf<T>::Pack(end);
        t->duration = duration < 0 ? 0 : duration;
        return Tween(t);
    }

    // A float, Vector2, Vector3 or Color field, read and written in place: the cheapest tween to
    // update. The field must outlive the tween; SetTarget(owner) ties the tween to its owner.
    template <typename T>
    static Tween To(T* field, std::type_identity_t<T> end, float duration) {
        static_assert(detail::ValueOf<T>::kind == detail::ValueKind::Float ||
                          detail::ValueOf<T>::kind == detail::ValueKind::Vector2 ||
                          detail::ValueOf<T>::kind == detail::ValueKind::Vector3 ||
                          detail::ValueOf<T>::kind == detail::ValueKind::Color,
                      "a field tween takes float, Vector2, Vector3 or Color");
        detail::TweenerCore* t = detail::Manager::Get().NewTweener();
        t->kind = detail::ValueOf<T>::kind;
        if (field) t->EmplaceAccessor<detail::FieldAccessor<T>>(field);
        t->endGiven = detail::ValueOf<T>::Pack(end);
        t->duration = duration < 0 ? 0 : duration;
        return Tween(t);
    }

    static Sequence NewSequence();
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
    // A tween with nothing to animate: a timer for callbacks or a sequence gap.
    static Tween Empty(float duration);

    // By id. Return how many tweens were reached.
    static int Kill(const TweenId& id, bool complete = false);
    static int Complete(const TweenId& id);
    static int Pause(const TweenId& id);
    static int Play(const TweenId& id);
    static int Rewind(const TweenId& id);
    static int Restart(const TweenId& id);
    static bool IsTweening(const TweenId& id);
    // By target (the object a tween was made for or given with SetTarget).
    static int KillTarget(const Object* target, bool complete = false);
    static int CompleteTarget(const Object* target);
    static int PauseTarget(const Object* target);
    static int PlayTarget(const Object* target);
    static int RewindTarget(const Object* target);
    static bool IsTweeningTarget(const Object* target);
    // All.
    static int KillAll(bool complete = false);
    static int KillAll(bool complete, const std::vector<TweenId>& exceptIds);
    static int CompleteAll();
    static int PauseAll();
    static int PlayAll();
    static int RewindAll();

    static void SetCapacity(int tweeners, int sequences);
    static int tweenerCapacity();
    static int sequenceCapacity();
    static int ActiveCount();  // running top-level tweens and sequences

    // Multiplies every tween's time, on top of the engine's time scale for scaled tweens.
    static void SetTimeScale(float s);
    static float timeScale();

    // One library update; the frame calls it with Time::deltaTime and Time::unscaledDeltaTime.
    static void Update(float scaledDelta, float unscaledDelta);
    // Drops every tween without callbacks; time scale back to 1. Pools are kept.
    static void Reset();
};

// Hooks the library into the frame and the harness reset.
void Install();

}  // namespace engine::tween
