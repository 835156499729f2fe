/*
 * Checks how the two singleton bases create, keep and drop their instance. Both are read for the
 * same class, since Singleton and PersistentSingleton share one registration: the first only
 * looks, the second creates when there is none. The tests load empty scenes to see what survives,
 * and use a field as a mark to tell an old instance from a new one.
 */
#include "modules/core/singleton.h"

#include "engine/testing/harness.h"

// A manager of the tests' own, so the bases are checked apart from any real manager.
namespace singleton_test {
class InputManager : public Morvo::Module::Core::PersistentSingleton<InputManager> {
public:
    int state = 0;
};
}  // namespace singleton_test

namespace {
using Morvo::Module::Core::PersistentSingleton;
using Morvo::Module::Core::Singleton;
using singleton_test::InputManager;

// Uses the plain base, so nothing keeps it alive past its scene.
class SceneManagerOnly : public Singleton<SceneManagerOnly> {};

class SingletonTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
        engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
        h.LoadScene("A");
    }
};

TEST_F(SingletonTest, FirstInstanceMakesOneNamedObjectThatSurvivesLoads) {
    EXPECT_FALSE(Singleton<InputManager>::Exist());
    InputManager* m = PersistentSingleton<InputManager>::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "InputManager");
    EXPECT_EQ(m->gameObject()->GetComponents<InputManager>().size(), 1u);
    EXPECT_EQ(PersistentSingleton<InputManager>::Instance(), m);
    m->state = 7;
    h.LoadScene("B");
    EXPECT_TRUE(Singleton<InputManager>::Exist());
    EXPECT_EQ(PersistentSingleton<InputManager>::Instance()->state, 7);
    EXPECT_EQ(engine::FindObjectsOfType<InputManager>().size(), 1u);
}

TEST_F(SingletonTest, DuplicateLosesItsComponentButItsObjectSurvivesLoads) {
    InputManager* m = PersistentSingleton<InputManager>::Instance();
    m->state = 3;
    auto* dupObject = engine::GameObject::Create("Dup");
    dupObject->AddComponent<InputManager>();
    // The reference turns false once its object is destroyed, so survival can be tested without
    // touching a dangling pointer.
    engine::Ref<engine::GameObject> dupRef(dupObject);
    h.LoadScene("B");
    ASSERT_TRUE(dupRef);
    // Only the component is removed. The object around it stays, and even survives the load like
    // that of a real instance.
    EXPECT_EQ(dupRef->GetComponent<InputManager>(), nullptr);
    EXPECT_EQ(Singleton<InputManager>::Instance(), m);
    EXPECT_EQ(m->state, 3);
}

TEST_F(SingletonTest, DestroyedInstanceUnregistersAndNextInstanceIsFresh) {
    InputManager* m = PersistentSingleton<InputManager>::Instance();
    m->state = 5;
    engine::Object::Destroy(m->gameObject());
    EXPECT_TRUE(Singleton<InputManager>::Exist());  // destruction waits for the end of the frame
    h.Step();
    EXPECT_FALSE(Singleton<InputManager>::Exist());
    // The plain base gives null here and creates nothing; the persistent one below makes a new
    // instance.
    EXPECT_EQ(Singleton<InputManager>::Instance(), nullptr);
    InputManager* fresh = PersistentSingleton<InputManager>::Instance();
    // 0 and not 5: the state went with the destroyed instance.
    EXPECT_EQ(fresh->state, 0);
}

TEST_F(SingletonTest, ExistNeverCreatesAndSceneBoundDiesWithItsScene) {
    EXPECT_FALSE(Singleton<InputManager>::Exist());
    EXPECT_TRUE(engine::FindObjectsOfType<InputManager>(true).empty());
    // Added by hand, because asking the plain base does not create one.
    engine::GameObject::Create("Effects")->AddComponent<SceneManagerOnly>();
    EXPECT_TRUE(Singleton<SceneManagerOnly>::Exist());
    h.LoadScene("B");
    EXPECT_FALSE(Singleton<SceneManagerOnly>::Exist());
}

}  // namespace
