/*
 * Moves values over time. Manager::Update walks the active tweens and hands each a time step;
 * Advance and MoveForward split it at loop edges, and RenderCycle turns a place in a cycle into a
 * written value or, in a sequence, into SeekNested calls on its children. Setters and callbacks
 * can kill or move the running tween, so passes check a guard or epoch before storing a position.
 * Plain tweeners run from hot_, a table parallel to active_, and their own position and loop
 * fields lag until Cool copies the row back. Killed tweens keep their slot until Compact recycles
 * it.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/tween/ease_eval.h"

namespace engine::tween::detail {

// ---------------------------------------------------------------- writers

namespace {
void WriteVirtual(void* dst, const Value& v) { static_cast<Accessor*>(dst)->Set(v); }
void WriteField(void* dst, const Value& v) { (void)dst, (void)v; }  // inlined by the update
// Entries 0 and 1 are filled in beforehand, so count starts at 2. The two arrays share an index:
// closed[i] belongs to fns[i], and MaybeHeat lets a hot tween take loop edges in the table when
// that flag is set.
struct WriterTable {
    WriteFn fns[256] = {&WriteVirtual, &WriteField};
    bool closed[256] = {false, true};
    int count = 2;
};
WriterTable& Writers() {
    static WriterTable t;
    return t;
}
}  // namespace

// Finds the pair by linear search and appends it if it is new. The same function with the other
// closed flag gets an entry of its own. The last id handed out is 255, which still fits the return
// type; a full table yields kVirtualWriter instead.
uint8_t WriterId(WriteFn fn, bool closed) {
    WriterTable& t = Writers();
    for (int i = 0; i < t.count; ++i)
        if (t.fns[i] == fn && t.closed[i] == closed) return static_cast<uint8_t>(i);
    if (t.count >= 256) return kVirtualWriter;
    t.fns[t.count] = fn;
    t.closed[t.count] = closed;
    return static_cast<uint8_t>(t.count++);
}

WriteFn WriterAt(uint8_t id) { return Writers().fns[id]; }
bool WriterClosed(uint8_t id) { return Writers().closed[id]; }

// ---------------------------------------------------------------- TweenCore

TweenCore* TweenCore::Root() {
    // Climbs the owner links to the outermost sequence; a tween without an owner returns itself.
    TweenCore* t = this;
    while (t->owner) t = t->owner;
    return t;
}

// The slot is empty while its callback runs, so a nested Fire on the same slot returns at once
// instead of recursing.
void TweenCore::Fire(std::function<void()>& cb) {
    if (!cb) return;
    // Run from a local so a callback may replace its own slot without destroying itself.
    std::function<void()> fn;
    fn.swap(cb);
    // While it runs, no slot is recycled: the tween it belongs to may be killed from inside it,
    // and putting the callback back must not hand it to the slot's next tween.
    Manager::CallbackScope running;
    fn();
    // If the callback stored a new function in its slot, the new one stays and the old one dies
    // with the local; otherwise the old one goes back for the next time.
    if (!cb) cb.swap(fn);
}

// A custom curve is sampled over its own time span, whatever that is: with keys from 2 to 4, p =
// 0.25 reads the curve at 2.5.
float TweenCore::EaseAt(float p) const {
    if (ease == Ease::Custom) {
        float t0 = curve.startTime(), t1 = curve.endTime();
        return curve.Evaluate(t0 + p * (t1 - t0));
    }
    if (ease == Ease::Linear) return p;
    return EaseValue(ease, p, easeParam, easePeriod);
}

// With loops, a cycle of 1.5 at loopIdx 2 and cyclePos 0.5 gives 3.5. The result is built from the
// tween's own fields, so it is behind for a hot tween until Cool has run.
float TweenCore::Elapsed(bool includeLoops) const {
    if (!includeLoops) return cyclePos;
    return static_cast<float>(loopIdx) * CycleDuration() + cyclePos;
}

// One time step for a tween that no sequence drives. The order is fixed: onPlay, delay, target
// check, Startup, onStart, movement, completion. After each callback the guard is asked, because
// the callback may have killed or moved this tween.
void TweenCore::Advance(float dt) {
    if (killed || !playing || complete) return;
    PassGuard g(this);
    // onPlay belongs to the first update, so it fires before the delay has run out, while onStart
    // waits for the end of the delay.
    if (!playedOnce) {
        playedOnce = true;
        Fire(onPlay);
        if (!g.ok()) return;
    }
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > 0) return;
        // delayLeft is now zero or below, and its negation is the time left over: a delay of 0.1
        // with a step of 0.25 passes 0.15 on to the first cycle.
        dt = -delayLeft;
        delayLeft = 0;
    }
    if (TargetDead()) {
        KillSilently();
        return;
    }
    // Start values are read here, after the delay, so changes made to the target while waiting are
    // taken into account. The target was checked just before because Startup reads from it.
    if (!started) {
        Startup();
        started = true;
        Fire(onStart);
        if (!g.ok()) return;
    }
    if (!MoveForward(dt, false)) return;
    if (complete) {
        NoteEnded(Outcome::Completed);
        Fire(onComplete);
        // Asked before the auto kill, so that the kill is not applied to a tween which onComplete
        // has already dealt with.
        if (!g.ok()) return;
        if (autoKill)
            DoKill(false);
        else
            playing = false;
    }
}

// Moves on by dt, one cycle per turn of the loop. With a cycle of 1 and cyclePos 0.75, a step of
// 0.5 renders the end of the cycle, starts the next one and renders it at 0.25. Returns false when
// the guard fails, and the caller must then leave the tween alone. onUpdate fires at most once per
// call, however many edges are crossed.
bool TweenCore::MoveForward(float dt, bool suppress) {
    PassGuard g(this);
    bool updated = false;
    const int L = EffectiveLoops();
    const float cd = CycleDuration();
    for (;;) {
        float target = cyclePos + dt;
        if (target < cd) {
            RenderCycle(target, loopIdx, suppress);
            if (!g.ok()) return false;
            // Stored after the render and the guard, so a setter that moved the tween does not
            // have its new position overwritten.
            cyclePos = target;
            if (!suppress && !updated) {
                Fire(onUpdate);
                if (!g.ok()) return false;
            }
            return true;
        }
        // Landing exactly on the end counts as an edge, because the test above is strict; what is
        // left of dt may then be zero.
        dt = target - cd;
        RenderCycle(cd, loopIdx, suppress);
        if (!g.ok()) return false;
        cyclePos = cd;
        if (!suppress) {
            if (!updated) {
                updated = true;
                Fire(onUpdate);
                if (!g.ok()) return false;
            }
            // At an edge the order is onUpdate, stepCall, onStepComplete, and completion is marked
            // after them. A callback here therefore still sees complete as false.
            Fire(stepCall);
            if (!g.ok()) return false;
            Fire(onStepComplete);
            if (!g.ok()) return false;
        }
        // A negative loop count means endless and never gets here. With 3 loops, the tween
        // completes at the end of loopIdx 2 and any remaining dt is dropped.
        if (L >= 0 && loopIdx + 1 >= L) {
            complete = true;
            return true;
        }
        ++loopIdx;
        cyclePos = 0;
        BeginCycle(loopIdx);
        if (!g.ok()) return false;
        // An endless tween of no length runs one cycle per update.
        if (cd <= 0) return true;
    }
}

// Walks back one cycle at a time, so each cycle passed is put back to its start before the one
// below is entered at its end. Expects loop to be no greater than loopIdx; when they are equal it
// renders pos alone. Clearing complete first lets a finished tween run again.
bool TweenCore::MoveBackward(int loop, float pos, bool suppress) {
    PassGuard g(this);
    complete = false;
    while (loopIdx > loop) {
        RenderCycle(0, loopIdx, suppress);
        if (!g.ok()) return false;
        --loopIdx;
        cyclePos = CycleDuration();
        EnterCycleAtEnd(loopIdx);
        if (!g.ok()) return false;
    }
    RenderCycle(pos, loopIdx, suppress);
    if (!g.ok()) return false;
    cyclePos = pos;
    // A silent arrival at the very start arms the start as DoRewind does, so seeking to zero and
    // rewinding leave the tween alike in this respect.
    if (suppress && loopIdx == 0 && pos <= 0) ArmStart();
    if (!suppress) {
        Fire(onUpdate);
        if (!g.ok()) return false;
    }
    return true;
}

// Puts a child at an absolute time on its own clock, delay included, where Advance takes a step.
// The owner calls it with the clamped distance from the child's place in the sequence. The playing
// flag is not looked at, since the owner decides when a child moves.
void TweenCore::SeekNested(float local, bool suppress) {
    PassGuard g(this);
    const float pre = PreDelay();
    if (!started) {
        nestedPos = local;
        // The position is recorded even while the child waits in its delay, so RenderChildren can
        // tell on the next pass whether anything changed.
        if (local < pre) return;
        if (TargetDead()) {
            KillSilently();
            return;
        }
        Startup();
        started = true;
        if (!suppress) {
            Fire(onPlay);
            if (!g.ok()) return;
            Fire(onStart);
            if (!g.ok()) return;
        }
    }
    nestedPos = local;
    const float t = std::max(0.0f, local - pre);
    const int L = EffectiveLoops();
    const float cd = CycleDuration();
    const float total = cd * static_cast<float>(L);
    const float cur = static_cast<float>(loopIdx) * cd + cyclePos;
    const bool wasComplete = complete;
    if (t >= total) {
        // The extra second makes sure that rounding in total - cur cannot leave the child just
        // short of its end. MoveForward stops at the last cycle's end and drops the surplus.
        if (!complete && !MoveForward(total - cur + 1.0f, suppress)) return;
    } else if (t > cur && !complete) {
        if (!MoveForward(t - cur, suppress)) return;
    } else if (t < cur || complete) {
        // With a cycle of 2 and 3 loops, t = 5 gives cycle 2 at position 1. The cap at L - 1 and
        // the clamp keep rounding from naming a cycle or position that does not exist.
        int tl = cd > 0 ? std::min(L - 1, static_cast<int>(std::floor(t / cd))) : 0;
        float tp = std::clamp(t - static_cast<float>(tl) * cd, 0.0f, cd);
        if (!MoveBackward(tl, tp, suppress)) return;
    }
    // Comparing with the state on entry keeps onComplete from firing again while the owner stays
    // past the child's end. A finished child is not killed here, even with autoKill, since the
    // sequence may loop or run backwards over it.
    if (!wasComplete && complete) {
        NoteEnded(Outcome::Completed);
        if (!suppress) Fire(onComplete);
    }
}

// Jumps to the end. Returns false for a tween that is killed, owned, not in use, endless or
// without a living target. Returns true even if a callback cut the pass short, because completion
// had begun by then.
bool TweenCore::DoComplete() {
    if (killed || owner || !inUse) return false;
    if (EffectiveLoops() < 0) return false;
    // WriteHot and AdvancePlain compare epoch around a setter call. The change tells them the
    // tween was moved from inside, so they do not store their own position over this one.
    ++epoch;
    PassGuard g(this);
    delayLeft = 0;
    if (TargetDead()) {
        KillSilently();
        return false;
    }
    if (!started) {
        playedOnce = true;
        Startup();
        started = true;
        Fire(onStart);
        if (!g.ok()) return true;
    }
    if (!complete) {
        const float cd = CycleDuration();
        // The rest of the current cycle with its callbacks, then the end of the last one.
        RenderCycle(cd, loopIdx, false);
        if (!g.ok()) return true;
        const int L = EffectiveLoops();
        // Whole cycles in between are skipped: with 5 loops at loopIdx 1, the ends of cycles 1 and
        // 4 are rendered and cycles 2 and 3 are not.
        if (loopIdx < L - 1) {
            loopIdx = L - 1;
            RenderCycle(cd, loopIdx, true);
            if (!g.ok()) return true;
        }
        // The final state is in place before the callbacks run, so code in them that reads the
        // tween sees it complete.
        cyclePos = cd;
        complete = true;
        Fire(onUpdate);
        if (!g.ok()) return true;
        Fire(stepCall);
        if (!g.ok()) return true;
        Fire(onStepComplete);
        if (!g.ok()) return true;
        NoteEnded(Outcome::Completed);
        Fire(onComplete);
        if (!g.ok()) return true;
    }
    if (autoKill)
        DoKill(false);
    else
        playing = false;
    return true;
}

// Ends the tween without onKill, for dead targets and for Manager::Reset. It has no owner check,
// unlike DoKill, so a child inside a sequence can end this way too. The slot itself is returned
// later by Compact or along with the owner.
void TweenCore::KillSilently() {
    killed = true;
    NoteEnded(complete ? Outcome::Completed : Outcome::Killed);
    ++epoch;
    playing = false;
    Manager::Get().NoteKilled(activeIndex);
}

void TweenCore::DoKill(bool withComplete) {
    if (killed || owner || !inUse) return;
    if (withComplete && EffectiveLoops() >= 0 && !complete) {
        DoComplete();
        // With autoKill on, DoComplete has already gone through this method once, and going on
        // would fire onKill a second time.
        if (killed) return;
    }
    killed = true;
    playing = false;
    ++epoch;
    Manager::Get().NoteKilled(activeIndex);
    NoteEnded(complete ? Outcome::Completed : Outcome::Killed);
    // Fired last, when the flags are set and the manager has been told, so the callback finds a
    // tween that is already dead and further kills from it do nothing.
    Fire(onKill);
}

// Goes back to the start and pauses there. started stays as it is, so the start values captured
// the first time are kept and Startup does not run again.
void TweenCore::DoRewind(bool includeDelay) {
    if (killed || owner || !inUse) return;
    ++epoch;
    // A tween that never started has written nothing through its cycles, so there are no values to
    // put back and a dead target need not be checked.
    if (started) {
        if (TargetDead()) {
            KillSilently();
            return;
        }
        RewindValues();
    }
    loopIdx = 0;
    cyclePos = 0;
    complete = false;
    playing = false;
    if (includeDelay) delayLeft = PreDelay();
    ArmStart();
}

void TweenCore::DoRestart(bool includeDelay) {
    if (killed || owner || !inUse) return;
    DoRewind(includeDelay);
    // DoRewind kills the tween silently when its target is gone, and a dead tween must not be set
    // playing.
    if (killed) return;
    playing = true;
    Fire(onPlay);
}

// A completed tween does not resume here and needs a rewind or restart first. If the tween has
// never been updated, onPlay is left to the first Advance, which would otherwise fire it twice.
void TweenCore::DoPlay() {
    if (killed || owner || !inUse || playing) return;
    if (complete) return;
    playing = true;
    if (playedOnce) Fire(onPlay);
}

// t counts time over all loops without the delay, and any delay left is dropped. The way there is
// silent; onComplete alone is fired if the jump newly reaches the end.
void TweenCore::DoGoto(float t, bool andPlay) {
    if (killed || owner || !inUse) return;
    ++epoch;
    PassGuard g(this);
    delayLeft = 0;
    if (TargetDead()) {
        KillSilently();
        return;
    }
    if (!started) {
        Startup();
        started = true;
        // onPlay and onStart are passed over, and setting playedOnce stops the next Advance from
        // firing onPlay late.
        playedOnce = true;
    }
    const int L = EffectiveLoops();
    const float cd = CycleDuration();
    t = std::max(0.0f, t);
    bool wasComplete = complete;
    int tl = cd > 0 ? static_cast<int>(std::floor(t / cd)) : 0;
    // With a cycle of 2 and 3 loops, t = 6 gives tl = 3, which is capped to 2, and tp becomes 2:
    // the end of the last cycle rather than the start of a fourth. An endless tween has no cap.
    if (L >= 0 && tl > L - 1) tl = L - 1;
    float tp = std::clamp(t - static_cast<float>(tl) * cd, 0.0f, cd);
    bool toEnd = L >= 0 && t >= cd * static_cast<float>(L);
    if (toEnd) {
        // As in SeekNested, the surplus second outweighs rounding and is dropped at the last edge.
        if (!complete && !MoveForward(cd * static_cast<float>(L) - Elapsed(true) + 1.0f, true)) return;
    } else if (!complete && (tl > loopIdx || (tl == loopIdx && tp >= cyclePos))) {
        if (!MoveForward(static_cast<float>(tl - loopIdx) * cd + (tp - cyclePos), true)) return;
    } else {
        if (!MoveBackward(tl, tp, true)) return;
    }
    // A jump onto the end leaves the tween stopped whatever andPlay says.
    playing = andPlay && !complete;
    if (complete && !wasComplete) {
        NoteEnded(Outcome::Completed);
        Fire(onComplete);
        if (!g.ok()) return;
        if (autoKill) DoKill(false);
    }
}

// Makes the slot ready for its next tween. The end is noted first, while completion is still there
// to receive it.
void TweenCore::Clear() {
    NoteEnded(Outcome::Killed);
    completion.reset();
    duration = 0;
    delay = 0;
    loops = 1;
    loopType = LoopType::Restart;
    easeParam = -1;
    easePeriod = 0;
    curve.Clear();
    relative = false;
    autoKill = true;
    independent = false;
    id = TweenId();
    target.reset();
    hasTarget = false;
    onStart = nullptr;
    onPlay = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    stepCall = nullptr;
    plain = false;
    hot = false;
    inUse = false;
    killed = false;
    started = false;
    playing = true;
    complete = false;
    playedOnce = false;
    owner = nullptr;
    delayLeft = 0;
    loopIdx = 0;
    cyclePos = 0;
    nestedPos = 0;
    ++epoch;
    activeIndex = -1;
    // gen and epoch count on instead of going back to zero, so a number remembered from the slot's
    // earlier use does not match the new tween.
    ++gen;
}

// ---------------------------------------------------------------- TweenerCore

namespace {
// Quaternions are combined by a product, in which the order a then b matters; the other kinds add
// all four lanes.
Value Add(ValueKind k, const Value& a, const Value& b) {
    if (k == ValueKind::Quaternion) {
        return ValueOf<Quaternion>::Pack(ValueOf<Quaternion>::Unpack(a) * ValueOf<Quaternion>::Unpack(b));
    }
    Value r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + b.v[i];
    return r;
}
// A repeatable number in [-1, 1] for waypoint i of a shake.
float Hash01(uint32_t seed, uint32_t i) {
    uint32_t h = seed ^ (i * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Just the low 24 bits are used, which a float holds exactly: 0 maps to -1 and 0xFFFFFF to 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}
// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 shape how it leaves and arrives, so
// neighbouring segments join smoothly.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
}  // namespace

// Takes the tweener out of the hot table first, because the row may point at the accessor about to
// be destroyed. The destructor is called by hand and no memory is freed.
void TweenerCore::ClearAccessor() {
    if (hot) Manager::Get().Cool(this);
    if (acc_) {
        acc_->~Accessor();
        acc_ = nullptr;
    }
}

// Turns the tween round: the given value becomes the start and the current one the end. With a
// current value of 5 and a given 2, it runs from 2 to 5, or from 7 to 5 if relative. The start
// value is written at once, so the target shows it during a delay too.
void TweenerCore::ApplyFrom(bool fromRelative) {
    if (!acc_ || started) return;
    if (TargetDead()) return;
    Value cur = acc_->Get();
    fromValue = fromRelative ? Add(kind, cur, endGiven) : endGiven;
    end = cur;
    fromSet = true;
    Apply(fromValue);
}

// Besides reading the values, this decides whether the fast paths may take the tweener. They blend
// lane by lane, so effects and quaternions stay on the general path.
void TweenerCore::Startup() {
    StartValues();
    plain = acc_ && effect == Effect::None &&
            (kind == ValueKind::Float || kind == ValueKind::Vector2 || kind == ValueKind::Vector3 ||
             kind == ValueKind::Color);
}

void TweenerCore::StartValues() {
    if (!acc_) return;  // a delayed call or an empty tween
    Value cur = acc_->Get();
    // ApplyFrom has already stored the end, and the current value is by now the from value it
    // wrote, so nothing may be derived from it here.
    if (fromSet) {
        start = fromValue;
        return;
    }
    start = cur;
    switch (effect) {
        case Effect::None:
            if (relative) {
                end = Add(kind, start, endGiven);
            } else if (isEuler && rotateMode == RotateMode::Fast) {
                end = start;
                // Turns the short way round by letting the end leave the 0 to 360 range: from 350
                // to a given 10 the difference is 20, so the end is 370.
                for (int i = 0; i < 3; ++i) end.v[i] = start.v[i] + Mathf::DeltaAngle(start.v[i], endGiven.v[i]);
            } else {
                end = endGiven;
            }
            break;
        case Effect::Shake:
        // Drawn once per start and then kept, so each evaluation of the same shake sees the same
        // waypoints.
        case Effect::Punch: fx.seed = static_cast<uint32_t>(Random::Range(0, 0x7fffffff)); break;
        case Effect::Jump: end = relative ? Add(kind, start, endGiven) : endGiven; break;
        case Effect::Path: {
            Vector3 s = ValueOf<Vector3>::Unpack(start);
            pathPoints.clear();
            pathPoints.push_back(s);
            // Relative points are offsets from the start, not from the point before: from x = 1,
            // offsets 2 and 3 give 3 and 4.
            for (Vector3 p : pathGiven) pathPoints.push_back(relative ? s + p : p);
            pathLengths.clear();
            float total = 0;
            // pathLengths[i] is the distance along the path from the start to point i. It has as
            // many entries as pathPoints, which PathPoint relies on.
            pathLengths.push_back(0);
            const size_t n = pathPoints.size();
            for (size_t i = 1; i < n; ++i) {
                if (fx.pathType == PathType::Linear) {
                    total += Vector3::Distance(pathPoints[i - 1], pathPoints[i]);
                } else {
                    // At either end of the path a neighbour is lacking, and the end point itself
                    // stands in for it.
                    Vector3 p0 = pathPoints[i >= 2 ? i - 2 : 0], p1 = pathPoints[i - 1], p2 = pathPoints[i];
                    Vector3 p3 = pathPoints[i + 1 < n ? i + 1 : n - 1];
                    Vector3 prev = p1;
                    // The length of a curved segment is taken as the sum of eight straight pieces.
                    for (int k = 1; k <= 8; ++k) {
                        Vector3 q = CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / 8.0f);
                        total += Vector3::Distance(prev, q);
                        prev = q;
                    }
                }
                pathLengths.push_back(total);
            }
            end = ValueOf<Vector3>::Pack(pathPoints.back());
            break;
        }
    }
}

// The offset from the start value at eased progress e. It moves in straight lines between n + 1
// waypoints, the first and last of which are zero, so the target comes back to where it was.
Vector3 TweenerCore::EffectOffset(float e) const {
    const bool punch = effect == Effect::Punch;
    // A vibrato of 10 over 0.5 seconds gives 5 segments for a shake and 6 for a punch. The minimum
    // of 2 leaves at least one waypoint between the two zero ends, without which nothing would
    // move.
    int n = static_cast<int>(std::lround(static_cast<float>(fx.vibrato) * duration));
    n = std::max(punch ? 2 : 2, n + (punch ? 1 : 0));
    float f = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n);
    // At e = 1, f equals n, and the cap keeps i on the last segment with local = 1. With n = 5, e
    // = 0.5 lies halfway between waypoints 2 and 3.
    int i = std::min(static_cast<int>(f), n - 1);
    float local = f - static_cast<float>(i);
    auto waypoint = [&](int k) -> Vector3 {
        if (k <= 0 || k >= n) return Vector3::zero();
        // Later waypoints are weaker: with n = 5 the first keeps 0.8 of the strength and the
        // fourth 0.2. A punch fades regardless of fadeOut.
        float decay = punch || fx.fadeOut ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
        if (punch) return fx.strength * (decay * (k % 2 == 1 ? 1.0f : -fx.elasticity));
        Vector3 w = fx.strength * (decay * (k % 2 == 1 ? 1.0f : -1.0f));
        if (fx.randomness != 0) {
            // The turn depends on the seed and k alone, so two neighbouring segments agree on the
            // waypoint they share and the motion has no jumps. It lies in the x-y plane, up to
            // randomness degrees either way.
            float ang = Hash01(fx.seed, static_cast<uint32_t>(k)) * fx.randomness * Mathf::Deg2Rad;
            float c = std::cos(ang), s = std::sin(ang);
            w = Vector3(w.x * c - w.y * s, w.x * s + w.y * c,
                        w.z * (Hash01(fx.seed ^ 0x55u, static_cast<uint32_t>(k)) < 0 ? -1.0f : 1.0f));
            // The turn must not push an axis past its strength.
            for (int a = 0; a < 3; ++a) {
                float lim = std::fabs(fx.strength[a]) * decay;
                w[a] = std::clamp(w[a], -lim, lim);
            }
        }
        return w;
    };
    return Vector3::LerpUnclamped(waypoint(i), waypoint(i + 1), local);
}

// Looks the point up by distance rather than by index, which evens out the speed over segments of
// different length. With lengths 0, 2 and 6, e = 0.5 is distance 3, a quarter of the way into the
// second segment. Easing that overshoots is held at the ends of the path.
Vector3 TweenerCore::PathPoint(float e) const {
    const size_t n = pathPoints.size();
    if (n == 0) return Vector3::zero();
    if (n == 1) return pathPoints[0];
    float total = pathLengths.back();
    float d = std::clamp(e, 0.0f, 1.0f) * total;
    size_t i = 1;
    while (i < n - 1 && pathLengths[i] < d) ++i;
    float segLen = pathLengths[i] - pathLengths[i - 1];
    // Two equal neighbouring points make a segment of no length; taking its end avoids a division
    // by zero.
    float local = segLen > 0 ? (d - pathLengths[i - 1]) / segLen : 1.0f;
    if (fx.pathType == PathType::Linear) return Vector3::LerpUnclamped(pathPoints[i - 1], pathPoints[i], local);
    Vector3 p0 = pathPoints[i >= 2 ? i - 2 : 0], p3 = pathPoints[i + 1 < n ? i + 1 : n - 1];
    return CatmullRom(p0, pathPoints[i - 1], pathPoints[i], p3, local);
}

Value TweenerCore::Evaluate(float e, int cycle) const {
    switch (effect) {
        case Effect::None: {
            // Each cycle starts where the one before ended: from 0 to 10, cycle 2 runs from 20 to
            // 30. Quaternions cannot be shifted by adding lanes, so they repeat the same turn.
            if (loopType == LoopType::Incremental && cycle > 0 && kind != ValueKind::Quaternion) {
                Value a = start, b = end;
                for (int i = 0; i < 4; ++i) {
                    float off = (end.v[i] - start.v[i]) * static_cast<float>(cycle);
                    a.v[i] += off;
                    b.v[i] += off;
                }
                return LerpValue(kind, a, b, e);
            }
            return LerpValue(kind, start, end, e);
        }
        case Effect::Shake:
        case Effect::Punch: return ValueOf<Vector3>::Pack(ValueOf<Vector3>::Unpack(start) + EffectOffset(e));
        case Effect::Jump: {
            Value r = LerpValue(kind, start, end, e);
            float p = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(std::max(1, fx.numJumps));
            float fr = p - std::floor(p);
            if (e >= 1.0f) fr = 0;
            // A parabola per jump, zero at both ends and equal to jumpPower in the middle. With 2
            // jumps, e = 0.25 is the middle of the first: fr is 0.5 and the factor 4 * 0.5 * 0.5
            // is 1.
            r.v[1] += fx.jumpPower * 4.0f * fr * (1.0f - fr);
            return r;
        }
        case Effect::Path: return ValueOf<Vector3>::Pack(PathPoint(e));
    }
    return start;
}

// Takes the value by copy because snapping rounds it in place. In the default rounding mode halves
// go to the even number, so 2.5 becomes 2 and 3.5 becomes 4. acc_ must be set.
void TweenerCore::Apply(Value v) {
    if (snapping) {
        for (float& f : v.v) f = std::nearbyint(f);  // as Mathf::RoundToInt
    }
    acc_->Set(v);
}

void TweenerCore::RenderCycle(float u, int cycle, bool /*suppress*/) {
    if (!acc_) return;
    // Checked before each write, since the target may die between updates or in a callback. The
    // caller finds out through its guard, as this returns nothing.
    if (TargetDead()) {
        KillSilently();
        return;
    }
    float p = duration > 0 ? std::clamp(u / duration, 0.0f, 1.0f) : 1.0f;
    // Mirrored before easing, so an odd cycle retraces the same eased path backwards. With a
    // duration of 2 and u = 0.5, p is 0.25, or 0.75 on the way back. A tween of no duration sits
    // at p = 1.
    if (loopType == LoopType::Yoyo && (cycle & 1)) p = 1.0f - p;
    Apply(Evaluate(EaseAt(p), cycle));
}

void TweenerCore::Clear() {
    // The base comes first and resets hot and activeIndex, so ClearAccessor below does not call
    // Cool, which could not find a row with an index of -1.
    TweenCore::Clear();
    ease = Ease::Unset;
    delayEveryLoop = false;
    ClearAccessor();
    kind = ValueKind::None;
    effect = Effect::None;
    isEuler = false;
    rotateMode = RotateMode::Fast;
    snapping = false;
    fromSet = false;
    start = end = endGiven = fromValue = Value{};
    fx = EffectParams{};
    pathGiven.clear();
    pathPoints.clear();
    pathLengths.clear();
}

// ---------------------------------------------------------------- SequenceCore

bool SequenceCore::CanAdd(TweenCore* t) const {
    // Both sides must be unowned and not yet started. Since this sequence has no owner, it cannot
    // be inside t, so no ring of owners can form. A child that has already played would bring
    // used-up state along.
    if (!t || t == this || killed || started || owner) return false;
    if (!t->inUse || t->killed || t->started || t->owner || t->playedOnce) return false;
    return true;
}

// Expects CanAdd to have been asked. The child leaves the active list first, or it would be moved
// by both Manager::Update and its owner.
void SequenceCore::Add(TweenCore* t, float at, bool front) {
    Manager::Get().Detach(t);
    t->owner = this;
    t->playing = true;
    if (t->loops < 0) Debug::LogWarning("tween: an endless tween inside a sequence plays one loop");
    SeqItem item;
    item.tween = t;
    item.at = at;
    // Children are rendered forward in list order, not sorted by time, so of two that write the
    // same value at once the later in the list wins.
    if (front)
        items.insert(items.begin(), std::move(item));
    else
        items.push_back(std::move(item));
}

void SequenceCore::Shift(float by) {
    for (SeqItem& it : items) it.at += by;
}

// Maps time in a cycle to a place in the content, easing the sequence as a whole. With a duration
// of 4, a cycle delay of 1 and linear ease, u = 3 gives 2. In an odd yoyo cycle the content stands
// at its end during the delay and then runs back.
float SequenceCore::ContentAt(float u, int cycle) const {
    const float D = duration;
    if (D <= 0) return 0;
    const float cd = CycleDelay();
    float p = u <= cd ? 0.0f : std::min(1.0f, (u - cd) / D);
    if (loopType == LoopType::Yoyo && (cycle & 1)) p = 1.0f - p;
    return EaseAt(p) * D;
}

void SequenceCore::RenderCycle(float u, int cycle, bool suppress) {
    if (TargetDead()) {
        KillSilently();
        return;
    }
    bool edge = false;
    // Callbacks normally fire when the position passes them, which misses those placed exactly at
    // the start. The pending edge makes one pass include its own starting point, once the cycle's
    // delay is over.
    if (startEdgePending) {
        if (u < CycleDelay()) return;  // still waiting at the start of the cycle
        edge = true;
        startEdgePending = false;
    }
    const float c = ContentAt(u, cycle);
    PassGuard g(this);
    RenderChildren(contentPos, c, edge, suppress);
    // If the guard fails, something has moved or killed the sequence meanwhile, and its position
    // must not be replaced by this one.
    if (g.ok()) contentPos = c;
}

// Moves the content from a to b. Forward goes through the items first to last, backward last to
// first, so overlapping children are undone in the reverse order and the earliest start value is
// written last. edge makes a forward pass include items at a itself.
void SequenceCore::RenderChildren(float a, float b, bool edge, bool suppress) {
    PassGuard g(this);
    if (b >= a) {
        for (size_t i = 0; i < items.size(); ++i) {
            SeqItem& it = items[i];
            if (!it.tween) {
                // The range excludes a and includes b: a step from 1 to 2 fires a callback at 2
                // but not one at 1, which the step before has fired.
                if (!suppress && it.callback && (it.at > a || (edge && it.at == a)) && it.at <= b) {
                    // While the callback runs, the sequence stands at the callback's own time, and
                    // it stays there if the callback ends the pass.
                    contentPos = it.at;
                    Fire(it.callback);
                    if (!g.ok()) return;
                }
                continue;
            }
            TweenCore* c = it.tween;
            if (c->killed) continue;
            const float full = c->FullDuration();
            const float local = std::clamp(b - it.at, 0.0f, full);
            const bool reached = b > it.at || (b == it.at && (a < it.at || edge));
            if (!c->started) {
                // A child not yet reached is left untouched, so it reads its start values when its
                // turn comes, after earlier children have written theirs.
                if (!reached) continue;
            } else if (!(local != c->nestedPos || (reached && !c->complete && local >= full))) {
                continue;
            }
            c->SeekNested(local, suppress);
            if (!g.ok()) return;
        }
    } else {
        for (size_t i = items.size(); i-- > 0;) {
            SeqItem& it = items[i];
            if (!it.tween) {
                // The mirror of the forward range: b is included and a is not, so turning round at
                // a callback does not fire it twice.
                if (!suppress && it.callback && it.at < a && it.at >= b) {
                    contentPos = it.at;
                    Fire(it.callback);
                    if (!g.ok()) return;
                }
                continue;
            }
            TweenCore* c = it.tween;
            // A child that never started has nothing to undo.
            if (c->killed || !c->started) continue;
            const float full = c->FullDuration();
            const float local = std::clamp(b - it.at, 0.0f, full);
            if (local != c->nestedPos || (c->complete && local < full) || (c->complete && b <= it.at)) {
                c->SeekNested(local, suppress);
                if (!g.ok()) return;
            }
        }
    }
}

void SequenceCore::BeginCycle(int /*cycle*/) {
    if (loopType == LoopType::Yoyo) return;  // the next pass starts where this one ended
    // Restart: put every part back to the start, silently, and fire the start callbacks again.
    RenderChildren(contentPos, 0, false, true);
    contentPos = 0;
    startEdgePending = true;
}

// Running backwards into an earlier cycle needs its content at the end, so the children are
// silently filled up to there. A yoyo needs no move, because neighbouring cycles meet at the same
// place. The start edge is cleared, as the start now lies behind.
void SequenceCore::EnterCycleAtEnd(int cycle) {
    if (loopType == LoopType::Yoyo) return;
    float c = ContentAt(CycleDuration(), cycle);
    RenderChildren(contentPos, c, true, true);
    contentPos = c;
    startEdgePending = false;
}

void SequenceCore::RewindValues() {
    if (!started) return;
    RenderChildren(contentPos, 0, false, true);
    contentPos = 0;
}

void SequenceCore::Clear() {
    TweenCore::Clear();
    ease = Ease::Linear;
    delayEveryLoop = true;
    // The list is emptied without touching the children, so Recycle returns them to the pool
    // before it calls this.
    items.clear();
    lastStart = 0;
    contentPos = 0;
    startEdgePending = true;
}

// ---------------------------------------------------------------- Manager

template <typename T>
PoolBlock<T>::PoolBlock(size_t n) : n_(n) {
    constexpr size_t kHuge = size_t{2} << 20;
    const size_t bytes = n * sizeof(T);
    // Blocks of 2 MiB and more are aligned to that size, so that whole huge pages fit in them, and
    // their size is rounded up to match: 3 MiB becomes 4 MiB.
    align_ = bytes >= kHuge ? kHuge : alignof(T);
    bytes_ = (bytes + align_ - 1) / align_ * align_;
    void* mem = ::operator new(bytes_, std::align_val_t(align_));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (align_ == kHuge) madvise(mem, bytes_, MADV_HUGEPAGE);  // a hint; no huge pages is fine
#endif
    items_ = static_cast<T*>(mem);
    for (size_t i = 0; i < n; ++i) new (items_ + i) T();
}

template <typename T>
PoolBlock<T>::~PoolBlock() {
    // Objects built in place must be destroyed by hand, and the memory is then released with the
    // alignment it was requested with.
    for (size_t i = 0; i < n_; ++i) items_[i].~T();
    ::operator delete(static_cast<void*>(items_), std::align_val_t(align_));
}

// The member templates are defined in this source file, so the two types in use are instantiated
// here for other sources to link against.
template class PoolBlock<TweenerCore>;
template class PoolBlock<SequenceCore>;

Manager& Manager::Get() {
    static Manager m;
    return m;
}

// Adds a new block and leaves the old ones where they are, so pointers to tweeners stay valid. A
// count of zero or less does nothing, which lets SetCapacity pass a negative difference.
void Manager::GrowTweeners(int n) {
    if (n <= 0) return;
    tweenerBlocks_.push_back(std::make_unique<PoolBlock<TweenerCore>>(static_cast<size_t>(n)));
    TweenerCore* block = tweenerBlocks_.back()->get();
    tweenerCount_ += n;
    // Room for every tweener there is, so putting one back on the free list later never allocates.
    freeTweeners_.reserve(static_cast<size_t>(tweenerCount_));
    // Handed out from the front of the block first.
    for (int i = n; i-- > 0;) freeTweeners_.push_back(&block[i]);
}

void Manager::GrowSequences(int n) {
    if (n <= 0) return;
    sequenceBlocks_.push_back(std::make_unique<PoolBlock<SequenceCore>>(static_cast<size_t>(n)));
    SequenceCore* block = sequenceBlocks_.back()->get();
    sequenceCount_ += n;
    freeSequences_.reserve(static_cast<size_t>(sequenceCount_));
    for (int i = n; i-- > 0;) {
        // Clearing a vector keeps its capacity, so a recycled sequence of up to 8 items needs no
        // allocation.
        block[i].items.reserve(8);
        freeSequences_.push_back(&block[i]);
    }
}

TweenerCore* Manager::NewTweener() {
    // Killed tweens are reclaimed before the pool grows. Growth is by half with a minimum of 64:
    // 64, 128, 192, 288.
    if (freeTweeners_.empty()) CompactIfIdle();
    if (freeTweeners_.empty()) GrowTweeners(std::max(64, tweenerCount_ / 2));
    TweenerCore* t = freeTweeners_.back();
    freeTweeners_.pop_back();
    t->inUse = true;
    Register(t);
    return t;
}

SequenceCore* Manager::NewSequence() {
    if (freeSequences_.empty()) CompactIfIdle();
    if (freeSequences_.empty()) GrowSequences(std::max(16, sequenceCount_ / 2));
    SequenceCore* s = freeSequences_.back();
    freeSequences_.pop_back();
    s->inUse = true;
    Register(s);
    return s;
}

// active_ and hot_ grow together, since one index serves both. A tween registered during an update
// lies beyond the count taken at its start and waits for the next one.
void Manager::Register(TweenCore* t) {
    t->activeIndex = static_cast<int>(active_.size());
    active_.push_back(t);
    hot_.emplace_back();
}

void Manager::Detach(TweenCore* t) {
    Cool(t);
    if (t->activeIndex >= 0 && t->activeIndex < static_cast<int>(active_.size()) && active_[t->activeIndex] == t) {
        // The place is emptied rather than erased, so the other tweens keep their indices and a
        // walk in progress is not shifted.
        active_[t->activeIndex] = nullptr;
        ++holes_;
        killedSinceCompact_ = true;  // the place may be closed up at the next compaction
    }
    t->activeIndex = -1;
}

// Brings the tween's own fields up to date from its row and ends the row. activeIndex must still
// be valid, so this comes before anything that clears it.
void Manager::Cool(TweenCore* t) {
    if (!t->hot) return;
    const auto i = static_cast<size_t>(t->activeIndex);
    HotTween& h = hot_[i];
    t->cyclePos = h.pos;
    t->loopIdx += h.taken;
    h.taken = 0;
    h.on = false;
    t->hot = false;
    // The tween is being cooled from inside its own setter. WriteHot is told so, and the epoch is
    // saved as it is now: a later change means the setter went on to move or kill the tween.
    if (static_cast<long>(i) == writing_) {
        writingCooled_ = true;
        writingEpoch_ = t->epoch;
    }
}

namespace {
uint8_t Components(ValueKind k) {
    switch (k) {
        case ValueKind::Float: return 1;
        case ValueKind::Vector2: return 2;
        case ValueKind::Vector3: return 3;
        case ValueKind::Color: return 4;
        default: return 0;
    }
}
bool EaseHasSettings(Ease e) {
    switch (e) {
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: return true;
        default: return false;
    }
}
}  // namespace

// Puts a plain tweener that is running inside a cycle into the hot table, with what its
// updates until the cycle's end need.
void Manager::MaybeHeat(TweenCore* t) {
    // Each condition that fails leaves the tween on the general path, where it is tried again
    // after its next update. The row holds copies, so whatever changes the tween later has to cool
    // it first.
    if (t->hot || t->isSequence || !t->plain || t->killed || !t->playing || t->complete || !t->started ||
        !t->playedOnce || t->owner || t->activeIndex < 0)
        return;
    if (t->delayLeft > 0 || t->CycleDelay() != 0 || t->snapping || t->ease == Ease::Custom || t->onUpdate) return;
    if (!t->acc_ || t->TargetDead()) return;
    const uint8_t n = Components(t->kind);
    // Lanes 3 and 7 of the row carry the ease settings when the value has up to 3 components. A
    // colour fills all its lanes, so it is refused with an ease that needs settings.
    if (n == 0 || (n == 4 && EaseHasSettings(t->ease))) return;
    const auto i = static_cast<size_t>(t->activeIndex);
    if (i >= hot_.size() || active_[i] != t) return;
    HotTween& h = hot_[i];
    const DirectWrite d = t->acc_->Direct();
    h.dst = d.dst;
    h.writer = d.writer;
    // Stays null without a target, which Update treats as alive.
    h.life = t->hasTarget ? t->target.get()->life().get() : nullptr;
    h.pos = t->cyclePos;
    h.duration = t->duration;
    h.ease = t->ease == Ease::Unset ? kDefaultEase : t->ease;
    h.n = n;
    const bool yoyo = t->loopType == LoopType::Yoyo;
    h.flags = static_cast<uint8_t>((yoyo && (t->loopIdx & 1) ? HotTween::kBack : 0) | (yoyo ? HotTween::kYoyo : 0) |
                                   (t->independent ? HotTween::kIndependent : 0));
    h.taken = 0;
    // A loop edge with nothing to call back and another cycle to come: the table takes it when
    // its writer runs no game code. Incremental cycles need their ends recomputed.
    h.edgesLeft = 0;
    const int L = t->EffectiveLoops();
    // With 4 loops at loopIdx 1 there are 2 edges to take; the last end is left to Advance, which
    // completes the tween. The clamp keeps a very large finite count from being read as endless.
    if (t->loopType != LoopType::Incremental && !t->onStepComplete && !t->stepCall && WriterClosed(h.writer))
        h.edgesLeft = L < 0 ? HotTween::kEndless
                            : static_cast<uint16_t>(std::clamp(L - 1 - t->loopIdx, 0, HotTween::kEndless - 1));
    // As Evaluate: an incremental loop moves both ends by a whole change per cycle.
    const float cycles = t->loopType == LoopType::Incremental ? static_cast<float>(t->loopIdx) : 0.0f;
    for (int k = 0; k < 4; ++k) {
        float a = t->start.v[k], b = t->end.v[k];
        if (cycles > 0) {
            const float off = (t->end.v[k] - t->start.v[k]) * cycles;
            a += off;
            b += off;
        }
        h.v[k] = a;
        h.v[4 + k] = b;
    }
    if (n <= 3) {
        h.v[3] = t->easeParam;
        h.v[7] = t->easePeriod;
    }
    // The flag in the row and the one in the tween must change together: Update reads the first
    // and Cool the second.
    h.on = true;
    t->hot = true;
}

// The eased position of a hot tween at time u of its cycle, as TweenerCore::RenderCycle.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline float
HotEase(const HotTween& h, float u) {
    float p = h.duration > 0 ? std::clamp(u / h.duration, 0.0f, 1.0f) : 1.0f;
    if (h.flags & HotTween::kBack) p = 1.0f - p;
    return EaseValue(h.ease, p, h.v[3], h.v[7]);
}
// The same for the loop edges, kept out of the update loop.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
float HotEaseAt(const HotTween& h, float u) {
    return HotEase(h, u);
}

// dst must point at h.n floats in a row. Only that many are written, so what follows them in
// memory is untouched.
inline void PutField(const HotTween& h, float e) {
    auto* out = static_cast<float*>(h.dst);
    const float* v = h.v;
    out[0] = v[0] + (v[4] - v[0]) * e;
    if (h.n > 1) out[1] = v[1] + (v[5] - v[1]) * e;
    if (h.n > 2) out[2] = v[2] + (v[6] - v[2]) * e;
    if (h.n > 3) out[3] = v[3] + (v[7] - v[3]) * e;
}

// The value a hot tween writes: the four lanes at once, lanes past its components zeroed.
inline Value HotValue(const HotTween& h, float e) {
    Value r;
    for (int k = 0; k < 4; ++k) r.v[k] = h.v[k] + (h.v[4 + k] - h.v[k]) * e;
    // With fewer than four components, lane 3 was computed from the ease settings stored there and
    // means nothing as a value.
    for (int k = h.n; k < 4; ++k) r.v[k] = 0;
    return r;
}

// A write through a closed writer (nothing it runs can reach the tween).
inline void Put(const HotTween& h, float e) {
    if (h.writer == kFieldWriter)
        PutField(h, e);
    else
        WriterAt(h.writer)(h.dst, HotValue(h, e));
}

// A hot tween's write through its writer, which may run code that reaches this tween (a kill
// or a jump from a setter) or makes new tweens (the table may move).
void Manager::WriteHot(size_t i, float to, float e) {
    // Lets Cool recognise that the row it ends is the one being written.
    writing_ = static_cast<long>(i);
    writingCooled_ = false;
    const HotTween& h = hot_[i];
    WriterAt(h.writer)(h.dst, HotValue(h, e));
    writing_ = -1;
    // Looked up again by index, because the reference taken before the call may point into memory
    // the table has since left.
    HotTween& after = hot_[i];
    if (after.on) {
        after.pos = to;
    } else if (writingCooled_) {
        // As the general path: the position moves on unless the setter killed or moved it.
        TweenCore* t = active_[i];
        if (t && !t->killed && t->epoch == writingEpoch_) t->cyclePos = to;
    }
}

namespace {
// One update of a plain tweener that stays inside its cycle: what Advance does then (render,
// then keep the position unless the setter killed or moved the tween), without the general
// machinery. Anything else (callbacks to fire, a delay, a loop edge, a dead target) returns
// false and takes Advance.
inline bool AdvancePlain(TweenCore* t, float dt) {
    if (t->complete || !t->playedOnce || t->delayLeft > 0 || t->snapping || t->ease == Ease::Custom) return false;
    // Later incremental cycles need shifted ends, which Evaluate works out and this path does not.
    if (t->loopType == LoopType::Incremental && t->loopIdx > 0) return false;
    const float to = t->cyclePos + dt;
    if (!(to < t->CycleDuration())) return false;
    if (t->onUpdate) return false;
    if (t->hasTarget && !t->target) return false;
    float p = t->duration > 0 ? std::clamp(to / t->duration, 0.0f, 1.0f) : 1.0f;
    if (t->loopType == LoopType::Yoyo && (t->loopIdx & 1)) p = 1.0f - p;
    float e;
    switch (t->ease) {
        case Ease::Linear: e = p; break;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: e = EaseValue(t->ease, p, t->easeParam, t->easePeriod); break;
        default: e = EaseValue(t->ease, p); break;  // the settings of the others live a line further
    }
    // Remembered before the setter runs; a different value afterwards means the setter moved the
    // tween, and its position is then kept.
    const uint32_t epoch = t->epoch;
    t->acc_->Set(LerpValue(t->kind, t->start, t->end, e));
    if (!t->killed && t->epoch == epoch) t->cyclePos = to;
    return true;
}
}  // namespace

void Manager::Update(float scaledDelta, float unscaledDelta) {
    ++depth_;
    // Taken once, so tweens created by callbacks during the walk are not updated in the same step.
    const size_t n = active_.size();
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < n; ++i) {
#if defined(__GNUC__)
        // Past the caches the walk waits on memory: fetch what an update ahead writes or reads.
        if (i + kAhead < n) {
            const HotTween& a = hot_[i + kAhead];
            if (a.on)
                __builtin_prefetch(a.dst, 1);
            else if (const TweenCore* c = active_[i + kAhead])
                __builtin_prefetch(c);
        }
#endif
        HotTween& h = hot_[i];
        if (h.on) {
            // What the general path does for a plain tweener inside its cycle, and at a loop
            // edge with nothing to call back; anything else leaves the table for it.
            if (!h.life || h.life->ptr) {
                const float to = h.pos + ((h.flags & HotTween::kIndependent) ? unscaledDelta : scaledDelta) * timeScale;
                if (to < h.duration && to >= 0) {
                    // to / duration is inside [0, 1) here, where the general path's clamp keeps it.
                    float p = to / h.duration;
                    if (h.flags & HotTween::kBack) p = 1.0f - p;
                    const float e = EaseValue(h.ease, p, h.v[3], h.v[7]);
                    if (h.writer == kFieldWriter) {
                        PutField(h, e);
                        h.pos = to;
                    } else {
                        WriteHot(i, to, e);
                    }
                    continue;
                }
                const float rest = to - h.duration;
                // One edge at most is taken here, so a step longer than a whole further cycle goes
                // to Advance. The limit on taken sends the tween there too, and cooling moves the
                // count into loopIdx. With a duration of 1 at 0.9, a step of 0.3 leaves rest =
                // 0.2.
                if (h.edgesLeft > 0 && h.taken < 255 && rest < h.duration) {
                    // The end of this cycle, the start of the next, then the way into it.
                    Put(h, HotEaseAt(h, h.duration));
                    if (h.edgesLeft != HotTween::kEndless) --h.edgesLeft;
                    ++h.taken;
                    // Flipped before the next write, so position 0 of the new yoyo cycle gives the
                    // value the last one ended on.
                    if (h.flags & HotTween::kYoyo) h.flags ^= HotTween::kBack;
                    Put(h, HotEaseAt(h, 0.0f));
                    Put(h, HotEaseAt(h, rest));
                    h.pos = rest;
                    continue;
                }
            }
            // The row's position has not moved yet, so the general path below takes the whole step
            // from it. h must not be used after this, since the code run below may make the table
            // grow.
            Cool(active_[i]);
        }
        TweenCore* t = active_[i];
        if (!t || t->killed || !t->playing) continue;
        const float dt = (t->independent ? unscaledDelta : scaledDelta) * timeScale;
        if (!(t->plain && AdvancePlain(t, dt))) t->Advance(dt);
        // Tried again after each general update, so a tween returns to the table once its delay,
        // start or edge is done.
        if (t->plain) MaybeHeat(t);
    }
    // Lowered before compaction, which closes up places and would shift tweens under the index if
    // done during the walk.
    --depth_;
    CompactIfIdle();
}

// Killed tweens go back to the pool at once; their places stay empty until there are enough
// of them to be worth closing up (moving a tween means writing its index into it), or the
// list would outgrow what was reserved for it.
void Manager::Compact() {
    killedSinceCompact_ = false;
    // Nothing before the first noted place needs a look, so the scan starts there.
    const size_t from = std::min(firstHole_, active_.size());
    firstHole_ = SIZE_MAX;
    for (size_t i = from; i < active_.size(); ++i) {
        TweenCore* t = active_[i];
        // A hot tween is running (kills go through Cool first): no need to read it.
        if (hot_[i].on || !t || !t->killed) continue;
        Recycle(t);
        active_[i] = nullptr;
        ++holes_;
    }
    // Empty places at the end can go without moving anything; both lists shrink together.
    while (!active_.empty() && !active_.back()) {
        active_.pop_back();
        hot_.pop_back();
        --holes_;
    }
    constexpr size_t kSpare = 64;
    // With 100 places, 25 holes are enough to close up.
    if (holes_ > 0 && (holes_ * 4 >= active_.size() || active_.size() + kSpare > active_.capacity())) Squeeze();
}

// Moves the remaining tweens forward in their old order. j never passes i, so no unread place is
// overwritten, and row and index move along with each tween.
void Manager::Squeeze() {
    size_t j = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenCore* t = active_[i];
        if (!t) continue;
        if (i != j) {
            t->activeIndex = static_cast<int>(j);
            active_[j] = t;
            hot_[j] = hot_[i];
        }
        ++j;
    }
    active_.resize(j);
    hot_.resize(j);
    holes_ = 0;
}

void Manager::Recycle(TweenCore* t) {
    if (t->isSequence) {
        auto* s = static_cast<SequenceCore*>(t);
        // Children left the active list when they were added, so this is the way they get back to
        // the pool; nested sequences recurse.
        for (SeqItem& it : s->items)
            if (it.tween) Recycle(it.tween);
        s->Clear();
        freeSequences_.push_back(s);
    } else {
        auto* tw = static_cast<TweenerCore*>(t);
        tw->Clear();
        freeTweeners_.push_back(tw);
    }
}

// Capacity can grow but not shrink. Reserving both lists for every tween avoids reallocation until
// the pool itself grows.
void Manager::SetCapacity(int tweeners, int sequences) {
    GrowTweeners(tweeners - tweenerCount_);
    GrowSequences(sequences - sequenceCount_);
    active_.reserve(static_cast<size_t>(tweenerCount_ + sequenceCount_));
    hot_.reserve(static_cast<size_t>(tweenerCount_ + sequenceCount_));
}

// A hot row is enough to count a tween without reading it. Paused tweens count, while children of
// sequences do not, as they are not in this list.
int Manager::activeCount() const {
    int n = 0;
    for (size_t i = 0; i < active_.size(); ++i)
        if (hot_[i].on || (active_[i] && !active_[i]->killed)) ++n;
    return n;
}

int Manager::hotCount() const {
    int n = 0;
    for (const HotTween& h : hot_)
        if (h.on) ++n;
    return n;
}

void Manager::Reset() {
    for (TweenCore* t : active_)
        if (t) {
            // Cooled before the kill, because Compact takes a row that is still on for a running
            // tween and would not recycle it. No onKill is fired.
            Cool(t);
            t->KillSilently();
        }
    Compact();
    depth_ = 0;
    timeScale = 1;
}

}  // namespace engine::tween::detail
