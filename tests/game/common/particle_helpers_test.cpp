// Particle helpers: auto-hide and sorting, start-colour change, staggered scale change.
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/input_driver.h"
#include "game/common/particle_effects.h"
#include "game/common/particle_scaler.h"
#include "game/common/particle_test_tools.h"
#include "tests/game/common/common_fixture.h"

namespace common_test {
namespace {

using engine::ParticleSystem;

// Effects are mostly built under an inactive root and then switched on, so a helper's start-up
// meets a finished hierarchy.
class ParticleHelperTest : public CommonTest {
protected:
    // A system on its own child, with a renderer beside it.
    static ParticleSystem* System(Transform* parent, const std::string& name, bool loop, float duration,
                                  float lifetime) {
        // The new child's own active flag is on, but under an inactive parent it stays dormant
        // until the root is activated.
        auto* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.loop = loop;
        ps->main.duration = duration;
        ps->main.startLifetime = engine::MinMaxCurve(lifetime);
        // The sorting tests read the order from this renderer, not from the particle system.
        go->AddComponent<engine::SpriteRenderer>();
        return ps;
    }
};

TEST_F(ParticleHelperTest, ScalerHidesAfterTheLongestNonLoopingSystemAndSortsAboveTheScene) {
    Transform* root = Obj("Effect");
    // The scaler is added before its systems exist, so the root must stay inactive until they are
    // in place.
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<Zaridar::ParticleScaler>();
    auto* a = System(root, "A", false, 1, 0.5f);
    auto* b = System(root, "B", false, 2, 1);
    auto* off = System(root, "Off", false, 9, 9);
    off->gameObject()->SetActive(false);  // inactive systems count for nothing but the scaling mode
    // Activation does the scaler's work at once: the checks below run before a frame is stepped.
    root->gameObject()->SetActive(true);

    EXPECT_EQ(off->main.scalingMode, engine::ParticleSystemScalingMode::Hierarchy);
    EXPECT_EQ(b->main.scalingMode, engine::ParticleSystemScalingMode::Hierarchy);
    EXPECT_EQ(a->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 990);
    EXPECT_EQ(b->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 990);
    // Duration plus lifetime counts: B gives 2 + 1 = 3 against A's 1.5, and the inactive system's
    // 18 is left out.
    EXPECT_FLOAT_EQ(root->gameObject()->GetComponent<Zaridar::ParticleScaler>()->maxTime, 3);

    // The two runs end at 2.9 s and 3.1 s, on either side of the 3 s limit.
    h.RunFor(2.9);
    EXPECT_TRUE(root->gameObject()->activeSelf());
    h.RunFor(0.2);
    EXPECT_FALSE(root->gameObject()->activeSelf());  // free for reuse by a pool
}

TEST_F(ParticleHelperTest, ScalerWhoseFirstSystemLoopsNeverHides) {
    Transform* root = Obj("Loop");
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<Zaridar::ParticleScaler>();
    // The order of creation matters, since the looping system has to be the first one. The second
    // would be over after 1 + 1 = 2 s, well within the 10 s run.
    System(root, "First", true, 1, 1);
    System(root, "Second", false, 1, 1);
    root->gameObject()->SetActive(true);
    h.RunFor(10);
    EXPECT_TRUE(root->gameObject()->activeSelf());
}

TEST_F(ParticleHelperTest, ScalerTimerDoesNotOutliveItsEffect) {
    Transform* root = Obj("Short");
    root->gameObject()->SetActive(false);
    auto* scaler = root->gameObject()->AddComponent<Zaridar::ParticleScaler>();
    System(root, "Only", false, 1, 1);
    root->gameObject()->SetActive(true);
    // A copy of the handle, because the scaler that holds the original is gone by the time the
    // timer is checked.
    auto timer = scaler->tween;
    ASSERT_TRUE(timer.IsActive());
    engine::Object::Destroy(root->gameObject());
    // The destruction is given a frame to take effect before the timer is checked.
    h.Step();
    EXPECT_FALSE(timer.IsActive());
    // Runs past the 1 + 1 = 2 s at which the timer would have fired.
    h.RunFor(3);  // under the address sanitizer: nothing reaches the freed object
}

TEST_F(ParticleHelperTest, ScalerSetsOrderAndScaleOnRequest) {
    Transform* root = Obj("Manual");
    root->gameObject()->SetActive(false);
    auto* scaler = root->gameObject()->AddComponent<Zaridar::ParticleScaler>();
    auto* a = System(root, "A", true, 1, 1);
    root->gameObject()->SetActive(true);
    scaler->scaleSize = 0.5f;
    // Applies scaleSize to the system on the child object, as its local scale shows.
    scaler->ParticleScaleChange();
    EXPECT_FLOAT_EQ(a->transform()->localScale().z, 0.5f);
    scaler->SetParticleSortingSorder(12);
    EXPECT_EQ(a->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 12);
    // The scaler keeps the requested order in its own field as well as passing it to the
    // renderers.
    EXPECT_EQ(scaler->_particleSortingOrder, 12);
}

TEST_F(ParticleHelperTest, ColourMovesOverTheFirstPartThenHolds) {
    Transform* root = Obj("Tint");
    auto* ps = root->gameObject()->AddComponent<ParticleSystem>();
    ps->main.duration = 2;
    auto* cc = root->gameObject()->AddComponent<ChangeColor>();
    // The midpoint is a fraction of the duration: 0.5 of 2 s ends the change at 1 s, after which
    // the colour holds.
    cc->midpoint = 0.5f;
    cc->StartColor = {0, 0, 1, 1};
    cc->ChangedColor = {1, 0, 0, 0};
    ps->Play();
    h.Step();
    h.RunUntil([&] { return ps->time() >= 0.5f; }, 2);
    // The frame that ends the wait may overshoot 0.5 s, so the expected mix uses the time actually
    // reached. With a change lasting 1 s, that time is also the fraction done.
    const float k = ps->time();  // about halfway to the midpoint at 1 s
    EXPECT_NEAR(ps->main.startColor.r, k, 0.05f);
    EXPECT_NEAR(ps->main.startColor.b, 1 - k, 0.05f);
    // Waits until the time is beyond the midpoint, where alpha has followed the other channels to
    // its target of 0.
    h.RunUntil([&] { return ps->time() > 1.0f; }, 2);
    const engine::Color held = ps->main.startColor;
    EXPECT_NEAR(held.r, 1, 0.05f);
    EXPECT_NEAR(held.a, 0, 0.05f);
    h.RunFor(0.5);
    // Exact equality fits here, because a held colour must not drift. At about 1.5 s the system is
    // still inside its 2 s duration.
    EXPECT_EQ(ps->main.startColor, held);
}

TEST_F(ParticleHelperTest, ScaleChangeStartsSystemsADelayApart) {
    Transform* root = Obj("Grow");
    root->gameObject()->SetActive(false);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 3; ++i) {
        auto* ps = System(root, "S" + std::to_string(i), true, 1, 1);
        // With automatic play off, a system found playing at the end was started by
        // ParticleScaleChange.
        ps->main.playOnAwake = false;
        systems.push_back(ps);
    }
    auto* change = root->gameObject()->AddComponent<ParticleScaleChange>();
    change->scale = 2;
    change->time = 0.5f;
    change->delay = 0.2f;
    root->gameObject()->SetActive(true);

    // -1 marks a moment not seen yet, so the loop stores only the first frame that meets each
    // condition.
    std::vector<float> grew(3, -1), done(3, -1);
    const float t0 = engine::Time::time;
    for (int f = 0; f < 90; ++f) {
        h.Step();
        for (int i = 0; i < 3; ++i) {
            const float s = systems[static_cast<size_t>(i)]->transform()->localScale().x;
            if (grew[static_cast<size_t>(i)] < 0 && s > 1.0f) grew[static_cast<size_t>(i)] = engine::Time::time - t0;
            // The exact comparison needs the scale to land on 2 itself, not merely close to it.
            if (done[static_cast<size_t>(i)] < 0 && s == 2.0f) done[static_cast<size_t>(i)] = engine::Time::time - t0;
        }
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(systems[static_cast<size_t>(i)]->isPlaying());
        // Measured from the first system's growth, so a shared start-up frame cancels out. The
        // expected offsets are 0, 0.2 and 0.4 s.
        EXPECT_NEAR(grew[static_cast<size_t>(i)] - grew[0], 0.2f * static_cast<float>(i), 0.02f);
        // Growth is first seen a frame into the change, hence the wider tolerance on its 0.5 s
        // length.
        EXPECT_NEAR(done[static_cast<size_t>(i)] - grew[static_cast<size_t>(i)], 0.5f, 0.04f);
    }
}

TEST_F(ParticleHelperTest, SpinAndKeyboardTools) {
    Transform* spin = Obj("Spin");
    spin->gameObject()->AddComponent<Rotate>();
    h.RunFor(0.5);
    // 50 degrees in half a second, or about 100 a second. The tolerance covers a frame more or
    // less.
    EXPECT_NEAR(spin->eulerAngles().y, 50, 2);

    engine::testing::InputDriver in(h);
    Transform* turner = Obj("Turner");
    auto* ps = System(turner, "Fx", false, 1, 1);
    ps->main.playOnAwake = false;
    auto* rot = turner->gameObject()->AddComponent<ParticleRotate>();
    rot->particle = ps;
    rot->RotateSpeed = 90;
    rot->RotateDuration = 1;
    rot->Axis = MoveAxisState::Z;
    // The key both plays the particles and begins the turn.
    in.PressKey(engine::KeyCode::Space);
    EXPECT_TRUE(ps->isPlaying());
    h.RunFor(0.5);
    EXPECT_TRUE(rot->isRotating);
    // At 90 degrees a second about 45 are due by now, and 30 leaves room for frame timing.
    EXPECT_GT(turner->eulerAngles().z, 30);
    h.RunFor(0.6);
    EXPECT_FALSE(rot->isRotating);
    // When its 1 s is over the object returns to no rotation instead of keeping the angle it
    // reached.
    EXPECT_EQ(turner->rotation(), engine::Quaternion::identity());

    // The leading :: is needed: inside a test body the plain name Test finds the GoogleTest class
    // that the fixture inherits from.
    auto* toggle = Obj("Toggle")->gameObject()->AddComponent<::Test>();
    auto* image = Obj("Image")->gameObject();
    toggle->selectImage = image;
    toggle->_particleSystem = ps;
    in.PressKey(engine::KeyCode::Space);
    EXPECT_TRUE(toggle->isActivate);
    EXPECT_TRUE(image->activeSelf());
    // The second press reverses the flag and switches off both the image and the particle system's
    // object.
    in.PressKey(engine::KeyCode::Space);
    EXPECT_FALSE(image->activeSelf());
    EXPECT_FALSE(ps->gameObject()->activeSelf());
}

}  // namespace
}  // namespace common_test
