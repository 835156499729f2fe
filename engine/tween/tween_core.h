#pragma once
// Internals behind the Tween and Sequence handles: the pooled tween objects, their timeline
// arithmetic and the manager that updates them. Game code uses tween.h and tweening.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/completion.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_id.h"

namespace engine::tween {

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };
// Fast: every angle the shortest way. FastBeyond360: straight to the given angles, whole turns
// included (0 to -360 is one full turn).
enum class RotateMode : uint8_t { Fast, FastBeyond360 };
enum class PathType : uint8_t { Linear, CatmullRom };

namespace detail {

enum class ValueKind : uint8_t { None, Float, Int, Vector2, Vector3, Color, Quaternion };

// Every tweenable type packs into four floats.
struct Value {
    float v[4] = {0, 0, 0, 0};
};

template <typename T>
struct ValueOf;
template <>
struct ValueOf<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static Value Pack(float f) {
        Value r;
        r.v[0] = f;
        return r;
    }
    static float Unpack(const Value& v) { return v.v[0]; }
};
template <>
struct ValueOf<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value Pack(int i) {
        Value r;
        r.v[0] = static_cast<float>(i);
        return r;
    }
    static int Unpack(const Value& v) { return Mathf::RoundToInt(v.v[0]); }
};
template <>
struct ValueOf<Vector2> {
    static constexpr ValueKind kind = ValueKind::Vector2;
    static Value Pack(Vector2 p) {
        Value r;
        r.v[0] = p.x;
        r.v[1] = p.y;
        return r;
    }
    static Vector2 Unpack(const Value& v) { return {v.v[0], v.v[1]}; }
};
template <>
struct ValueOf<Vector3> {
    static constexpr ValueKind kind = ValueKind::Vector3;
    static Value Pack(Vector3 p) {
        Value r;
        r.v[0] = p.x;
        r.v[1] = p.y;
        r.v[2] = p.z;
        return r;
    }
    static Vector3 Unpack(const Value& v) { return {v.v[0], v.v[1], v.v[2]}; }
};
template <>
struct ValueOf<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
    static Value Pack(Color c) {
        Value r;
        r.v[0] = c.r;
        r.v[1] = c.g;
        r.v[2] = c.b;
        r.v[3] = c.a;
        return r;
    }
    static Color Unpack(const Value& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
};
template <>
struct ValueOf<Quaternion> {
    static constexpr ValueKind kind = ValueKind::Quaternion;
    static Value Pack(Quaternion q) {
        Value r;
        r.v[0] = q.x;
        r.v[1] = q.y;
        r.v[2] = q.z;
        r.v[3] = q.w;
        return r;
    }
    static Quaternion Unpack(const Value& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
};

// Blends two values of a kind (quaternions along the sphere).
inline Value LerpValue(ValueKind k, const Value& a, const Value& b, float t) {
    Value r;
    switch (k) {
        case ValueKind::Float:
        case ValueKind::Int: r.v[0] = a.v[0] + (b.v[0] - a.v[0]) * t; return r;
        case ValueKind::Vector3:
            for (int i = 0; i < 3; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
            return r;
        case ValueKind::Quaternion:
            return ValueOf<Quaternion>::Pack(
                Quaternion::SlerpUnclamped(ValueOf<Quaternion>::Unpack(a), ValueOf<Quaternion>::Unpack(b), t));
        default: break;
    }
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return r;
}

enum class Effect : uint8_t { None, Shake, Punch, Jump, Path };

// How the update writes a value without the accessor's virtual call: a writer from the table
// below applied to `dst`. Writers 0 and 1 are built in: the accessor's own Set (dst is the
// accessor) and a straight store of the value's floats (dst points at them).
// A closed writer runs no game code (it cannot reach a tween), so the update may also take a
// tween's loop edges through it.
using WriteFn = void (*)(void* dst, const Value& v);
inline constexpr uint8_t kVirtualWriter = 0;
inline constexpr uint8_t kFieldWriter = 1;
// A slot in the writer table for fn, the same every time; kVirtualWriter once the table is full.
uint8_t WriterId(WriteFn fn, bool closed);
WriteFn WriterAt(uint8_t id);
bool WriterClosed(uint8_t id);
template <WriteFn Fn, bool Closed = false>
uint8_t Writer() {
    static const uint8_t id = WriterId(Fn, Closed);
    return id;
}
struct DirectWrite {
    void* dst = nullptr;
    uint8_t writer = kVirtualWriter;
};

// Reads and writes the tweened property. Lives inside the tweener (no allocation of its own).
struct Accessor {
    virtual ~Accessor() = default;
    virtual Value Get() const = 0;
    virtual void Set(const Value& v) = 0;
    // What the update may write through instead of Set, with the same effect.
    virtual DirectWrite Direct() { return {this, kVirtualWriter}; }
};

template <typename T>
struct FunctionAccessor final : Accessor {
    std::function<void(T)> setter;  // first: the update reads only this
    std::function<T()> getter;
    FunctionAccessor(std::function<T()> g, std::function<void(T)> s) : setter(std::move(s)), getter(std::move(g)) {}
    Value Get() const override { return getter ? ValueOf<T>::Pack(getter()) : Value{}; }
    void Set(const Value& v) override {
        if (setter) setter(ValueOf<T>::Unpack(v));
    }
    static void Write(void* dst, const Value& v) {
        auto& f = *static_cast<std::function<void(T)>*>(dst);
        if (f) f(ValueOf<T>::Unpack(v));
    }
    DirectWrite Direct() override { return {&setter, Writer<&FunctionAccessor::Write>()}; }
};

// A plain field of floats (float, Vector2, Vector3, Color), read and written in place.
template <typename T>
struct FieldAccessor final : Accessor {
    static_assert(sizeof(T) % sizeof(float) == 0 && sizeof(T) <= sizeof(Value) && std::is_standard_layout_v<T>);
    T* field;
    explicit FieldAccessor(T* f) : field(f) {}
    Value Get() const override { return ValueOf<T>::Pack(*field); }
    void Set(const Value& v) override { *field = ValueOf<T>::Unpack(v); }
    DirectWrite Direct() override { return {field, kFieldWriter}; }
};

struct EffectParams {
    Vector3 strength{};
    int vibrato = 10;
    float randomness = 90;
    float elasticity = 1;
    bool fadeOut = true;
    uint32_t seed = 0;
    float jumpPower = 0;
    int numJumps = 1;
    PathType pathType = PathType::Linear;
};

class SequenceCore;

class alignas(64) TweenCore {
public:
    explicit TweenCore(bool sequence) : isSequence(sequence) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    const bool isSequence;
    // Hot state first, packed: the general update reads these lines first. A running plain
    // tweener is updated from the manager's hot table instead and is not read at all.
    bool inUse = false;
    bool killed = false;
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool playedOnce = false;
    bool independent = false;
    bool autoKill = true;
    bool relative = false;
    bool delayEveryLoop = false;
    bool hasTarget = false;
    // A started tweener with no effect on a float/Vector2/Vector3/Color: mid-cycle updates of
    // it take the manager's inline path.
    bool plain = false;
    // Running from the manager's hot table, which holds its cycle position: see Manager::Sync.
    bool hot = false;
    bool snapping = false;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    ValueKind kind = ValueKind::None;
    Effect effect = Effect::None;
    uint32_t epoch = 0;  // bumped by kill, complete, rewind, restart and goto
    std::function<void()> onUpdate;
    int loopIdx = 0;
    float duration = 0;
    float delay = 0;
    float cyclePos = 0;
    float delayLeft = 0;
    Accessor* acc_ = nullptr;  // a tweener's property, in buffer_ (unused by sequences)
    Value start, end;
    static constexpr size_t kAccessorBytes = 80;
    alignas(16) unsigned char buffer_[kAccessorBytes];
    // Warm: read on loop edges, by handles and by sequences.
    int loops = 1;
    float easeParam = -1;
    float easePeriod = 0;
    uint32_t gen = 1;     // bumped when recycled: stale handles stop matching
    float nestedPos = 0;  // position on the owner's timeline, relative to the tween's insertion
    int activeIndex = -1;
    SequenceCore* owner = nullptr;
    Ref<Object> target;

    // Cold settings.
    TweenId id;
    AnimationCurve curve;
    std::function<void()> onStart, onPlay, onStepComplete, onComplete, onKill;
    std::function<void()> stepCall;  // a delayed call's function, before OnStepComplete
    // What awaiters of this tween read; made on first request. Finished as completed when the
    // tween completes, as killed when it is killed or recycled first.
    std::shared_ptr<CompletionState> completion;
    void NoteEnded(Outcome o) {
        if (completion) completion->Finish(o);
    }

    // Timeline.
    float CycleDelay() const { return delayEveryLoop ? delay : 0.0f; }
    float PreDelay() const { return delayEveryLoop ? 0.0f : delay; }
    float CycleDuration() const { return CycleDelay() + duration; }
    int EffectiveLoops() const { return loops < 0 && owner ? 1 : (loops == 0 ? 1 : loops); }
    float FullDuration() const { return PreDelay() + CycleDuration() * static_cast<float>(EffectiveLoops()); }
    bool TargetDead() const { return hasTarget && !target; }
    TweenCore* Root();
    float EaseAt(float p) const;

    // Driving.
    void Advance(float dt);
    bool MoveForward(float dt, bool suppress);
    bool MoveBackward(int loop, float pos, bool suppress);
    void SeekNested(float local, bool suppress);
    // Top-level control.
    bool DoComplete();
    void DoKill(bool complete);
    void KillSilently();
    void DoRewind(bool includeDelay);
    void DoRestart(bool includeDelay);
    void DoGoto(float t, bool andPlay);
    void DoPlay();
    void DoPause() {
        if (!killed && !owner) playing = false;
    }
    float Elapsed(bool includeLoops) const;

    virtual void Startup() = 0;
    // Renders the tween at time u of cycle `cycle` (values, and a sequence's parts and callbacks).
    virtual void RenderCycle(float u, int cycle, bool suppress) = 0;
    // Entering cycle `cycle` from its start (after the previous one completed).
    virtual void BeginCycle(int cycle) = 0;
    // Entering cycle `cycle` at its end while moving backward.
    virtual void EnterCycleAtEnd(int cycle) { (void)cycle; }
    virtual void RewindValues() = 0;
    virtual void ArmStart() {}
    virtual void Clear();

    static void Fire(std::function<void()>& cb);
};

// Stops a pass over callbacks once the tween or its root sequence was killed or moved.
struct PassGuard {
    TweenCore* self;
    TweenCore* root;
    uint32_t selfEpoch, rootEpoch;
    explicit PassGuard(TweenCore* t) : self(t), root(t->Root()), selfEpoch(t->epoch), rootEpoch(root->epoch) {}
    bool ok() const { return !self->killed && self->epoch == selfEpoch && !root->killed && root->epoch == rootEpoch; }
};

class TweenerCore final : public TweenCore {
public:
    TweenerCore() : TweenCore(false) {}
    ~TweenerCore() override { ClearAccessor(); }

    bool isEuler = false;
    RotateMode rotateMode = RotateMode::Fast;
    bool fromSet = false;
    Value endGiven, fromValue;
    EffectParams fx;
    std::vector<Vector3> pathGiven;
    std::vector<Vector3> pathPoints;
    std::vector<float> pathLengths;  // cumulative, one per point

    template <typename A, typename... Args>
    A* EmplaceAccessor(Args&&... args) {
        static_assert(sizeof(A) <= kAccessorBytes, "accessor too large for the tweener's inline buffer");
        static_assert(alignof(A) <= 16);
        ClearAccessor();
        A* a = new (buffer_) A(std::forward<Args>(args)...);
        acc_ = a;
        return a;
    }
    void ClearAccessor();
    Accessor* accessor() const { return acc_; }

    void ApplyFrom(bool fromRelative);

    void Startup() override;
    void RenderCycle(float u, int cycle, bool suppress) override;
    void BeginCycle(int cycle) override { RenderCycle(0, cycle, true); }
    void RewindValues() override {
        if (started) RenderCycle(0, 0, true);
    }
    void Clear() override;

private:
    void StartValues();
    Value Evaluate(float e, int cycle) const;
    Vector3 EffectOffset(float e) const;
    Vector3 PathPoint(float e) const;
    void Apply(Value v);
};

struct SeqItem {
    TweenCore* tween = nullptr;  // null: a callback
    float at = 0;
    std::function<void()> callback;
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(true) {
        ease = Ease::Linear;
        delayEveryLoop = true;
    }

    std::vector<SeqItem> items;
    float lastStart = 0;
    float contentPos = 0;
    bool startEdgePending = true;

    bool CanAdd(TweenCore* t) const;
    void Add(TweenCore* t, float at, bool front);
    void Shift(float by);

    void Startup() override {}
    void RenderCycle(float u, int cycle, bool suppress) override;
    void BeginCycle(int cycle) override;
    void EnterCycleAtEnd(int cycle) override;
    void RewindValues() override;
    void ArmStart() override { startEdgePending = true; }
    void Clear() override;

private:
    float ContentAt(float u, int cycle) const;
    void RenderChildren(float a, float b, bool edge, bool suppress);
};

// A pool block of n default-made tweens. Large blocks ask for huge pages where the system
// has them: an update walks every running tween, and at tens of thousands of tweens the page
// table walks cost more than the update itself.
template <typename T>
class PoolBlock {
public:
    explicit PoolBlock(size_t n);
    ~PoolBlock();
    PoolBlock(const PoolBlock&) = delete;
    PoolBlock& operator=(const PoolBlock&) = delete;
    T* get() const { return items_; }

private:
    T* items_ = nullptr;
    size_t n_ = 0;
    size_t bytes_ = 0;
    size_t align_ = 0;
};

// What the update of a running plain tweener reads, one cache line a tween, kept beside the
// manager's list of running tweens: the whole tween is only read on its events (start, loop
// edges, completion, kill, target destroyed) and when a handle or a by-id call reaches it.
struct alignas(64) HotTween {
    void* dst = nullptr;                               // for the writer
    const engine::detail::ObjectLife* life = nullptr;  // the target's, when the tween has one
    float pos = 0;                                     // the tween's cycle position, while on
    float duration = 0;
    // Loop edges the table may still take itself (kEndless: no end), and how many it took
    // since the tween's loop count was last brought up to date.
    uint16_t edgesLeft = 0;
    bool on = false;
    uint8_t writer = kVirtualWriter;
    Ease ease = Ease::Linear;
    uint8_t n = 0;      // components of the value
    uint8_t flags = 0;  // kBack: this cycle runs backward; kYoyo; kIndependent: real time
    uint8_t taken = 0;
    // From in v[0..n), to in v[4..4+n); with n <= 3 the ease settings in v[3] and v[7].
    float v[8] = {};
    static constexpr uint16_t kEndless = 0xFFFF;
    static constexpr uint8_t kBack = 1, kYoyo = 2, kIndependent = 4;
};
static_assert(sizeof(HotTween) == 64);

// Owns the pools and the creation-ordered list of running top-level tweens.
class Manager {
public:
    static Manager& Get();

    TweenerCore* NewTweener();
    SequenceCore* NewSequence();
    void Detach(TweenCore* t);
    void Update(float scaledDelta, float unscaledDelta);
    void SetCapacity(int tweeners, int sequences);
    void Reset();
    void CompactIfIdle() {
        if (depth_ == 0 && killedSinceCompact_) Compact();
    }
    // A tween at index i of the running list was killed or left it (i < 0: not in the list).
    void NoteKilled(int i) {
        killedSinceCompact_ = true;
        if (i >= 0 && static_cast<size_t>(i) < firstHole_) firstHole_ = static_cast<size_t>(i);
    }
    // A hot tween's cycle position back into the tween (for reading it).
    void Sync(TweenCore* t) {
        if (!t->hot) return;
        HotTween& h = hot_[static_cast<size_t>(t->activeIndex)];
        t->cyclePos = h.pos;
        t->loopIdx += h.taken;
        h.taken = 0;
    }
    // The tween leaves the hot table (before it is changed); its next update takes the general
    // path, which puts it back when it runs plain again.
    void Cool(TweenCore* t);
    // Held while a tween callback runs: killed slots wait for the outermost one to return.
    struct CallbackScope {
        CallbackScope() { ++Get().depth_; }
        ~CallbackScope() {
            if (Get().depth_ > 0) --Get().depth_;
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
    };

    // Runs fn over a snapshot of the running top-level tweens; tweens made meanwhile are left alone.
    template <typename Fn>
    int ForEach(Fn&& fn) {
        ++depth_;
        size_t n = active_.size();
        int count = 0;
        for (size_t i = 0; i < n; ++i) {
            TweenCore* t = active_[i];
            if (!t || t->killed) continue;
            if (fn(t)) ++count;
        }
        --depth_;
        CompactIfIdle();
        return count;
    }

    float timeScale = 1;
    int tweenerCapacity() const { return tweenerCount_; }
    int sequenceCapacity() const { return sequenceCount_; }
    int activeCount() const;
    int hotCount() const;  // running from the hot table (tests)

private:
    void Register(TweenCore* t);
    void Compact();
    void Squeeze();
    void WriteHot(size_t i, float to, float e);
    void MaybeHeat(TweenCore* t);
    void Recycle(TweenCore* t);
    void GrowTweeners(int n);
    void GrowSequences(int n);
    std::vector<TweenCore*> active_;
    std::vector<HotTween> hot_;  // one per entry of active_
    // The hot tween whose value is being written, and what a Cool of it from inside saw.
    long writing_ = -1;
    bool writingCooled_ = false;
    uint32_t writingEpoch_ = 0;
    // Pools grow in contiguous blocks, so an update walks memory mostly in order.
    std::vector<std::unique_ptr<PoolBlock<TweenerCore>>> tweenerBlocks_;
    std::vector<TweenerCore*> freeTweeners_;
    std::vector<std::unique_ptr<PoolBlock<SequenceCore>>> sequenceBlocks_;
    std::vector<SequenceCore*> freeSequences_;
    int tweenerCount_ = 0;
    int sequenceCount_ = 0;
    int depth_ = 0;
    bool killedSinceCompact_ = false;
    size_t firstHole_ = SIZE_MAX;  // the first place a tween was killed since the last compaction
    size_t holes_ = 0;             // empty places in active_
};

}  // namespace detail
}  // namespace engine::tween
