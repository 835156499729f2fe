// Destruction and hierarchy changes made from inside lifecycle callbacks. Run under the
// sanitizers: a read of freed memory fails the run even where the log looks right.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"

namespace {
using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::Transform;
using Log = std::vector<std::string>;

// Global rather than a member of the component, because the entries are read after the components
// that wrote them may have been destroyed.
Log g_log;

// Records each entry point as "<object>.<hook>" and runs the action set for that hook.
class Hooked : public engine::Behaviour {
public:
    // Actions by hook name. An action for Awake has to be in the map before the object becomes
    // active, which is why Add fills it while the object is down.
    std::map<std::string, std::function<void(Hooked&)>> on;
    // Replaces the object's name in the log when not empty, so two components on one object can be
    // told apart.
    std::string label;

protected:
    void Awake() override { Run("Awake"); }
    void OnEnable() override { Run("OnEnable"); }
    void Start() override { Run("Start"); }
    void OnDisable() override { Run("OnDisable"); }
    void OnDestroy() override { Run("OnDestroy"); }

private:
    void Run(const char* hook) {
        // Logged before the action runs, so callbacks set off by the action come after this entry.
        // The name is also read while the object still exists.
        g_log.push_back((label.empty() ? gameObject()->name : label) + "." + hook);
        auto it = on.find(hook);
        if (it == on.end()) return;
        auto fn = it->second;  // the action may destroy this component and its map
        fn(*this);
    }
};

// A hooked component added to an inactive object, so its Awake runs at activation.
Hooked* Add(GameObject* go, const std::string& hook = "", std::function<void(Hooked&)> fn = nullptr) {
    // Keeps the object's own flag, not its state in the hierarchy, so an object under an inactive
    // parent ends up as it was. On an active object that already has components, the switch off
    // and on fires their OnDisable and OnEnable too; tests drop those entries with Take.
    bool was = go->activeSelf();
    go->SetActive(false);
    auto* c = go->AddComponent<Hooked>();
    if (fn) c->on[hook] = std::move(fn);
    go->SetActive(was);
    return c;
}

class DestroyInCallbackTest : public engine::testing::EngineTest {
protected:
    // The log is global and outlives the fixture, so entries from an earlier test are dropped
    // here.
    void SetUp() override { g_log.clear(); }
    // Empties the log as it returns it, so each expectation covers just the callbacks since the
    // last call.
    Log Take() {
        Log l = g_log;
        g_log.clear();
        return l;
    }
};

// A parent with children a, b, c; b's callback does something; then the parent is activated.
TEST_F(DestroyInCallbackTest, ChildCallbackDuringParentActivation) {
    struct Case {
        const char* name;
        const char* hook;
        std::function<void(Hooked&, GameObject* root)> act;
        Log expected;
        bool rootAlive;
    };
    // The expected logs follow from how far each component got. One destroyed in Awake was never
    // enabled, so it gets OnDestroy without OnDisable; one destroyed in OnEnable gets both. When
    // the root goes during b's callback, c has not been woken and logs nothing at all.
    const Case cases[] = {
        {"child destroys its object in OnEnable",
         "OnEnable",
         [](Hooked& self, GameObject*) { Object::DestroyImmediate(self.gameObject()); },
         {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b.OnDisable", "b.OnDestroy",
          "c.Awake", "c.OnEnable"},
         true},
        {"child destroys its object in Awake",
         "Awake",
         [](Hooked& self, GameObject*) { Object::DestroyImmediate(self.gameObject()); },
         {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnDestroy", "c.Awake", "c.OnEnable"},
         true},
        {"child destroys itself in Awake",
         "Awake",
         [](Hooked& self, GameObject*) { Object::DestroyImmediate(&self); },
         {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnDestroy", "c.Awake", "c.OnEnable"},
         true},
        {"child destroys itself in OnEnable",
         "OnEnable",
         [](Hooked& self, GameObject*) { Object::DestroyImmediate(&self); },
         {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "b.OnDisable", "b.OnDestroy",
          "c.Awake", "c.OnEnable"},
         true},
        {"child destroys the root in Awake",
         "Awake",
         [](Hooked&, GameObject* root) { Object::DestroyImmediate(root); },
         {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "root.OnDisable", "root.OnDestroy",
          "a.OnDisable", "a.OnDestroy", "b.OnDestroy"},
         false},
        {"child destroys the root in OnEnable",
         "OnEnable",
         [](Hooked&, GameObject* root) { Object::DestroyImmediate(root); },
         {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "root.OnDisable",
          "root.OnDestroy", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"},
         false},
        {"child deactivates the root in OnEnable",
         "OnEnable",
         [](Hooked&, GameObject* root) { root->SetActive(false); },
         {"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "root.OnDisable",
          "a.OnDisable", "b.OnDisable"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* root = GameObject::Create("root");
        // Held inactive while the tree is built, so no child wakes before all three exist and b's
        // action is set.
        root->SetActive(false);
        Add(root);
        // After activation `root` may point to a destroyed object. The Ref then reads as null, so
        // it can be tested where the raw pointer cannot.
        Ref<GameObject> rootRef(root);
        std::vector<Ref<GameObject>> kids;
        for (const char* n : {"a", "b", "c"}) {
            auto* ch = GameObject::Create(n, root->transform());
            kids.emplace_back(ch);
            if (std::string(n) == "b")
                Add(ch, c.hook, [act = c.act, rootRef](Hooked& self) {
                    if (rootRef) act(self, rootRef.get());
                });
            else
                Add(ch);
        }
        root->SetActive(true);
        EXPECT_EQ(Take(), c.expected);
        EXPECT_EQ(static_cast<bool>(rootRef), c.rootAlive);
        if (c.rootAlive) {
            // The siblings on both sides of b were brought up (or down) with the root.
            for (int i : {0, 2}) {
                ASSERT_TRUE(kids[i]);
                // In the case that deactivates the root, activeSelf is false here, so the same
                // check demands that a went back down and that c never came up.
                EXPECT_EQ(kids[i]->activeInHierarchy(), root->activeSelf());
                EXPECT_EQ(kids[i]->GetComponent<Hooked>()->isActiveAndEnabled(), root->activeSelf());
            }
            // Runs a frame with the survivors, so that work still queued for a destroyed component
            // would show up before the tree is removed.
            h.Step();
            Object::DestroyImmediate(root);
        }
        // Drops what the extra frame and the teardown logged, so the next case starts from an
        // empty log.
        Take();
    }
}

TEST_F(DestroyInCallbackTest, AddComponentWhoseAwakeDestroys) {
    struct Case {
        const char* name;
        std::function<void(Hooked&)> act;
        bool objectAlive;
        Log expected;
    };
    const Case cases[] = {
        {"the component", [](Hooked& s) { Object::DestroyImmediate(&s); }, true, {"x.Awake", "x.OnDestroy"}},
        {"the object", [](Hooked& s) { Object::DestroyImmediate(s.gameObject()); }, false, {"x.Awake", "x.OnDestroy"}},
        {"the object's parent",
         [](Hooked& s) { Object::DestroyImmediate(s.transform()->parent()->gameObject()); },
         false,
         {"x.Awake", "x.OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = GameObject::Create("p");
        auto* go = GameObject::Create("x", parent->transform());
        Ref<GameObject> ref(go);
        // The action travels in a static: the component does not exist yet.
        static std::function<void(Hooked&)> s_act;
        // Assigned on every pass: a static local is initialised once, so an initialiser would keep
        // the first case's action for all three.
        s_act = c.act;
        // Puts the action in its own map at the start of Awake, then lets Hooked::Awake log and
        // run it. The parent and object are active, so all this happens inside the AddComponent
        // call.
        struct Destroyer : Hooked {
            void Awake() override {
                on["Awake"] = s_act;
                Hooked::Awake();
            }
        };
        auto* added = go->AddComponent<Destroyer>();
        // The component was destroyed before AddComponent could return it, so the caller gets null
        // rather than a dangling pointer.
        EXPECT_EQ(added, nullptr);
        EXPECT_EQ(static_cast<bool>(ref), c.objectAlive);
        if (c.objectAlive) { EXPECT_EQ(go->GetComponent<Hooked>(), nullptr); }
        EXPECT_EQ(Take(), c.expected);
        // A component that died in Awake must not be left queued for Start; one more frame would
        // log it.
        h.Step();
        EXPECT_TRUE(Take().empty());
        // Looked up by name because in the third case the parent is already destroyed and `parent`
        // dangles.
        Object::DestroyImmediate(GameObject::Find("p"));
        Take();
    }
}

// Each lifecycle callback runs once even when destruction is asked for again from inside it.
TEST_F(DestroyInCallbackTest, DestroyAgainFromDestroyCallbacks) {
    struct Case {
        const char* name;
        const char* hook;
        bool viaComponent;  // DestroyImmediate(component) rather than (object)
        std::function<void(Hooked&)> act;
    };
    const Case cases[] = {
        {"component again from OnDisable", "OnDisable", true, [](Hooked& s) { Object::DestroyImmediate(&s); }},
        {"component again from OnDestroy", "OnDestroy", true, [](Hooked& s) { Object::DestroyImmediate(&s); }},
        {"object from the component's OnDisable", "OnDisable", true,
         [](Hooked& s) { Object::DestroyImmediate(s.gameObject()); }},
        {"object from the component's OnDestroy", "OnDestroy", true,
         [](Hooked& s) { Object::DestroyImmediate(s.gameObject()); }},
        {"parent from the child's OnDisable", "OnDisable", false,
         [](Hooked& s) { Object::DestroyImmediate(s.transform()->parent()->gameObject()); }},
        {"parent from the child's OnDestroy", "OnDestroy", false,
         [](Hooked& s) { Object::DestroyImmediate(s.transform()->parent()->gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = GameObject::Create("p");
        auto* go = GameObject::Create("x", parent->transform());
        // A second component that must also go through its callbacks just once when the object
        // dies. Without its own label both would log "x.OnDisable" and the count would be 2. Its
        // Awake and OnEnable ran before the label was set and were logged under "x"; the Take
        // below drops them.
        Add(go)->label = "x2";
        auto* comp = Add(go, c.hook, c.act);
        Take();
        Ref<GameObject> pref(parent);
        if (c.viaComponent)
            Object::DestroyImmediate(comp);
        else
            Object::DestroyImmediate(go);
        Log got = Take();
        std::map<std::string, int> counts;
        for (auto& e : got) ++counts[e];
        for (auto& [e, n] : counts) EXPECT_EQ(n, 1) << e;
        // The loop above checks just the entries that exist, so a callback that never ran would
        // pass it. Here a missing entry reads as 0 and fails.
        EXPECT_EQ(counts["x.OnDisable"], 1);
        EXPECT_EQ(counts["x.OnDestroy"], 1);
        h.Step();
        // In the last two cases the action has already destroyed the parent.
        if (pref) Object::DestroyImmediate(parent);
        Take();
    }
}

// Hierarchy changes the engine cannot carry out in the middle of a walk are refused with an
// error that says what to do, and nothing moves.
TEST_F(DestroyInCallbackTest, HierarchyChangesRefusedDuringWalks) {
    struct Case {
        const char* name;
        const char* hook;  // on child b
        bool deactivate;   // the walk: deactivating the root rather than activating it
        std::function<void(Hooked&, GameObject* root, GameObject* other)> act;
        std::string error;  // the start of the error
    };
    const Case cases[] = {
        {"re-parent a sibling out during activation", "Awake", false,
         [](Hooked&, GameObject* root, GameObject* other) {
             root->transform()->GetChild(2)->SetParent(other->transform());
         },
         "Cannot move 'c'"},
        {"re-parent itself during activation", "OnEnable", false,
         [](Hooked& s, GameObject*, GameObject* other) { s.transform()->SetParent(other->transform()); },
         "Cannot move 'b'"},
        {"re-parent during deactivation", "OnDisable", true,
         [](Hooked& s, GameObject*, GameObject* other) { s.transform()->SetParent(other->transform()); },
         "Cannot move 'b'"},
        {"activate the root again during its deactivation", "OnDisable", true,
         [](Hooked&, GameObject* root, GameObject*) { root->SetActive(true); }, "Cannot activate 'root'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* other = GameObject::Create("other");
        auto* root = GameObject::Create("root");
        // The walk under test has to be a real change of state, so the root starts inactive when
        // it will be activated and stays active when it will be deactivated.
        if (!c.deactivate) root->SetActive(false);
        for (const char* n : {"a", "b", "c"}) {
            auto* ch = GameObject::Create(n, root->transform());
            // b's action can fire again during cleanup. In the deactivation cases b ends up under
            // the active `other`, so destroying `other` can bring another OnDisable when root is
            // already gone; the test on both refs then skips the action.
            Ref<GameObject> r(root), o(other);
            if (std::string(n) == "b")
                Add(ch, c.hook, [act = c.act, r, o](Hooked& s) {
                    if (r && o) act(s, r.get(), o.get());
                });
            else
                Add(ch);
        }
        Take();
        // Building the tree may log as well, so the log is cleared to make the count of one error
        // below apply to the walk alone.
        h.ClearLog();
        root->SetActive(c.deactivate ? false : true);
        auto errors = h.Logs(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix test; the rest of
        // the message is left free.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        // Nothing moved; every child has the root's state.
        ASSERT_EQ(root->transform()->childCount(), 3);
        EXPECT_EQ(other->transform()->childCount(), 0);
        // For the case that reactivates the root from OnDisable, this shows that the refused call
        // did not change the flag: it is still false.
        EXPECT_EQ(root->activeSelf(), !c.deactivate);
        for (int i = 0; i < 3; ++i) {
            auto* ch = root->transform()->GetChild(i)->gameObject();
            // Checks order as well as membership: index 0 must be "a", 1 "b" and 2 "c".
            EXPECT_EQ(ch->name, std::string(1, static_cast<char>('a' + i)));
            EXPECT_EQ(ch->activeInHierarchy(), !c.deactivate);
            EXPECT_EQ(ch->GetComponent<Hooked>()->isActiveAndEnabled(), !c.deactivate);
        }
        // The same change, made outside the walk, is carried out.
        root->transform()->GetChild(1)->SetParent(other->transform());
        EXPECT_EQ(other->transform()->childCount(), 1);
        Object::DestroyImmediate(root);
        Object::DestroyImmediate(other);
        Take();
    }
}

TEST_F(DestroyInCallbackTest, ParentActivatedFromADyingChildsOnDestroy) {
    auto* parent = GameObject::Create("p");
    Add(parent);
    auto* child = GameObject::Create("c", parent->transform());
    // Captures the raw parent pointer, which holds because the parent outlives the child in this
    // test.
    Add(child, "OnDestroy", [parent](Hooked&) { parent->SetActive(true); });
    // Takes the child down before it is destroyed, so its OnDisable has already been logged and
    // only OnDestroy is left for the destruction.
    parent->SetActive(false);
    Take();
    Object::DestroyImmediate(child);
    // The dying child stays down: no OnEnable after its OnDestroy.
    EXPECT_EQ(Take(), (Log{"c.OnDestroy", "p.OnEnable"}));
    EXPECT_EQ(parent->transform()->childCount(), 0);
    // The parent was switched off before any frame ran, so its Start is still due and comes with
    // the first step.
    h.Step();
    EXPECT_EQ(Take(), (Log{"p.Start"}));
}

TEST_F(DestroyInCallbackTest, ChildSwitchedOnByItsParentsAwakeWakesFirst) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c", parent->transform());
    auto* off = Add(child);
    // Done while the parent is inactive, so this component has not woken yet and no callback is
    // logged.
    off->SetEnabled(false);
    Add(parent, "Awake", [off](Hooked&) { off->SetEnabled(true); });
    parent->SetActive(true);
    // Enabling the component inside the parent's Awake wakes it on the spot, ahead of the parent's
    // own OnEnable. When the activation reaches the child afterwards, its callbacks are not run a
    // second time.
    EXPECT_EQ(Take(), (Log{"p.Awake", "c.Awake", "c.OnEnable", "p.OnEnable"}));
}

TEST_F(DestroyInCallbackTest, SceneUnloadWhoseOnDestroyMakesANewObject) {
    engine::SceneManager::RegisterScene("DestroyInCallbackNext", [](engine::Scene&) {});
    auto* go = GameObject::Create("old");
    Add(go, "OnDestroy", [](Hooked&) {
        // Made while the scene is torn down: it goes with the scene, callbacks and all.
        Add(GameObject::Create("late"))->label = "late";
    });
    h.Step();
    Take();
    h.LoadScene("DestroyInCallbackNext");
    // The frames after the load give a surviving "late" the chance to log Start; the expected log
    // has none.
    h.Step(2);
    EXPECT_EQ(Take(), (Log{"old.OnDisable", "old.OnDestroy", "late.Awake", "late.OnEnable", "late.OnDisable",
                           "late.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("late"), nullptr);
}

TEST_F(DestroyInCallbackTest, AddComponentToADyingObjectRefused) {
    auto* go = GameObject::Create("x");
    // A non-null marker that is never dereferenced. Had it started as null, the check below would
    // pass even if the action never ran.
    Hooked* added = reinterpret_cast<Hooked*>(1);
    Add(go, "OnDestroy", [&added](Hooked& s) { added = s.gameObject()->AddComponent<Hooked>(); });
    Take();
    h.ClearLog();
    Object::DestroyImmediate(go);
    EXPECT_EQ(added, nullptr);
    // A second x.Awake would show that the refused component had been created after all.
    EXPECT_EQ(Take(), (Log{"x.OnDisable", "x.OnDestroy"}));
    EXPECT_TRUE(h.HasLog("Cannot add a component to 'x' while it is being destroyed; add it to another object.",
                         engine::LogType::Error));
}

TEST_F(DestroyInCallbackTest, MovesInAndOutOfADyingTreeRefused) {
    struct Case {
        const char* name;
        bool outOf;
        std::string error;
    };
    for (const Case& c :
         {Case{"a child out of it", true, "Cannot move 'c' to another parent while 'root' is being destroyed"},
          Case{"an object into it", false, "Cannot move 'other' to another parent while 'root' is being destroyed"}}) {
        SCOPED_TRACE(c.name);
        auto* other = GameObject::Create("other");
        auto* root = GameObject::Create("root");
        Ref<GameObject> o(other);
        for (const char* n : {"a", "b", "c"}) {
            auto* ch = GameObject::Create(n, root->transform());
            if (std::string(n) != "b") {
                Add(ch);
                continue;
            }
            bool outOf = c.outOf;
            Add(ch, "OnDestroy", [o, outOf](Hooked& s) {
                // Reached through the dying child: during b's OnDestroy the parent link still
                // holds, and the root still lists its children, so index 2 is c.
                Transform* root = s.transform()->parent();
                if (outOf)
                    root->GetChild(2)->SetParent(o->transform());
                else
                    o->transform()->SetParent(root);
            });
        }
        Take();
        h.ClearLog();
        Object::DestroyImmediate(root);
        auto errors = h.Logs(engine::LogType::Error);
        // Exactly one error: the refused move is reported once, and the rest of the teardown goes
        // on without others.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        ASSERT_TRUE(o);
        EXPECT_EQ(other->transform()->childCount(), 0);
        EXPECT_EQ(other->transform()->parent(), nullptr);
        Log got = Take();
        // Once means the refused move neither spared c from the destruction nor had it destroyed
        // twice.
        EXPECT_EQ(std::count(got.begin(), got.end(), "c.OnDestroy"), 1);
        Object::DestroyImmediate(other);
    }
}

}  // namespace
