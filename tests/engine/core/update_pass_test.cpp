// The update passes visit only the behaviours that override their entry point, and switches
// made in the middle of a pass take effect for the rest of it; component lookups by type
// give what a dynamic cast gives, whatever was looked up before.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"

namespace {
using engine::GameObject;
using Log = std::vector<std::string>;

Log g_log;

class OnlyUpdate : public engine::Behaviour {
public:
    std::function<void()> act;

protected:
    void Update() override {
        g_log.push_back(gameObject()->name + ".Update");
        if (act) act();
    }
};

class OnlyLate : public engine::Behaviour {
protected:
    void LateUpdate() override { g_log.push_back(gameObject()->name + ".Late"); }
};

class Both : public OnlyUpdate {
protected:
    void LateUpdate() override { g_log.push_back(gameObject()->name + ".Late"); }
};

class Silent : public engine::Behaviour {};

class UpdatePassTest : public engine::testing::EngineTest {
protected:
    void SetUp() override { g_log.clear(); }
    Log Frame() {
        g_log.clear();
        h.Step();
        return g_log;
    }
};

TEST_F(UpdatePassTest, PassesReachOverridersInOrderAndSeeSwitchesAtOnce) {
    auto* a = GameObject::Create("a")->AddComponent<OnlyUpdate>();
    GameObject::Create("b")->AddComponent<OnlyLate>();
    auto* c = GameObject::Create("c")->AddComponent<Both>();
    auto* parent = GameObject::Create("p");
    GameObject::Create("d", parent->transform())->AddComponent<OnlyUpdate>();
    for (int i = 0; i < 50; ++i) GameObject::Create("quiet")->AddComponent<Silent>();
    h.Step();  // Start

    EXPECT_EQ(Frame(), (Log{"a.Update", "c.Update", "d.Update", "b.Late", "c.Late"}));

    a->act = [&] {
        c->SetEnabled(false);
        parent->SetActive(false);
    };
    EXPECT_EQ(Frame(), (Log{"a.Update", "b.Late"}));

    a->act = [&] {
        c->SetEnabled(true);
        parent->SetActive(true);
    };
    EXPECT_EQ(Frame(), (Log{"a.Update", "c.Update", "d.Update", "b.Late", "c.Late"}));

    // A destroyed behaviour drops out at once; one added in a pass joins the next frame.
    a->act = [&] {
        engine::DestroyImmediate(c);
        GameObject::Create("e")->AddComponent<Both>();
        a->act = nullptr;
    };
    EXPECT_EQ(Frame(), (Log{"a.Update", "d.Update", "b.Late"}));
    EXPECT_EQ(Frame(), (Log{"a.Update", "d.Update", "e.Update", "b.Late", "e.Late"}));
}

// A component whose Component part does not sit at the start of the object.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
class Offset : public Tagged, public OnlyLate {};
template <int N>
class Kind : public Silent {};

TEST_F(UpdatePassTest, LookupsByTypeMatchADynamicCast) {
    auto* go = GameObject::Create("host");
    go->AddComponent<Kind<0>>();
    go->AddComponent<Kind<1>>();
    go->AddComponent<Kind<2>>();
    go->AddComponent<Kind<3>>();
    go->AddComponent<Kind<4>>();
    go->AddComponent<Kind<5>>();
    go->AddComponent<Kind<6>>();
    go->AddComponent<Kind<7>>();
    go->AddComponent<Kind<8>>();
    auto* off = go->AddComponent<Offset>();
    for (int round = 0; round < 3; ++round) {  // the first look-ups fill the cache, later ones read it
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<Offset>(), off);
        EXPECT_EQ(go->GetComponent<OnlyLate>(), static_cast<OnlyLate*>(off));
        EXPECT_EQ(go->GetComponent<engine::Behaviour>(), dynamic_cast<engine::Behaviour*>(go->components()[1].get()));
        EXPECT_EQ(go->GetComponent<Kind<8>>(), dynamic_cast<Kind<8>*>(go->components()[9].get()));
        EXPECT_EQ(go->GetComponent<Both>(), nullptr);
        EXPECT_EQ(go->GetComponents<Silent>().size(), 9u);
        EXPECT_EQ(go->GetComponents<OnlyLate>().size(), 1u);
    }
    EXPECT_EQ(go->GetComponent<Offset>()->tag, 7);
}

}  // namespace
