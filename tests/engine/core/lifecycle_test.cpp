/*
 * Pins down the order of lifecycle callbacks by having probe components append "<name>.<hook>" to
 * one global log, which the tests compare with exact sequences. Creation and activation log Awake
 * and OnEnable at once, while Start and Update need h.Step. Take returns the log and empties it,
 * so a test must call it after setup when it wants to see later events alone. Scene loading,
 * references and messages by name are checked on the same objects.
 */
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"

namespace {
using engine::GameObject;

std::vector<std::string> g_log;

// Records every entry point as "<name>.<hook>".
class Probe : public engine::Behaviour {
public:
    std::string tag;
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;

protected:
    void Awake() override {
        // Logged before onAwake runs, so anything that callback sets off appears after this entry.
        rec("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { rec("OnEnable"); }
    void Start() override { rec("Start"); }
    void Update() override {
        rec("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { rec("OnDisable"); }
    void OnDestroy() override { rec("OnDestroy"); }

private:
    // The object's name is read at each call, and `tag` takes its place when it is not empty.
    void rec(const char* hook) { g_log.push_back((tag.empty() ? gameObject()->name : tag) + "." + hook); }
};

using Log = std::vector<std::string>;

class LifecycleTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { g_log.clear(); }
    Log Take() {
        Log l = g_log;
        g_log.clear();
        return l;
    }
};

TEST_F(LifecycleTest, AddComponentOrders) {
    struct Case {
        const char* name;
        bool active;
        Log expected;
    };
    const Case cases[] = {
        {"active object", true, {"a.Awake", "a.OnEnable"}},
        {"inactive object", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create("a");
        go->SetActive(c.active);
        go->AddComponent<Probe>();
        EXPECT_EQ(Take(), c.expected);
        // Adding to an inactive object logs nothing; Awake and OnEnable come with the activation
        // instead. From there both cases continue alike.
        if (!c.active) {
            go->SetActive(true);
            EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
        }
        h.Step();
        EXPECT_EQ(Take(), (Log{"a.Start", "a.Update"}));
        engine::Object::DestroyImmediate(go);
        Take();
    }
}

TEST_F(LifecycleTest, HierarchyActivationIsParentFirstAndAwakeOnce) {
    auto* root = GameObject::Create("root");
    root->SetActive(false);
    auto* child = GameObject::Create("child", root->transform());
    auto* grandchild = GameObject::Create("grand", child->transform());
    root->AddComponent<Probe>();
    child->AddComponent<Probe>();
    grandchild->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());

    root->SetActive(true);
    EXPECT_EQ(Take(),
              (Log{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable", "grand.Awake", "grand.OnEnable"}));
    root->SetActive(false);
    EXPECT_EQ(Take(), (Log{"root.OnDisable", "child.OnDisable", "grand.OnDisable"}));
    // The second activation logs OnEnable without Awake, since all three probes have already
    // woken.
    root->SetActive(true);
    EXPECT_EQ(Take(), (Log{"root.OnEnable", "child.OnEnable", "grand.OnEnable"}));
    // An inactive child stays out of its parent's activation.
    child->SetActive(false);
    Take();
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(Take(), (Log{"root.OnDisable", "root.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateInEnableOrder) {
    // b is made before a so that the expected order can come only from enabling, not from sorting
    // by name.
    auto* b = GameObject::Create("b");
    auto* a = GameObject::Create("a");
    b->AddComponent<Probe>();
    a->AddComponent<Probe>();
    Take();
    h.Step();
    // All pending Starts run before the first Update, rather than each object doing both in turn.
    EXPECT_EQ(Take(), (Log{"b.Start", "a.Start", "b.Update", "a.Update"}));
    h.Step();
    EXPECT_EQ(Take(), (Log{"b.Update", "a.Update"}));
    // A behaviour disabled before its first frame starts only once it is enabled again.
    auto* c = GameObject::Create("c")->AddComponent<Probe>();
    c->SetEnabled(false);
    h.Step();
    Take();
    c->SetEnabled(true);
    h.Step();
    // Enabled last, c updates last. Its Start still comes before the Updates of the older objects.
    EXPECT_EQ(Take(), (Log{"c.OnEnable", "c.Start", "b.Update", "a.Update", "c.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateWaitsForNextFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Probe>();
    bool added = false;
    a->onUpdate = [&](Probe& p) {
        // Update runs every frame, so without this flag the second step would create another
        // object and add to the log.
        if (added) return;
        added = true;
        GameObject::Create("late")->AddComponent<Probe>();
    };
    h.Step();
    // The new object wakes inside a's Update, but its Start and Update are held back until the
    // next step.
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "late.Awake", "late.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Log{"late.Start", "a.Update", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>();
    GameObject::Create("child", victim->transform())->AddComponent<Probe>();
    auto* killer = GameObject::Create("killer")->AddComponent<Probe>();
    engine::Ref<GameObject> ref(victim);
    killer->onUpdate = [&](Probe&) {
        // The killer keeps updating after the victim is gone, and the reference then reads as
        // null, so Destroy is asked for once.
        if (ref) {
            engine::Object::Destroy(ref.get());
            EXPECT_TRUE(ref);  // still there until the end of the frame
        }
    };
    h.Step();
    Log l = Take();
    // The log also holds the waking and updating of all three objects. The last four entries are
    // enough to show that the destruction came after everything else in the frame.
    Log tail(l.end() - 4, l.end());
    EXPECT_EQ(tail, (Log{"victim.OnDisable", "victim.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(ref);
    h.Step();
    EXPECT_EQ(Take(), (Log{"killer.Update"}));
}

TEST_F(LifecycleTest, DestroyComponentAloneKeepsObject) {
    auto* go = GameObject::Create("g");
    auto* p = go->AddComponent<Probe>();
    engine::Ref<Probe> pr(p);
    Take();
    engine::Object::Destroy(p);
    h.Step();
    // Destroy was called between frames, yet the component still gets a full frame with Start and
    // Update before it is removed at the end.
    EXPECT_EQ(Take(), (Log{"g.Start", "g.Update", "g.OnDisable", "g.OnDestroy"}));
    EXPECT_FALSE(pr);
    EXPECT_FALSE(go->IsDestroyed());
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjectsWithChildren) {
    engine::SceneManager::RegisterScene("One",
                                        [](engine::Scene&) { GameObject::Create("inOne")->AddComponent<Probe>(); });
    engine::SceneManager::RegisterScene("Two",
                                        [](engine::Scene&) { GameObject::Create("inTwo")->AddComponent<Probe>(); });
    std::vector<std::string> loaded;
    engine::SceneManager::sceneLoaded.AddListener(
        [&](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    h.LoadScene("One");
    auto* keeper = GameObject::Create("keeper");
    auto* kid = GameObject::Create("kid", keeper->transform());
    kid->AddComponent<Probe>();
    // Called on the parent alone. The probe sits on the child, so the checks below show that the
    // whole subtree is kept.
    engine::Object::DontDestroyOnLoad(keeper);
    engine::Ref<GameObject> kidRef(kid);
    Take();
    // Asks for the load without running a frame, which is why the active scene is still "One" on
    // the next line.
    engine::SceneManager::LoadScene("Two");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "One");  // end of frame
    h.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Two");
    Log l = Take();
    // Looks for single entries instead of comparing the whole log, so the order between the old
    // scene's teardown and the new scene's waking is left open.
    EXPECT_NE(std::find(l.begin(), l.end(), "inOne.OnDestroy"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "inTwo.Awake"), l.end());
    EXPECT_EQ(std::find(l.begin(), l.end(), "kid.OnDestroy"), l.end());
    EXPECT_TRUE(kidRef);
    EXPECT_EQ(kidRef->scene(), &engine::SceneManager::PersistentScene());
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
    // The new objects woke during the load at the end of the last frame, so their Start needs one
    // more step.
    h.Step();
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "inTwo.Start"), g_log.end());
}

TEST_F(LifecycleTest, RefsReadNullAfterDestroyImmediate) {
    auto* go = GameObject::Create("g");
    auto* child = GameObject::Create("c", go->transform());
    engine::Ref<GameObject> r(go);
    engine::Ref<engine::Transform> ct(child->transform());
    // A reference to the base type made from a derived one follows the same object and must go
    // null with it.
    engine::Ref<engine::Object> asObject = r;
    EXPECT_TRUE(asObject);
    // Destroying the parent takes the child along, so the reference to the child's Transform is
    // cleared too.
    engine::Object::DestroyImmediate(go);
    EXPECT_FALSE(r);
    EXPECT_FALSE(ct);
    EXPECT_FALSE(asObject);
    EXPECT_TRUE(engine::SceneManager::GetActiveScene().roots().empty());
}

TEST_F(LifecycleTest, SendMessageReachesRegisteredMethodAndLogsMisses) {
    auto* go = GameObject::Create("AndroidManager");
    auto* p = go->AddComponent<Probe>();
    std::string got;
    p->RegisterMessage("OnVideoEnd", [&](const std::string& t) { got = t; });
    EXPECT_TRUE(engine::SendMessage("AndroidManager", "OnVideoEnd", "done"));
    EXPECT_EQ(got, "done");
    // The two ways to miss: no object of that name, then an object without that registered method.
    // Each returns false and logs one error, hence the count of 2.
    EXPECT_FALSE(engine::SendMessage("Nobody", "OnVideoEnd", "x"));
    EXPECT_FALSE(engine::SendMessage("AndroidManager", "Missing", "x"));
    EXPECT_EQ(h.Logs(engine::LogType::Error).size(), 2u);
}

}  // namespace

namespace {
// A parent's Awake already sees its active children as active, as scene code expects.
class CountsActiveChildren : public engine::Behaviour {
public:
    size_t seen = 0;

protected:
    // Runs before the children's own Awake, so the count rests on their active flags, not on
    // whether they have woken.
    void Awake() override { seen = GetComponentsInChildren<Probe>().size(); }
};

TEST_F(LifecycleTest, ParentAwakeSeesItsActiveChildren) {
    auto* root = GameObject::Create("root");
    root->SetActive(false);
    auto* counter = root->AddComponent<CountsActiveChildren>();
    GameObject::Create("a", root->transform())->AddComponent<Probe>();
    auto* off = GameObject::Create("off", root->transform());
    off->SetActive(false);
    off->AddComponent<Probe>();
    root->SetActive(true);
    // Just "a" is counted: "off" has a Probe too, but its object is inactive. The counter is not a
    // Probe, so it adds nothing to the count or the log.
    EXPECT_EQ(counter->seen, 1u);
    EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
}
}  // namespace
