/*
 * Runs the object lifecycle, deferred destruction and coroutines over one shared World, which the
 * static methods reach through Get. Activation marks a whole subtree active, then raises its
 * callbacks and queues Starts; destruction raises callbacks, cuts refs and pass slots, and only
 * then frees memory. Coroutines sit in a map by id: Start resumes a routine at once, an awaiter
 * writes a WaitState into its promise, and RunCoroutines resumes those whose wait Ready accepts
 * for the phase.
 */
#include "engine/core/world.h"

#include "engine/core/completion.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace engine {

World& World::Get() {
    static World w;
    return w;
}

// ---- lifecycle -------------------------------------------------------------

// Every user callback below may destroy the component, its object or an ancestor. The rule:
// after a callback, look again through a life block (or a Ref) before touching anything, and
// walk components and children from a snapshot so removals neither skip nor repeat anyone.

namespace {
template <typename T>
std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& v) {
    std::vector<Ref<T>> out;
    out.reserve(v.size());
    for (auto& p : v) out.emplace_back(p.get());
    return out;
}
}  // namespace

// Marks which walk runs over an object, restored on the way out (walks nest).
struct World::WalkScope {
    // Raw pointer, valid only while life->ptr is set; the shared life block outlives the object,
    // so the destructor can ask it first.
    GameObject* go;
    std::shared_ptr<detail::ObjectLife> life;
    // A Deactivate called from inside an activation walk sets Deactivating and, when it ends, puts
    // Activating back.
    GameObject::Walk prev;
    WalkScope(GameObject* g, GameObject::Walk w) : go(g), life(g->life()), prev(g->walk_) { g->walk_ = w; }
    ~WalkScope() {
        if (life->ptr) go->walk_ = prev;
    }
};

void World::EnableComponent(Component* c) {
    auto life = c->life();
    if (!c->awoken_) {
        // Switched on by a callback before the activation walk reached it: Awake still comes first.
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component, switched it off, or already enabled it through a
        // nested call; in the last case going on would raise OnEnable twice.
        if (!life->ptr || c->enableRaised_ || !c->isActiveAndEnabled()) return;
    }
    // Set before the callback, so that an OnEnable which deactivates the object still gets its
    // matching OnDisable.
    c->enableRaised_ = true;
    c->OnEnable();
    if (!life->ptr) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) QueueStart(b);
}

void World::DisableComponent(Component* c) {
    // Cleared first so a nested deactivate or destroy does not raise OnDisable again. Nothing is
    // touched after the callback; callers check the life block themselves.
    c->enableRaised_ = false;
    c->OnDisable();
}

void World::QueueStart(Behaviour* b) {
    // started_ limits Start to once per behaviour, startQueued_ to one queue entry. RunStarts
    // clears startQueued_ for a behaviour it finds inactive, so a later enable can queue it again.
    if (b->started_ || b->startQueued_) return;
    b->startQueued_ = true;
    Get().pendingStarts.emplace_back(b);
}

void World::Activate(GameObject* go) {
    if (go->IsDestroyed() || go->activeInHierarchy_ || go->destroying_) return;
    // The whole subtree reads as active before any of its callbacks run: a parent's Awake may
    // look for the components of its children.
    MarkActive(go);
    RaiseActivation(go);
}

void World::MarkActive(GameObject* go) {
    go->activeInHierarchy_ = true;
    // RunUpdates caches each behaviour's active state against this counter; without the bump it
    // would go on using the old answer.
    ++detail::g_activationEpoch;
    for (auto& ch : go->children_)
        // A child being destroyed stays down: its callbacks have run or are running.
        if (ch->activeSelf_ && !ch->IsDestroyed() && !ch->destroying_ && !ch->activeInHierarchy_) MarkActive(ch.get());
}

void World::RaiseActivation(GameObject* go) {
    auto life = go->life();
    WalkScope walk(go, GameObject::Walk::Activating);
    for (auto& ref : Snapshot(go->components_)) {
        if (!life->ptr || !go->activeInHierarchy_) return;  // destroyed or deactivated by a callback
        Component* c = ref.get();
        // A component already queued for destruction gets neither Awake nor OnEnable.
        if (!c || c->destroyPending_ || c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            // Continue rather than return: if only this component died, its siblings still get
            // their turn; if the object died, the check at the top of the loop ends the walk.
            if (!life->ptr || !ref) continue;
        }
        // All three are read after Awake, which may have changed any of them.
        if (go->activeInHierarchy_ && c->enabledSelf() && !c->enableRaised_) EnableComponent(c);
    }
    if (!life->ptr) return;
    for (auto& ref : Snapshot(go->children_)) {
        if (!life->ptr || !go->activeInHierarchy_) return;
        GameObject* ch = ref.get();
        // A callback may have moved the child to another parent or switched it off since the
        // snapshot.
        if (ch && ch->parent_ == go && ch->activeInHierarchy_) RaiseActivation(ch);
    }
}

void World::Deactivate(GameObject* go) {
    if (!go->activeInHierarchy_) return;
    auto life = go->life();
    WalkScope walk(go, GameObject::Walk::Deactivating);
    // Goes down before the callbacks, so they see this object as inactive. Children still read as
    // active until the walk reaches them, after all components here.
    go->activeInHierarchy_ = false;
    ++detail::g_activationEpoch;
    for (auto& ref : Snapshot(go->components_)) {
        if (!life->ptr) return;
        Component* c = ref.get();
        if (!c) continue;
        // Stopped routines are destroyed, not paused, so activating the object again does not
        // bring them back.
        if (auto* b = dynamic_cast<Behaviour*>(c)) StopOwnedBy(b);
        if (c->enableRaised_) DisableComponent(c);
    }
    if (!life->ptr) return;
    for (auto& ref : Snapshot(go->children_)) {
        if (!life->ptr) return;
        GameObject* ch = ref.get();
        if (ch && ch->parent_ == go && ch->activeInHierarchy_) Deactivate(ch);
    }
}

void World::Register(Behaviour* b) {
    World& w = Get();
    w.behaviours.push_back(b);
    ++w.liveBehaviours;
    for (int p = 0; p < 3; ++p) {
        // The slot lets LeavePass find the entry without a search. Every behaviour joins all three
        // passes; RunUpdates drops it from a pass after a call that leaves its passMask_ bit
        // unset.
        b->passSlot_[p] = static_cast<int32_t>(w.passes[p].size());
        w.passes[p].push_back(b);
    }
}

void World::LeavePass(Behaviour* b, int p) {
    World& w = Get();
    const int32_t i = b->passSlot_[p];
    // The slot may be -1 after an earlier leave, or stale after Clear emptied the lists, so the
    // entry must really be this behaviour. It is nulled, not erased, because RunUpdates may be
    // walking the list by index.
    if (i >= 0 && static_cast<size_t>(i) < w.passes[p].size() && w.passes[p][static_cast<size_t>(i)] == b) {
        w.passes[p][static_cast<size_t>(i)] = nullptr;
        ++w.passHoles[p];
    }
    b->passSlot_[p] = -1;
}

void World::Unregister(Behaviour* b) {
    for (int p = 0; p < 3; ++p) LeavePass(b, p);
    auto& v = Get().behaviours;
    // Recently made behaviours sit at the back; search from there.
    for (size_t i = v.size(); i-- > 0;) {
        if (v[i] == b) {
            v[i] = nullptr;
            --Get().liveBehaviours;
            return;
        }
    }
}

void World::RunDestroyCallbacks(GameObject* go) {
    // May run twice over an object when a callback destroys an ancestor; the flags keep each
    // callback to once.
    auto life = go->life();
    // Raised before any callback so that Activate, MarkActive and a second DestroyGameObjectNow
    // all turn this object away.
    go->destroying_ = true;
    go->activeInHierarchy_ = false;
    ++detail::g_activationEpoch;
    for (auto& ref : Snapshot(go->components_)) {
        if (!life->ptr) return;
        Component* c = ref.get();
        if (!c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) World::StopOwnedBy(b);
        if (c->enableRaised_) World::DisableComponent(c);
        if (!life->ptr || !ref) continue;
        // Only a component that had its Awake gets OnDestroy.
        if (c->awoken_ && !c->destroyRaised_) {
            c->destroyRaised_ = true;
            c->OnDestroy();
        }
    }
    if (!life->ptr) return;
    for (auto& ref : Snapshot(go->children_)) {
        if (!life->ptr) return;
        GameObject* ch = ref.get();
        if (ch && ch->parent_ == go) RunDestroyCallbacks(ch);
    }
}

void World::CutRefs(GameObject* go) {
    // Runs no lifecycle callbacks. The whole tree is unregistered and marked while its memory
    // still exists, so refs are cut before the first destructor runs. Components already marked
    // have left the lists.
    for (auto& c : go->components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            if (!b->IsDestroyed()) World::Unregister(b);
        c->MarkDestroyed();
    }
    for (auto& ch : go->children_) CutRefs(ch.get());
    go->MarkDestroyed();
}

void World::DestroyGameObjectNow(GameObject* go) {
    if (go->IsDestroyed() || go->destroying_) return;
    auto life = go->life();
    RunDestroyCallbacks(go);
    if (!life->ptr) return;  // a callback destroyed an ancestor, and this object with it
    CutRefs(go);
    // Take it out of its owner; the unique_ptr frees the tree.
    std::unique_ptr<GameObject> owned;
    // Looked up after the callbacks, since one of them may have moved the object to another parent
    // or scene.
    auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == go) {
            // Moving the pointer out delays the freeing to the end of the function, when the
            // owner's list is consistent again.
            owned = std::move(*it);
            list.erase(it);
            break;
        }
}

void World::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed() || c->destroying_) return;
    c->destroying_ = true;
    GameObject* go = c->gameObject_;
    auto life = c->life();
    // Two life blocks are needed: a callback may destroy this component alone, or its object along
    // with it.
    auto goLife = go->life();
    if (auto* b = dynamic_cast<Behaviour*>(c)) StopOwnedBy(b);
    if (c->enableRaised_) DisableComponent(c);
    if (!life->ptr) return;
    if (c->awoken_ && !c->destroyRaised_) {
        c->destroyRaised_ = true;
        c->OnDestroy();
    }
    if (!life->ptr || !goLife->ptr) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) Unregister(b);
    c->MarkDestroyed();
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Frees the component, so it must come after Unregister and MarkDestroyed, which still
            // use it.
            list.erase(it);
            break;
        }
}

void World::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
}

void World::ProcessDestroyQueue() {
    World& w = Get();
    for (size_t i = 0; i < w.delayedDestroys.size();) {
        if (w.delayedDestroys[i].at <= w.time) {
            auto obj = w.delayedDestroys[i].obj;
            // The next entry slides into slot i, so i stays put on this branch.
            w.delayedDestroys.erase(w.delayedDestroys.begin() + static_cast<long>(i));
            if (obj) Object::Destroy(obj.get());
        } else {
            ++i;
        }
    }
    // Destroy callbacks may queue more; run until quiet.
    for (int guard = 0; guard < 64 && !w.destroyQueue.empty(); ++guard) {
        // Callbacks may append to destroyQueue, so each round walks its own batch. At most 64
        // rounds run per call: if one queued object's callback always queues one more, 64 are
        // destroyed and the next waits for the next call.
        auto q = std::move(w.destroyQueue);
        w.destroyQueue.clear();
        for (auto& r : q)
            if (r) DestroyNow(r.get());
    }
}

// Must not run inside RunUpdates, whose index would then point at shifted entries.
void World::Sweep() {
    World& w = Get();
    auto& v = w.behaviours;
    // With 100 live behaviours the list is compacted once it holds more than 232 entries, which
    // spreads the cost over many removals.
    if (v.size() > w.liveBehaviours * 2 + 32) v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    for (int p = 0; p < 3; ++p) {
        auto& list = w.passes[p];
        // Waits until a quarter of the list is holes: of 100 entries, 24 holes are left alone and
        // 25 trigger compaction.
        if (w.passHoles[p] == 0 || w.passHoles[p] * 4 < list.size()) continue;
        size_t j = 0;
        for (Behaviour* b : list) {
            if (!b) continue;
            // With a stale slot LeavePass would not find the entry, and a freed behaviour would
            // stay in the list. Writing never overtakes reading, so creation order holds.
            b->passSlot_[p] = static_cast<int32_t>(j);
            list[j++] = b;
        }
        list.resize(j);
        w.passHoles[p] = 0;
    }
}

// Only marks and queues; the object stays alive until ProcessDestroyQueue. For objects and
// components the pending flag keeps repeated calls to one entry.
void World::QueueDestroy(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the Transform component is not allowed; destroy the GameObject instead.");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    Get().destroyQueue.emplace_back(obj);
}

void World::MoveToPersistent(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go || go->IsDestroyed()) return;
    if (go->parentObject()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    Scene& persistent = SceneManager::PersistentScene();
    Scene* from = go->scene_;
    if (from == &persistent) return;
    auto& roots = from->roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == go) {
            // Only ownership moves; the object keeps its address, so pointers to it stay valid.
            auto owned = std::move(*it);
            roots.erase(it);
            persistent.roots_.push_back(std::move(owned));
            break;
        }
    }
    // Descendants follow their root.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // DestroyGameObjectNow finds a parentless object's list through scene_, so a descendant
        // detached later would be sought in the wrong scene if this were stale.
        g->scene_ = &persistent;
        for (auto& ch : g->children_) stack.push_back(ch.get());
    }
}

// ---- coroutines ------------------------------------------------------------

int World::Start(Behaviour* owner, Routine r, int parent) {
    World& w = Get();
    // Ids begin at 1, which leaves 0 to mean no routine or no parent.
    int id = w.nextCoroutineId++;
    CoroutineRecord rec;
    rec.id = id;
    rec.parent = parent;
    rec.owner = Ref<Behaviour>(owner);
    rec.handle = r.release();
    // Must be set before the first resume, because ChildAwaiter uses it to find the parent's
    // record.
    rec.handle.promise().recordId = id;
    w.coroutines.emplace(id, std::move(rec));
    // Runs the body up to its first suspension, so the returned id may already be finished.
    Resume(id);
    return id;
}

void World::Finish(World& w, int id) {
    auto it = w.coroutines.find(id);
    if (it == w.coroutines.end()) return;
    auto h = it->second.handle;
    // The record goes before the frame: destructors of the routine's locals may call back into
    // World and must not find a half-destroyed entry.
    w.coroutines.erase(it);
    if (h) h.destroy();
    // Children of a finished or stopped routine stop with it.
    std::vector<int> kids;
    // Ids are collected first because Stop changes the map. Each Stop leads back here, so
    // grandchildren go too.
    for (auto& [cid, rec] : w.coroutines)
        if (rec.parent == id) kids.push_back(cid);
    for (int k : kids) World::Stop(k);
}

void World::Resume(int id) {
    World& w = Get();
    auto it = w.coroutines.find(id);
    // A routine that is already on the call stack must not be resumed again.
    if (it == w.coroutines.end() || it->second.running) return;
    CoroutineRecord& rec = it->second;
    if (rec.stopped || !rec.owner) {
        Finish(w, id);
        return;
    }
    rec.running = true;
    // Clears the previous wait, which lets the fixed-update and end-of-frame awaiters set only the
    // kind.
    rec.handle.promise().wait = WaitState{};
    // Resumes nest when a routine starts another, so the outer id is put back afterwards.
    int prev = w.currentCoroutine;
    w.currentCoroutine = id;
    auto h = rec.handle;
    h.resume();
    w.currentCoroutine = prev;
    // The body may have called Clear, which destroys the frame along with the record; h may be
    // read only if the record is still there.
    it = w.coroutines.find(id);
    if (it == w.coroutines.end()) return;
    it->second.running = false;
    if (h.promise().done || it->second.stopped) Finish(w, id);
}

void World::Stop(int id) {
    World& w = Get();
    auto it = w.coroutines.find(id);
    if (it == w.coroutines.end()) return;
    // A frame cannot be destroyed while its own body runs, so Stop only flags it and Resume
    // finishes it afterwards.
    if (it->second.running) {
        it->second.stopped = true;  // destroyed once it suspends
        return;
    }
    Finish(w, id);
}

void World::StopOwnedBy(const Behaviour* b) {
    World& w = Get();
    // Collected before stopping, since Stop erases from the map. An id that has already gone with
    // its parent is ignored by Stop.
    std::vector<int> ids;
    for (auto& [id, rec] : w.coroutines)
        if (rec.owner.Is(b)) ids.push_back(id);
    for (int id : ids) Stop(id);
}

// True while the record exists, so suspended routines count; the record's own running flag means
// executing right now.
bool World::Running(int id) { return Get().coroutines.count(id) != 0; }

bool World::Ready(const WaitState& s, WaitKind phase) {
    switch (s.kind) {
        case WaitKind::None: return phase == WaitKind::NextFrame;
        // A wait begun in frame 10 is refused for the rest of frame 10 and accepted in frame 11.
        case WaitKind::NextFrame: return phase == WaitKind::NextFrame && s.frame < Time::frameCount;
        // Waits are given in float seconds; a small slack keeps whole-frame waits from slipping a frame.
        // A timed wait never ends in the frame it began, however short: a zero wait from Update is
        // one frame, as a NextFrame is.
        case WaitKind::Seconds:
            // For example, 0.1f widens to about 0.1000000015, so at time 0.1 a plain comparison
            // would fail and cost a whole frame.
            return phase == WaitKind::NextFrame && s.frame < Time::frameCount && World::Get().time + 1e-5 >= s.until;
        case WaitKind::Realtime:
            return phase == WaitKind::NextFrame && s.frame < Time::frameCount &&
                   Time::realtimeSinceStartup + 1e-5 >= s.until;
        // An empty predicate leaves an Until waiting forever but ends a While. Neither checks the
        // frame, so a condition already met can resume in a later NextFrame pass of the same
        // frame.
        case WaitKind::Until: return phase == WaitKind::NextFrame && s.pred && s.pred();
        case WaitKind::While: return phase == WaitKind::NextFrame && !(s.pred && s.pred());
        case WaitKind::Async: return phase == WaitKind::NextFrame && (!s.op || s.op->isDone());
        case WaitKind::Child: return phase == WaitKind::NextFrame && !World::Running(s.child);
        case WaitKind::FixedUpdate: return phase == WaitKind::FixedUpdate;
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
        // Completions resume in any pass but the fixed step, as soon as one follows them.
        case WaitKind::Signal: return phase != WaitKind::FixedUpdate && (!s.signal || s.signal->done());
    }
    return false;
}

void World::RunCoroutines(WaitKind phase) {
    World& w = Get();
    // Routines started during this pass are not visited by it. The map is ordered by id, so older
    // routines resume first.
    std::vector<int> ids;
    ids.reserve(w.coroutines.size());
    for (auto& [id, rec] : w.coroutines) ids.push_back(id);
    for (int id : ids) {
        auto it = w.coroutines.find(id);
        if (it == w.coroutines.end()) continue;
        CoroutineRecord& rec = it->second;
        if (rec.running) continue;
        // Covers owners that died without StopOwnedBy reaching the routine.
        if (!rec.owner || rec.stopped) {
            Finish(w, id);
            continue;
        }
        if (Ready(rec.handle.promise().wait, phase)) Resume(id);
    }
}

void World::Clear() {
    World& w = Get();
    // Frames are destroyed directly and no lifecycle callbacks are raised. The scenes are left
    // alone, and nextCoroutineId keeps counting so that old ids do not match later routines.
    for (auto& [id, rec] : w.coroutines)
        if (rec.handle) rec.handle.destroy();
    w.coroutines.clear();
    w.behaviours.clear();
    w.liveBehaviours = 0;
    for (int p = 0; p < 3; ++p) {
        w.passes[p].clear();
        w.passHoles[p] = 0;
    }
    w.pendingStarts.clear();
    w.destroyQueue.clear();
    w.delayedDestroys.clear();
    w.pendingLoad.clear();
    w.pendingAsync.reset();
    w.pendingAsyncName.clear();
    w.time = w.unscaledTime = 0;
    w.currentCoroutine = 0;
    w.buildingScene = nullptr;
}

// ---- awaitables ------------------------------------------------------------

void Routine::promise_type::unhandled_exception() {
    // Lets Resume finish the routine as if it had ended normally; the exception is logged and does
    // not reach the frame loop.
    done = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Unhandled exception in a coroutine: ") + e.what());
    } catch (...) { Debug::LogError("Unhandled exception in a coroutine"); }
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    World& w = World::Get();
    int parentId = parent.promise().recordId;
    auto it = w.coroutines.find(parentId);
    Behaviour* owner = it != w.coroutines.end() ? it->second.owner.get() : nullptr;
    // Returning false resumes the parent immediately; without an owner the child is never started.
    if (!owner) return false;
    int id = World::Start(owner, std::move(child), parentId);
    if (!World::Running(id)) return false;  // finished at once: go on without waiting
    // The fields in order are kind, end time, frame, predicate, async operation, child id and
    // signal.
    parent.promise().wait = WaitState{WaitKind::Child, 0, 0, {}, {}, id, {}};
    return true;
}

bool Coroutine::running() const { return id_ != 0 && World::Running(id_); }
void Coroutine::await_suspend(Routine::Handle h) const {
    // Waits by id without changing the other routine's parent, so stopping the waiter does not
    // stop it. If it has already ended, the wait is over at the next NextFrame pass.
    h.promise().wait = WaitState{WaitKind::Child, 0, 0, {}, {}, id_, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitState{WaitKind::NextFrame, 0, Time::frameCount, {}, {}, 0, {}};
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // Stored as an absolute time: at time 3.0 a wait of 0.5 ends at 3.5.
    h.promise().wait = WaitState{WaitKind::Seconds, World::Get().time + seconds, Time::frameCount, {}, {}, 0, {}};
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait =
        WaitState{WaitKind::Realtime, Time::realtimeSinceStartup + seconds, Time::frameCount, {}, {}, 0, {}};
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const { h.promise().wait.kind = WaitKind::FixedUpdate; }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { h.promise().wait.kind = WaitKind::EndOfFrame; }
void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitState{WaitKind::Until, 0, 0, pred, {}, 0, {}};
}
void WaitWhile::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitState{WaitKind::While, 0, 0, pred, {}, 0, {}};
}
void WaitForAsync::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitState{WaitKind::Async, 0, 0, {}, op, 0, {}};
}

Completion Completion::Done(Outcome o) {
    auto s = std::make_shared<CompletionState>();
    s->Finish(o);
    return Completion(std::move(s));
}

void Completion::await_suspend(Routine::Handle h) const {
    // Finishing the state does not resume the routine directly; RunCoroutines polls it.
    h.promise().wait = WaitState{WaitKind::Signal, 0, 0, {}, {}, 0, state_};
}

}  // namespace engine
