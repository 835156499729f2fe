// Random create / kill / complete / destroy operations made from inside the callbacks of
// tweens, skeleton animations, physics contacts, UI pointer handlers and the lifecycle, run
// under the sanitizers. Every callback is counted against what it belongs to: none may run
// for something already gone, and none may run twice where it must run once.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/screen.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_driver.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

namespace engine {
namespace {

using namespace engine::tween;
using skeleton::SkeletonAnimation;
using skeleton::TrackEntry;

// The budget of counted operations. Only MaybeAct draws on it, and once it is spent callbacks
// still run and are still counted but no longer act.
constexpr int kOperations = 10000;

// What is known about one behaviour, kept past its destruction.
struct Life {
    // enable and disable take turns: equal while the behaviour is off, enable one ahead while it
    // is on. OnEnable and OnDisable check this before they count themselves.
    int awake = 0, enable = 0, disable = 0, destroy = 0, start = 0;
    int late = 0;  // callbacks that reached it after OnDestroy or while it was switched off
};

// One tween: its callbacks, and whether any ran once it was over.
struct TweenLife {
    // One start and one complete are allowed, plus one more of each for every rewind counted
    // below.
    int start = 0, complete = 0, kill = 0;
    int rewinds = 0;        // a rewound, restarted or moved tween may complete again
    bool targeted = false;  // killed without OnKill once its target is destroyed
    // Set by Wire when OnKill was attached. Only then can the test demand that exactly one kill
    // was seen.
    bool watchKill = false;
    int late = 0;
    // Kept after the tween is over, so later operations also go through finished handles and the
    // end of the test can ask each one whether it is still active.
    Tween handle;
};

// One skeleton track entry.
struct EntryLife {
    int start = 0, end = 0, dispose = 0;
    int late = 0;
};

class Stress;
// Set at the start of the test and cleared at its end. The Actor constructor and callbacks use it
// without a null check, so no Actor may be made or called back outside that span.
Stress* g_stress = nullptr;

// The behaviour on every object made: counts its lifecycle and physics and UI callbacks and
// may act from each of them.
class Actor : public Behaviour,
              public ui::IPointerEnterHandler,
              public ui::IPointerExitHandler,
              public ui::IPointerDownHandler,
              public ui::IPointerUpHandler,
              public ui::IPointerClickHandler,
              public ui::IBeginDragHandler,
              public ui::IDragHandler,
              public ui::IEndDragHandler {
public:
    Actor();
    // The reference points into a vector that grows whenever an Actor is constructed, so it must
    // not be held across MaybeAct. Each callback calls life() afresh and acts last.
    Life& life();
    int serial;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

public:
    void OnCollisionEnter2D(const Collision2D& c) override { Touch(Read(c)); }
    void OnCollisionExit2D(const Collision2D& c) override { Touch(Read(c)); }
    // A missing collider, or one without an object, is passed on as null, which Touch counts as
    // late.
    void OnTriggerEnter2D(Collider2D* o) override { Touch(o && o->gameObject() ? o : nullptr); }
    void OnTriggerExit2D(Collider2D* o) override { Touch(o && o->gameObject() ? o : nullptr); }
    void OnPointerEnter(ui::PointerEventData&) override { Event(); }
    void OnPointerExit(ui::PointerEventData&) override { Event(); }
    void OnPointerDown(ui::PointerEventData&) override { Event(); }
    void OnPointerUp(ui::PointerEventData&) override { Event(); }
    void OnPointerClick(ui::PointerEventData&) override { Event(); }
    void OnBeginDrag(ui::PointerEventData&) override { Event(); }
    void OnDrag(ui::PointerEventData&) override { Event(); }
    void OnEndDrag(ui::PointerEventData&) override { Event(); }

private:
    // Reads every part of the collision, as a handler would: all must still be there.
    static Collider2D* Read(const Collision2D& c) {
        // The names are thrown away; fetching them is the point, since it goes through the
        // collider and its object, where a sanitizer reports a freed one. Null parts are skipped
        // here and judged by the return value.
        for (Collider2D* k : {c.collider, c.otherCollider})
            if (k) (void)k->gameObject()->name;
        for (Rigidbody2D* r : {c.rigidbody, c.otherRigidbody})
            if (r) (void)r->gameObject()->name;
        for (const auto& p : c.contacts) {
            if (p.collider) (void)p.collider->gameObject()->name;
            if (p.rigidbody) (void)p.rigidbody->gameObject()->name;
        }
        // Null if either collider of the pair is missing, so Touch needs to test just one pointer.
        return c.otherCollider ? c.collider : nullptr;
    }
    void Touch(Collider2D* other);
    void Event();
};

class Stress : public testing::EngineTest {
public:
    // ZARIDAR_STRESS_SEED replays another run; the suite always runs the fixed one.
    std::mt19937 rng{
        std::getenv("ZARIDAR_STRESS_SEED") ? static_cast<unsigned>(std::atoi(std::getenv("ZARIDAR_STRESS_SEED"))) : 1u};
    int ops = 0;
    // How many Act calls are nested at this moment.
    int depth = 0;
    std::vector<Life> lives;
    // Records are held by pointer because the callbacks capture their address, which must stay put
    // while the vector grows. For the same reason neither this list nor the entries below is ever
    // trimmed.
    std::vector<std::unique_ptr<TweenLife>> tweens;
    std::vector<std::unique_ptr<EntryLife>> entries;
    // A Ref turns false once its object is destroyed, so dead objects may stay in the list and are
    // passed over.
    std::vector<Ref<GameObject>> objects;
    std::shared_ptr<skeleton::SkeletonData> figure = skeleton::test::Figure();
    Ref<GameObject> canvas;
    float sink = 0;
    int contacts = 0, pointer = 0, skeletonEvents = 0, resumed = 0, resumedLate = 0, loads = 0;

    // Seeded by one draw from rng, which must therefore be declared above it: members are
    // initialised in the order of declaration.
    std::mt19937 sceneRng{rng()};
    // Gives 0 to n - 1. n must be at least 1, so callers picking from a list test for an empty one
    // first.
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool Chance(float p) { return std::uniform_real_distribution<float>(0, 1)(rng) < p; }

    // Picks evenly among the objects still alive, or returns null without drawing when there are
    // none. The plain pointer is good only until the next operation that may destroy something.
    GameObject* AnyObject() {
        std::vector<GameObject*> live;
        for (auto& r : objects)
            if (r) live.push_back(r.get());
        return live.empty() ? nullptr : live[static_cast<size_t>(Roll(static_cast<int>(live.size())))];
    }
    // Picks among all tweens ever made, finished ones included, so callers that need a running one
    // must ask its handle.
    TweenLife* AnyTween() {
        return tweens.empty() ? nullptr : tweens[static_cast<size_t>(Roll(static_cast<int>(tweens.size())))].get();
    }

    // Called from callbacks: acts now and then, never too deep. Only these count.
    enum Source { kTween, kSkeleton, kPhysics, kUI, kLifecycle, kCoroutine, kSources };
    // The order of Source matters: the test demands a minimum from each source placed before
    // kLifecycle.
    int bySource[kSources] = {};
    void MaybeAct(Source from, float p) {
        // The order of the tests matters too: when the depth or the budget forbids acting, no
        // random number is drawn. At depth 3 a callback may still act and brings the depth to 4;
        // callbacks inside that action may not.
        if (depth >= 4 || ops >= kOperations || !Chance(p)) return;
        // Counted before acting, so callbacks nested in this action already see it. As each step
        // adds one after the check, ops ends at exactly kOperations and never passes it.
        ++ops;
        ++bySource[from];
        Act();
    }

    // Carries out one random operation. The main loop calls it directly, which leaves ops alone;
    // callbacks come through MaybeAct. Each way out must lower depth again, or callbacks would
    // soon stop acting for good.
    void Act() {
        ++depth;
        // Now and then the whole scene goes, its destroy callbacks acting as it does (drawn from
        // a stream of its own, so the rest of the run is the same with or without it).
        if (std::uniform_int_distribution<int>(0, 2999)(sceneRng) == 0) {
            SceneManager::LoadScene("StressStage");
            ++loads;
            --depth;
            return;
        }
        // Repeated labels are weights: Create and Animate hold three of the 21 values each,
        // StartTween and Wander two. Only 14 is left for the default.
        switch (Roll(21)) {
            case 0:
            case 1:
            case 15: Create(); break;
            case 2:
            case 3: StartTween(); break;
            case 4: StartSequence(); break;
            case 5: Kill(); break;
            case 6: Complete(); break;
            case 7:
                // The object picked may be the very one whose callback is running, or a parent of
                // it.
                if (auto* g = AnyObject()) Object::DestroyImmediate(g);
                break;
            case 8:
                if (auto* g = AnyObject()) Object::Destroy(g);
                break;
            case 9:
                if (auto* g = AnyObject()) g->SetActive(!g->activeSelf());
                break;
            case 10:
            case 11:
            case 12: Animate(); break;
            case 13: Reparent(); break;
            case 16: DestroyComponent(); break;
            case 17: Control(); break;
            case 18: Rebuild(); break;
            case 19:
            case 20: Wander(); break;
            default:
                if (auto* g = AnyObject()) {
                    // Switches the object's first Actor on or off, or adds one more, so an object
                    // can carry several Actors, each with a Life of its own.
                    if (auto* a = g->GetComponent<Actor>(); a && Chance(0.5f))
                        a->SetEnabled(!a->enabled());
                    else
                        g->AddComponent<Actor>();
                }
                break;
        }
        --depth;
    }

    // Builds one of five kinds of object and gives it an Actor. A case that makes nothing leaves
    // go null, and the function then returns without recording anything.
    void Create() {
        GameObject* go = nullptr;
        switch (Roll(5)) {
            case 0: {  // a falling box that lands on the floor or on another box
                go = GameObject::Create("box");
                // Nine columns from x = -2 to 2, half a unit apart, and heights from 2 to 5. A
                // roll of 0 gives (0 - 4) * 0.5 = -2.
                go->transform()->SetPosition(
                    {static_cast<float>(Roll(9) - 4) * 0.5f, 2.0f + static_cast<float>(Roll(4)), 0});
                go->AddComponent<Rigidbody2D>();
                auto* box = go->AddComponent<BoxCollider2D>();
                // About three boxes in ten are triggers, so that both the collision and the
                // trigger callbacks get used.
                if (box && Chance(0.3f)) box->SetIsTrigger(true);
                break;
            }
            case 1: {  // a figure whose animations raise events
                go = GameObject::Create("figure");
                // Kept inactive while it is set up, so the data and starting animation are in
                // place when it is switched on. Listen comes last because it needs the state and
                // the entry playing on track 0.
                go->SetActive(false);
                auto* sk = go->AddComponent<SkeletonAnimation>();
                sk->SetSkeletonData(figure);
                sk->startingAnimation = "walk";
                sk->startingLoop = true;
                go->SetActive(true);
                Listen(go);
                break;
            }
            case 2:
            case 3: {  // a UI square the pointer passes over, taps and drags: a button or a figure
                // The canvas belongs to the stage and goes with it on a scene load. Without one,
                // no UI object is made.
                if (!canvas) break;
                go = GameObject::CreateUI(Chance(0.7f) ? "button" : "ui figure", canvas->transform());
                auto* rt = dynamic_cast<ui::RectTransform*>(go->transform());
                rt->SetSizeDelta({320, 320});
                // Places are 150 apart, x from -300 to 300 and y from -150 to 150. At a size of
                // 320, neighbours overlap by 170, so squares often lie over one another under the
                // pointer.
                rt->SetAnchoredPosition(
                    {static_cast<float>(Roll(5) - 2) * 150.0f, static_cast<float>(Roll(3) - 1) * 150.0f});
                if (go->name == "button") {
                    go->AddComponent<ui::Image>();
                    // The listener captures the test and not the button, so it stays valid if its
                    // own action destroys the button. A click counts here as well as in the
                    // Actor's OnPointerClick.
                    if (auto* b = go->AddComponent<ui::Button>())
                        b->onClick.AddListener([this] {
                            ++pointer;
                            MaybeAct(kUI, 1.0f);
                        });
                } else {
                    go->SetActive(false);
                    auto* sg = go->AddComponent<skeleton::SkeletonGraphic>();
                    sg->SetSkeletonData(figure);
                    sg->startingAnimation = "walk";
                    sg->startingLoop = true;
                    go->SetActive(true);
                    Listen(go);
                }
                break;
            }
            default: {
                // Some plain objects hang below another object, so destroying or switching off
                // that parent reaches their Actors as well.
                GameObject* parent = AnyObject();
                go = GameObject::Create("plain", parent && Chance(0.5f) ? parent->transform() : nullptr);
                break;
            }
        }
        if (!go) return;
        Ref<GameObject> ref(go);
        // Recorded before the Actor is added, so an operation made from one of that Actor's
        // callbacks can already pick this object. Nothing uses go after the Actor is added, since
        // such an operation may have destroyed it.
        objects.push_back(ref);
        go->AddComponent<Actor>();
    }

    // The world or UI figure on an object.
    static skeleton::SkeletonRig* Rig(GameObject* go) {
        if (auto* a = go->GetComponent<SkeletonAnimation>()) return a;
        if (auto* g = go->GetComponent<skeleton::SkeletonGraphic>()) return g;
        return nullptr;
    }

    // Watches the entry on track 0 and the events of the whole state. It may run only once per
    // state, or each event would be counted twice; Create and Rebuild both call it on a new one.
    void Listen(GameObject* go) {
        auto* sk = Rig(go);
        if (!sk || !sk->state()) return;
        auto entry = sk->state()->GetCurrent(0);
        if (entry) Watch(entry.get());
        sk->state()->Event.AddListener([this](TrackEntry*, const skeleton::Event&) {
            ++skeletonEvents;
            MaybeAct(kSkeleton, 0.3f);
        });
    }

    // Attach this once per entry. Each listener first checks whether the entry was already
    // disposed and counts itself late if so.
    void Watch(TrackEntry* e) {
        entries.push_back(std::make_unique<EntryLife>());
        EntryLife* rec = entries.back().get();
        e->Start.AddListener([this, rec](TrackEntry*) {
            rec->late += rec->dispose > 0;
            ++rec->start;
            Raised();
        });
        e->End.AddListener([this, rec](TrackEntry*) {
            rec->late += rec->dispose > 0;
            ++rec->end;
            Raised();
        });
        // Has no counter of its own, because a looping entry completes once per loop and no fixed
        // limit would hold.
        e->Complete.AddListener([this, rec](TrackEntry*) {
            rec->late += rec->dispose > 0;
            Raised();
        });
        e->Dispose.AddListener([this, rec](TrackEntry*) {
            // Tested before the count goes up: the first Dispose sees 0 and is in order, a second
            // sees 1 and is late.
            rec->late += rec->dispose > 0;
            ++rec->dispose;
            Raised();
        });
    }

    void Raised() {
        ++skeletonEvents;
        MaybeAct(kSkeleton, 0.5f);
    }

    void Animate() {
        std::vector<skeleton::SkeletonRig*> figures;
        for (auto& r : objects)
            if (r)
                if (auto* f = Rig(r.get())) figures.push_back(f);
        auto* sk = figures.empty() ? nullptr : figures[static_cast<size_t>(Roll(static_cast<int>(figures.size())))];
        if (!sk || !sk->state()) return;
        // The shared pointer keeps the new entry alive until Watch has attached to it, even if the
        // track lets go of it first. It stays empty after ClearTrack, which leaves nothing to
        // watch.
        std::shared_ptr<TrackEntry> e;
        static const char* names[] = {"walk", "hello", "idle"};
        switch (Roll(4)) {
            case 0: e = sk->state()->SetAnimation(Roll(2), names[Roll(3)], Chance(0.5f)); break;
            case 1: e = sk->state()->AddAnimation(Roll(2), names[Roll(3)], Chance(0.5f), 0); break;
            case 2: sk->state()->ClearTrack(Roll(2)); break;
            default: e = sk->state()->SetEmptyAnimation(0, 0.1f); break;
        }
        if (e) Watch(e.get());
    }

    // The pointer returned stays good for the whole test, so callbacks may capture it.
    TweenLife* NewRecord(Tween t) {
        tweens.push_back(std::make_unique<TweenLife>());
        TweenLife* rec = tweens.back().get();
        rec->handle = t;
        return rec;
    }

    template <typename H>
    void Wire(H t, TweenLife* rec) {
        // Each callback only now and then: a slot's next tween that sets none of its own would
        // show a callback left behind in it.
        if (Chance(0.6f))
            t.OnStart([this, rec] {
                // The count is compared before it goes up. The first start checks 0 > 0 and
                // passes; a second without a rewind checks 1 > 0 and is late; after one Restart it
                // checks 1 > 1 and passes. OnComplete uses the same rule.
                rec->late += rec->kill > 0 || rec->start > rec->rewinds;
                ++rec->start;
                MaybeAct(kTween, 0.3f);
            });
        if (Chance(0.3f))
            t.OnUpdate([this, rec] {
                rec->late += rec->kill > 0;
                MaybeAct(kTween, 0.02f);
            });
        if (Chance(0.5f))
            t.OnStepComplete([this, rec] {
                // Steps are not limited in number, since a tween may loop; they only must not come
                // after the kill.
                rec->late += rec->kill > 0;
                MaybeAct(kTween, 0.3f);
            });
        if (Chance(0.6f))
            t.OnComplete([this, rec] {
                rec->late += rec->kill > 0 || rec->complete > rec->rewinds;
                ++rec->complete;
                MaybeAct(kTween, 0.5f);
            });
        rec->watchKill = Chance(0.6f);
        // The choice is stored in the record because the checks at the end differ for tweens
        // without this callback.
        if (rec->watchKill)
            t.OnKill([this, rec] {
                rec->late += rec->kill > 0;
                ++rec->kill;
                MaybeAct(kTween, 0.5f);
            });
    }

    void StartTween() {
        GameObject* go = AnyObject();
        // Gives 0, 0.1, 0.2 or 0.3 seconds, so tweens of no length are covered too.
        float dur = static_cast<float>(Roll(4)) * 0.1f;
        Tween t;
        if (go && Chance(0.7f)) {
            t = tween::Move(go->transform(), {static_cast<float>(Roll(5)), 1, 0}, dur);
        } else if (Chance(0.5f)) {
            t = Tweening::DelayedCall(dur, [this] { MaybeAct(kTween, 0.5f); });
        } else {
            t = Tweening::To<float>([this] { return sink; }, [this](float v) { sink = v; }, 1, dur);
        }
        // Asked of the tween itself, since only some of the three kinds made above have a target.
        // The final checks are looser for those that do.
        bool targeted = t.target() != nullptr;
        // Only three ids are shared by all tweens and sequences, so a Kill or Complete by id can
        // hit many at once.
        t.SetId(Roll(3));
        if (Chance(0.3f)) t.SetLoops(Roll(3) + 1, Chance(0.5f) ? LoopType::Yoyo : LoopType::Restart);
        if (Chance(0.2f)) t.SetAutoKill(false);
        TweenLife* rec = NewRecord(t);
        rec->targeted = targeted;
        Wire(t, rec);
    }

    // A sequence with an acting callback at its start and another after its last interval, so
    // operations also run while the sequence is partway through its own steps.
    void StartSequence() {
        GameObject* go = AnyObject();
        Sequence s = Tweening::NewSequence();
        s.AppendCallback([this] { MaybeAct(kTween, 0.5f); });
        if (go) s.Append(tween::Move(go->transform(), {1, 2, 0}, 0.1f).SetEase(Ease::Linear));
        s.AppendInterval(static_cast<float>(Roll(3)) * 0.05f).AppendCallback([this] { MaybeAct(kTween, 0.5f); });
        s.SetId(Roll(3));
        // targeted stays false here, so a sequence with OnKill attached must report exactly one
        // kill, whether or not the object its inner move works on was destroyed.
        Wire(s, NewRecord(s));
    }

    void Kill() {
        bool complete = Chance(0.3f);
        switch (Roll(4)) {
            case 0:
                // No check that the tween is still running: calls through the handle of a finished
                // one are part of the test.
                if (auto* r = AnyTween()) r->handle.Kill(complete);
                break;
            case 1: Tweening::Kill(TweenId(Roll(3)), complete); break;
            case 2:
                if (auto* g = AnyObject()) Tweening::KillTarget(g->transform(), complete);
                break;
            default:
                // Reached in a quarter of the calls and then taken one time in ten, so about one
                // Kill in 40 ends every tween. More often, few tweens would live long enough to
                // complete.
                if (Chance(0.1f)) Tweening::KillAll(complete);
                break;
        }
    }

    // Completes by handle, by id or by target, matching the ways Kill picks its tweens.
    void Complete() {
        switch (Roll(3)) {
            case 0:
                if (auto* r = AnyTween()) r->handle.Complete();
                break;
            case 1: Tweening::Complete(TweenId(Roll(3))); break;
            default:
                if (auto* g = AnyObject()) Tweening::CompleteTarget(g->transform());
                break;
        }
    }

    // A routine on a random actor that waits a little, then acts.
    void Wander() {
        GameObject* g = AnyObject();
        auto* a = g ? g->GetComponent<Actor>() : nullptr;
        if (!a || !a->isActiveAndEnabled()) return;
        a->StartCoroutine(Wait(Ref<Actor>(a), Roll(4), static_cast<float>(Roll(3)) * 0.05f));
    }
    // Static and given a Ref by value: the coroutine keeps its own copy and can test after the
    // wait whether the actor still exists.
    static Routine Wait(Ref<Actor> self, int kind, float seconds);

    // A component of any kind (collider, body, figure, image, actor), not the object.
    void DestroyComponent() {
        GameObject* g = AnyObject();
        // The first component is never picked, so at least two are needed. With four, Roll(3)
        // gives 0 to 2 and the index runs from 1 to 3.
        if (!g || g->components().size() < 2) return;
        Component* c =
            g->components()[static_cast<size_t>(1 + Roll(static_cast<int>(g->components().size()) - 1))].get();
        if (Chance(0.7f))
            Object::DestroyImmediate(c);
        else
            Object::Destroy(c);
    }

    void Control() {
        TweenLife* r = AnyTween();
        if (!r || !r->handle.IsActive()) return;
        switch (Roll(5)) {
            case 0:
                // Raised before the call, because a callback run by Restart itself would otherwise
                // be judged by the old limit. The same holds for Rewind and Goto.
                ++r->rewinds;
                r->handle.Restart();
                break;
            case 1:
                ++r->rewinds;
                r->handle.Rewind();
                break;
            case 2: r->handle.Pause(); break;
            case 3: r->handle.Play(); break;
            default:
                // Counted for any Goto, forward or back. That may allow one callback more than
                // needed but never one too few.
                ++r->rewinds;
                r->handle.Goto(static_cast<float>(Roll(4)) * 0.1f, Chance(0.5f));
                break;
        }
    }

    // A figure built again: its old state's listeners go with it.
    void Rebuild() {
        GameObject* g = AnyObject();
        auto* sk = g ? Rig(g) : nullptr;
        if (!sk) return;
        if (Chance(0.5f)) {
            if (auto* c = g->GetComponent<Collider2D>()) c->SetIsTrigger(!c->isTrigger());
            return;
        }
        // Must come before Listen, which would otherwise attach to the state about to be replaced.
        sk->Initialize(true);
        Listen(g);
    }

    // The two picks may be the same object, in which case it goes to the root. b may also lie
    // below a, so SetParent gets such requests too.
    void Reparent() {
        GameObject* a = AnyObject();
        GameObject* b = AnyObject();
        if (!a) return;
        if (b && b != a && Chance(0.8f))
            a->transform()->SetParent(b->transform());
        else
            a->transform()->SetParent(nullptr);
    }
};

// The serial is the list's size before the new Life is added, so it is the index of that Life: the
// first Actor gets 0.
Actor::Actor() : serial(static_cast<int>(g_stress->lives.size())) { g_stress->lives.emplace_back(); }
Life& Actor::life() { return g_stress->lives[static_cast<size_t>(serial)]; }
// With ZARIDAR_STRESS_TRAP set, the first misplaced callback stops the run where it happens (for a debugger).
static void Late(int& late, bool bad) {
    // Stops before the count changes, with the faulty callback still on the stack. Otherwise bad
    // adds 1 or 0 and the run goes on.
    if (bad && std::getenv("ZARIDAR_STRESS_TRAP")) __builtin_trap();
    late += bad;
}
// The lifecycle callbacks below share one pattern: check the counts as they were, raise their own,
// then act. Acting comes last since it may destroy this Actor or add Lives.
void Actor::Awake() {
    Late(life().late, life().awake > 0 || life().destroy > 0);
    ++life().awake;
    g_stress->MaybeAct(Stress::kLifecycle, 0.2f);
}
void Actor::OnEnable() {
    Late(life().late, life().enable != life().disable || life().destroy > 0);
    ++life().enable;
    g_stress->MaybeAct(Stress::kLifecycle, 0.2f);
}
void Actor::OnDisable() {
    // Expects exactly one enable not yet matched, and no OnDestroy so far: an Actor must be
    // switched off before it is destroyed.
    Late(life().late, life().enable != life().disable + 1 || life().destroy > 0);
    ++life().disable;
    g_stress->MaybeAct(Stress::kLifecycle, 0.2f);
}
void Actor::OnDestroy() {
    Late(life().late, life().destroy > 0);
    ++life().destroy;
    g_stress->MaybeAct(Stress::kLifecycle, 0.2f);
}
void Actor::Start() {
    Late(life().late, life().start > 0 || !isActiveAndEnabled());
    ++life().start;
    g_stress->MaybeAct(Stress::kLifecycle, 0.2f);
}
void Actor::Update() {
    Late(life().late, !isActiveAndEnabled() || life().destroy > 0);
    // Spreads the work so that an Actor gets a chance only every seventh frame. Serial 9 has
    // remainder 2 and may act on frames 2, 9 and 16.
    if (Time::frameCount % 7 == serial % 7) g_stress->MaybeAct(Stress::kLifecycle, 0.05f);
}
void Actor::Touch(Collider2D* other) {
    // other is null when the callback was handed a contact with a part missing, which counts as
    // late just like a call to a dead Actor.
    Late(life().late, !isActiveAndEnabled() || life().destroy > 0 || !other);
    ++g_stress->contacts;
    g_stress->MaybeAct(Stress::kPhysics, 0.1f);
}
void Actor::Event() {
    Late(life().late, !isActiveAndEnabled() || life().destroy > 0);
    ++g_stress->pointer;
    // With a chance of 1, nearly every pointer callback acts while depth and budget allow, which
    // makes up for there being far fewer of them than of updates.
    g_stress->MaybeAct(Stress::kUI, 1.0f);
}

Routine Stress::Wait(Ref<Actor> self, int kind, float seconds) {
    // The four waits resume at different points of the frame, so operations start from each. Only
    // the second uses seconds.
    switch (kind) {
        case 0: co_await NextFrame{}; break;
        case 1: co_await WaitForSeconds{seconds}; break;
        case 2: co_await WaitForFixedUpdate{}; break;
        default: co_await WaitForEndOfFrame{}; break;
    }
    // A routine dies with its object's deactivation or destruction: never resumed after.
    g_stress->resumedLate += !self || !self->gameObject()->activeInHierarchy() || self->life().destroy > 0;
    ++g_stress->resumed;
    g_stress->MaybeAct(kCoroutine, 0.5f);
}

// Builds the stage, then runs frames with random work until the budget is spent, then destroys
// everything and only after that checks the records. The checks must wait for the end, as they
// demand that nothing is left alive.
TEST_F(Stress, RandomOperationsFromInsideCallbacks) {
    g_stress = this;
    // Matches the range the pointer positions are drawn from below.
    Screen::SetResolution(1280, 720);
    Physics2D::SetGravity({0, -20});
    // The stage: a floor, a canvas and an event system, built again by every scene load.
    SceneManager::RegisterScene("StressStage", [this](Scene&) {
        // Stage objects carry no Actor and are not put in objects, so random operations never pick
        // them; only a scene load removes them.
        auto* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0, -3, 0});
        floor->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
        floor->AddComponent<BoxCollider2D>()->SetSize({40, 1});
        auto* canvasObject = GameObject::CreateUI("Canvas");
        canvasObject->AddComponent<ui::Canvas>();
        // Replaced on each load, so Create places new UI squares under the current canvas.
        canvas = Ref<GameObject>(canvasObject);
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    });
    h.LoadScene("StressStage");
    testing::InputDriver in{h};

    int frames = 0;
    // The frame limit ends a run in which callbacks have stopped acting; the check on ops after
    // the loop then fails instead of the test hanging.
    while (ops < kOperations && frames < 20000) {
        // A little work from outside any callback keeps things going; it is not counted.
        for (int i = 0; i < 2; ++i) Act();
        // Game code ends a running tween: its callbacks then run outside any update.
        if (TweenLife* r = AnyTween(); r && r->handle.IsActive()) {
            if (Chance(0.5f))
                r->handle.Kill(Chance(0.3f));
            else
                r->handle.Complete();
        }
        // The pointer wanders over the UI squares and taps now and then.
        Vector2 at{static_cast<float>(Roll(1280)), static_cast<float>(Roll(720))};
        // A cycle of three frames: press, release, move. No move comes between press and release,
        // so each pair is a tap in one place. The position is drawn on every frame, even when it
        // is not used.
        if (frames % 3 == 0)
            in.Press(at);
        else if (frames % 3 == 1)
            in.Release();
        else
            in.Move(at);
        h.Step();
        ++frames;
        // Boxes that fell off the world go, so the physics stays busy near the floor.
        if (objects.size() > 400) {
            objects.erase(std::remove_if(objects.begin(), objects.end(), [](const Ref<GameObject>& r) { return !r; }),
                          objects.end());
        }
    }
    EXPECT_GE(ops, kOperations);

    // Wind down: every tween killed, every object destroyed.
    Tweening::KillAll();
    // Once the budget is spent, the callbacks run from here cannot act, so objects does not grow
    // while it is walked.
    for (auto& r : objects)
        if (r) Object::DestroyImmediate(r.get());
    // Gives anything still put off to a later frame, such as a Destroy, time to happen before the
    // counts are read.
    h.Step(2);
    h.LoadScene("StressStage");  // the stage goes too
    h.Step();

    int awoken = 0, completed = 0, killed = 0, disposed = 0;
    for (size_t i = 0; i < lives.size(); ++i) {
        const Life& l = lives[i];
        SCOPED_TRACE("behaviour " + std::to_string(i));
        EXPECT_EQ(l.late, 0);
        EXPECT_LE(l.awake, 1);
        EXPECT_LE(l.start, 1);
        // Everything is gone by now, so each enable must have been matched by a disable.
        EXPECT_EQ(l.enable, l.disable);
        EXPECT_EQ(l.destroy, l.awake);  // every behaviour woken was destroyed once
        awoken += l.awake;
    }
    for (size_t i = 0; i < tweens.size(); ++i) {
        const TweenLife& t = *tweens[i];
        SCOPED_TRACE("tween " + std::to_string(i));
        EXPECT_EQ(t.late, 0);
        EXPECT_LE(t.start, 1 + t.rewinds);
        EXPECT_LE(t.complete, 1 + t.rewinds);
        if (t.targeted || !t.watchKill) {
            // Without OnKill attached the count stays 0; for a targeted tween both 0 and 1 are
            // right.
            EXPECT_LE(t.kill, 1);
        } else {
            EXPECT_EQ(t.kill, 1);
        }
        EXPECT_FALSE(t.handle.IsActive());
        completed += t.complete;
        killed += t.kill;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const EntryLife& e = *entries[i];
        SCOPED_TRACE("track entry " + std::to_string(i));
        EXPECT_EQ(e.late, 0);
        // Upper limits only: an entry need not have started or ended, but it may not do so twice.
        EXPECT_LE(e.start, 1);
        EXPECT_LE(e.end, 1);
        EXPECT_LE(e.dispose, 1);
        disposed += e.dispose;
    }
    // The run did what it is for.
    EXPECT_GT(awoken, 500);
    // Minimums rather than exact numbers, since another seed gives other counts. Without them, a
    // run in which hardly anything happened would pass all the checks above.
    EXPECT_GT(completed, 200);
    EXPECT_GT(killed, 500);
    EXPECT_GT(disposed, 50);
    EXPECT_GT(contacts, 100);
    EXPECT_GT(pointer, 100);
    EXPECT_GT(skeletonEvents, 50);
    EXPECT_EQ(resumedLate, 0);
    EXPECT_GT(loads, 0);
    EXPECT_GT(resumed, 200);
    // Covers tween, skeleton, physics and UI. Lifecycle callbacks and routines are left out;
    // routines have their own minimum in resumed.
    for (int src = 0; src < kLifecycle; ++src) EXPECT_GT(bySource[src], 150) << "source " << src;
    std::printf(
        "stress: %d operations over %d frames; %zu behaviours, %zu tweens (%d completed, %d killed), "
        "%zu track entries (%d disposed), %d skeleton events, %d contacts, %d pointer events; "
        "operations from tween %d, skeleton %d, physics %d, UI %d, lifecycle %d callbacks and %d routines "
        "(%d resumed), %d scene loads\n",
        ops, frames, lives.size(), tweens.size(), completed, killed, entries.size(), disposed, skeletonEvents, contacts,
        pointer, bySource[kTween], bySource[kSkeleton], bySource[kPhysics], bySource[kUI], bySource[kLifecycle],
        bySource[kCoroutine], resumed, loads);
    g_stress = nullptr;
}

}  // namespace
}  // namespace engine
